// The PostgreSQL server behind the same connection: statements translated
// for the server run through libpq; Oracle's value rules come from the
// server functions the schema installs (schema/postgresql). Sessions,
// transactions, blocks, errors and results behave as on the embedded
// database.
#include "connection_impl.h"

#include "pg_session.h"
#include "printer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <poll.h>

#include <cmath>
#include <limits>

namespace rg::sql {


namespace {

// PostgreSQL type identifiers (pg_type.oid) the results carry.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
              kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// Owns one PGresult and clears it when the scope ends, so a result is freed even when an Error is
// thrown after the query; a null result is allowed and skipped.
struct ResultGuard {
    PGresult* r;
    ~ResultGuard() { if (r) PQclear(r); }
};

// Returns an empty string when the server sent no such diagnostic field, because
// PQresultErrorField gives null in that case.
QString field(const PGresult* r, int code)
{
    const char* v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

// The server's error as Oracle reports it. Functions of the schema raise
// their errors with the Oracle text ("ORA-01722: ..."); the server's own
// errors are mapped by their SQLSTATE.
Error serverError(const PGresult* r, PGconn* conn, StmtKind kind)
{
    // The result is null when sending the statement failed. Then SQLSTATE stays empty, and the
    // message falls back to the connection's own error text.
    const QString state = r ? field(r, PG_DIAG_SQLSTATE) : QString();
    QString msg = r ? field(r, PG_DIAG_MESSAGE_PRIMARY) : QString();
    if (msg.isEmpty()) msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5})"));
    // A message such as "ORA-01722: invalid number" gives code 1722 and is kept whole. No SQLSTATE
    // mapping below is tried for it.
    if (auto m = ora.match(msg); m.hasMatch()) return Error(m.captured(1).toInt(), msg);
    const QString schema = r ? field(r, PG_DIAG_SCHEMA_NAME) : QString();
    const QString table = r ? field(r, PG_DIAG_TABLE_NAME) : QString();
    const QString column = r ? field(r, PG_DIAG_COLUMN_NAME) : QString();
    const QString constraint = r ? field(r, PG_DIAG_CONSTRAINT_NAME) : QString();
    // With schema "app" and constraint "pk_x" this gives "app.pk_x". Without a schema it is the
    // bare constraint name.
    const QString qualified = schema.isEmpty() ? constraint : schema + u'.' + constraint;
    if (state == QLatin1String("23505")) return Error(1, QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(qualified));
    if (state == QLatin1String("23503")) {
        // A foreign-key violation means a child row exists when the server says the key is "still
        // referenced" or the statement is a DELETE. Any other case (insert or update of a child)
        // means the parent key is missing.
        if (msg.contains(QLatin1String("still referenced")) || kind == StmtKind::Delete)
            return Error(2292, QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found").arg(qualified));
        return Error(2291, QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found").arg(qualified));
    }
    if (state == QLatin1String("23502")) {
        // A not-null violation maps to 1407 only for UPDATE. Every other kind, including the
        // StmtKind::Nothing that serverExec passes, reports it as an insert (1400).
        if (kind == StmtKind::Update)
            return Error(1407, QStringLiteral("ORA-01407: cannot update (\"%1\".\"%2\".\"%3\") to NULL").arg(schema, table, column));
        return Error(1400, QStringLiteral("ORA-01400: cannot insert NULL into (\"%1\".\"%2\".\"%3\")").arg(schema, table, column));
    }
    if (state == QLatin1String("23514")) return Error(2290, QStringLiteral("ORA-02290: check constraint (%1) violated").arg(qualified));
    if (state == QLatin1String("22001")) return Error(12899, QStringLiteral("ORA-12899: value too large for column (%1)").arg(msg));
    if (state == QLatin1String("22003"))
        return Error(1438, QStringLiteral("ORA-01438: value larger than specified precision allowed for this column (%1)").arg(msg));
    if (state == QLatin1String("22012")) return Error(1476, QStringLiteral("ORA-01476: divisor is equal to zero"));
    // Invalid text for a type splits by the message wording: mentions of numeric, integer or
    // double read as a bad number; anything else (for example a date field) gets 1858.
    if (state == QLatin1String("22P02")) {
        if (msg.contains(QLatin1String("numeric")) || msg.contains(QLatin1String("integer")) || msg.contains(QLatin1String("double")))
            return Error(1722, QStringLiteral("ORA-01722: invalid number (%1)").arg(msg));
        return Error(1858, QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected (%1)").arg(msg));
    }
    if (state == QLatin1String("22007") || state == QLatin1String("22008"))
        return Error(1861, QStringLiteral("ORA-01861: literal does not match format string (%1)").arg(msg));
    if (state == QLatin1String("55P03"))
        return Error(54, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    if (state == QLatin1String("57014")) return Error(1013, QStringLiteral("ORA-01013: user requested cancel of current operation"));
    if (state == QLatin1String("40P01")) return Error(60, QStringLiteral("ORA-00060: deadlock detected while waiting for resource"));
    if (state == QLatin1String("40001")) return Error(8177, QStringLiteral("ORA-08177: can't serialize access for this transaction"));
    if (state == QLatin1String("42P01")) return Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(msg));
    if (state == QLatin1String("42703")) return Error(904, QStringLiteral("ORA-00904: invalid identifier (%1)").arg(msg));
    // An undefined function is reported as a wrong argument count only for functions named with
    // the ora_ prefix. Any other unknown function is an invalid identifier.
    if (state == QLatin1String("42883")) {
        // one of Oracle's functions called with arguments none of its forms takes
        if (msg.startsWith(QLatin1String("function ora_")))
            return Error(909, QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(msg));
        return Error(904, QStringLiteral("ORA-00904: invalid identifier (%1)").arg(msg));
    }
    // The set-operation column mismatch and the INSERT value-count errors are recognised by the
    // message text alone. They are checked before the SQLSTATE cases that follow.
    if (msg.startsWith(QLatin1String("each ")) && msg.contains(QLatin1String("query must have the same number of columns")))
        return Error(1789, QStringLiteral("ORA-01789: query block has incorrect number of result columns (%1)").arg(msg));
    if (msg.startsWith(QLatin1String("INSERT has more target columns"))) return Error(947, QStringLiteral("ORA-00947: not enough values"));
    if (msg.startsWith(QLatin1String("INSERT has more expressions"))) return Error(913, QStringLiteral("ORA-00913: too many values"));
    if (state == QLatin1String("21000") && msg.contains(QLatin1String("more than one row")))
        return Error(1427, QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
    if (state == QLatin1String("42803")) {
        if (msg.startsWith(QLatin1String("aggregate functions are not allowed")))
            return Error(934, QStringLiteral("ORA-00934: group function is not allowed here (%1)").arg(msg));
        return Error(979, QStringLiteral("ORA-00979: not a GROUP BY expression (%1)").arg(msg));
    }
    if (state == QLatin1String("42702")) return Error(918, QStringLiteral("ORA-00918: column ambiguously defined (%1)").arg(msg));
    if (state == QLatin1String("42804") || state == QLatin1String("42846") || state == QLatin1String("42725"))
        return Error(932, QStringLiteral("ORA-00932: inconsistent datatypes (%1)").arg(msg));
    if (state == QLatin1String("42P07") || state == QLatin1String("42710") || state == QLatin1String("42P06"))
        return Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(msg));
    if (state == QLatin1String("42601")) return Error(900, QStringLiteral("ORA-00900: invalid SQL statement (%1)").arg(msg));
    if (state == QLatin1String("42501")) return Error(1031, QStringLiteral("ORA-01031: insufficient privileges (%1)").arg(msg));
    if (state == QLatin1String("55000") && msg.contains(QLatin1String("currval")))
        return Error(8002, QStringLiteral("ORA-08002: sequence CURRVAL is not yet defined in this session (%1)").arg(msg));
    if (state == QLatin1String("2200H")) return Error(8004, QStringLiteral("ORA-08004: sequence exceeds MAXVALUE (%1)").arg(msg));
    // Any connection-class SQLSTATE (08xxx), or a connection libpq already marks as bad, is
    // reported as a lost channel whatever the message says.
    if (state.startsWith(QLatin1String("08")) || PQstatus(conn) == CONNECTION_BAD)
        return Error(3113, QStringLiteral("ORA-03113: end-of-file on communication channel (%1)").arg(msg));
    // Anything unmapped keeps Oracle code 0. The SQLSTATE is appended to the message when the
    // server supplied one.
    return Error(0, state.isEmpty() ? msg : QStringLiteral("%1 (SQLSTATE %2)").arg(msg, state));
}

// A bound value as the server reads it (text form); nullopt: NULL.
std::optional<QByteArray> serverText(const QVariant& v, ParamType type)
{
    // An invalid or null value yields nullopt, which serverRun passes to libpq as a null pointer,
    // that is SQL NULL.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return std::nullopt;
        // Formatted to whole seconds with no zone, so milliseconds are dropped. The session's
        // TimeZone setting interprets the text.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) return std::nullopt;
        // A date alone gets midnight appended, so the server always receives the same timestamp
        // layout.
        return d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 00:00:00";
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        // NaN and infinities become NULL. Finite values use the shortest text that round-trips, so
        // 0.1 is sent as "0.1" rather than a 17-digit form.
        if (!std::isfinite(d)) return std::nullopt;
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    // Booleans go as the numbers 1 and 0, not as true/false.
    case QMetaType::Bool: return v.toBool() ? QByteArray("1") : QByteArray("0");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return v.toString().toLatin1();
    default: break;
    }
    QString s = v.toString();
    // Every other type is sent by its string form. An empty string is bound as NULL, matching
    // Oracle, where '' is NULL.
    if (s.isEmpty()) return std::nullopt; // '' is NULL
    // Text bound to a DateTime parameter is normalised through textToDate. If parsing fails, the
    // original text goes to the server unchanged.
    if (type == ParamType::DateTime) {
        const QDateTime dt = textToDate(s);
        if (dt.isValid()) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    }
    return s.toUtf8();
}

} // namespace

// Classifies a parameter as 'n' (number), 'd' (date), 't' (text) or 0 (NULL). A declared Integer,
// Float or DateTime type decides alone. Declared Text is 0 when null or empty. Otherwise the
// runtime type of the value decides, and an empty string form means 0.
char Connection::Impl::serverBindKind(const Param& p)
{
    switch (p.type) {
    case ParamType::Integer: case ParamType::Float: return 'n';
    case ParamType::DateTime: return 'd';
    case ParamType::Text: return p.value.isNull() || p.value.toString().isEmpty() ? 0 : 't';
    default: break;
    }
    const QVariant& v = p.value;
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: return 'n';
    case QMetaType::QDateTime: case QMetaType::QDate: return 'd';
    default: return v.toString().isEmpty() ? 0 : 't';
    }
}

namespace {

// A value of the result in the form the embedded database gives it.
QVariant resultValue(const PGresult* r, int row, int col, Oid type, ColumnType kind)
{
    // SQL NULL becomes an invalid QVariant. Every other value arrives in libpq's text form, with
    // its length taken separately.
    if (PQgetisnull(r, row, col)) return QVariant();
    const char* text = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case kInt2: case kInt4: case kInt8: {
        const qlonglong v = QByteArray::fromRawData(text, len).toLongLong();
        // Integers become qlonglong, or double when the column was described as Float.
        return kind == ColumnType::Float ? QVariant(double(v)) : QVariant(v);
    }
    // The server's text form of a boolean is "t" or "f", so "t" gives 1 and anything else gives 0.
    case kBool: return qlonglong(text[0] == 't' ? 1 : 0);
    case kFloat4: case kFloat8: return QByteArray::fromRawData(text, len).toDouble();
    case kNumeric: {
        const QByteArray b = QByteArray::fromRawData(text, len);
        const qsizetype dot = b.indexOf('.');
        // A numeric counts as whole when it has no dot or only zeros after it. "12.000" gives the
        // integer 12, while "12.50" gives 12.5.
        bool whole = dot < 0;
        if (!whole) {
            whole = true;
            for (qsizetype i = dot + 1; i < b.size(); ++i) if (b[i] != '0') { whole = false; break; }
        }
        if (whole && kind != ColumnType::Float) {
            bool ok = false;
            // Only the digits before the dot are converted. If they overflow 64 bits, ok is false
            // and the value falls through to double. Float columns always get a double.
            const qlonglong v = (dot < 0 ? b : b.left(dot)).toLongLong(&ok);
            if (ok) return v;
        }
        return b.toDouble();
    }
    case kTimestamp: case kTimestampTz: case kDate: {
        // Keeps at most the first 19 characters (date and time to the second), dropping fractions
        // and any zone offset. A 10-character bare date gets midnight added. Text that does not
        // parse is returned as a string.
        QByteArray b(text, std::min(len, 19));
        if (b.size() == 10) b += " 00:00:00";
        const QDateTime dt = textToDate(QString::fromLatin1(b));
        return dt.isValid() ? QVariant(dt) : QVariant(QString::fromLatin1(b));
    }
    case kBytea: {
        size_t n = 0;
        // bytea arrives escaped in text form. It is unescaped into a libpq buffer, copied into the
        // QByteArray, and the buffer is then released with PQfreemem.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
        QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
        PQfreemem(raw);
        return out;
    }
    // Any other server type, including varchar, char and text, is returned as UTF-8 text.
    default: return QString::fromUtf8(text, len);
    }
}

// A result column's type as the embedded database declares it: the Oracle
// type of a table's column, nothing for an expression.
void describe(const PGresult* r, int i, Column& c)
{
    c.name = QString::fromUtf8(PQfname(r, i));
    const Oid type = PQftype(r, i);
    const int mod = PQfmod(r, i);
    // A non-zero table oid means the column comes straight from a table. Only such columns get an
    // Oracle declared type; expressions keep an empty declType.
    const bool fromTable = PQftable(r, i) != 0;
    switch (type) {
    case kNumeric:
        // The numeric type modifier is (precision << 16 | scale) + 4. For NUMBER(10,2) it is
        // 655366: subtracting 4 and shifting right by 16 gives 10, and the low 16 bits read as
        // signed give 2.
        if (mod >= 4) {
            const int precision = ((mod - 4) >> 16) & 0xffff;
            const int scale = int(int16_t((mod - 4) & 0xffff));
            c.declType = scale == 0 ? QStringLiteral("NUMBER(%1)").arg(precision) : QStringLiteral("NUMBER(%1,%2)").arg(precision).arg(scale);
            // A zero or negative scale can hold no fraction, so the column is Integer; a positive
            // scale makes it Float.
            c.type = scale <= 0 ? ColumnType::Integer : ColumnType::Float;
        } else {
            if (fromTable) c.declType = QStringLiteral("NUMBER");
            // An unconstrained numeric has mod -1. It is declared plain NUMBER only for a table
            // column, and its type stays Unknown for decision by its values.
            c.type = ColumnType::Unknown; // by its values, as an expression's
        }
        break;
    case kInt2: case kInt4: case kInt8: case kBool: c.type = ColumnType::Integer; break;
    case kFloat4: case kFloat8: c.type = ColumnType::Float; break;
    case kVarchar:
        // A varchar modifier is the length plus 4, so varchar(30) has mod 34 and becomes
        // VARCHAR2(30). Without a modifier there is no length.
        if (fromTable) c.declType = mod >= 4 ? QStringLiteral("VARCHAR2(%1)").arg(mod - 4) : QStringLiteral("VARCHAR2");
        c.type = ColumnType::Text;
        break;
    case kBpchar:
        // A char column without a modifier is reported as CHAR(1).
        if (fromTable) c.declType = QStringLiteral("CHAR(%1)").arg(mod >= 4 ? mod - 4 : 1);
        c.type = ColumnType::Text;
        break;
    case kText:
        if (fromTable) c.declType = QStringLiteral("CLOB");
        c.type = ColumnType::Text;
        break;
    case kTimestamp: case kTimestampTz: case kDate:
        if (fromTable) c.declType = QStringLiteral("DATE");
        c.type = ColumnType::DateTime;
        break;
    case kBytea:
        if (fromTable) c.declType = QStringLiteral("BLOB");
        c.type = ColumnType::Blob;
        break;
    // Any type not listed is treated as Text, with no declared type.
    default: c.type = ColumnType::Text; break;
    }
}

// Turns a session value name into a custom server setting under the "rg." prefix: it is
// lowercased, dots become underscores, and every other character outside a-z, 0-9 and _ is
// removed. "App.Mode-X" becomes "rg.app_modex".
QString quoteSetting(const QString& name)
{
    QString n = name.toLower();
    n.replace(u'.', u'_');
    static const QRegularExpression bad(QStringLiteral("[^a-z0-9_]"));
    n.remove(bad);
    return QStringLiteral("rg.") + n;
}

} // namespace

