#include "connection_impl.h"
#include "engine_errors.h"
#include "lexer.h"
#include "engine_limits.h"
#include "statement_guard.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace rg::sql {

Error::Error(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

int ResultSet::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString dateToText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime textToDate(const QString& text)
{
    QByteArray u = text.toLatin1();
    int64_t secs;
    if (!fn::parseDateText(u.constData(), u.size(), secs)) return {};
    QDateTime dt = QDateTime::fromString(text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

bool looksLikeDate(const QString& text)
{
    if (text.size() != 19) return false;
    QByteArray u = text.toLatin1();
    int64_t secs;
    return fn::parseDateText(u.constData(), u.size(), secs);
}

ColumnType columnTypeFromDecl(const QString& declIn)
{
    if (declIn.isEmpty()) return ColumnType::Unknown;
    const QString decl = declIn.toUpper();
    if (decl.startsWith(QLatin1String("DATE")) || decl.startsWith(QLatin1String("TIMESTAMP"))) return ColumnType::DateTime;
    if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB")) || decl.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (decl.contains(QLatin1String("BLOB")) || decl.contains(QLatin1String("RAW"))) return ColumnType::Blob;
    if (decl.startsWith(QLatin1String("INTEGER")) || decl.startsWith(QLatin1String("INT")) || decl.startsWith(QLatin1String("SMALLINT")))
        return ColumnType::Integer;
    if (decl.startsWith(QLatin1String("NUMBER"))) {
        static const QRegularExpression re(QStringLiteral("^NUMBER\\s*\\(\\s*(\\d+|\\*)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"));
        auto m = re.match(decl);
        if (m.hasMatch() && (m.captured(2).isEmpty() || m.captured(2).toInt() <= 0)) return ColumnType::Integer;
        return ColumnType::Float;
    }
    if (decl.contains(QLatin1String("FLOAT")) || decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("DOUB")))
        return ColumnType::Float;
    return ColumnType::Unknown;
}

QVariant sqliteValueToVariant(sqlite3_stmt* stmt, int col, ColumnType type)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        qlonglong v = sqlite3_column_int64(stmt, col);
        if (type == ColumnType::Float) return double(v);
        if (type == ColumnType::Text) return QString::number(v);
        return v;
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, col);
        if (type == ColumnType::Text) return fn::numberText(v);
        return v;
    }
    case SQLITE_TEXT: {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col));
        if (type == ColumnType::DateTime || (type == ColumnType::Unknown && looksLikeDate(s))) {
            QDateTime dt = textToDate(s);
            if (dt.isValid()) return dt;
        }
        return s;
    }
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
    }
}

// Repeated result names are told apart as the dataset layer names its
// fields: the second "ID" becomes "ID_1", the third "ID_2".
static void uniqueColumnNames(std::vector<Column>& cols)
{
    QHash<QString, int> seen;
    for (auto& c : cols) seen[c.name.toUpper()] += 0;
    QHash<QString, int> count;
    for (auto& c : cols) {
        const QString key = c.name.toUpper();
        int n = count.value(key, 0);
        count[key] = n + 1;
        if (n == 0) continue;
        QString candidate;
        do candidate = QStringLiteral("%1_%2").arg(c.name).arg(n++);
        while (seen.contains(candidate.toUpper()));
        seen.insert(candidate.toUpper(), 0);
        c.name = candidate;
    }
}

// --- Impl ------------------------------------------------------------------------

Connection::Impl::~Impl()
{
    for (auto& s : statements) sqlite3_finalize(s.stmt);
    statements.clear();
    if (db) sqlite3_close_v2(db);
}

void Connection::Impl::exec(const char* sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString m = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw Error(0, m);
    }
}

void Connection::Impl::loadCatalog()
{
    tables.clear();
    byBareName.clear();
    synonyms.clear();
    sequences.clear();
    constraints.clear();
    auto addTable = [&](const QString& n) {
        tables.insert(n.toUpper(), n);
        int dot = n.lastIndexOf(u'.');
        byBareName[(dot < 0 ? n : n.mid(dot + 1)).toUpper()].append(n);
    };
    ResultSet r = sqliteQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                             "UNION SELECT name FROM sqlite_temp_master WHERE type IN ('table','view')"), {});
    for (auto& row : r.rows) {
        QString n = row[0].toString();
        if (n.startsWith(QLatin1String("sqlite_")) || n.startsWith(QLatin1String("__RG_"))) continue;
        addTable(n);
    }
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME, TARGET FROM __RG_SYNONYMS"), {}).rows)
        synonyms.insert(row[0].toString(), row[1].toString());
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME FROM __RG_SEQUENCES"), {}).rows) sequences.insert(row[0].toString(), true);
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME, KIND, TABLE_NAME, COLUMNS, REF_TABLE FROM __RG_CONSTRAINTS"), {}).rows)
        constraints.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString().split(u','), row[4].toString()});
}

