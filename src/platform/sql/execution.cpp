// Running translated statements: prepared statements kept per SQLite text,
// rows read into result sets or cursors, anonymous blocks as one call with
// a savepoint, procedure calls with PL/SQL's text limit.
#include "connection_impl.h"

#include "engine_limits.h"
#include "statement_guard.h"

#include <sqlite3.h>

namespace rg::sql {

namespace {

Error resourceBusy()
{
    return Error(54, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
}

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The connection's busy timeout in milliseconds (0: none).
int busyTimeout(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int ms = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA busy_timeout", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        ms = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return ms;
}

// SELECT ... FOR UPDATE inside an explicit transaction: the transaction takes
// the database's write lock before it reads the rows (as BEGIN IMMEDIATE
// does), so that no other session changes them until it ends. NOWAIT gives
// up at once when another session holds the lock, otherwise the connection's
// busy timeout applies; either way a lock not obtained is ORA-00054. Outside a
// transaction the statement is its own transaction and there is nothing to
// keep locked.
void lockForUpdate(Connection::Impl& c, bool nowait)
{
    if (sqlite3_get_autocommit(c.db) || sqlite3_txn_state(c.db, "main") == SQLITE_TXN_WRITE) return;
    const int saved = nowait ? busyTimeout(c.db) : 0;
    if (nowait) sqlite3_busy_timeout(c.db, 0);
    // a write that changes nothing: it takes the lock and writes no page
    const int rc = sqlite3_exec(c.db, "UPDATE __RG_SEQUENCES SET NAME = NAME WHERE 0", nullptr, nullptr, nullptr);
    if (nowait) sqlite3_busy_timeout(c.db, saved);
    if (rc == SQLITE_OK) return;
    if (busy(rc)) throw resourceBusy();
    c.raise(rc, nullptr);
}

} // namespace

void Connection::Impl::exec(const char* sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString m = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        // BEGIN IMMEDIATE waited for another session's write lock in vain
        if (busy(rc)) throw resourceBusy();
        throw Error(0, m);
    }
}

std::shared_ptr<const Translated> Connection::Impl::translation(const QString& sql, const Params* params)
{
    QString key = sql;
    if (pg && params && !params->empty()) {
        // the server's text types each bind by the kind of its value
        bindKinds.clear();
        key += QChar(0x1f);
        for (const Param& p : *params) {
            const char k = serverBindKind(p);
            QString name = p.name.toUpper();
            if (name.startsWith(u':')) name.remove(0, 1);
            bindKinds.insert(name, k);
            key += name + u'=' + QChar(k ? k : '0') + u';';
        }
    } else if (pg) {
        bindKinds.clear();
    }
    auto it = translations.constFind(key);
    if (it != translations.constEnd()) return it.value();
    auto t = std::make_shared<const Translated>(rg::sql::translate(sql, *this));
    if (translations.size() > 2000) translations.clear();
    translations.insert(key, t);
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

void typeColumnsByValues(ResultSet& out)
{
    // expressions: the type of their first value
    for (size_t i = 0; i < out.columns.size(); ++i) {
        Column& c = out.columns[i];
        if (c.type != ColumnType::Unknown) continue;
        for (const auto& row : out.rows) {
            const QVariant& v = row[i];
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

long long Connection::Impl::run(const Translated& t, const Params& params, ResultSet* out)
{
    if (pg) return serverRun(t, params, out);
    if (t.forUpdate) lockForUpdate(*this, t.nowait);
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
    if (out) typeColumnsByValues(*out);
    if (t.kind == StmtKind::Query) return count;
    return sqlite3_changes64(db);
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
    if (pg) return serverRunBlock(t, params);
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

ResultSet Connection::Impl::queryText(const QString& sql, const Params& params)
{
    auto t = translation(sql, &params);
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
    auto t = translation(sql, &params);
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

// --- Cursor ----------------------------------------------------------------------

struct Cursor::Impl {
    Connection::Impl* conn = nullptr;
    std::shared_ptr<const Translated> t;
    sqlite3_stmt* stmt = nullptr;
    bool cached = false;
    std::vector<Column> columns;
    std::vector<ColumnType> types;
    bool done = false;
    // on the server: the rows, read at once
    std::unique_ptr<ResultSet> rows;
    size_t at = 0;
};

Cursor::Cursor(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Cursor::~Cursor()
{
    if (d && d->rows) return;
    if (d && d->stmt) d->conn->releaseStmt(d->t->sql, d->stmt, d->cached);
}
const std::vector<Column>& Cursor::columns() const { return d->columns; }
bool Cursor::next()
{
    if (d->done) return false;
    if (d->rows) {
        if (d->at < d->rows->rows.size()) { ++d->at; return true; }
        d->done = true;
        return false;
    }
    int rc = sqlite3_step(d->stmt);
    if (rc == SQLITE_ROW) return true;
    d->done = true;
    if (rc != SQLITE_DONE) d->conn->raise(rc, d->t.get());
    return false;
}
QVariant Cursor::value(int column) const
{
    if (d->rows) return d->rows->rows[d->at - 1][size_t(column)];
    return sqliteValueToVariant(d->stmt, column, d->types[size_t(column)]); }

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Params& params)
{
    d->notifyObservers(sql);
    auto t = d->translation(sql, &params);
    if (t->kind != StmtKind::Query) throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (not a query)"));
    if (t->forUpdate && !d->pg) lockForUpdate(*d, t->nowait);
    auto ci = std::make_unique<Cursor::Impl>();
    ci->conn = d.get();
    ci->t = t;
    if (d->pg) {
        ci->rows = std::make_unique<ResultSet>();
        d->serverRun(*t, params, ci->rows.get());
        ci->columns = ci->rows->columns;
        return std::unique_ptr<Cursor>(new Cursor(std::move(ci)));
    }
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

} // namespace rg::sql