// --- opening ------------------------------------------------------------------------

std::unique_ptr<Connection::Impl> Connection::Impl::openServer(const QString& url, const OpenOptions& options)
{
    // the password comes from the server's usual places (PGPASSWORD,
    // ~/.pgpass), never from a location that lands in logs and command lines
    static const QRegularExpression userWithPassword(QStringLiteral("^[a-z]+://[^/@?]*:[^/@?]*@"), QRegularExpression::CaseInsensitiveOption);
    // Three ways a password could be written are refused: a password that QUrl parses, a
    // user:password@ part after a scheme, and a password= keyword anywhere in a key/value string.
    if (!QUrl(url).password().isEmpty() || url.contains(userWithPassword) || url.contains(QLatin1String("password="), Qt::CaseInsensitive))
        throw Error(1017, QStringLiteral("ORA-01017: a password in the database location is not accepted; use PGPASSWORD or ~/.pgpass"));
    auto impl = std::make_unique<Impl>();
    impl->path = url;
    impl->pg = std::make_unique<PgSession>();
    PgSession& s = *impl->pg;
    // The whole location goes in as dbname with expansion on (the final 1), so libpq parses it as
    // a URI or key/value string. The application name and a 10-second connect timeout come from
    // the other entries.
    const QByteArray conninfo = url.toUtf8();
    const char* keys[] = {"dbname", "application_name", "connect_timeout", nullptr};
    const char* values[] = {conninfo.constData(), "retaguarda", "10", nullptr};
    s.conn = PQconnectdbParams(keys, values, 1);
    // libpq returns a null connection only when it cannot allocate one; any other failure is a
    // non-OK status with its message.
    if (!s.conn || PQstatus(s.conn) != CONNECTION_OK) {
        QString m = s.conn ? QString::fromUtf8(PQerrorMessage(s.conn)).trimmed() : QStringLiteral("out of memory");
        // the location as given (it holds no password), without anything libpq may add
        throw Error(1034, QStringLiteral("ORA-01034: database not available (%1: %2)").arg(url, m));
    }
    // The cancel handle is taken once, right after connecting. serverRun and serverCancel both use
    // it to ask the server to stop a running statement.
    s.cancel = PQgetCancel(s.conn);
    // UTF8 client encoding matches the toUtf8 and fromUtf8 conversions used for every statement,
    // value and result in this file.
    PQsetClientEncoding(s.conn, "UTF8");
    // dates are the workstation's local times, as on the embedded database
    QByteArray zone = QTimeZone::systemTimeZoneId();
    // A system time zone without an id falls back to UTC.
    if (zone.isEmpty() || zone == "UTC") zone = "UTC";
    // ISO DateStyle makes timestamps come back in the layout that resultValue cuts to 19
    // characters. standard_conforming_strings keeps backslashes in literals literal. lock_timeout
    // turns a wait longer than the busy timeout into 55P03, which is reported as ORA-00054.
    const QString setup = QStringLiteral(
        "SET DateStyle = 'ISO, DMY'; SET IntervalStyle = 'postgres'; SET standard_conforming_strings = on; "
        "SET search_path = public; SET client_min_messages = warning; SET lock_timeout = %1")
                              .arg(options.busyTimeoutMs);
    // No values are given, so the SET statements run together in a single PQexec.
    impl->serverExec(setup);
    // The zone name is passed as a parameter, so it needs no quoting. With false the setting lasts
    // for the whole session, not just the current transaction.
    impl->serverExec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"), {QString::fromLatin1(zone)});
    // the engine's own objects: DUAL, synonyms, the definitions of session-private tables
    impl->serverExec(QStringLiteral(
        "DO $$ BEGIN "
        "IF to_regclass('public.\"DUAL\"') IS NULL THEN CREATE TABLE public.\"DUAL\" (\"DUMMY\" varchar(1)); "
        "INSERT INTO public.\"DUAL\" VALUES ('X'); END IF; "
        "IF to_regclass('public.\"RG_SYNONYMS\"') IS NULL THEN CREATE TABLE public.\"RG_SYNONYMS\" (\"NAME\" text PRIMARY KEY, \"TARGET\" text NOT NULL); END IF; "
        "IF to_regclass('public.\"RG_TEMP_TABLES\"') IS NULL THEN CREATE TABLE public.\"RG_TEMP_TABLES\" (\"NAME\" text PRIMARY KEY, \"DDL\" text NOT NULL); END IF; "
        "END $$"));
    impl->routines = std::make_unique<Routines>(*impl);
    // The user name is kept in the server setting rg.user, where server functions can read it
    // during the session.
    impl->serverSetSession(QStringLiteral("USER"), impl->user);
    // The catalogue is loaded only after the DO block, because its query reads the RG_TEMP_TABLES
    // and RG_SYNONYMS tables that the block creates when they are missing.
    impl->serverLoadCatalog();
    // this session's own copies of the temporary tables
    PGresult* r = PQexec(s.conn, "SELECT \"NAME\", \"DDL\" FROM public.\"RG_TEMP_TABLES\"");
    ResultGuard g{r};
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i) impl->serverExec(QString::fromUtf8(PQgetvalue(r, i, 1)));
    return impl;
}