void Connection::Impl::invalidate()
{
    translations.clear();
    columnTypes.clear();
    for (auto it = statements.begin(); it != statements.end();) {
        if (it->busy) { ++it; continue; }
        sqlite3_finalize(it->stmt);
        it = statements.erase(it);
    }
    loadCatalog();
}

QString Connection::Impl::resolveTable(const QString& schema, const QString& name) const
{
    if (!schema.isEmpty()) {
        const QString key = schema + u'.' + name;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd()) return tables.value(s.value());
        return tables.value(key);
    }
    auto t = tables.constFind(name);
    if (t != tables.constEnd()) return t.value(); // DUAL and objects without schema
    for (const QString& sc : searchPath()) {
        const QString key = sc + u'.' + name;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd()) return tables.value(s.value());
        auto q = tables.constFind(key);
        if (q != tables.constEnd()) return q.value();
    }
    const QStringList cands = byBareName.value(name);
    return cands.isEmpty() ? QString() : cands.first();
}

QString Connection::Impl::resolveSequence(const QString& schema, const QString& name) const
{
    if (!schema.isEmpty()) {
        const QString key = schema + u'.' + name;
        if (sequences.contains(key)) return key;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd() && sequences.contains(s.value())) return s.value();
        return QString();
    }
    for (const QString& sc : searchPath()) {
        const QString key = sc + u'.' + name;
        if (sequences.contains(key)) return key;
    }
    for (auto it = sequences.constBegin(); it != sequences.constEnd(); ++it)
        if (it.key().endsWith(u'.' + name)) return it.key();
    return QString();
}

const RoutineInfo* Connection::Impl::resolveRoutine(const QStringList& parts) const
{
    return routines ? routines->find(parts) : nullptr;
}

long long Connection::Impl::nextSequenceValue(const QString& name)
{
    // only a row as CREATE SEQUENCE writes it moves, and never past the
    // integers it can hold
    ResultSet r = sqliteQuery(QStringLiteral("UPDATE __RG_SEQUENCES SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY WHERE NAME = ?1 "
                                             "AND typeof(NEXT_VALUE) = 'integer' AND typeof(INCREMENT_BY) = 'integer' "
                                             "AND ((INCREMENT_BY > 0 AND NEXT_VALUE <= 9223372036854775807 - INCREMENT_BY) "
                                             "OR (INCREMENT_BY < 0 AND NEXT_VALUE >= (-9223372036854775807 - 1) - INCREMENT_BY)) "
                                             "RETURNING NEXT_VALUE - INCREMENT_BY"), {name});
    if (r.rows.empty()) {
        if (sqliteQuery(QStringLiteral("SELECT 1 FROM __RG_SEQUENCES WHERE NAME = ?1"), {name}).rows.empty())
            throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(name));
        throw Error(8004, QStringLiteral("ORA-08004: sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated").arg(name));
    }
    long long v = r.rows[0][0].toLongLong();
    currval.insert(name, v);
    return v;
}

long long Connection::Impl::currentSequenceValue(const QString& name)
{
    auto it = currval.constFind(name);
    if (it == currval.constEnd())
        throw Error(8002, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
    return it.value();
}

std::shared_ptr<const Translated> Connection::Impl::translation(const QString& sql)
{
    auto it = translations.constFind(sql);
    if (it != translations.constEnd()) return it.value();
    auto t = std::make_shared<const Translated>(rg::sql::translate(sql, *this));
    if (translations.size() > 2000) translations.clear();
    translations.insert(sql, t);
    return t;
}

sqlite3_stmt* Connection::Impl::acquireStmt(const QString& text, bool& cached)
{
    auto it = statements.find(text);
    if (it != statements.end() && !it->busy) {
        it->busy = true;
        cached = true;
        return it->stmt;
    }
    QByteArray u = text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = prepareSingle(db, u, SQLITE_PREPARE_PERSISTENT, &stmt);
    if (rc != SQLITE_OK) raise(rc, nullptr);
    if (it == statements.end() && statements.size() < 500) {
        statements.insert(text, CachedStmt{stmt, true});
        cached = true;
    } else {
        cached = false;
    }
    return stmt;
}

void Connection::Impl::releaseStmt(const QString& text, sqlite3_stmt* stmt, bool cached)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!cached) { sqlite3_finalize(stmt); return; }
    auto it = statements.find(text);
    if (it != statements.end() && it->stmt == stmt) it->busy = false;
    else sqlite3_finalize(stmt);
}

namespace {

void bindVariant(sqlite3_stmt* stmt, int idx, const QVariant& v, ParamType type)
{
    if (!v.isValid() || v.isNull()) { sqlite3_bind_null(stmt, idx); return; }
    auto bindText = [&](const QString& s) {
        if (s.isEmpty()) { sqlite3_bind_null(stmt, idx); return; } // '' is NULL
        QByteArray u = s.toUtf8();
        if (u.size() > limits::kMaxValueBytes) throw valueTooLarge();
        sqlite3_bind_text(stmt, idx, u.constData(), u.size(), SQLITE_TRANSIENT);
    };
    const int mt = v.metaType().id();
    auto bindDate = [&]() {
        QDateTime dt = mt == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (mt == QMetaType::QString) {
            QString s = v.toString();
            if (s.isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
            dt = textToDate(s);
            if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid()) dt = QDate::fromString(s, QStringLiteral("dd/MM/yyyy")).startOfDay();
            if (!dt.isValid()) throw Error(1858, QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"));
        }
        if (!dt.isValid()) { sqlite3_bind_null(stmt, idx); return; }
        if (dt.date().year() < 1 || dt.date().year() > 9999) throw Error(1841, QString::fromLatin1(limits::kDateOutOfRange));
        bindText(dateToText(dt));
    };
    switch (type) {
    case ParamType::Text:
        if (mt == QMetaType::QDateTime || mt == QMetaType::QDate) { bindDate(); return; }
        bindText(v.toString());
        return;
    case ParamType::Integer: {
        bool ok = false;
        qlonglong i = v.toLongLong(&ok);
        if (!ok) {
            double d = v.toDouble(&ok);
            if (!ok) {
                if (v.toString().trimmed().isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
                throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
            }
            if (!std::isfinite(d)) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
            if (std::fabs(d) >= 9.2e18) throw Error(1426, QStringLiteral("ORA-01426: numeric overflow"));
            i = qlonglong(std::llround(d));
        }
        sqlite3_bind_int64(stmt, idx, i);
        return;
    }
    case ParamType::Float: {
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) {
            if (v.toString().trimmed().isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
            throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        }
        // NaN would be stored as NULL, infinity is no number either
        if (!std::isfinite(d)) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        d = fn::round15(d);
        if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_bind_int64(stmt, idx, qlonglong(d));
        else sqlite3_bind_double(stmt, idx, d);
        return;
    }
    case ParamType::DateTime: bindDate(); return;
    case ParamType::Blob: {
        QByteArray b = v.toByteArray();
        if (b.size() > limits::kMaxValueBytes) throw valueTooLarge();
        if (b.isEmpty()) sqlite3_bind_null(stmt, idx);
        else sqlite3_bind_blob(stmt, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    case ParamType::Auto: break;
    }
    switch (mt) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, idx, v.toBool() ? 1 : 0); return;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
        sqlite3_bind_int64(stmt, idx, v.toLongLong());
        return;
    case QMetaType::ULongLong: sqlite3_bind_double(stmt, idx, v.toDouble()); return;
    case QMetaType::Double: case QMetaType::Float: {
        if (!std::isfinite(v.toDouble())) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        double d = fn::round15(v.toDouble());
        if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_bind_int64(stmt, idx, qlonglong(d));
        else sqlite3_bind_double(stmt, idx, d);
        return;
    }
    case QMetaType::QDateTime: case QMetaType::QDate: bindDate(); return;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        if (b.size() > limits::kMaxValueBytes) throw valueTooLarge();
        if (b.isEmpty()) sqlite3_bind_null(stmt, idx);
        else sqlite3_bind_blob(stmt, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    default: bindText(v.toString()); return;
    }
}

} // namespace

void Connection::Impl::bindParams(sqlite3_stmt* stmt, const Translated& t, const Params& params)
{
    for (int i = 0; i < t.params.size(); ++i) {
        const QString& name = t.params[i];
        const Param* found = nullptr;
        for (const Param& p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0 || (p.name.startsWith(u':') && p.name.mid(1).compare(name, Qt::CaseInsensitive) == 0)) {
                found = &p;
                break;
            }
        if (!found) throw Error(1008, QStringLiteral("ORA-01008: not all variables bound (:%1)").arg(name));
        bindVariant(stmt, i + 1, found->value, found->type);
        if (size_t(i) < t.storeBinds.size()) fitBind(stmt, i + 1, *found, t.storeBinds[size_t(i)]);
    }
}

[[noreturn]] void Connection::Impl::raise(int rc, const Translated* t)
{
    const int ext = sqlite3_extended_errcode(db);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression ora(QStringLiteral("^(?:ORA|PLS)-(\\d{5})"));
    auto m = ora.match(msg);
    if (m.hasMatch()) throw Error(m.captured(1).toInt(), msg);
    auto constraintFor = [&](const QString& kinds, const QString& table, const QStringList& cols) -> QString {
        for (const auto& c : constraints) {
            if (!kinds.contains(c.kind) || c.table != table) continue;
            if (cols.isEmpty()) return c.name;
            QStringList a = c.columns, b = cols;
            a.sort();
            b.sort();
            if (a == b) return c.name;
        }
        return QString();
    };
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        // "UNIQUE constraint failed: S.T.A, S.T.B"
        QString list = msg.section(QStringLiteral(": "), 1);
        QStringList cols;
        QString table;
        for (const QString& item : list.split(QStringLiteral(", "))) {
            int dot = item.lastIndexOf(u'.');
            table = item.left(dot);
            cols << item.mid(dot + 1);
        }
        QString name = constraintFor(QStringLiteral("PU"), table, cols);
        if (name.isEmpty()) name = table;
        throw Error(1, QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(name));
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        QString item = msg.section(QStringLiteral(": "), 1);
        int dot = item.lastIndexOf(u'.');
        QString table = item.left(dot), col = item.mid(dot + 1);
        QString schema = table.section(u'.', 0, 0), bare = table.section(u'.', 1);
        if (t && t->kind == StmtKind::Update)
            throw Error(1407, QStringLiteral("ORA-01407: cannot update (\"%1\".\"%2\".\"%3\") to NULL").arg(schema, bare, col));
        throw Error(1400, QStringLiteral("ORA-01400: cannot insert NULL into (\"%1\".\"%2\".\"%3\")").arg(schema, bare, col));
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        if (t && t->kind == StmtKind::Delete) {
            QStringList names;
            for (const auto& c : constraints) if (c.kind == QLatin1String("R") && c.refTable == t->table) names << c.name;
            const QString name = names.size() == 1 ? names[0] : t->table;
            throw Error(2292, QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found").arg(name));
        }
        QStringList names;
        if (t) for (const auto& c : constraints) if (c.kind == QLatin1String("R") && c.table == t->table) names << c.name;
        // SQLite does not say which key failed: name it when the table has only one
        const QString name = names.size() == 1 ? names[0] : (t ? t->table : QString());
        throw Error(2291, QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found").arg(name));
    }
    case SQLITE_CONSTRAINT_CHECK: {
        QString n = msg.section(QStringLiteral(": "), 1);
        QString full = n;
        for (const auto& c : constraints) if (c.name.endsWith(u'.' + n)) { full = c.name; break; }
        throw Error(2290, QStringLiteral("ORA-02290: check constraint (%1) violated").arg(full));
    }
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such table"))) throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.startsWith(QLatin1String("no such column"))) {
        QString c = msg.section(QStringLiteral(": "), 1);
        throw Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(c.remove(u'"')));
    }
    if (msg.startsWith(QLatin1String("no such function"))) throw Error(904, QStringLiteral("ORA-00904: %1: invalid identifier").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input")))
        throw Error(933, QStringLiteral("ORA-00933: SQL command not properly ended (%1)").arg(msg));
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw Error(54, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    if (msg.contains(QLatin1String("ambiguous column name"))) throw Error(918, QStringLiteral("ORA-00918: column ambiguously defined (%1)").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.contains(QLatin1String("already exists"))) throw Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(msg));
    if ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_READONLY)
        throw Error(1114, QStringLiteral("ORA-01114: IO error writing block to file (%1)").arg(msg));
    if (auto e = engineError(rc, msg)) throw *e;
    throw Error(0, msg);
}

long long Connection::Impl::run(const Translated& t, const Params& params, ResultSet* out)
{
    bool cached = false;
    sqlite3_stmt* stmt = acquireStmt(t.sql, cached);
    struct Guard {
        Impl* self; const QString& text; sqlite3_stmt* s; bool c;
        ~Guard() { self->releaseStmt(text, s, c); }
    } guard{this, t.sql, stmt, cached};
    bindParams(stmt, t, params);
    const int ncol = sqlite3_column_count(stmt);
    std::vector<ColumnType> types(size_t(ncol), ColumnType::Unknown);
    if (out) {
        out->columns.clear();
        out->rows.clear();
        for (int i = 0; i < ncol; ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            const char* decl = sqlite3_column_decltype(stmt, i);
            c.declType = decl ? QString::fromUtf8(decl) : QString();
            c.type = columnTypeFromDecl(c.declType);
            types[size_t(i)] = c.type;
            out->columns.push_back(c);
        }
        uniqueColumnNames(out->columns);
    }
    long long count = 0;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) raise(rc, &t);
        ++count;
        if (out) {
            std::vector<QVariant> row;
            row.reserve(size_t(ncol));
            for (int i = 0; i < ncol; ++i) row.push_back(sqliteValueToVariant(stmt, i, types[size_t(i)]));
            out->rows.push_back(std::move(row));
        }
    }
    if (out) {
        // expressions: the type of their first value
        for (int i = 0; i < ncol; ++i) {
            Column& c = out->columns[size_t(i)];
            if (c.type != ColumnType::Unknown) continue;
            for (const auto& row : out->rows) {
                const QVariant& v = row[size_t(i)];
                if (v.isNull()) continue;
                switch (v.metaType().id()) {
                case QMetaType::LongLong: c.type = ColumnType::Integer; break;
                case QMetaType::Double: c.type = ColumnType::Float; break;
                case QMetaType::QDateTime: c.type = ColumnType::DateTime; break;
                case QMetaType::QByteArray: c.type = ColumnType::Blob; break;
                default: c.type = ColumnType::Text; break;
                }
                break;
            }
        }
    }
    if (t.kind == StmtKind::Query) return count;
    return sqlite3_changes64(db);
}