void Connection::Impl::serverExec(const QString& sql, const QStringList& values)
{
    const QByteArray u = sql.toUtf8();
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    // The pointers are collected in a second loop, after texts has stopped growing. Filling them
    // alongside the push_back calls could leave pointers into buffers that a reallocation had
    // moved.
    for (const QString& v : values) texts.push_back(v.toUtf8());
    for (const QByteArray& t : texts) pointers.push_back(t.constData());
    // values go apart from the text; without values several statements may run at once
    PGresult* r = values.isEmpty() ? PQexec(pg->conn, u.constData())
                                   : PQexecParams(pg->conn, u.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0);
    ResultGuard g{r};
    const auto st = PQresultStatus(r);
    // Errors raised here carry StmtKind::Nothing, so the statement-dependent mappings in
    // serverError take their default branch.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw serverError(r, pg->conn, StmtKind::Nothing);
}

void Connection::Impl::serverCancel()
{
    char err[256];
    // The outcome of the cancel request is ignored. With no cancel handle, nothing is sent.
    if (pg->cancel) PQcancel(pg->cancel, err, sizeof err);
}

void Connection::executeServerScript(const QString& script)
{
    // This path exists only on a server connection. The script runs as one PQexec, so it may hold
    // several statements, and invalidate runs only if the script succeeded.
    if (!d->pg) throw Error(0, QStringLiteral("server scripts run only on a PostgreSQL server"));
    d->serverExec(script);
    d->invalidate();
}