void Connection::Impl::runDdl(const Translated& t)
{
    if (!t.steps.empty()) {
        for (const auto& s : t.steps) runDdl(s);
        return;
    }
    switch (t.special) {
    case Translated::Special::CreateSequence: {
        if (sequences.contains(t.objectName))
            throw Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(t.objectName));
        sqliteExec(QStringLiteral("INSERT INTO __RG_SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)"),
                   {t.objectName, t.start, t.increment});
        break;
    }
    case Translated::Special::DropSequence:
        if (sqliteExec(QStringLiteral("DELETE FROM __RG_SEQUENCES WHERE NAME = ?1"), {t.objectName}) == 0)
            throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(t.objectName));
        break;
    case Translated::Special::CreateSynonym:
        sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_SYNONYMS (NAME, TARGET) VALUES (?1, ?2)"), {t.objectName, t.target});
        break;
    case Translated::Special::DropSynonym:
        sqliteExec(QStringLiteral("DELETE FROM __RG_SYNONYMS WHERE NAME = ?1"), {t.objectName});
        break;
    case Translated::Special::None: {
        // one statement, prepared and run like any other
        sqlite3_stmt* stmt = nullptr;
        int rc = prepareSingle(db, t.sql.toUtf8(), 0, &stmt);
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) raise(rc == SQLITE_OK ? SQLITE_ERROR : rc, &t);
        if (t.temporary)
            sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_TEMP_TABLES (NAME, DDL) VALUES (?1, ?2)"), {t.table, t.sql});
        for (const auto& c : t.constraints)
            sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_CONSTRAINTS (NAME, KIND, TABLE_NAME, COLUMNS, REF_TABLE) VALUES (?1, ?2, ?3, ?4, ?5)"),
                       {c.name, c.kind, c.table, c.columns.join(u','), c.refTable});
        if (t.dropsObjects && !t.table.isEmpty())
            sqliteExec(QStringLiteral("DELETE FROM __RG_CONSTRAINTS WHERE TABLE_NAME = ?1"), {t.table});
        break;
    }
    }
    invalidate();
}

void Connection::Impl::runCall(const Translated& t, const Params& params)
{
    QVariantList args;
    if (!t.sql.isEmpty()) {
        // the arguments are PL/SQL values
        struct Limit {
            Impl* self;
            int saved;
            ~Limit() { self->textLimitChars = saved; }
        } limit{this, textLimitChars};
        textLimitChars = limits::kPlsqlTextChars;
        ResultSet r;
        run(t, params, &r);
        if (!r.rows.empty()) for (const auto& v : r.rows[0]) args << v;
    }
    if (t.routine->procedure) {
        routines->call(*t.routine, args);
    } else {
        throw Error(6550, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(t.routine->name));
    }
}

void Connection::Impl::runBlock(const Translated& t, const Params& params)
{
    // The block is one call: an error undoes what it did since its start or
    // its last COMMIT.
    exec("SAVEPOINT rg_block");
    bool open = true;
    try {
        for (const auto& s : t.steps) {
            switch (s.kind) {
            case StmtKind::Commit:
                exec("RELEASE rg_block");
                if (!sqlite3_get_autocommit(db)) exec("COMMIT");
                exec("SAVEPOINT rg_block");
                break;
            case StmtKind::Rollback:
                exec("ROLLBACK TO rg_block");
                exec("RELEASE rg_block");
                if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
                exec("SAVEPOINT rg_block");
                break;
            case StmtKind::Call: runCall(s, params); break;
            default: run(s, params, nullptr); break;
            }
        }
        open = false;
        exec("RELEASE rg_block");
    } catch (...) {
        if (open && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK TO rg_block", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "RELEASE rg_block", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

ResultSet Connection::Impl::sqliteQuery(const QString& text, const QVariantList& args)
{
    bool cached = false;
    sqlite3_stmt* stmt = acquireStmt(text, cached);
    struct Guard {
        Impl* self; const QString& text; sqlite3_stmt* s; bool c;
        ~Guard() { self->releaseStmt(text, s, c); }
    } guard{this, text, stmt, cached};
    for (int i = 0; i < args.size(); ++i) bindVariant(stmt, i + 1, args[i], ParamType::Auto);
    ResultSet out;
    const int ncol = sqlite3_column_count(stmt);
    for (int i = 0; i < ncol; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* decl = sqlite3_column_decltype(stmt, i);
        c.declType = decl ? QString::fromUtf8(decl) : QString();
        c.type = columnTypeFromDecl(c.declType);
        out.columns.push_back(c);
    }
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) raise(rc, nullptr);
        std::vector<QVariant> row;
        for (int i = 0; i < ncol; ++i) row.push_back(sqliteValueToVariant(stmt, i, out.columns[size_t(i)].type));
        out.rows.push_back(std::move(row));
    }
    return out;
}

long long Connection::Impl::sqliteExec(const QString& text, const QVariantList& args)
{
    sqliteQuery(text, args);
    return sqlite3_changes64(db);
}

// --- Cursor ----------------------------------------------------------------------

struct Cursor::Impl {
    Connection::Impl* conn = nullptr;
    std::shared_ptr<const Translated> t;
    sqlite3_stmt* stmt = nullptr;
    bool cached = false;
    std::vector<Column> columns;
    std::vector<ColumnType> types;
    bool done = false;
};

Cursor::Cursor(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Cursor::~Cursor()
{
    if (d && d->stmt) d->conn->releaseStmt(d->t->sql, d->stmt, d->cached);
}
const std::vector<Column>& Cursor::columns() const { return d->columns; }
bool Cursor::next()
{
    if (d->done) return false;
    int rc = sqlite3_step(d->stmt);
    if (rc == SQLITE_ROW) return true;
    d->done = true;
    if (rc != SQLITE_DONE) d->conn->raise(rc, d->t.get());
    return false;
}
QVariant Cursor::value(int column) const { return sqliteValueToVariant(d->stmt, column, d->types[size_t(column)]); }

// --- Connection --------------------------------------------------------------------

Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) { d->self = this; }
Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& path, const OpenOptions& options)
{
    if (!options.create && path != QLatin1String(":memory:") && !QFileInfo::exists(path))
        throw Error(1034, QStringLiteral("ORA-01034: database not available (%1 does not exist)").arg(path));
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    QByteArray u = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(u.constData(), &impl->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString m = impl->db ? QString::fromUtf8(sqlite3_errmsg(impl->db)) : QStringLiteral("out of memory");
        throw Error(1034, QStringLiteral("ORA-01034: database not available (%1: %2)").arg(path, m));
    }
    sqlite3_extended_result_codes(impl->db, 1);
    // a double-quoted name is always a name, never a text literal
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(impl->db, options.busyTimeoutMs);
    // bounded values and statements; a statement can be stopped while it runs
    sqlite3_limit(impl->db, SQLITE_LIMIT_LENGTH, limits::kMaxValueBytes);
    sqlite3_limit(impl->db, SQLITE_LIMIT_SQL_LENGTH, limits::kMaxStatementBytes);
    impl->exec("PRAGMA foreign_keys = ON");
    impl->exec("PRAGMA case_sensitive_like = ON");
    if (path != QLatin1String(":memory:")) {
        impl->exec("PRAGMA journal_mode = WAL");
        // a committed save survives a crash
        impl->exec(options.durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    }
    impl->exec("CREATE TABLE IF NOT EXISTS __RG_SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL)");
    impl->exec("CREATE TABLE IF NOT EXISTS __RG_SYNONYMS (NAME TEXT PRIMARY KEY, TARGET TEXT NOT NULL)");
    impl->exec("CREATE TABLE IF NOT EXISTS __RG_CONSTRAINTS (NAME TEXT PRIMARY KEY, KIND TEXT, TABLE_NAME TEXT, COLUMNS TEXT, REF_TABLE TEXT)");
    impl->exec("CREATE TABLE IF NOT EXISTS __RG_TEMP_TABLES (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL)");
    impl->exec("CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))");
    impl->exec("INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)");
    registerFunctions(impl->db, impl.get());
    registerStoreFunctions(impl->db);
    impl->routines = std::make_unique<Routines>(*impl);
    restrictConnection(impl->db);
    // tables whose rows belong to the session, as CREATE GLOBAL TEMPORARY
    // TABLE wrote them: a definition that does anything else is not run
    for (auto& row : impl->sqliteQuery(QStringLiteral("SELECT NAME, DDL FROM __RG_TEMP_TABLES"), {}).rows)
        replayTemporaryTable(impl->db, row[0].toString(), row[1].toString());
    impl->loadCatalog();
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

QString Connection::path() const { return d->path; }
void Connection::setUser(const QString& user)
{
    d->user = user.trimmed().toUpper();
    // without a search path, unqualified names belong to the user
    if (d->schemaOrder.isEmpty()) d->translations.clear();
}
QString Connection::user() const { return d->user; }

void Connection::setSessionValue(const QString& name, const QVariant& value)
{
    if (value.isNull()) d->sessionValues.remove(name.toUpper());
    else d->sessionValues.insert(name.toUpper(), value);
}

QVariant Connection::sessionValue(const QString& name) const { return d->sessionValues.value(name.toUpper()); }

void Connection::registerFunction(const QString& name, int minArgs, int maxArgs, FunctionBody body)
{
    d->routines->addFunction(name, minArgs, maxArgs, std::move(body));
}

void Connection::registerProcedure(const QString& name, int minArgs, int maxArgs, ProcedureBody body)
{
    d->routines->addProcedure(name, minArgs, maxArgs, std::move(body));
}

void Connection::setSchemaSearchPath(const QStringList& schemas)
{
    QStringList upper;
    for (const QString& s : schemas) upper << s.trimmed().toUpper();
    d->schemaOrder = upper;
    d->translations.clear();
}

QStringList Connection::schemaSearchPath() const { return d->schemaOrder; }

int Connection::addStatementObserver(StatementObserver observer)
{
    d->observers.emplace_back(++d->lastObserverKey, std::move(observer));
    return d->lastObserverKey;
}

void Connection::removeStatementObserver(int key)
{
    std::erase_if(d->observers, [key](const auto& o) { return o.first == key; });
}

void Connection::Impl::notifyObservers(const QString& sql)
{
    // an observer may add or remove observers
    for (size_t i = 0; i < observers.size(); ++i) {
        StatementObserver o = observers[i].second;
        o(*self, sql);
    }
}

ResultSet Connection::query(const QString& sql, const Params& params)
{
    d->notifyObservers(sql);
    return d->queryText(sql, params);
}

long long Connection::execute(const QString& sql, const Params& params)
{
    d->notifyObservers(sql);
    return d->executeText(sql, params);
}

ResultSet Connection::Impl::queryText(const QString& sql, const Params& params)
{
    auto t = translation(sql);
    ResultSet out;
    if (t->kind == StmtKind::Query) {
        run(*t, params, &out);
        return out;
    }
    executeText(sql, params);
    return out;
}

long long Connection::Impl::executeText(const QString& sql, const Params& params)
{
    auto t = translation(sql);
    switch (t->kind) {
    case StmtKind::Query:
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete:
        return run(*t, params, nullptr);
    case StmtKind::Ddl:
        runDdl(*t);
        return 0;
    case StmtKind::Block:
        runBlock(*t, params);
        return 0;
    case StmtKind::Call: {
        Translated block;
        block.kind = StmtKind::Block;
        block.steps.push_back(*t);
        runBlock(block, params);
        return 0;
    }
    case StmtKind::Commit: self->commit(); return 0;
    case StmtKind::Rollback: self->rollback(); return 0;
    case StmtKind::Nothing: return 0;
    }
    return 0;
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Params& params)
{
    d->notifyObservers(sql);
    auto t = d->translation(sql);
    if (t->kind != StmtKind::Query) throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (not a query)"));
    auto ci = std::make_unique<Cursor::Impl>();
    ci->conn = d.get();
    ci->t = t;
    ci->stmt = d->acquireStmt(t->sql, ci->cached);
    try {
        d->bindParams(ci->stmt, *t, params);
    } catch (...) {
        d->releaseStmt(t->sql, ci->stmt, ci->cached);
        throw;
    }
    const int ncol = sqlite3_column_count(ci->stmt);
    for (int i = 0; i < ncol; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(ci->stmt, i));
        const char* decl = sqlite3_column_decltype(ci->stmt, i);
        c.declType = decl ? QString::fromUtf8(decl) : QString();
        c.type = columnTypeFromDecl(c.declType);
        ci->columns.push_back(c);
        ci->types.push_back(c.type);
    }
    uniqueColumnNames(ci->columns);
    return std::unique_ptr<Cursor>(new Cursor(std::move(ci)));
}

bool Connection::isQuery(const QString& sql)
{
    std::vector<Token> t = tokenize(sql);
    size_t i = 0;
    while (i < t.size() && t[i].isOp("(")) ++i;
    return i < t.size() && (t[i].isKw("SELECT") || t[i].isKw("WITH"));
}

QStringList Connection::parameterNames(const QString& sql)
{
    QStringList out;
    for (const Token& t : tokenize(sql))
        if (t.kind == Tok::Bind && !out.contains(t.text)) out << t.text;
    return out;
}

QStringList Connection::splitScript(const QString& script)
{
    QStringList out;
    QString buf;
    bool block = false;
    auto flush = [&]() {
        QString s = buf.trimmed();
        buf.clear();
        block = false;
        // drop buffers made only of comments
        bool onlyComments = true;
        try {
            onlyComments = tokenize(s).size() <= 1;
        } catch (const Error&) {
            onlyComments = false;
        }
        if (!onlyComments) out << s;
    };
    const QStringList lines = script.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("/")) { flush(); continue; }
        if (buf.trimmed().isEmpty()) {
            const QString up = trimmed.toUpper();
            static const QRegularExpression plsql(QStringLiteral("^(BEGIN|DECLARE|CREATE\\s+(OR\\s+REPLACE\\s+)?(PACKAGE|PROCEDURE|FUNCTION|TRIGGER|TYPE))\\b"));
            if (plsql.match(up).hasMatch()) block = true;
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) {
                if (trimmed.isEmpty()) continue;
            }
        }
        buf += line + u'\n';
        if (!block) {
            // a statement ends with ";" at the end of a line (a trailing comment allowed)
            QString code = trimmed;
            int dash = code.indexOf(QLatin1String("--"));
            if (dash >= 0 && code.count(u'\'', Qt::CaseSensitive) % 2 == 0) code = code.left(dash).trimmed();
            if (code.endsWith(u';')) {
                buf = buf.trimmed();
                int semi = buf.lastIndexOf(u';');
                buf = buf.left(semi);
                flush();
            }
        }
    }
    if (!buf.trimmed().isEmpty()) flush();
    return out;
}