// Every status other than idle counts as inside a transaction, including an active statement, an
// aborted transaction and an unknown status.
bool Connection::Impl::serverInTransaction() const { return PQtransactionStatus(pg->conn) != PQTRANS_IDLE; }

void Connection::Impl::serverSetSession(const QString& name, const QVariant& value)
{
    const QString setting = name == QLatin1String("USER") ? QStringLiteral("rg.user") : quoteSetting(name);
    // NULL is stored as an empty setting, a boolean as "1" or "0", and anything else by its string
    // form.
    const QString text = value.isNull() ? QString() : value.typeId() == QMetaType::Bool ? QString(value.toBool() ? u'1' : u'0') : value.toString();
    serverExec(QStringLiteral("SELECT set_config($1, $2, false)"), {setting, text});
}

// --- the catalogue --------------------------------------------------------------------

void Connection::Impl::serverLoadCatalog()
{
    // Every cached map is emptied first, so objects dropped on the server do not survive the
    // reload.
    tables.clear();
    byBareName.clear();
    synonyms.clear();
    sequences.clear();
    constraints.clear();
    columnTypes.clear();
    pg->schemas.clear();
    pg->temporary.clear();
    // Tables are keyed by their upper-cased full name. byBareName collects every full name under
    // its upper-cased last part, so "sales.orders" and "orders" are both listed under "ORDERS".
    auto addTable = [&](const QString& n) {
        tables.insert(n.toUpper(), n);
        const int dot = int(n.lastIndexOf(u'.'));
        byBareName[(dot < 0 ? n : n.mid(dot + 1)).toUpper()].append(n);
    };
    // One query returns four kinds of rows, told apart by the third column. A relkind letter marks
    // a relation, an empty string marks a schema, 't' marks a recorded temporary table, and 's'
    // marks a synonym, whose name sits in the first column and its target in the second.
    PGresult* r = PQexec(pg->conn,
                         "SELECT n.nspname, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE c.relkind IN ('r','v','m','p','S') AND n.nspname NOT IN ('pg_catalog','information_schema') "
                         "AND n.nspname NOT LIKE 'pg_toast%' AND n.nspname NOT LIKE 'pg_temp%' "
                         "UNION ALL SELECT nspname, '', '' FROM pg_namespace "
                         "UNION ALL SELECT '', \"NAME\", 't' FROM public.\"RG_TEMP_TABLES\" "
                         "UNION ALL SELECT \"NAME\", \"TARGET\", 's' FROM public.\"RG_SYNONYMS\"");
    ResultGuard g{r};
    if (PQresultStatus(r) != PGRES_TUPLES_OK) throw serverError(r, pg->conn, StmtKind::Nothing);
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString schema = QString::fromUtf8(PQgetvalue(r, i, 0));
        const QString name = QString::fromUtf8(PQgetvalue(r, i, 1));
        const char kind = PQgetvalue(r, i, 2)[0];
        // Schema rows carry an empty string, whose first byte is the terminating zero.
        if (kind == 0) { pg->schemas.insert(schema); continue; }
        if (kind == 's') { synonyms.insert(schema, name); continue; }
        if (kind == 't') { pg->temporary.insert(name); addTable(name); continue; }
        // The engine's own RG_ tables in public are kept out of the catalogue. DUAL stays visible.
        if (schema == QLatin1String("public") && name.startsWith(QLatin1String("RG_"))) continue;
        // Objects in public are known by their bare name; all others by schema.name.
        const QString full = schema == QLatin1String("public") ? name : schema + u'.' + name;
        // relkind 'S' is a sequence; the other relation kinds (tables, views, materialized views,
        // partitioned tables) are all treated as tables.
        if (kind == 'S') sequences.insert(full, true);
        else addTable(full);
    }
}