void Connection::executeScript(const QString& script)
{
    for (const QString& s : splitScript(script)) execute(s);
}

void Connection::begin()
{
    if (!sqlite3_get_autocommit(d->db)) throw Error(0, QStringLiteral("a transaction is already open"));
    d->exec("BEGIN IMMEDIATE");
}

void Connection::commit()
{
    if (sqlite3_get_autocommit(d->db)) return;
    int rc = sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) d->raise(rc, nullptr);
}

void Connection::rollback()
{
    if (sqlite3_get_autocommit(d->db)) return;
    d->exec("ROLLBACK");
}

bool Connection::inTransaction() const { return !sqlite3_get_autocommit(d->db); }

void Connection::cancel()
{
    sqlite3_interrupt(d->db);
}

namespace {
int onProgress(void* p)
{
    auto* d = static_cast<Connection::Impl*>(p);
    try {
        return d->progress && !d->progress() ? 1 : 0;
    } catch (...) {
        return 1; // a handler that fails stops the statement
    }
}
} // namespace

void Connection::setProgressHandler(std::function<bool()> handler, int steps)
{
    d->progress = std::move(handler);
    if (d->progress) sqlite3_progress_handler(d->db, std::max(steps, 1), onProgress, d.get());
    else sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
}

QString Connection::translate(const QString& sql)
{
    auto t = d->translation(sql);
    if (t->kind == StmtKind::Block) {
        QStringList parts;
        for (const auto& s : t->steps) {
            if (s.kind == StmtKind::Commit) parts << QStringLiteral("COMMIT");
            else if (s.kind == StmtKind::Call) parts << QStringLiteral("CALL %1(%2)").arg(s.routine->name, s.sql);
            else parts << s.sql;
        }
        return parts.join(QStringLiteral(";\n"));
    }
    return t->sql;
}

} // namespace rg::sql