// Quotes a resolved name for use in SQL. Temporary tables are addressed through pg_temp, the
// session's own temporary schema. Other names split at the first dot, and each part is quoted on
// its own.
QString Connection::Impl::objectSql(const QString& resolved) const
{
    if (!pg) return syntax::quoteIdent(resolved);
    if (pg->temporary.contains(resolved)) return QStringLiteral("pg_temp.") + syntax::quoteIdent(resolved);
    const qsizetype dot = resolved.indexOf(u'.');
    if (dot < 0) return syntax::quoteIdent(resolved);
    return syntax::quoteIdent(resolved.left(dot)) + u'.' + syntax::quoteIdent(resolved.mid(dot + 1));
}

// The column list is cached per table name in columnTypes until serverLoadCatalog clears it. A
// failed or empty lookup is cached too, as an entry with no columns.
const TableColumns* Connection::Impl::serverTableColumns(const QString& table) const
{
    auto it = columnTypes.constFind(table);
    if (it != columnTypes.constEnd()) return it->get();
    auto t = std::make_shared<TableColumns>();
    const qsizetype dot = table.indexOf(u'.');
    t->schema = dot < 0 ? QString() : table.left(dot);
    t->table = dot < 0 ? table : table.mid(dot + 1);
    const QByteArray schema = (t->schema.isEmpty() ? QStringLiteral("public") : t->schema).toUtf8();
    const QByteArray name = (pg->temporary.contains(table) ? table : t->table).toUtf8();
    const char* values[] = {schema.constData(), name.constData()};
    PGresult* r = PQexecParams(pg->conn,
                               "SELECT a.attname, a.atttypid, a.atttypmod FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE (n.nspname = $1 OR n.nspname LIKE 'pg_temp%') "
                               "AND c.relname = $2 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                               2, nullptr, values, nullptr, nullptr, 0);
    ResultGuard g{r};
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r); ++i) {
            t->names << QString::fromUtf8(PQgetvalue(r, i, 0));
            const Oid type = Oid(QByteArray(PQgetvalue(r, i, 1)).toUInt());
            const int mod = QByteArray(PQgetvalue(r, i, 2)).toInt();
            QString decl;
            switch (type) {
            case kNumeric: {
                // Unlike describe, a constrained numeric always gets an explicit scale here, so a
                // scale of 0 gives NUMBER(p,0).
                if (mod < 4) { decl = QStringLiteral("NUMBER"); break; }
                const int p = ((mod - 4) >> 16) & 0xffff, sc = int(int16_t((mod - 4) & 0xffff));
                decl = QStringLiteral("NUMBER(%1,%2)").arg(p).arg(sc);
                break;
            }
            case kVarchar: decl = mod >= 4 ? QStringLiteral("VARCHAR2(%1)").arg(mod - 4) : QStringLiteral("VARCHAR2"); break;
            case kBpchar: decl = QStringLiteral("CHAR(%1)").arg(mod >= 4 ? mod - 4 : 1); break;
            // A text column counts as VARCHAR2 here, while describe reports the same type as CLOB
            // in results.
            case kText: decl = QStringLiteral("VARCHAR2"); break;
            case kTimestamp: case kTimestampTz: case kDate: decl = QStringLiteral("DATE"); break;
            case kInt2: case kInt4: case kInt8: decl = QStringLiteral("INTEGER"); break;
            // Every type not listed, bytea included, is declared BLOB.
            default: decl = QStringLiteral("BLOB"); break;
            }
            t->declared.push_back(parseDeclaredType(decl));
        }
    }
    columnTypes.insert(table, t);
    return t.get();
}

// --- running ---------------------------------------------------------------------------

long long Connection::Impl::serverRun(const Translated& t, const Params& params, ResultSet* out)
{
    PgSession& s = *pg;
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(size_t(t.params.size()));
    // One text per placeholder in the translated statement, in order, so the nth entry becomes $n.
    // Each entry is looked up by name among the bound parameters.
    for (const QString& name : t.params) {
        const Param& p = boundParam(params, name);
        texts.push_back(serverText(p.value, p.type));
    }
    std::vector<const char*> values;
    values.reserve(texts.size());
    // nullopt becomes a null pointer, which libpq sends as NULL. texts must outlive the call,
    // because values points into it.
    for (const auto& v : texts) values.push_back(v ? v->constData() : nullptr);

    // inside a transaction a failed statement undoes only itself, as on Oracle
    const bool inTx = serverInTransaction();
    // Outside a transaction the server runs the statement on its own, so a failure undoes only
    // that statement and needs no savepoint.
    if (inTx) serverExec(QStringLiteral("SAVEPOINT rg_statement"));
    const QByteArray sql = t.sql.toUtf8();
    // The statement is sent without waiting, so the loop below can call the progress handler while
    // the server works. A send failure has no result, so the error comes from the connection.
    if (!PQsendQueryParams(s.conn, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        throw serverError(nullptr, s.conn, t.kind);
    // wait for the answer; a progress handler may stop the statement
    bool cancelled = false;
    // The loop reads whatever input has arrived and stops once a whole result is in or reading
    // fails. poll waits up to 100 ms when a progress handler exists and 1 s otherwise; a timeout
    // just means the loop checks again.
    for (;;) {
        if (!PQconsumeInput(s.conn)) break;
        if (!PQisBusy(s.conn)) break;
        pollfd pfd{PQsocket(s.conn), POLLIN, 0};
        poll(&pfd, 1, progress ? 100 : 1000);
        if (progress && !cancelled) {
            bool goOn = true;
            // A handler that throws counts as a request to stop. The cancel request is sent only
            // once, and the server then fails the statement with 57014, reported as ORA-01013.
            try { goOn = progress(); } catch (...) { goOn = false; }
            if (!goOn) {
                char err[256];
                PQcancel(s.cancel, err, sizeof err);
                cancelled = true;
            }
        }
    }
    PGresult* last = nullptr;
    // Results are read until libpq returns null, which the connection needs before it takes
    // another command. Only the last result is kept.
    while (PGresult* r = PQgetResult(s.conn)) {
        if (last) PQclear(last);
        last = r;
    }
    ResultGuard g{last};
    // Receiving no result at all counts as a failure.
    const auto st = last ? PQresultStatus(last) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // The error is built before the rollback, so its message comes from the failed statement
        // and not from anything the rollback leaves on the connection.
        Error e = serverError(last, s.conn, t.kind);
        if (inTx) {
            // Rolling back to the savepoint undoes only the failed statement and keeps the
            // surrounding transaction usable, as on Oracle. The rollback's own result is ignored.
            PGresult* rb = PQexec(s.conn, "ROLLBACK TO SAVEPOINT rg_statement; RELEASE SAVEPOINT rg_statement");
            PQclear(rb);
        }
        throw e;
    }
    if (inTx) serverExec(QStringLiteral("RELEASE SAVEPOINT rg_statement"));
    // PQntuples is 0 for a command that returns no rows.
    const int rows = PQntuples(last);
    if (out) {
        out->columns.clear();
        out->rows.clear();
        const int ncol = PQnfields(last);
        // The server type and described kind of each column are kept, so resultValue can convert
        // every cell of that column the same way.
        std::vector<Oid> types(static_cast<size_t>(ncol));
        std::vector<ColumnType> kinds(static_cast<size_t>(ncol));
        for (int i = 0; i < ncol; ++i) {
            Column c;
            describe(last, i, c);
            types[size_t(i)] = PQftype(last, i);
            kinds[size_t(i)] = c.type;
            out->columns.push_back(c);
        }
        uniqueColumnNames(out->columns);
        out->rows.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            std::vector<QVariant> row;
            row.reserve(size_t(ncol));
            for (int i = 0; i < ncol; ++i) row.push_back(resultValue(last, r, i, types[size_t(i)], kinds[size_t(i)]));
            out->rows.push_back(std::move(row));
        }
        typeColumnsByValues(*out);
    }
    // A query returns its row count. A command returns the count the server reports (rows
    // inserted, updated or deleted), or 0 when it reports none.
    if (st == PGRES_TUPLES_OK) return rows;
    const char* n = PQcmdTuples(last);
    return n && *n ? QByteArray(n).toLongLong() : 0;
}

void Connection::Impl::serverRunDdl(const Translated& t)
{
    if (!t.steps.empty()) {
        // Each step runs as its own DDL and reloads the catalogue, so later steps see the objects
        // that earlier ones made.
        for (const auto& s : t.steps) serverRunDdl(s);
        return;
    }
    // Creates the schema of a qualified name the first time it is needed. Schemas already known
    // from the catalogue skip the round trip.
    auto ensureSchema = [&](const QString& object) {
        const qsizetype dot = object.indexOf(u'.');
        if (dot < 0) return;
        const QString schema = object.left(dot);
        if (pg->schemas.contains(schema)) return;
        serverExec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + syntax::quoteIdent(schema));
        pg->schemas.insert(schema);
    };
    switch (t.special) {
    case Translated::Special::CreateSequence: {
        // The duplicate check uses the loaded catalogue, so it reports Oracle's own error before
        // anything is sent to the server.
        if (sequences.contains(t.objectName))
            throw Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(t.objectName));
        ensureSchema(t.objectName);
        QString sql = QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3").arg(objectSql(t.objectName)).arg(t.start).arg(t.increment);
        // The server's default minimum for an ascending sequence is 1, and the start may not lie
        // below it. A start such as 0, or any descending sequence, gets the 64-bit minimum
        // instead.
        if (t.increment < 0 || t.start < 1) sql += QStringLiteral(" MINVALUE %1").arg(std::numeric_limits<long long>::min());
        serverExec(sql);
        break;
    }
    case Translated::Special::DropSequence:
        if (!sequences.contains(t.objectName)) throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(t.objectName));
        serverExec(QStringLiteral("DROP SEQUENCE ") + objectSql(t.objectName));
        break;
    case Translated::Special::CreateSynonym:
        // Synonyms are rows of RG_SYNONYMS. Creating one that exists replaces its target, with no
        // error.
        serverExec(QStringLiteral("INSERT INTO public.\"RG_SYNONYMS\" (\"NAME\", \"TARGET\") VALUES ($1, $2) "
                                  "ON CONFLICT (\"NAME\") DO UPDATE SET \"TARGET\" = EXCLUDED.\"TARGET\""),
                   {t.objectName, t.target});
        break;
    case Translated::Special::DropSynonym:
        serverExec(QStringLiteral("DELETE FROM public.\"RG_SYNONYMS\" WHERE \"NAME\" = $1"), {t.objectName});
        break;
    case Translated::Special::None:
        // A temporary table is created directly, without a savepoint, and its DDL is recorded so
        // that every later session replays it in openServer.
        if (t.temporary) {
            serverExec(t.sql);
            serverExec(QStringLiteral("INSERT INTO public.\"RG_TEMP_TABLES\" (\"NAME\", \"DDL\") VALUES ($1, $2) "
                                      "ON CONFLICT (\"NAME\") DO UPDATE SET \"DDL\" = EXCLUDED.\"DDL\""),
                       {t.table, t.sql});
            break;
        }
        // Only statements that create or alter a qualified table make sure its schema exists; a
        // drop never creates one.
        if (!t.table.isEmpty() && !t.dropsObjects) ensureSchema(t.table);
        {
            Translated plain = t;
            // Running a copy as plain DDL keeps the savepoint handling and error mapping of
            // serverRun, with DDL as the statement kind.
            plain.kind = StmtKind::Ddl;
            serverRun(plain, {}, nullptr);
        }
        // Dropping a temporary table also removes its recorded definition, so later sessions stop
        // recreating it.
        if (t.dropsObjects && pg->temporary.contains(t.table))
            serverExec(QStringLiteral("DELETE FROM public.\"RG_TEMP_TABLES\" WHERE \"NAME\" = $1"), {t.table});
        break;
    }
    // The cached translations are cleared and the catalogue reloaded after every DDL, because both
    // depend on which objects exist.
    translations.clear();
    serverLoadCatalog();
}

void Connection::Impl::serverRunBlock(const Translated& t, const Params& params)
{
    // The block is one call: an error undoes what it did since its start or
    // its last COMMIT. Inside the connection's transaction it is a savepoint
    // of it; otherwise it is a transaction of its own.
    bool nested = serverInTransaction();
    // The block's own savepoint is named rg_block, which is distinct from the rg_statement
    // savepoint each serverRun sets inside it.
    serverExec(nested ? QStringLiteral("SAVEPOINT rg_block") : QStringLiteral("BEGIN"));
    try {
        for (const auto& s : t.steps) {
            switch (s.kind) {
            // COMMIT inside the block commits the whole connection transaction, including work
            // done before the block. A new transaction starts, and nested turns false, so the end
            // of the block commits and a failure rolls back only to that point.
            case StmtKind::Commit:
                serverExec(QStringLiteral("COMMIT"));
                serverExec(QStringLiteral("BEGIN"));
                nested = false;
                break;
            // ROLLBACK likewise ends the whole connection transaction, not just the block, and
            // starts a new one.
            case StmtKind::Rollback:
                serverExec(QStringLiteral("ROLLBACK"));
                serverExec(QStringLiteral("BEGIN"));
                nested = false;
                break;
            case StmtKind::Call: runCall(s, params); break;
            // Every other step goes through serverRun. A transaction is always open at that point,
            // so each step gets its own rg_statement savepoint.
            default: serverRun(s, params, nullptr); break;
            }
        }
        serverExec(nested ? QStringLiteral("RELEASE SAVEPOINT rg_block") : QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback's result is ignored, and the original exception is rethrown unchanged.
        PGresult* r = PQexec(pg->conn, nested ? "ROLLBACK TO SAVEPOINT rg_block; RELEASE SAVEPOINT rg_block" : "ROLLBACK");
        PQclear(r);
        throw;
    }
}

} // namespace rg::sql
