// Oracle's value rules on PostgreSQL: the server functions of
// schema/postgresql/ora_functions.sql, called as the engine's statements will
// call them there, give the embedded engine's answers. Each case holds an
// Oracle expression, its PostgreSQL form and the answer both must give.
#include "pg_server.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace rg::sql;

namespace {

// A small table on both sides, so that cases can read typed columns: a
// VARCHAR2, a NUMBER(15,2) that holds 0.10, a DATE, a CHAR(3) holding 'A'
// (with its blanks), a text that holds a number, and a row of NULLs.
const char* const kEngineFixture =
    "CREATE TABLE S.T (ID NUMBER(5), NOME VARCHAR2(30), VALOR NUMBER(15,2), DATA DATE, TIPO CHAR(3), COD VARCHAR2(10));\n"
    "INSERT INTO S.T VALUES (1, 'ação', 0.10, TO_DATE('2026-01-31 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'A', '42');\n"
    "INSERT INTO S.T VALUES (2, NULL, NULL, NULL, NULL, 'x');\n";
// The same two rows in the server's own form. Quoted upper-case names match how the engine's
// statements name S.T and its columns, and timestamp(0) keeps no fraction of a second, as the
// engine's DATE does. The dates are written as literals, so loading the fixture needs none of the
// server functions. Row 2 keeps COD as 'x' so that arithmetic on it must fail. PQexec runs the
// whole string as one implicit transaction, so a failing statement leaves none of the rows behind.
const char* const kServerFixture =
    "CREATE SCHEMA \"S\";"
    "CREATE TABLE \"S\".\"T\" (\"ID\" numeric(5), \"NOME\" varchar(30), \"VALOR\" numeric(15,2), \"DATA\" timestamp(0), "
    "\"TIPO\" char(3), \"COD\" varchar(10));"
    "INSERT INTO \"S\".\"T\" VALUES (1, 'ação', 0.10, '2026-01-31 10:00:00', 'A', '42'), (2, NULL, NULL, NULL, NULL, 'x');";

// One cluster for the whole binary, the functions loaded into its database.
struct Server {
    // Not owned here. It belongs to the process and is shared with other test files, so close()
    // only forgets the pointer and never stops the cluster.
    rg::test::PgCluster* cluster = nullptr; // the process's, shared with the other test files
    // Owned here. get() opens it once for the database rg_values, and close() finishes it. A
    // connection that failed to open is still stored, so close() releases that one too.
    PGconn* conn = nullptr;
    // Set only when processCluster finds no cluster. A null cluster then makes every test skip
    // with this text instead of failing.
    QString skipped; // why there is no server on this machine
    // Set when a cluster exists but the database, the connection, the functions file or the
    // fixture could not be prepared. Every test then fails its assertion with this text instead of
    // skipping.
    QString failed;  // why the server could not be prepared

    // The function-local static is built on the first call only, and the language makes that build
    // happen once even if several threads call it. Whichever test runs first pays for the
    // database, the functions and the fixture. Every later call returns the same object, including
    // one whose preparation failed, so all tests report the same reason.
    static Server& get()
    {
        // The lambda fills a local Server step by step and returns it at the first failure. What
        // is returned always has either the cluster null with skipped set, or the cluster set with
        // failed empty or failed holding the first error met.
        static Server s = [] {
            Server s;
            // On a machine with no usable server, processCluster returns null and writes why into
            // skipped. The early return then leaves failed empty, so tests skip rather than fail.
            s.cluster = rg::test::processCluster(&s.skipped);
            if (!s.cluster) return s;
            // A separate database keeps these functions and the fixture table apart from whatever
            // the other test files create in the shared cluster.
            if (!s.cluster->createDatabase(QStringLiteral("rg_values"), &s.failed)) return s;
            // The temporary QByteArray from toUtf8 lives until the end of the full expression, so
            // the pointer from constData stays valid for the whole PQconnectdb call.
            s.conn = PQconnectdb(s.cluster->connectionString(QStringLiteral("rg_values")).toUtf8().constData());
            // PQconnectdb hands back a connection object even when it fails, so only its status
            // tells success. The error text is read from that same object before returning.
            if (PQstatus(s.conn) != CONNECTION_OK) {
                s.failed = QString::fromUtf8(PQerrorMessage(s.conn));
                return s;
            }
            // The functions are loaded before the fixture, and the fixture only runs if they
            // loaded. failed therefore holds the first error only, never a later one caused by it.
            s.failed = s.loadFunctions();
            if (s.failed.isEmpty()) {
                // The whole fixture goes in one call. The status checked is that of its last
                // statement, an INSERT, so PGRES_COMMAND_OK means every statement before it ran as
                // well.
                PGresult* r = PQexec(s.conn, kServerFixture);
                if (PQresultStatus(r) != PGRES_COMMAND_OK) s.failed = QString::fromUtf8(PQresultErrorMessage(r));
                // The result is freed whatever its status. The error text was already copied into
                // a QString.
                PQclear(r);
            }
            return s;
        }();
        // A reference to the single static. Tests and the environment all see the same connection
        // and the same reason strings.
        return s;
    }

    // Runs the functions file; the error, if any.
    QString loadFunctions() const
    {
        // The path comes from the RG_PG_FUNCTIONS_FILE macro. Each load reads the file again from
        // disk, so a reload sees the file as it is at that moment.
        QFile f(QStringLiteral(RG_PG_FUNCTIONS_FILE));
        // An unreadable file is reported with its name and without touching the server, so the
        // returned text is never empty on this path.
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + f.fileName();
        // The whole file is sent as one query string. PQexec runs its statements in order, stops
        // at the first error, and returns the status of the last statement run. The script must
        // therefore end in a command; a final statement that returns rows would give
        // PGRES_TUPLES_OK and count as a failure here.
        PGresult* r = PQexec(conn, f.readAll().constData());
        // An empty string means success. Both get() and the reinstall test rely on isEmpty() for
        // that meaning.
        const QString error = PQresultStatus(r) == PGRES_COMMAND_OK ? QString() : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return error;
    }

    // May be called more than once. Clearing conn after PQfinish makes a second call do nothing
    // instead of finishing the same connection twice.
    void close()
    {
        if (conn) PQfinish(conn);
        // Later code that checks conn sees null, not a dangling pointer.
        conn = nullptr;
        // The cluster pointer is only dropped; the cluster itself belongs to the process and is
        // stopped elsewhere.
        cluster = nullptr;
    }
};

// Closes the connection when the tests end.
class ServerEnvironment : public ::testing::Environment {
public:
    // GoogleTest runs TearDown once, after every test in the binary. It goes through get(), so it
    // always closes the same connection the tests used.
    void TearDown() override { Server::get().close(); }
};
// Registering at namespace-scope initialisation puts the environment in place before RUN_ALL_TESTS
// starts. GoogleTest takes ownership of the object and deletes it. The pointer is kept only so the
// call has somewhere to go.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// A value as the cases write it: "null", "n:" a number, "d:" a date, "t:" a text.
QString numberText(double v) { return QStringLiteral("n:") + QString::number(v, 'g', 17); }

// Turns an engine result into the tagged text the cases use. Every integer and double goes through
// numberText, which writes 17 significant digits, enough to give back the exact double. For
// example 0.1 becomes "n:0.10000000000000001", and sameValue's tolerance then absorbs the last
// digits.
QString engineValue(const QVariant& v)
{
    // Checked before the type, because a null QVariant can still carry a type id and would
    // otherwise be written as a number or an empty text.
    if (v.isNull()) return QStringLiteral("null");
    // The switch runs on the Qt 6 meta-type id. Only these three numeric ids count as numbers; any
    // other numeric type falls to the text branch.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return numberText(v.toDouble());
    // The date is written to whole seconds. Milliseconds the engine might hold are dropped, which
    // matches the server's timestamp text with no fraction.
    case QMetaType::QDateTime: return QStringLiteral("d:") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Texts and every type not named above, so a number the engine returned under an unlisted type
    // shows up as "t:" and fails a numeric case.
    default: return QStringLiteral("t:") + v.toString();
    }
}

// An answer, or the ORA- code of the failure.
struct Answer {
    // The tagged value. It stays empty on failure, so it never equals an expected value.
    QString value;
    // 0 on success. On failure it holds the engine's error code or the number after "ORA-" on the
    // server, and -1 for a server error without that prefix.
    int code = 0;
    // The error text, shown in assertion messages only. No test compares it.
    QString message;
};

// Runs one expression on the embedded engine. Wrapping it as a one-row SELECT from DUAL lets cases
// give a plain expression or a parenthesised scalar subquery alike.
Answer engineAnswer(const QString& expression)
{
    // The connection and its fixture are made on the first call only and kept for the process. All
    // engine cases share one database file in the scratch folder, opened with create set.
    static std::unique_ptr<Connection> c = [] {
        auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/pg-values.db"), {.create = true});
        // The fixture script runs once, right after the file is opened. Cases only read S.T, so
        // its two rows stay the same for every case.
        c->executeScript(QString::fromUtf8(kEngineFixture));
        return c;
    }();
    try {
        // The alias X names the single column. Only the first cell of the first row is read.
        const ResultSet r = c->query(QStringLiteral("SELECT ") + expression + QStringLiteral(" X FROM DUAL"));
        return {engineValue(r.rows.at(0).at(0)), 0, QString()};
    } catch (const Error& e) {
        // Engine errors come back as an Error carrying the engine's code. The value stays empty so
        // a case expecting a value fails with the message shown.
        return {QString(), e.code(), e.message()};
    }
}

// PostgreSQL's fixed catalog type OIDs for int8, int2, int4, float8, numeric and timestamp without
// time zone. libpq-fe.h gives no names for them, so they are spelled out here for the switch on
// PQftype.
enum : Oid { Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, Float8Oid = 701, NumericOid = 1700, TimestampOid = 1114 };

// No FROM DUAL is added on the server side. PostgreSQL accepts a SELECT without FROM, and an
// expression may carry its own FROM tail, as the owner test's "... FROM (VALUES ...)" does.
Answer serverAnswer(PGconn* conn, const QString& expression)
{
    // Each call is a separate PQexec in autocommit, so an error in one case does not leave the
    // connection inside a failed transaction for the next.
    PGresult* r = PQexec(conn, (QStringLiteral("SELECT ") + expression).toUtf8().constData());
    Answer a;
    // Any status other than rows counts as a failure, including a command that returned no result
    // set.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        // The primary message field has no "ERROR:" prefix and no detail, so a raised "ORA-01476:
        // ..." begins at position 0. mid(4, 5) then takes "01476", which toInt turns into 1476.
        a.message = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        // the functions raise "ORA-nnnnn: ..."; anything else is no Oracle error
        if (a.message.startsWith(QLatin1String("ORA-"))) a.code = a.message.mid(4, 5).toInt();
        else a.code = -1;
    } else if (PQgetisnull(r, 0, 0)) {
        // Checked before the column type, so a NULL of any type is written "null", as on the
        // engine side.
        a.value = QStringLiteral("null");
    } else {
        // libpq returns text by default, so every value is parsed from its text form.
        const QString text = QString::fromUtf8(PQgetvalue(r, 0, 0));
        // The column's type OID decides the tag. Every numeric type is parsed to a double, so
        // "0.30" from numeric becomes the same double as the engine's 0.3 and is written with 17
        // digits like it.
        switch (PQftype(r, 0)) {
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case Float8Oid:
        case NumericOid: a.value = numberText(text.toDouble()); break;
        // The server's text is used as written. The date cases therefore hold only while the
        // server writes timestamps as "2026-03-05 15:07:09", with no fraction and no zone.
        case TimestampOid: a.value = QStringLiteral("d:") + text; break;
        // Text, varchar, char and every unlisted type land here. A function returning the date
        // type instead of timestamp would show "t:" and fail a date case.
        default: a.value = QStringLiteral("t:") + text;
        }
    }
    // Freed only after every field was copied into Qt strings, since the pointers PQgetvalue
    // returns die with the result.
    PQclear(r);
    return a;
}

// Numbers are the same when they agree to the 15 significant digits the
// engine keeps (the engine computes some in binary floating point, the
// server in decimal); everything else as written.
bool sameValue(const char* expected, const QString& got)
{
    // The expected literal is UTF-8 from the case table, so accented expected texts compare with
    // the UTF-8-decoded answers.
    const QString want = QString::fromUtf8(expected);
    // The tolerance applies only when both sides are numbers. "null" against "n:0" or a number
    // against a text compare as plain strings and differ.
    if (!want.startsWith(QLatin1String("n:")) || !got.startsWith(QLatin1String("n:"))) return want == got;
    // mid(2) drops the "n:" tag. Both sides then become doubles, whichever side they came from.
    const double a = want.mid(2).toDouble(), b = got.mid(2).toDouble();
    // Relative tolerance 1e-14 of the larger magnitude, never below an absolute 1e-14. For
    // "n:0.333333333333333" against 1/3 = 0.33333333333333331, the difference of about 3.3e-16 is
    // well under 1e-14 × 1. For 1e20 the allowed gap grows to 1e6.
    return std::fabs(a - b) <= 1e-14 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// One case for both sides. The three-field form leaves code at 0, which is right for cases that
// expect a value.
struct ValueCase {
    // Run on the embedded engine through engineAnswer.
    const char* oracle;   // the expression in the engine's dialect
    // Run on the server through serverAnswer. Both must match expected or code.
    const char* server;   // its PostgreSQL form
    // A null pointer switches the test from comparing values to comparing error codes.
    const char* expected; // the answer of both; nullptr when both fail
    // Compared to the engine's code and to the server's "ORA-" number. Ignored when expected is
    // set.
    int code = 0;         // the ORA- code of the failure
};

// Value cases parameterised by ValueCase. Each case runs on both sides.
class ServerValueRules : public ::testing::TestWithParam<ValueCase> {
protected:
    // Runs before each case. Skipping or failing here keeps the test body from touching a null or
    // failed connection.
    void SetUp() override
    {
        Server& s = Server::get();
        // A missing server skips the test. GTEST_SKIP in SetUp also keeps the body from running.
        if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
        // A server that exists but could not be prepared fails the test instead of skipping, so a
        // broken functions file cannot pass unnoticed.
        ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    }
};

// Both sides run for every case, even when one fails, so a single run reports the engine and the
// server separately.
TEST_P(ServerValueRules, GiveTheEnginesAnswer)
{
    const ValueCase& k = GetParam();
    // The engine answer uses the engine dialect's text and its own fixture database.
    const Answer engine = engineAnswer(QString::fromUtf8(k.oracle));
    // The server answer uses the shared connection and the rg_values fixture.
    const Answer server = serverAnswer(Server::get().conn, QString::fromUtf8(k.server));
    // For a value case, each side is checked against the same expected text. The values are not
    // compared with each other directly.
    if (k.expected) {
        // The message carries the engine's error text, if any, so a value case that failed on the
        // engine shows why.
        EXPECT_TRUE(sameValue(k.expected, engine.value)) << "engine: " << k.oracle << " gave " << engine.value.toStdString() << " "
                                                          << engine.message.toStdString() << ", not " << k.expected;
        EXPECT_TRUE(sameValue(k.expected, server.value)) << "server: " << k.server << " gave " << server.value.toStdString() << " "
                                                          << server.message.toStdString() << ", not " << k.expected;
    } else {
        // For a failure case, an engine answer with code 0 means it succeeded where it should have
        // failed. The value printed then shows what it gave instead.
        EXPECT_EQ(k.code, engine.code) << "engine: " << k.oracle << " gave " << engine.value.toStdString() << engine.message.toStdString();
        // A server error without the "ORA-" prefix has code -1, so a plain PostgreSQL error never
        // passes for the expected code.
        EXPECT_EQ(k.code, server.code) << "server: " << k.server << " gave " << server.value.toStdString() << server.message.toStdString();
    }
}

// The instant most date cases start from: a Wednesday afternoon.
#define D1_ORA "TO_DATE('2026-03-04 15:07:09', 'YYYY-MM-DD HH24:MI:SS')"
// The server form parses the instant through ora_to_date itself. Every case built on D1 therefore
// also depends on that function reading the mask the same way.
#define D1_PG "ora_to_date('2026-03-04 15:07:09', 'YYYY-MM-DD HH24:MI:SS')"

// Cases written as brace lists. Each has three fields when it expects a value, and a null pointer
// plus a code when both sides must fail. Adjacent string literals join D1_ORA and D1_PG into the
// expressions at compile time.
const ValueCase kValueRules[] = {
    // arithmetic: exact decimals, no integer division
    {"10/4", "ora_div(10, 4)", "n:2.5"},
    {"7/7", "ora_div(7, 7)", "n:1"},
    {"CASE WHEN 0.1+0.2-0.3 <= 0 THEN 1 ELSE 0 END", "CASE WHEN 0.1+0.2-0.3 <= 0 THEN 1 ELSE 0 END", "n:1"},
    {"0.1+0.2", "0.1+0.2", "n:0.3"},
    {"1/0", "ora_div(1, 0)", nullptr, 1476},
    {"NULL/2", "ora_div(NULL, 2)", "null"},
    // the empty text is NULL; concatenation skips NULLs
    {"NVL('', 'vazio')", "coalesce(ora_text(''), 'vazio')", "t:vazio"},
    {"'a' || NULL || 'b' || 1", "ora_concat('a', NULL, 'b', ora_number_text(1))", "t:ab1"},
    {"NULL || NULL", "ora_concat(NULL, NULL)", "null"},
    {"'' || ''", "ora_concat('', '')", "null"},
    {"1 + 2 || 'x'", "ora_concat(ora_number_text(1 + 2), 'x')", "t:3x"},
    {"'v' || 0.5 || -0.25 || 10", "ora_concat('v', ora_number_text(0.5), ora_number_text(-0.25), ora_number_text(10))", "t:v.5-.2510"},
    {"'ação' || ''", "ora_concat('ação', '')", "t:ação"},
    {"RPAD('x', 4001, 'y') || 'z'", "ora_concat(ora_rpad('x', 4001, 'y'), 'z')", nullptr, 1489},
    {"LENGTH(RPAD('x', 4000, 'y') || '')", "ora_length(ora_concat(ora_rpad('x', 4000, 'y'), ''))", "n:4000"},
    // `||` as the printer writes it: every operand through ora_text, typed or
    // as an untyped literal (both must find one overload)
    {"'a' || NULL || 'b' || 1", "ora_concat(ora_text('a'::text), ora_text(NULL::text), ora_text('b'::text), ora_text(1))", "t:ab1"},
    {"'a' || NULL || 0.5", "ora_concat(ora_text('a'), ora_text(NULL), ora_text(0.5))", "t:a.5"},
    {"'x' || -0.25 || 10.50 || 0", "ora_concat(ora_text('x'::text), ora_text(-0.25), ora_text(10.50), ora_text(0))", "t:x-.2510.50"},
    {"'' || ''", "ora_concat(ora_text(''::text), ora_text(''))", "null"},
    {"NULL || NULL", "ora_concat(ora_text(NULL::numeric), ora_text(NULL::timestamp))", "null"},
    {"'n' || 12345678901234", "ora_concat(ora_text('n'::text), ora_text(12345678901234))", "t:n12345678901234"},
    {"'v' || CAST('ab' AS VARCHAR2(5)) || CAST(7 AS NUMBER(5,2))", "ora_concat(ora_text('v'::text), ora_text('ab'::varchar(5)), ora_text(7::numeric(5,2)))",
     "t:vab7"},
    {"CAST('ab' AS CHAR(4)) || '|'", "ora_concat(ora_text('ab'::char(4)), ora_text('|'::text))", "t:ab  |"},
    {"'em ' || TO_CHAR(" D1_ORA ")", "ora_concat(ora_text('em '::text), ora_text(" D1_PG "))", "t:em 04/03/2026"},
    {"'em ' || TO_CHAR(DATE '2026-03-04')", "ora_concat(ora_text('em '::text), ora_text(date '2026-03-04'))", "t:em 04/03/2026"},
    {"1 + 2 || 'x'", "ora_concat(ora_text(ora_add(1, 2)), ora_text('x'::text))", "t:3x"},
    {"10/4 || ''", "ora_concat(ora_text(ora_div(10, 4)), ora_text(''::text))", "t:2.5"},
    {"0.1 * 3 || ''", "ora_concat(ora_text(ora_mul(0.1, 3)))", "t:.3"},
    {"2.50 * 2 || ''", "ora_concat(ora_text(ora_mul(2.50, 2)))", "t:5"},
    {"0.1 + 0.2 || ''", "ora_concat(ora_text(ora_add(0.1, 0.2)))", "t:.3"},
    {"1 - 0.9 || ''", "ora_concat(ora_text(ora_sub(1, 0.9)))", "t:.1"},
    {"RPAD('x', 4000, 'y') || 'z'", "ora_concat(ora_text(ora_rpad('x', 4000, 'y')), ora_text('z'::text))", nullptr, 1489},
    {"LENGTH(RPAD('x', 3999, 'y') || 1)", "ora_length(ora_concat(ora_text(ora_rpad('x', 3999, 'y')), ora_text(1)))", "n:4000"},
    {"LENGTH(RPAD('ç', 4000, 'ã') || '')", "ora_length(ora_concat(ora_text(ora_rpad('ç', 4000, 'ã')), ora_text(''::text)))", "n:4000"},
    // arithmetic: integers, decimals and texts; texts that hold no number are ORA-01722
    {"0.1 + 0.2", "ora_add(0.1, 0.2)", "n:0.3"},
    {"99999999999999999 + 1", "ora_add(99999999999999999, 1)", "n:100000000000000000"},
    {"CAST(2 AS NUMBER(1)) * CAST(3 AS INTEGER)", "ora_mul(2::int2, 3::int8)", "n:6"},
    {"7 / 2 * 2", "ora_mul(ora_div(7, 2), 2)", "n:7"},
    {"'2' + 3", "ora_add('2', 3)", "n:5"},
    {"3 - '2'", "ora_sub(3, '2'::text)", "n:1"},
    {"'2.5' * '2'", "ora_mul('2.5'::text, '2'::text)", "n:5"},
    {"'9' / '4'", "ora_div('9', '4')", "n:2.25"},
    {"' 2 ' + 1", "ora_add(' 2 '::text, 1)", "n:3"},
    {"'1e3' + 1", "ora_add('1e3'::text, 1)", "n:1001"},
    {"'abc' + 1", "ora_add('abc'::text, 1)", nullptr, 1722},
    {"1 * '1,5'", "ora_mul(1, '1,5'::text)", nullptr, 1722},
    {"NULL + 1", "ora_add(NULL::text, 1)", "null"},
    {"NULL - 1", "ora_sub(NULL, 1)", "null"},
    {"2 - NULL", "ora_sub(2, NULL)", "null"},
    {"NULL * NULL", "ora_mul(NULL, NULL)", "null"},
    {"'' + 1", "ora_add(''::text, 1)", "null"},
    {"-'3'", "ora_neg('3'::text)", "n:-3"},
    {"-(2 - 5)", "ora_neg(ora_sub(2, 5))", "n:3"},
    {"-'x'", "ora_neg('x'::text)", nullptr, 1722},
    {"-NULL", "ora_neg(NULL)", "null"},
    {"1/(2-2)", "ora_div(1, ora_sub(2, 2))", nullptr, 1476},
    {"'4' / '0'", "ora_div('4'::text, '0'::text)", nullptr, 1476},
    {"0/5", "ora_div(0, 5)", "n:0"},
    {"NULL/0", "ora_div(NULL::numeric, 0)", "null"},
    {"1/3", "ora_div(1, 3)", "n:0.333333333333333"},
    {"-2/3", "ora_div(ora_neg(2), 3)", "n:-0.666666666666667"},
    // dates in arithmetic: days, fractions of days, a text of days; date - date in days
    {D1_ORA " + 1", "ora_add(" D1_PG ", 1)", "d:2026-03-05 15:07:09"},
    {"1 + " D1_ORA, "ora_add(1, " D1_PG ")", "d:2026-03-05 15:07:09"},
    {D1_ORA " + '1'", "ora_add(" D1_PG ", '1'::text)", "d:2026-03-05 15:07:09"},
    {D1_ORA " + '1.5'", "ora_add(" D1_PG ", '1.5')", "d:2026-03-06 03:07:09"},
    {D1_ORA " - 0.5", "ora_sub(" D1_PG ", 0.5)", "d:2026-03-04 03:07:09"},
    {D1_ORA " + 1/24", "ora_add(" D1_PG ", ora_div(1, 24))", "d:2026-03-04 16:07:09"},
    {D1_ORA " + 1/86400", "ora_add(" D1_PG ", ora_div(1, 86400))", "d:2026-03-04 15:07:10"},
    {"DATE '2026-03-04' + 1", "ora_add(date '2026-03-04', 1)", "d:2026-03-05 00:00:00"},
    {D1_ORA " - DATE '2026-03-04'", "ora_sub(" D1_PG ", timestamp '2026-03-04')", "n:0.629965277777778"},
    {"DATE '2026-03-01' - DATE '2026-03-04'", "ora_sub(timestamp '2026-03-01', timestamp '2026-03-04')", "n:-3"},
    {D1_ORA " + NULL", "ora_add(" D1_PG ", NULL)", "null"},
    {"NULL - " D1_ORA, "ora_sub(NULL::timestamp, " D1_PG ")", "null"},
    {D1_ORA " + " D1_ORA, "ora_add(" D1_PG ", " D1_PG ")", nullptr, 975},
    {"1 - " D1_ORA, "ora_sub(1, " D1_PG ")", nullptr, 932},
    {"DATE '9999-12-31' + 1", "ora_add(timestamp '9999-12-31', 1)", nullptr, 1841},
    {"DATE '9999-12-31' - 3652058", "ora_sub(timestamp '9999-12-31', 3652058)", "d:0001-01-01 00:00:00"},
    {"DATE '0100-01-01' - 3000000", "ora_sub(timestamp '0100-01-01', 3000000)", nullptr, 1841},
    {"DATE '2026-01-01' - 1e12", "ora_sub(timestamp '2026-01-01', 1e12)", nullptr, 1841},
    {"TO_TIMESTAMP('2026-03-04 15:07:09,7', 'YYYY-MM-DD HH24:MI:SS,FF') + 0", "ora_add(timestamp '2026-03-04 15:07:09.7', 0)", "d:2026-03-04 15:07:09"},
    {D1_ORA " + 'x'", "ora_add(" D1_PG ", 'x'::text)", nullptr, 1722},
    // texts: positions count characters; '' is NULL in and out
    {"SUBSTR('abcdef', 0, 2)", "ora_substr('abcdef', 0, 2)", "t:ab"},
    {"SUBSTR('abcdef', -3)", "ora_substr('abcdef', -3)", "t:def"},
    {"SUBSTR('abc', 5)", "ora_substr('abc', 5)", "null"},
    {"SUBSTR('abcdef', 2, 0)", "ora_substr('abcdef', 2, 0)", "null"},
    {"SUBSTR('ação', 2, 2)", "ora_substr('ação', 2, 2)", "t:çã"},
    {"SUBSTR('abcdef', 2.9, 2.9)", "ora_substr('abcdef', 2.9, 2.9)", "t:bc"},
    {"SUBSTR('abc', -5)", "ora_substr('abc', -5)", "null"},
    {"LENGTH('ação')", "ora_length('ação')", "n:4"},
    {"LENGTH('')", "ora_length('')", "null"},
    {"INSTR('a,b,c', ',')", "ora_instr('a,b,c', ',')", "n:2"},
    {"INSTR('a,b,c', ',', 1, 2)", "ora_instr('a,b,c', ',', 1, 2)", "n:4"},
    {"INSTR('abc', 'z')", "ora_instr('abc', 'z')", "n:0"},
    {"INSTR('a,b,c', ',', -1)", "ora_instr('a,b,c', ',', -1)", "n:4"},
    {"INSTR('a,b,c', ',', -1, 2)", "ora_instr('a,b,c', ',', -1, 2)", "n:2"},
    {"INSTR('aaa', 'aa', 1, 2)", "ora_instr('aaa', 'aa', 1, 2)", "n:2"},
    {"INSTR('abc', 'b', 0)", "ora_instr('abc', 'b', 0)", "n:0"},
    {"INSTR('abc', 'b', 1, 0)", "ora_instr('abc', 'b', 1, 0)", nullptr, 1428},
    {"INSTR('abc', '')", "ora_instr('abc', '')", "null"},
    {"TRIM('  x  ')", "ora_trim('  x  ')", "t:x"},
    {"TRIM('   ')", "ora_trim('   ')", "null"},
    {"LTRIM('xxaxx', 'x')", "ora_ltrim('xxaxx', 'x')", "t:axx"},
    {"RTRIM('xxaxx', 'x')", "ora_rtrim('xxaxx', 'x')", "t:xxa"},
    {"RPAD('ab', 4, '.')", "ora_rpad('ab', 4, '.')", "t:ab.."},
    {"LPAD('7', 3, '0')", "ora_lpad('7', 3, '0')", "t:007"},
    {"LPAD('7', 6, 'ab')", "ora_lpad('7', 6, 'ab')", "t:ababa7"},
    {"LPAD('abcdef', 3)", "ora_lpad('abcdef', 3)", "t:abc"},
    {"RPAD('x', 0)", "ora_rpad('x', 0)", "null"},
    {"LPAD('x', 3, '')", "ora_lpad('x', 3, '')", "null"},
    {"LENGTH(LPAD('x', 5000, 'y'))", "ora_length(ora_lpad('x', 5000, 'y'))", "n:4000"},
    {"UPPER('ação')", "ora_upper('ação')", "t:AÇÃO"},
    {"LOWER('ÉÇÃ')", "ora_lower('ÉÇÃ')", "t:éçã"},
    {"REPLACE('abcabc', 'b', 'x')", "ora_replace('abcabc', 'b', 'x')", "t:axcaxc"},
    {"REPLACE('abcabc', 'b')", "ora_replace('abcabc', 'b')", "t:acac"},
    {"REPLACE('abc', 'abc', '')", "ora_replace('abc', 'abc', '')", "null"},
    {"REPLACE('abc', '', 'x')", "ora_replace('abc', '', 'x')", "t:abc"},
    {"TRANSLATE('a-b.c', '-.', ' ')", "ora_translate('a-b.c', '-.', ' ')", "t:a bc"},
    {"INITCAP('joão da SILVA-ávila 2a')", "ora_initcap('joão da SILVA-ávila 2a')", "t:João Da Silva-Ávila 2a"},
    {"ASCII('Ábaco')", "ora_ascii('Ábaco')", "n:193"},
    {"ASCII('')", "ora_ascii('')", "null"},
    // numbers given to text functions are written as TO_CHAR writes them
    {"LPAD(7, 3, 0)", "ora_lpad(7, 3, 0)", "t:007"},
    {"LPAD(7, 3, '0')", "ora_lpad(7, 3, '0')", "t:007"},
    {"LPAD('7', 3, 0)", "ora_lpad('7'::text, 3, 0)", "t:007"},
    {"LPAD(7, 3)", "ora_lpad(7, 3)", "t:  7"},
    {"RPAD(1.5, 5, 0)", "ora_rpad(1.5, 5, 0)", "t:1.500"},
    {"SUBSTR(12345, 2, 2)", "ora_substr(12345, 2, 2)", "t:23"},
    {"SUBSTR(0.5, 1)", "ora_substr(0.5, 1)", "t:.5"},
    {"LENGTH(-0.5)", "ora_length(-0.5)", "n:3"},
    {"INSTR(12.5, '.')", "ora_instr(12.5, '.')", "n:3"},
    {"LTRIM(00120, '0')", "ora_ltrim(00120, '0')", "t:120"},
    {"LTRIM('00120', 0)", "ora_ltrim('00120', 0)", "t:120"},
    {"RTRIM('1200', '0')", "ora_rtrim('1200', '0')", "t:12"},
    {"TRIM(7)", "ora_trim(7)", "t:7"},
    {"REPLACE(12.5, '.', ',')", "ora_replace(12.5, '.', ',')", "t:12,5"},
    {"TRANSLATE(12.5, '.', ',')", "ora_translate(12.5, '.', ',')", "t:12,5"},
    {"LPAD(NULL, 3, 0)", "ora_lpad(NULL::numeric, 3, 0)", "null"},
    {"TO_DATE(20260304, 'YYYYMMDD')", "ora_to_date(20260304, 'YYYYMMDD')", "d:2026-03-04 00:00:00"},
    {"TO_NUMBER('1.234,5', '9G999D9')", "ora_to_number('1.234,5', '9G999D9')", "n:1234.5"},
    {"TO_NUMBER('1,234.5', '9,999.9')", "ora_to_number('1,234.5'::text, '9,999.9'::text)", "n:1234.5"},
    {"TO_NUMBER(12.5, '99D9')", "ora_to_number(12.5, '99D9')", "n:12.5"},
    {"TO_NUMBER('', '99')", "ora_to_number('', '99')", "null"},
    {"TO_NUMBER('1.2x', '9D9')", "ora_to_number('1.2x', '9D9')", nullptr, 1722},
    // numbers: GREATEST and LEAST with NULL, MOD, TO_NUMBER
    {"GREATEST(1, 3, 2)", "ora_greatest(1, 3, 2)", "n:3"},
    {"GREATEST(1, NULL)", "ora_greatest(1, NULL)", "null"},
    {"LEAST(2.5, 1, 3)", "ora_least(2.5, 1, 3)", "n:1"},
    {"LEAST('b', 'a')", "ora_least('b'::text, 'a')", "t:a"},
    {"MOD(7, 3)", "ora_mod(7, 3)", "n:1"},
    {"MOD(-7, 3)", "ora_mod(-7, 3)", "n:-1"},
    {"MOD(7, 0)", "ora_mod(7, 0)", "n:7"},
    {"MOD(7.5, 2)", "ora_mod(7.5, 2)", "n:1.5"},
    {"MOD('7', 3)", "ora_mod('7', 3)", "n:1"},
    {"MOD(7, '0')", "ora_mod(7, '0'::text)", "n:7"},
    {"MOD('x', 3)", "ora_mod('x'::text, 3)", nullptr, 1722},
    {"TO_NUMBER(' 12.50 ')", "ora_to_number(' 12.50 ')", "n:12.5"},
    {"TO_NUMBER('-.5')", "ora_to_number('-.5')", "n:-0.5"},
    {"TO_NUMBER('')", "ora_to_number('')", "null"},
    {"TO_NUMBER('12a')", "ora_to_number('12a')", nullptr, 1722},
    {"TO_NUMBER('1,5')", "ora_to_number('1,5')", nullptr, 1722},
    // exact sums, and DECODE matching NULL as the printer writes it (no function)
    {"(SELECT SUM(V) FROM (SELECT 0.1 V FROM DUAL UNION ALL SELECT 0.1 FROM DUAL UNION ALL SELECT 0.1 FROM DUAL UNION ALL SELECT -0.3 FROM DUAL))",
     "(SELECT sum(v) FROM (VALUES (0.1), (0.1), (0.1), (-0.3)) t(v))", "n:0"},
    {"DECODE(NULL, NULL, 'nulo', 'outro')", "CASE WHEN NULL IS NOT DISTINCT FROM NULL THEN 'nulo' ELSE 'outro' END", "t:nulo"},
    // ROUND and TRUNC of numbers: half away from zero
    {"ROUND(2.675, 2)", "ora_round(2.675, 2)", "n:2.68"},
    {"ROUND(-0.5)", "ora_round(-0.5)", "n:-1"},
    {"ROUND(-2.675, 2)", "ora_round(-2.675, 2)", "n:-2.68"},
    {"TRUNC(2.679, 2)", "ora_trunc(2.679, 2)", "n:2.67"},
    {"TRUNC(-2.5)", "ora_trunc(-2.5)", "n:-2"},
    {"ROUND(1250, -2)", "ora_round(1250, -2)", "n:1300"},
    {"TRUNC(1299, -2)", "ora_trunc(1299, -2)", "n:1200"},
    {"ROUND(NULL, 2)", "ora_round(NULL::numeric, 2)", "null"},
    {"ROUND(2.5, NULL)", "ora_round(2.5, NULL)", "null"},
    {"TRUNC(2.5, NULL)", "ora_trunc(2.5, NULL)", "null"},
    // TO_CHAR of numbers: the sign's place, G and D as the ERP writes them
    {"TO_CHAR(7, '09')", "ora_to_char(7, '09')", "t: 07"},
    {"TO_CHAR(-7, '09')", "ora_to_char(-7, '09')", "t:-07"},
    {"TO_CHAR(1234.5, 'FM9G990D00')", "ora_to_char(1234.5, 'FM9G990D00')", "t:1.234,50"},
    {"TO_CHAR(1234567.891, '999G999G990D00')", "ora_to_char(1234567.891, '999G999G990D00')", "t:   1.234.567,89"},
    {"TO_CHAR(-1234.5, 'FM999,990.00')", "ora_to_char(-1234.5, 'FM999,990.00')", "t:-1,234.50"},
    {"TO_CHAR(0.5, '990D00')", "ora_to_char(0.5, '990D00')", "t:   0,50"},
    {"TO_CHAR(0.004, 'FM990D00')", "ora_to_char(0.004, 'FM990D00')", "t:0,00"},
    {"TO_CHAR(-0.004, '90D00')", "ora_to_char(-0.004, '90D00')", "t:  0,00"},
    {"TO_CHAR(12345, '999')", "ora_to_char(12345, '999')", "t:####"},
    {"TO_CHAR(5, '99')", "ora_to_char(5, '99')", "t:  5"},
    {"TO_CHAR(0, '99')", "ora_to_char(0, '99')", "t:  0"},
    {"TO_CHAR(2.5, '99')", "ora_to_char(2.5, '99')", "t:  3"},
    {"TO_CHAR(5, 'S9')", "ora_to_char(5, 'S9')", "t:+5"},
    {"TO_CHAR(-5, '99MI')", "ora_to_char(-5, '99MI')", "t: 5-"},
    {"TO_CHAR(1234.5, 'FML9G990D00')", "ora_to_char(1234.5, 'FML9G990D00')", "t:R$1.234,50"},
    {"TO_CHAR(0.5)", "ora_to_char(0.5)", "t:.5"},
    {"TO_CHAR(-0.5)", "ora_to_char(-0.5)", "t:-.5"},
    {"TO_CHAR(2.50)", "ora_to_char(2.50)", "t:2.5"},
    {"TO_CHAR(12, '9X9')", "ora_to_char(12, '9X9')", nullptr, 1481},
    {"TO_CHAR('abc')", "ora_to_char('abc')", "t:abc"},
    {"TO_CHAR('12.5', '990D00')", "ora_to_char('12.5', '990D00')", "t:  12,50"},
    {"TO_CHAR('x', '99')", "ora_to_char('x', '99')", nullptr, 1722},
    {"TO_CHAR(NULL, '99')", "ora_to_char(NULL, '99')", "null"},
    // TO_CHAR of dates: numbers of the date
    {"TO_CHAR(" D1_ORA ", 'YYYY RRRR YY RR MM DD DDD D Q WW')", "ora_to_char(" D1_PG ", 'YYYY RRRR YY RR MM DD DDD D Q WW')",
     "t:2026 2026 26 26 03 04 063 4 1 09"},
    {"TO_CHAR(" D1_ORA ", 'HH24 HH12 HH MI SS AM PM')", "ora_to_char(" D1_PG ", 'HH24 HH12 HH MI SS AM PM')", "t:15 03 03 07 09 PM PM"},
    {"TO_CHAR(" D1_ORA ", 'hh24:mi:ss dd/mm/yyyy')", "ora_to_char(" D1_PG ", 'hh24:mi:ss dd/mm/yyyy')", "t:15:07:09 04/03/2026"},
    {"TO_CHAR(" D1_ORA ", 'FMDD/MM/YYYY FMHH24')", "ora_to_char(" D1_PG ", 'FMDD/MM/YYYY FMHH24')", "t:4/3/2026 15"},
    {"TO_CHAR(" D1_ORA ")", "ora_to_char(" D1_PG ")", "t:04/03/2026"},
    {"TO_CHAR(" D1_ORA ", 'MM/YYYY')", "ora_to_char(" D1_PG ", 'MM/YYYY')", "t:03/2026"},
    {"TO_CHAR(" D1_ORA ", 'YYYY-MM-DD')", "ora_to_char(" D1_PG ", 'YYYY-MM-DD')", "t:2026-03-04"},
    {"TO_CHAR(" D1_ORA ", 'DD/MM/YYYY HH24:mi')", "ora_to_char(" D1_PG ", 'DD/MM/YYYY HH24:mi')", "t:04/03/2026 15:07"},
    {"TO_CHAR(TO_DATE('0001-01-01', 'YYYY-MM-DD'), 'YYYY-MM-DD HH24:MI:SS IW IYYY')",
     "ora_to_char(ora_to_date('0001-01-01', 'YYYY-MM-DD'), 'YYYY-MM-DD HH24:MI:SS IW IYYY')", "t:0001-01-01 00:00:00 01 0001"},
    {"TO_CHAR(TO_DATE('9999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'DDD WW D')",
     "ora_to_char(ora_to_date('9999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'DDD WW D')", "t:365 53 6"},
    {"TO_CHAR(DATE '2024-02-29', 'HH12 AM')", "ora_to_char(timestamp '2024-02-29', 'HH12 AM')", "t:12 AM"},
    // TO_CHAR of dates: names, padded unless FM, in the case of the mask word
    {"TO_CHAR(" D1_ORA ", 'MONTH|Month|month|MON|Mon|mon')", "ora_to_char(" D1_PG ", 'MONTH|Month|month|MON|Mon|mon')",
     "t:MARÇO    |Março    |março    |MAR|Mar|mar"},
    {"TO_CHAR(" D1_ORA ", 'DAY|Day|day|DY|Dy|dy')", "ora_to_char(" D1_PG ", 'DAY|Day|day|DY|Dy|dy')",
     "t:QUARTA-FEIRA |Quarta-feira |quarta-feira |QUA|Qua|qua"},
    {"TO_CHAR(" D1_ORA ", 'FMDay, DD \"de\" FMMonth \"de\" YYYY')", "ora_to_char(" D1_PG ", 'FMDay, DD \"de\" FMMonth \"de\" YYYY')",
     "t:Quarta-feira, 4 de Março     de 2026"},
    {"TO_CHAR(DATE '2024-02-29', 'FMDAY FMMONTH')", "ora_to_char(timestamp '2024-02-29', 'FMDAY FMMONTH')", "t:QUINTA-FEIRA FEVEREIRO"},
    {"TO_CHAR(" D1_ORA " + 3, 'FMDAY')", "ora_to_char(ora_date_add(" D1_PG ", 3), 'FMDAY')", "t:SÁBADO"},
    {"TO_CHAR(" D1_ORA ", 'DD-MON-YY')", "ora_to_char(" D1_PG ", 'DD-MON-YY')", "t:04-MAR-26"},
    // TO_CHAR of dates: quoted text and separators as written; ISO weeks; fractions
    {"TO_CHAR(" D1_ORA ", '\"Dia\" DD, \"às\" HH24\"h\"')", "ora_to_char(" D1_PG ", '\"Dia\" DD, \"às\" HH24\"h\"')", "t:Dia 04, às 15h"},
    {"TO_CHAR(" D1_ORA ", 'YYYY.MM;DD_HH24')", "ora_to_char(" D1_PG ", 'YYYY.MM;DD_HH24')", "t:2026.03;04_15"},
    {"TO_CHAR(" D1_ORA ", 'IW IYYY IYY IY I YYY Y Q')", "ora_to_char(" D1_PG ", 'IW IYYY IYY IY I YYY Y Q')", "t:10 2026 026 26 6 026 6 1"},
    {"TO_CHAR(DATE '2027-01-01', 'IW IYYY YYYY')", "ora_to_char(timestamp '2027-01-01', 'IW IYYY YYYY')", "t:53 2026 2027"},
    {"TO_CHAR(DATE '2024-12-30', 'IW IYYY YYYY')", "ora_to_char(timestamp '2024-12-30', 'IW IYYY YYYY')", "t:01 2025 2024"},
    {"TO_CHAR(DATE '2026-01-05', 'FMIW D')", "ora_to_char(timestamp '2026-01-05', 'FMIW D')", "t:2 2"},
    {"TO_CHAR(" D1_ORA ", 'HH24:MI:SS.FF3|FF1|FF9')", "ora_to_char(" D1_PG ", 'HH24:MI:SS.FF3|FF1|FF9')", "t:15:07:09.000|0|000000000"},
    {"TO_CHAR(" D1_ORA ", 'DD/MM/YYYY XX')", "ora_to_char(" D1_PG ", 'DD/MM/YYYY XX')", nullptr, 1821},
    {"TO_CHAR(" D1_ORA ", 'DD \"sem fim')", "ora_to_char(" D1_PG ", 'DD \"sem fim')", nullptr, 1821},
    {"TO_CHAR(CAST(NULL AS DATE), 'DD/MM/YYYY')", "ora_to_char(NULL::timestamp, 'DD/MM/YYYY')", "null"},
    {"TO_CHAR(" D1_ORA ", NULL)", "ora_to_char(" D1_PG ", NULL)", "t:04/03/2026"},
    // TO_DATE: masks, loose separators, two-digit years, names, AM/PM, quoted text
    {"TO_DATE('04/03/2026 15:07:09', 'DD/MM/YYYY HH24:MI:SS')", "ora_to_date('04/03/2026 15:07:09', 'DD/MM/YYYY HH24:MI:SS')", "d:2026-03-04 15:07:09"},
    {"TO_DATE('04-03-2026', 'DD/MM/YYYY')", "ora_to_date('04-03-2026', 'DD/MM/YYYY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04-03-2026', 'DD-MM-YYYY')", "ora_to_date('04-03-2026', 'DD-MM-YYYY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04.03.2026  ', 'dd/mm/yyyy')", "ora_to_date('04.03.2026  ', 'dd/mm/yyyy')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('4/3/26', 'DD/MM/YY')", "ora_to_date('4/3/26', 'DD/MM/YY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04/03/49', 'DD/MM/RR')", "ora_to_date('04/03/49', 'DD/MM/RR')", "d:2049-03-04 00:00:00"},
    {"TO_DATE('04/03/50', 'DD/MM/RR')", "ora_to_date('04/03/50', 'DD/MM/RR')", "d:1950-03-04 00:00:00"},
    {"TO_DATE('04/03/1926', 'DD/MM/YY')", "ora_to_date('04/03/1926', 'DD/MM/YY')", "d:1926-03-04 00:00:00"},
    {"TO_DATE('20260304', 'YYYYMMDD')", "ora_to_date('20260304', 'YYYYMMDD')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('03/2026', 'MM/YYYY')", "ora_to_date('03/2026', 'MM/YYYY')", "d:2026-03-01 00:00:00"},
    {"TO_DATE('04 MARÇO 2026', 'DD MONTH YYYY')", "ora_to_date('04 MARÇO 2026', 'DD MONTH YYYY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04-mar-2026', 'DD-MON-YYYY')", "ora_to_date('04-mar-2026', 'DD-MON-YYYY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04 FEV 2026', 'DD MONTH YYYY')", "ora_to_date('04 FEV 2026', 'DD MONTH YYYY')", "d:2026-02-04 00:00:00"},
    {"TO_DATE('04-MAR-26', 'DD-MON-YY')", "ora_to_date('04-MAR-26', 'DD-MON-YY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('04/03/2026 03:07 PM', 'DD/MM/YYYY HH:MI AM')", "ora_to_date('04/03/2026 03:07 PM', 'DD/MM/YYYY HH:MI AM')", "d:2026-03-04 15:07:00"},
    {"TO_DATE('04/03/2026 12:00 am', 'DD/MM/YYYY HH12:MI PM')", "ora_to_date('04/03/2026 12:00 am', 'DD/MM/YYYY HH12:MI PM')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('dia 04/03/2026', '\"DIA\" DD/MM/YYYY')", "ora_to_date('dia 04/03/2026', '\"DIA\" DD/MM/YYYY')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('2026-03-04', 'FXYYYY-MM-DD')", "ora_to_date('2026-03-04', 'FXYYYY-MM-DD')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('2024 060', 'YYYY DDD')", "ora_to_date('2024 060', 'YYYY DDD')", "d:2024-02-29 00:00:00"},
    {"TO_TIMESTAMP('04/03/2026 15:07:09,123456', 'DD/MM/YYYY HH24:MI:SS,FF6')", "ora_to_date('04/03/2026 15:07:09,123456', 'DD/MM/YYYY HH24:MI:SS,FF6')",
     "d:2026-03-04 15:07:09"},
    {"TO_DATE('01/01/99', 'DD/MM/YY')", "ora_to_date('01/01/99', 'DD/MM/YY')", "d:2099-01-01 00:00:00"},
    {"TO_DATE('01/01/00', 'DD/MM/RR')", "ora_to_date('01/01/00', 'DD/MM/RR')", "d:2000-01-01 00:00:00"},
    {"TO_DATE('', 'DD/MM/YYYY')", "ora_to_date('', 'DD/MM/YYYY')", "null"},
    // TO_DATE: what does not match
    {"TO_DATE('29/02/2026', 'DD/MM/YYYY')", "ora_to_date('29/02/2026', 'DD/MM/YYYY')", nullptr, 1861},
    {"TO_DATE('04/03/2026 24:00', 'DD/MM/YYYY HH24:MI')", "ora_to_date('04/03/2026 24:00', 'DD/MM/YYYY HH24:MI')", nullptr, 1861},
    {"TO_DATE('13:00 PM', 'HH:MI PM')", "ora_to_date('13:00 PM', 'HH:MI PM')", nullptr, 1861},
    {"TO_DATE('04/03/2026 sobra', 'DD/MM/YYYY')", "ora_to_date('04/03/2026 sobra', 'DD/MM/YYYY')", nullptr, 1861},
    {"TO_DATE('04/XX/2026', 'DD/MON/YYYY')", "ora_to_date('04/XX/2026', 'DD/MON/YYYY')", nullptr, 1861},
    {"TO_DATE('2026 366', 'YYYY DDD')", "ora_to_date('2026 366', 'YYYY DDD')", nullptr, 1861},
    {"TO_DATE('04/03/2026 1', 'DD/MM/YYYY Q')", "ora_to_date('04/03/2026 1', 'DD/MM/YYYY Q')", nullptr, 1820},
    {"TO_DATE('10 2026', 'IW IYYY')", "ora_to_date('10 2026', 'IW IYYY')", nullptr, 1820},
    // TO_DATE without a mask
    {"TO_DATE('04/03/2026 15:07:09')", "ora_to_date('04/03/2026 15:07:09')", "d:2026-03-04 15:07:09"},
    {"TO_DATE('04/03/2026 15:07')", "ora_to_date('04/03/2026 15:07')", "d:2026-03-04 15:07:00"},
    {"TO_DATE('04/03/2026')", "ora_to_date('04/03/2026')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('2026-03-04')", "ora_to_date('2026-03-04')", "d:2026-03-04 00:00:00"},
    {"TO_DATE('ontem')", "ora_to_date('ontem')", nullptr, 1861},
    {"TO_DATE(TIMESTAMP '2026-03-04 15:07:09.9')", "ora_to_date(timestamp '2026-03-04 15:07:09.9')", "d:2026-03-04 15:07:09"},
    // date arithmetic in days
    {D1_ORA " + 1", "ora_date_add(" D1_PG ", 1)", "d:2026-03-05 15:07:09"},
    {D1_ORA " - 0.5", "ora_date_add(" D1_PG ", -0.5)", "d:2026-03-04 03:07:09"},
    {D1_ORA " + 1/24", "ora_date_add(" D1_PG ", ora_div(1, 24))", "d:2026-03-04 16:07:09"},
    {"DATE '9999-12-31' + 1", "ora_date_add(timestamp '9999-12-31', 1)", nullptr, 1841},
    {"DATE '0001-01-01' - 1", "ora_date_add(timestamp '0001-01-01', -1)", nullptr, 1841},
    {"DATE '2026-01-01' + 1e12", "ora_date_add(timestamp '2026-01-01', 1e12)", nullptr, 1841},
    {"DATE '2026-01-01' + NULL", "ora_date_add(timestamp '2026-01-01', NULL)", "null"},
    {"TO_DATE('03/01/2026 12:00','DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2026','DD/MM/YYYY')",
     "ora_date_diff(ora_to_date('03/01/2026 12:00','DD/MM/YYYY HH24:MI'), ora_to_date('01/01/2026','DD/MM/YYYY'))", "n:2.5"},
    {"TRUNC(" D1_ORA " + 1) - TRUNC(" D1_ORA ")", "ora_date_diff(ora_trunc(ora_date_add(" D1_PG ", 1)), ora_trunc(" D1_PG "))", "n:1"},
    {"EXTRACT(YEAR FROM " D1_ORA ")", "ora_extract('YEAR', " D1_PG ")", "n:2026"},
    {"EXTRACT(MONTH FROM " D1_ORA ")", "ora_extract('MONTH', " D1_PG ")", "n:3"},
    {"EXTRACT(DAY FROM " D1_ORA ")", "ora_extract('DAY', " D1_PG ")", "n:4"},
    {"EXTRACT(HOUR FROM " D1_ORA ")", "ora_extract('HOUR', " D1_PG ")", "n:15"},
    {"EXTRACT(MINUTE FROM " D1_ORA ")", "ora_extract('MINUTE', " D1_PG ")", "n:7"},
    {"EXTRACT(SECOND FROM " D1_ORA ")", "ora_extract('SECOND', " D1_PG ")", "n:9"},
    {"EXTRACT(YEAR FROM CAST(NULL AS DATE))", "ora_extract('YEAR', NULL)", "null"},
    // TRUNC of dates
    {"TRUNC(" D1_ORA ")", "ora_trunc(" D1_PG ")", "d:2026-03-04 00:00:00"},
    {"TRUNC(" D1_ORA ", 'mm')", "ora_trunc(" D1_PG ", 'mm')", "d:2026-03-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'MONTH')", "ora_trunc(" D1_PG ", 'MONTH')", "d:2026-03-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'Q')", "ora_trunc(" D1_PG ", 'Q')", "d:2026-01-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'YYYY')", "ora_trunc(" D1_PG ", 'YYYY')", "d:2026-01-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'hh')", "ora_trunc(" D1_PG ", 'hh')", "d:2026-03-04 15:00:00"},
    {"TRUNC(" D1_ORA ", 'MI')", "ora_trunc(" D1_PG ", 'MI')", "d:2026-03-04 15:07:00"},
    {"TRUNC(" D1_ORA ", NULL)", "ora_trunc(" D1_PG ", NULL)", "d:2026-03-04 00:00:00"},
    {"TRUNC(" D1_ORA ", 'IW')", "ora_trunc(" D1_PG ", 'IW')", "d:2026-03-02 00:00:00"},
    {"TRUNC(" D1_ORA ", 'DAY')", "ora_trunc(" D1_PG ", 'DAY')", "d:2026-03-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'WW')", "ora_trunc(" D1_PG ", 'WW')", "d:2026-02-26 00:00:00"},
    {"TRUNC(" D1_ORA ", 'W')", "ora_trunc(" D1_PG ", 'W')", "d:2026-03-01 00:00:00"},
    {"TRUNC(" D1_ORA ", 'IYYY')", "ora_trunc(" D1_PG ", 'IYYY')", "d:2025-12-29 00:00:00"},
    {"TRUNC(DATE '2026-03-01', 'IW')", "ora_trunc(timestamp '2026-03-01', 'IW')", "d:2026-02-23 00:00:00"},
    {"TRUNC(DATE '2027-01-01', 'IYYY')", "ora_trunc(timestamp '2027-01-01', 'IYYY')", "d:2025-12-29 00:00:00"},
    {"TRUNC(DATE '2024-12-30', 'IYYY')", "ora_trunc(timestamp '2024-12-30', 'IYYY')", "d:2024-12-30 00:00:00"},
    {"TRUNC(" D1_ORA ", 'SS')", "ora_trunc(" D1_PG ", 'SS')", nullptr, 1899},
    // the day's units in any case (the day is written into the statement, the other units call a routine)
    {"TRUNC(" D1_ORA ", 'dd')", "ora_trunc(" D1_PG ", 'dd')", "d:2026-03-04 00:00:00"},
    {"TRUNC(" D1_ORA ", 'J')", "ora_trunc(" D1_PG ", 'J')", "d:2026-03-04 00:00:00"},
    {"TRUNC(" D1_ORA ", 'ss')", "ora_trunc(" D1_PG ", 'ss')", nullptr, 1899},
    {"TRUNC(TO_DATE(NULL))", "ora_trunc(NULL::timestamp)", "null"},
    // ROUND of dates: a year from July 1, a quarter from the 16th of its second month, a month from the 16th
    {"ROUND(" D1_ORA ")", "ora_round(" D1_PG ")", "d:2026-03-05 00:00:00"},
    {"ROUND(" D1_ORA " - 0.2, 'DD')", "ora_round(ora_date_add(" D1_PG ", -0.2), 'DD')", "d:2026-03-04 00:00:00"},
    {"ROUND(" D1_ORA ", 'Q')", "ora_round(" D1_PG ", 'Q')", "d:2026-04-01 00:00:00"},
    {"ROUND(DATE '2026-07-01', 'YYYY')", "ora_round(timestamp '2026-07-01', 'YYYY')", "d:2027-01-01 00:00:00"},
    {"ROUND(TO_DATE('2026-06-30 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'YEAR')", "ora_round(ora_to_date('2026-06-30 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'YEAR')",
     "d:2026-01-01 00:00:00"},
    {"ROUND(DATE '2026-02-16', 'Q')", "ora_round(timestamp '2026-02-16', 'Q')", "d:2026-04-01 00:00:00"},
    {"ROUND(DATE '2026-11-16', 'Q')", "ora_round(timestamp '2026-11-16', 'Q')", "d:2027-01-01 00:00:00"},
    {"ROUND(DATE '2026-12-16', 'MM')", "ora_round(timestamp '2026-12-16', 'MM')", "d:2027-01-01 00:00:00"},
    {"ROUND(TO_DATE('2026-03-15 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'MON')", "ora_round(ora_to_date('2026-03-15 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'MON')",
     "d:2026-03-01 00:00:00"},
    {"ROUND(" D1_ORA ", 'IW')", "ora_round(" D1_PG ", 'IW')", "d:2026-03-02 00:00:00"},
    {"ROUND(" D1_ORA ", 'DAY')", "ora_round(" D1_PG ", 'DAY')", "d:2026-03-08 00:00:00"},
    {"ROUND(" D1_ORA " + 1/48, 'HH24')", "ora_round(ora_date_add(" D1_PG ", ora_div(1, 48)), 'HH24')", "d:2026-03-04 16:00:00"},
    {"ROUND(TO_DATE('2026-03-05 12:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'IW')", "ora_round(ora_to_date('2026-03-05 12:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'IW')",
     "d:2026-03-09 00:00:00"},
    {"ROUND(TO_DATE('2026-03-04 10:29:30', 'YYYY-MM-DD HH24:MI:SS'), 'MI')", "ora_round(ora_to_date('2026-03-04 10:29:30', 'YYYY-MM-DD HH24:MI:SS'), 'MI')",
     "d:2026-03-04 10:30:00"},
    {"ROUND(" D1_ORA ", 'SS')", "ora_round(" D1_PG ", 'SS')", nullptr, 1899},
    {"ROUND(TO_DATE('9999-12-31', 'YYYY-MM-DD'), 'YEAR')", "ora_round(ora_to_date('9999-12-31', 'YYYY-MM-DD'), 'YEAR')", nullptr, 1841},
    {"ROUND(TO_DATE('9999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'))", "ora_round(ora_to_date('9999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'))", nullptr, 1841},
    // ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN
    {"ADD_MONTHS(TO_DATE('2026-01-31 10:00', 'YYYY-MM-DD HH24:MI'), 1)", "ora_add_months(ora_to_date('2026-01-31 10:00', 'YYYY-MM-DD HH24:MI'), 1)",
     "d:2026-02-28 10:00:00"},
    {"ADD_MONTHS(DATE '2026-02-28', 1)", "ora_add_months(timestamp '2026-02-28', 1)", "d:2026-03-31 00:00:00"},
    {"ADD_MONTHS(DATE '2024-02-29', 12)", "ora_add_months(timestamp '2024-02-29', 12)", "d:2025-02-28 00:00:00"},
    {"ADD_MONTHS(DATE '2026-03-15', -15)", "ora_add_months(timestamp '2026-03-15', -15)", "d:2024-12-15 00:00:00"},
    {"ADD_MONTHS(DATE '2026-03-15', 1.9)", "ora_add_months(timestamp '2026-03-15', 1.9)", "d:2026-04-15 00:00:00"},
    {"ADD_MONTHS(DATE '9999-12-01', 1)", "ora_add_months(timestamp '9999-12-01', 1)", nullptr, 1841},
    {"ADD_MONTHS(DATE '0001-01-31', -1)", "ora_add_months(timestamp '0001-01-31', -1)", nullptr, 1841},
    {"LAST_DAY(TO_DATE('2024-02-10 08:30', 'YYYY-MM-DD HH24:MI'))", "ora_last_day(ora_to_date('2024-02-10 08:30', 'YYYY-MM-DD HH24:MI'))",
     "d:2024-02-29 08:30:00"},
    {"LAST_DAY(DATE '2026-12-01')", "ora_last_day(timestamp '2026-12-01')", "d:2026-12-31 00:00:00"},
    {"MONTHS_BETWEEN(DATE '2026-03-31', DATE '2026-02-28')", "ora_months_between(timestamp '2026-03-31', timestamp '2026-02-28')", "n:1"},
    {"MONTHS_BETWEEN(DATE '2026-03-15', DATE '2026-02-01')", "ora_months_between(timestamp '2026-03-15', timestamp '2026-02-01')", "n:1.45161290322581"},
    {"MONTHS_BETWEEN(DATE '2026-01-01', DATE '2026-03-15')", "ora_months_between(timestamp '2026-01-01', timestamp '2026-03-15')", "n:-2.45161290322581"},
    {"MONTHS_BETWEEN(TO_DATE('2026-03-15 12:00', 'YYYY-MM-DD HH24:MI'), DATE '2026-03-14')",
     "ora_months_between(ora_to_date('2026-03-15 12:00', 'YYYY-MM-DD HH24:MI'), timestamp '2026-03-14')", "n:0.0483870967741935"},
    {"MONTHS_BETWEEN(DATE '2026-05-10', DATE '2025-05-10')", "ora_months_between(timestamp '2026-05-10', timestamp '2025-05-10')", "n:12"},
    {"MONTHS_BETWEEN(NULL, DATE '2026-01-01')", "ora_months_between(NULL, timestamp '2026-01-01')", "null"},
    // typed columns: VARCHAR2, NUMBER(15,2), DATE, CHAR(3), a text that holds a number
    {"(SELECT NOME || VALOR FROM S.T WHERE ID = 1)", "(SELECT ora_concat(ora_text(\"NOME\"), ora_text(\"VALOR\")) FROM \"S\".\"T\" WHERE \"ID\" = 1)",
     "t:ação.1"},
    {"(SELECT TIPO || '|' FROM S.T WHERE ID = 1)", "(SELECT ora_concat(ora_text(\"TIPO\"), ora_text('|'::text)) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A  |"},
    {"(SELECT ID || NOME || VALOR || DATA FROM S.T WHERE ID = 2)",
     "(SELECT ora_concat(ora_text(\"ID\"), ora_text(\"NOME\"), ora_text(\"VALOR\"), ora_text(\"DATA\")) FROM \"S\".\"T\" WHERE \"ID\" = 2)", "t:2"},
    {"(SELECT VALOR * 3 FROM S.T WHERE ID = 1)", "(SELECT ora_mul(\"VALOR\", 3) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:0.3"},
    {"(SELECT VALOR + COD FROM S.T WHERE ID = 1)", "(SELECT ora_add(\"VALOR\", \"COD\") FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:42.1"},
    {"(SELECT COD / 4 FROM S.T WHERE ID = 1)", "(SELECT ora_div(\"COD\", 4) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:10.5"},
    {"(SELECT COD + 1 FROM S.T WHERE ID = 2)", "(SELECT ora_add(\"COD\", 1) FROM \"S\".\"T\" WHERE \"ID\" = 2)", nullptr, 1722},
    {"(SELECT VALOR / 0 FROM S.T WHERE ID = 2)", "(SELECT ora_div(\"VALOR\", 0) FROM \"S\".\"T\" WHERE \"ID\" = 2)", "null"},
    {"(SELECT DATA + 1 FROM S.T WHERE ID = 1)", "(SELECT ora_add(\"DATA\", 1) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "d:2026-02-01 10:00:00"},
    {"(SELECT DATA - TRUNC(DATA) FROM S.T WHERE ID = 1)", "(SELECT ora_sub(\"DATA\", ora_trunc(\"DATA\")) FROM \"S\".\"T\" WHERE \"ID\" = 1)",
     "n:0.416666666666667"},
    {"(SELECT DATA - 1 FROM S.T WHERE ID = 2)", "(SELECT ora_sub(\"DATA\", 1) FROM \"S\".\"T\" WHERE \"ID\" = 2)", "null"},
    {"(SELECT LPAD(ID, 4, 0) FROM S.T WHERE ID = 1)", "(SELECT ora_lpad(\"ID\", 4, 0) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:0001"},
    {"(SELECT -VALOR FROM S.T WHERE ID = 1)", "(SELECT ora_neg(\"VALOR\") FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:-0.1"},
    {"(SELECT SUM(VALOR) FROM S.T)", "(SELECT ora_sum(\"VALOR\") FROM \"S\".\"T\")", "n:0.1"},
    {"(SELECT AVG(VALOR) FROM S.T)", "(SELECT ora_avg(\"VALOR\") FROM \"S\".\"T\")", "n:0.1"},
    {"(SELECT AVG(ID) FROM S.T)", "(SELECT ora_avg(\"ID\") FROM \"S\".\"T\")", "n:1.5"},
    {"(SELECT CAST(NOME AS VARCHAR2(3)) FROM S.T WHERE ID = 1)", "(SELECT ora_cast_text(\"NOME\", 3, 0) FROM \"S\".\"T\" WHERE \"ID\" = 1)",
     nullptr, 25137},
    {"(SELECT CAST(COD AS NUMBER(3,1)) FROM S.T WHERE ID = 1)", "(SELECT ora_store_number(\"COD\", 3, 1) FROM \"S\".\"T\" WHERE \"ID\" = 1)",
     "n:42"},
    {"(SELECT ROUND(COD / 8, 1) FROM S.T WHERE ID = 1)", "(SELECT ora_round(ora_div(\"COD\", 8), 1) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:5.3"},
    {"(SELECT TO_CHAR(VALOR, 'FM990D00') FROM S.T WHERE ID = 1)", "(SELECT ora_to_char(\"VALOR\", 'FM990D00') FROM \"S\".\"T\" WHERE \"ID\" = 1)",
     "t:0,10"},
    // a CHAR keeps its blanks in the text functions
    {"(SELECT LENGTH(TIPO) FROM S.T WHERE ID = 1)", "(SELECT ora_length(\"TIPO\") FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:3"},
    {"(SELECT SUBSTR(TIPO, 2) || '|' FROM S.T WHERE ID = 1)",
     "(SELECT ora_concat(ora_text(ora_substr(\"TIPO\", 2)), ora_text('|'::text)) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:  |"},
    {"(SELECT INSTR(TIPO, ' ') FROM S.T WHERE ID = 1)", "(SELECT ora_instr(\"TIPO\", ' ') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "n:2"},
    {"(SELECT LPAD(TIPO, 5, '*') FROM S.T WHERE ID = 1)", "(SELECT ora_lpad(\"TIPO\", 5, '*') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:**A  "},
    {"(SELECT RPAD(TIPO, 5, '*') FROM S.T WHERE ID = 1)", "(SELECT ora_rpad(\"TIPO\", 5, '*') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A  **"},
    {"(SELECT REPLACE(TIPO, ' ', '_') FROM S.T WHERE ID = 1)", "(SELECT ora_replace(\"TIPO\", ' ', '_') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A__"},
    {"(SELECT TRANSLATE(TIPO, ' ', '.') FROM S.T WHERE ID = 1)", "(SELECT ora_translate(\"TIPO\", ' ', '.') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A.."},
    {"(SELECT RTRIM(TIPO, 'x') FROM S.T WHERE ID = 1)", "(SELECT ora_rtrim(\"TIPO\", 'x') FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A  "},
    {"(SELECT RTRIM(TIPO) || '|' FROM S.T WHERE ID = 1)",
     "(SELECT ora_concat(ora_text(ora_rtrim(\"TIPO\")), ora_text('|'::text)) FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A|"},
    {"(SELECT LOWER(TIPO) FROM S.T WHERE ID = 1)", "(SELECT ora_lower(\"TIPO\") FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:a  "},
    {"(SELECT TO_CHAR(TIPO) FROM S.T WHERE ID = 1)", "(SELECT ora_to_char(\"TIPO\") FROM \"S\".\"T\" WHERE \"ID\" = 1)", "t:A  "},
    {"(SELECT LENGTH(TIPO) FROM S.T WHERE ID = 2)", "(SELECT ora_length(\"TIPO\") FROM \"S\".\"T\" WHERE \"ID\" = 2)", "null"},
    // FLOOR, CEIL, ABS, SIGN; texts that hold numbers are numbers
    {"FLOOR(-2.5)", "ora_floor(-2.5)", "n:-3"},
    {"FLOOR('2.5')", "ora_floor('2.5')", "n:2"},
    {"CEIL(-2.5)", "ora_ceil(-2.5)", "n:-2"},
    {"CEIL('2.1')", "ora_ceil('2.1'::text)", "n:3"},
    {"ABS(-2.50)", "ora_abs(-2.50)", "n:2.5"},
    {"ABS('-3')", "ora_abs('-3')", "n:3"},
    {"SIGN(-0.0001)", "ora_sign(-0.0001)", "n:-1"},
    {"SIGN(0)", "ora_sign(0)", "n:0"},
    {"SIGN('-5')", "ora_sign('-5'::text)", "n:-1"},
    {"FLOOR(NULL)", "ora_floor(NULL)", "null"},
    {"ABS(NULL)", "ora_abs(NULL::numeric)", "null"},
    {"FLOOR('x')", "ora_floor('x'::text)", nullptr, 1722},
    // POWER and SQRT
    {"POWER(2, 10)", "ora_power(2, 10)", "n:1024"},
    {"POWER(2, -1)", "ora_power(2, -1)", "n:0.5"},
    {"POWER(-2, 3)", "ora_power(-2, 3)", "n:-8"},
    {"POWER(1.1, 2)", "ora_power(1.1, 2)", "n:1.21"},
    {"POWER(10, 20)", "ora_power(10, 20)", "n:1e20"},
    {"POWER(2, 0.5)", "ora_power(2, 0.5)", "n:1.4142135623731"},
    {"POWER('2', '3')", "ora_power('2', '3')", "n:8"},
    {"POWER(2, NULL)", "ora_power(2, NULL)", "null"},
    {"POWER(-8, 0.5)", "ora_power(-8, 0.5)", nullptr, 1426},
    {"POWER(0, -1)", "ora_power(0, -1)", nullptr, 1426},
    {"SQRT(16)", "ora_sqrt(16)", "n:4"},
    {"SQRT(2)", "ora_sqrt(2)", "n:1.4142135623731"},
    {"SQRT('2.25')", "ora_sqrt('2.25')", "n:1.5"},
    {"SQRT(0)", "ora_sqrt(0)", "n:0"},
    {"SQRT(NULL)", "ora_sqrt(NULL)", "null"},
    {"SQRT(-1)", "ora_sqrt(-1)", nullptr, 1428},
    // ROUND and TRUNC of texts (no cast needed beside the date forms)
    {"ROUND('2.5')", "ora_round('2.5')", "n:3"},
    {"ROUND('-2.675', 2)", "ora_round('-2.675', 2)", "n:-2.68"},
    {"TRUNC('2.567', '1')", "ora_trunc('2.567', '1')", "n:2.5"},
    {"ROUND(NULL)", "ora_round(NULL)", "null"},
    {"TRUNC(NULL, 2)", "ora_trunc(NULL, 2)", "null"},
    {"TRUNC('x')", "ora_trunc('x'::text)", nullptr, 1722},
    // CHR: Unicode codes
    {"CHR(65) || CHR(231)", "ora_concat(ora_text(ora_chr(65)), ora_text(ora_chr(231)))", "t:Aç"},
    {"CHR(65.9)", "ora_chr(65.9)", "t:A"},
    {"CHR(65601)", "ora_chr(65601)", "t:A"},
    {"CHR('66')", "ora_chr('66')", "t:B"},
    {"CHR(NULL)", "ora_chr(NULL)", "null"},
    {"CHR(-1)", "ora_chr(-1)", nullptr, 1428},
    // REGEXP_REPLACE and REGEXP_LIKE (a condition)
    {"REGEXP_REPLACE('a1b22c333', '[0-9]+', '#')", "ora_regexp_replace('a1b22c333'::text, '[0-9]+'::text, '#'::text)", "t:a#b#c#"},
    {"REGEXP_REPLACE('a1b22c333', '[0-9]+')", "ora_regexp_replace('a1b22c333', '[0-9]+')", "t:abc"},
    {"REGEXP_REPLACE('11.222.333/0001-44', '[^0-9]', '')", "ora_regexp_replace('11.222.333/0001-44', '[^0-9]', ''::text)", "t:11222333000144"},
    {"REGEXP_REPLACE('Ana Lima', '(\\w+) (\\w+)', '\\2, \\1')", "ora_regexp_replace('Ana Lima', '(\\w+) (\\w+)', '\\2, \\1')", "t:Lima, Ana"},
    {"REGEXP_REPLACE('a-b', '-', '\\x\\&&')", "ora_regexp_replace('a-b', '-', '\\x\\&&')", "t:a\\x\\&&b"},
    {"REGEXP_REPLACE('ABC', 'b', 'x')", "ora_regexp_replace('ABC', 'b', 'x')", "t:ABC"},
    {"REGEXP_REPLACE(12345, '3', '-')", "ora_regexp_replace(12345, '3', '-')", "t:12-45"},
    {"REGEXP_REPLACE('abc', NULL, 'x')", "ora_regexp_replace('abc'::text, NULL::text, 'x'::text)", "t:abc"},
    {"REGEXP_REPLACE(NULL, 'a', 'x')", "ora_regexp_replace(NULL, 'a', 'x')", "null"},
    {"REGEXP_REPLACE('abc', 'b', NULL)", "ora_regexp_replace('abc', 'b', NULL)", "t:ac"},
    {"REGEXP_REPLACE('abc', 'abc', '')", "ora_regexp_replace('abc', 'abc', '')", "null"},
    {"REGEXP_REPLACE('abc', '(b', 'x')", "ora_regexp_replace('abc', '(b', 'x')", nullptr, 12725},
    {"REGEXP_REPLACE(RPAD('x', 4000, 'y'), 'x', 'zz')", "ora_regexp_replace(ora_rpad('x', 4000, 'y'), 'x', 'zz')", nullptr, 1489},
    {"CASE WHEN REGEXP_LIKE('abc', '^a') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like('abc'::text, '^a'::text) THEN 1 ELSE 0 END", "n:1"},
    {"CASE WHEN REGEXP_LIKE('ABC', '^a') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like('ABC', '^a') THEN 1 ELSE 0 END", "n:0"},
    {"CASE WHEN REGEXP_LIKE('ABC', '^a', 'i') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like('ABC', '^a', 'i') THEN 1 ELSE 0 END", "n:1"},
    {"CASE WHEN REGEXP_LIKE('123', '^\\d+$') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like('123', '^\\d+$') THEN 1 ELSE 0 END", "n:1"},
    {"CASE WHEN REGEXP_LIKE(123, '^[0-9]+$') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like(123, '^[0-9]+$') THEN 1 ELSE 0 END", "n:1"},
    {"CASE WHEN NOT REGEXP_LIKE(NULL, 'a') THEN 1 ELSE 0 END", "CASE WHEN NOT ora_regexp_like(NULL, 'a') THEN 1 ELSE 0 END", "n:0"},
    {"CASE WHEN NOT REGEXP_LIKE('abc', '') THEN 1 ELSE 0 END", "CASE WHEN NOT ora_regexp_like('abc', ''::text) THEN 1 ELSE 0 END", "n:0"},
    {"CASE WHEN REGEXP_LIKE('abc', '(') THEN 1 ELSE 0 END", "CASE WHEN ora_regexp_like('abc', '(') THEN 1 ELSE 0 END", nullptr, 12725},
    // CAST to NUMBER(p,s): rounded half away from zero, bounded by the precision
    {"CAST(2.675 AS NUMBER(5,2))", "ora_store_number(2.675, 5, 2)", "n:2.68"},
    {"CAST(-1234.5 AS NUMBER(4))", "ora_store_number(-1234.5, 4, 0)", "n:-1235"},
    {"CAST(1250 AS NUMBER(5,-2))", "ora_store_number(1250, 5, -2)", "n:1300"},
    {"CAST('2.5' AS INTEGER)", "ora_store_number('2.5'::text, 38, 0)", "n:3"},
    {"CAST(-2.5 AS INTEGER)", "ora_store_number(-2.5, 38, 0)", "n:-3"},
    {"CAST(0.00012 AS NUMBER(2,5))", "ora_store_number(0.00012, 2, 5)", "n:0.00012"},
    {"CAST(-0.004 AS NUMBER(5,2))", "ora_store_number(-0.004, 5, 2)", "n:0"},
    {"CAST(NULL AS NUMBER(5,2))", "ora_store_number(NULL, 5, 2)", "null"},
    {"CAST('' AS NUMBER(5,2))", "ora_store_number(''::text, 5, 2)", "null"},
    {"CAST(123.4 AS NUMBER(3,1))", "ora_store_number(123.4, 3, 1)", nullptr, 1438},
    {"CAST(99.96 AS NUMBER(3,1))", "ora_store_number(99.96, 3, 1)", nullptr, 1438},
    {"CAST(999.995 AS NUMBER(5,2))", "ora_store_number(999.995, 5, 2)", nullptr, 1438},
    {"CAST(0.001 AS NUMBER(2,5))", "ora_store_number(0.001, 2, 5)", nullptr, 1438},
    {"CAST('abc' AS NUMBER(3))", "ora_store_number('abc'::text, 3, 0)", nullptr, 1722},
    // CAST to texts: numbers and dates as Oracle writes them, CHAR padded
    {"CAST('ab' AS CHAR(4)) || '|'", "ora_concat(ora_text(ora_cast_text('ab'::text, 4, 1)), ora_text('|'::text))", "t:ab  |"},
    {"CAST('ação' AS CHAR(5)) || '|'", "ora_concat(ora_text(ora_cast_text('ação', 5, 1)), ora_text('|'))", "t:ação |"},
    {"CAST(-0.5 AS CHAR(4)) || '|'", "ora_concat(ora_text(ora_cast_text(-0.5, 4, 1)), ora_text('|'))", "t:-.5 |"},
    {"CAST(2.5 AS VARCHAR2(10))", "ora_cast_text(2.5, 10, 0)", "t:2.5"},
    {"CAST('ação' AS VARCHAR2(4))", "ora_cast_text('ação'::text, 4, 0)", "t:ação"},
    {"CAST(TO_DATE('31/01/2024', 'DD/MM/YYYY') AS VARCHAR2(10))", "ora_cast_text(ora_to_date('31/01/2024', 'DD/MM/YYYY'), 10, 0)", "t:31/01/2024"},
    {"CAST(7 AS CHAR)", "ora_cast_text(7, 1, 1)", "t:7"},
    {"CAST('' AS VARCHAR2(3))", "ora_cast_text(''::text, 3, 0)", "null"},
    {"CAST(NULL AS CHAR(3))", "ora_cast_text(NULL, 3, 1)", "null"},
    {"CAST('abcdef' AS VARCHAR2(3))", "ora_cast_text('abcdef'::text, 3, 0)", nullptr, 25137},
    {"CAST(12345 AS CHAR(3))", "ora_cast_text(12345, 3, 1)", nullptr, 25137},
    {"CAST(TO_DATE('31/01/2024', 'DD/MM/YYYY') AS VARCHAR2(5))", "ora_cast_text(ora_to_date('31/01/2024', 'DD/MM/YYYY'), 5, 0)", nullptr, 25137},
    // SUM and AVG: exact; AVG of integers is no integer division
    {"(SELECT AVG(V) FROM (SELECT 1 V FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 2 FROM DUAL))",
     "(SELECT ora_avg(v) FROM (VALUES (1), (2), (2)) t(v))", "n:1.66666666666667"},
    {"(SELECT AVG(V) FROM (SELECT 1 V FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL SELECT 2 FROM DUAL))",
     "(SELECT ora_avg(v) FROM (VALUES (1), (NULL), (2)) t(v))", "n:1.5"},
    {"(SELECT AVG(V) FROM (SELECT 1 V FROM DUAL) WHERE V > 1)", "(SELECT ora_avg(v) FROM (VALUES (1)) t(v) WHERE v > 1)", "null"},
    {"(SELECT SUM(V) FROM (SELECT 0.1 V FROM DUAL UNION ALL SELECT 0.2 FROM DUAL UNION ALL SELECT -0.3 FROM DUAL))",
     "(SELECT ora_sum(v) FROM (VALUES (0.1), (0.2), (-0.3)) t(v))", "n:0"},
    {"(SELECT SUM(V) FROM (SELECT 1 V FROM DUAL) WHERE V > 1)", "(SELECT ora_sum(v) FROM (VALUES (1)) t(v) WHERE v > 1)", "null"},
};

// Each case is named by its index in kValueRules, so a failing name points at its position in the
// array. The expression itself appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Oracle, ServerValueRules, ::testing::ValuesIn(kValueRules));

// Where the engine is not Oracle, the server gives Oracle's answer: the
// engine's numbers are binary doubles kept to 15 significant digits (the
// server keeps Oracle's 38, exactly), and its dates are texts, so a text
// beside a date passes there for a date and a concatenated date shows its
// stored form. Each case: the PostgreSQL form and Oracle's answer.
struct OracleCase {
    // The server expression only. These answers are not the engine's, so there is no engine form
    // to run.
    const char* server;
    // Compared exactly as a string, not through sameValue. That lets digits beyond a double's
    // count.
    const char* expected; // nullptr when it fails
    // The expected "ORA-" number, used only when expected is null.
    int code = 0;
};

// Server-only cases whose answers the engine cannot give, parameterised by OracleCase.
class ServerOracleRules : public ::testing::TestWithParam<OracleCase> {
protected:
    // The same skip-or-fail rule as the value cases. Without a cluster the server cases skip; with
    // a failed one they fail.
    void SetUp() override
    {
        Server& s = Server::get();
        if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
        ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    }
};

// Only the server is asked. The expectation is the exact text, so
// "t:.33333333333333333333333333333333333333" must hold all 38 digits.
TEST_P(ServerOracleRules, GiveOraclesAnswer)
{
    const OracleCase& k = GetParam();
    // Uses the same tagging as the value cases. Numbers that must keep every digit are therefore
    // wrapped in ora_text, which turns them into a "t:" text instead of a double.
    const Answer server = serverAnswer(Server::get().conn, QString::fromUtf8(k.server));
    // EXPECT_EQ of a const char* against a std::string uses std::string's comparison, so the
    // characters are compared and not the pointers.
    if (k.expected) EXPECT_EQ(k.expected, server.value.toStdString()) << k.server << ": " << server.message.toStdString();
    else EXPECT_EQ(k.code, server.code) << k.server << " gave " << server.value.toStdString() << server.message.toStdString();
}

// Server expressions and their expected exact texts or codes. Adjacent literals join D1_PG in
// where it appears.
const OracleCase kOracleRules[] = {
    // 38 significant digits, exact decimals past the 15 of a double
    {"ora_text(ora_div(1, 3))", "t:.33333333333333333333333333333333333333"},
    {"ora_text(ora_div(2, 3))", "t:.66666666666666666666666666666666666667"},
    {"ora_text(ora_div(-200, 3))", "t:-66.666666666666666666666666666666666667"},
    {"ora_text(ora_div(1, 30000))", "t:.000033333333333333333333333333333333333333"},
    {"ora_text(ora_mul(ora_div(1, 3), 3))", "t:.99999999999999999999999999999999999999"},
    {"ora_text(ora_mul(ora_div(1, 3), ora_div(1, 3)))", "t:.11111111111111111111111111111111111111"},
    {"ora_text(ora_sub(ora_add(1e20, 1), 1e20))", "t:1"},
    {"ora_text(ora_add(100000000000000000000, 0.1))", "t:100000000000000000000.1"},
    {"ora_text(ora_mul(123456789.123456789, 1000))", "t:123456789123.456789"},
    {"ora_text(ora_sub(timestamp '2026-03-04 00:00:01', timestamp '2026-03-04'))", "t:.000011574074074074074074074074074074074074"},
    {"ora_text(ora_div(10, 4))", "t:2.5"},
    // a date is no number: not even as a factor
    {"ora_mul(" D1_PG ", 2)", nullptr, 932},
    {"ora_div(2, " D1_PG ")", nullptr, 932},
    {"ora_neg(" D1_PG ")", nullptr, 932},
    // a text beside a date is a number of days, never a date
    {"ora_sub(timestamp '2026-03-04', '2026-03-01'::text)", nullptr, 1722},
    {"ora_add('2026-03-04'::text, 1)", nullptr, 1722},
    // a number counts in the 4,000 characters of a concatenation
    {"ora_concat(ora_text(ora_rpad('x', 4000, 'y')), ora_text(1))", nullptr, 1489},
    // AVG to 38 digits, without PostgreSQL's padded scale; SUM and AVG over a moving window
    {"ora_text((SELECT ora_avg(v) FROM (VALUES (1), (2), (2)) t(v)))", "t:1.6666666666666666666666666666666666667"},
    {"ora_text((SELECT ora_avg(v) FROM (VALUES (1.10), (2.20)) t(v)))", "t:1.65"},
    {"(SELECT string_agg(x, ' ' ORDER BY i) FROM (SELECT i, ora_text(ora_sum(v) OVER w) || '/' || ora_text(ora_avg(v) OVER w) x "
     "FROM (VALUES (1, 0.1), (2, NULL), (3, 0.2), (4, 0.4)) t(i, v) WINDOW w AS (ORDER BY i ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)) u)",
     "t:.1/.1 .1/.1 .2/.2 .6/.3"},
    // a later DECODE or CASE result after a text, whatever its type
    {"ora_as_text(0.5)", "t:.5"},
    {"ora_as_text(ora_to_date('31/01/2024', 'DD/MM/YYYY'))", "t:31/01/2024"},
    {"ora_as_text(''::text)", "null"},
    {"ora_concat(ora_as_text('ab'::char(3)), '|')", "t:ab |"},
    // a later DECODE or CASE result as the first result's type (the engine's
    // conversion tests, with the types the server knows when it plans)
    {"ora_as_type_of(1, '42'::text)", "n:42"},
    {"ora_as_type_of(NULL::numeric, '8'::text)", "n:8"},
    {"ora_as_type_of(1, 'x'::text)", nullptr, 1722},
    {"ora_as_type_of('all'::text, 7)", "t:7"},
    {"ora_as_type_of('all'::text, 0.5)", "t:.5"},
    {"ora_as_type_of('x'::text, ora_to_date('05/03/2026', 'DD/MM/YYYY'))", "t:05/03/2026"},
    {"ora_as_type_of(timestamp '2026-03-04', '05/03/2026'::text)", "d:2026-03-05 00:00:00"},
    {"ora_as_type_of(1, timestamp '2026-03-04')", nullptr, 932},
    // \w takes accented letters, as Oracle's does in a Unicode database
    {"ora_regexp_replace('João Silva', '(\\w+) (\\w+)', '\\2, \\1')", "t:Silva, João"},
    // a date in a concatenation is written as the session writes dates
    {"ora_concat(ora_text('x'::text), ora_text(" D1_PG "))", "t:x04/03/2026"},
};

// Named by index like the value cases. A failure message shows the server expression.
INSTANTIATE_TEST_SUITE_P(Oracle, ServerOracleRules, ::testing::ValuesIn(kOracleRules));

// SYSDATE on the server is the local time the engine reads: the session's
// zone is the one the server was started in, as the engine's is the process's.
TEST(ServerClock, SysdateIsTheEnginesLocalTime)
{
    // Shares the prepared server. The same skip-or-fail check comes first.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // The engine is read first and the server second. The two readings are apart by at most the
    // run time of both calls, well inside the minute allowed below.
    const Answer engine = engineAnswer(QStringLiteral("SYSDATE"));
    const Answer server = serverAnswer(s.conn, QStringLiteral("ora_sysdate()"));
    // Asserted, so a non-date answer stops the test before it is parsed into an invalid time.
    ASSERT_TRUE(engine.value.startsWith(QLatin1String("d:"))) << engine.value.toStdString() << engine.message.toStdString();
    ASSERT_TRUE(server.value.startsWith(QLatin1String("d:"))) << server.value.toStdString() << server.message.toStdString();
    // The format has no fraction, so only a value written to whole seconds parses.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // A value with a fraction of a second, or any other shape, makes fromString return an invalid
    // QDateTime.
    const QDateTime e = QDateTime::fromString(engine.value.mid(2), format), v = QDateTime::fromString(server.value.mid(2), format);
    // a wrong zone is hours away; a minute covers a slow machine
    EXPECT_LE(std::abs(e.secsTo(v)), 60) << "engine " << engine.value.toStdString() << ", server " << server.value.toStdString();
    // A time parsed to whole seconds has msec 0, while an invalid QTime reports -1. A server
    // SYSDATE written with a fraction, which failed to parse, therefore fails here.
    EXPECT_EQ(0, v.time().msec());
}

// USER is the session's Oracle user (rg.user, set by Connection::setUser),
// read at each run: a statement prepared once (a generic plan, as a driver's
// prepared statement gets) sees the user set later.
TEST(ServerSession, UserIsReadAtEachRun)
{
    // Uses the shared connection. The settings changed below last for the whole session, so they
    // are reset at the end.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // Gives the first cell, "null" for a NULL, or the error text for a failure. An unexpected
    // error then shows up as the value in EXPECT_EQ's message.
    auto run = [&](const char* sql) {
        PGresult* r = PQexec(s.conn, sql);
        const ExecStatusType status = PQresultStatus(r);
        const QString value = status == PGRES_TUPLES_OK && !PQgetisnull(r, 0, 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : status == PGRES_TUPLES_OK ? QStringLiteral("null")
                                                          : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return value.toStdString();
    };
    // force_generic_plan makes the prepared statement keep a single plan built once. If the
    // function's result were fixed when that plan is made, the second EXECUTE would still show the
    // first user.
    run("SET plan_cache_mode = force_generic_plan");
    // Prepared before any user is set, so a value taken at prepare time would be whatever rg.user
    // held then, not either user set below.
    run("PREPARE current_user_name AS SELECT ora_user()");
    // The third argument false makes the setting last for the session. With true it would be local
    // to the transaction and gone once this autocommitted statement ends.
    run("SELECT set_config('rg.user', 'RETAGUARDA', false)");
    // Same plan, user set after preparing: the function must read rg.user when it runs.
    EXPECT_EQ("RETAGUARDA", run("EXECUTE current_user_name"));
    run("SELECT set_config('rg.user', 'CAIXA01', false)");
    // A second user on the same cached plan, so one correct answer by chance cannot pass.
    EXPECT_EQ("CAIXA01", run("EXECUTE current_user_name"));
    // An empty user name comes back as NULL, in line with the empty text being NULL in the value
    // cases.
    run("SELECT set_config('rg.user', '', false)");
    EXPECT_EQ("null", run("EXECUTE current_user_name"));
    // Runs even when an EXPECT above failed, since EXPECT does not return. Later tests on this
    // connection then find neither the statement name nor the changed plan mode.
    run("DEALLOCATE current_user_name");
    run("RESET plan_cache_mode");
}

// Every server function is called as the printer calls it: with untyped
// literals and NULLs, with integer constants where it takes numbers, and
// with each overload's own argument types (a VARCHAR column where it takes
// texts). PostgreSQL must pick one function for each such call: an overload
// added later that makes a call "not unique" fails here.
TEST(ServerFunctions, EveryCallFindsOneFunction)
{
    // Shares the prepared server. The same skip-or-fail check comes first.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // Lists each "ora_" routine in the public schema, aggregates included, one row per overload
    // thanks to GROUP BY p.oid. In C the pattern 'ora\\_%' reaches SQL as 'ora\_%', where
    // backslash is LIKE's default escape, so "_" is literal rather than any one character. The
    // LATERAL left join keeps functions with no arguments, and coalesce gives them '' for their
    // type list.
    PGresult* list = PQexec(s.conn,
                            "SELECT p.proname, p.pronargs, p.pronargdefaults, p.provariadic <> 0, "
                            "coalesce(string_agg(format_type(t.oid, NULL), ',' ORDER BY a.n), '') "
                            "FROM pg_proc p LEFT JOIN LATERAL unnest(p.proargtypes::oid[]) WITH ORDINALITY a(oid, n) ON true "
                            "LEFT JOIN pg_type t ON t.oid = a.oid "
                            "WHERE p.proname LIKE 'ora\\_%' AND p.pronamespace = 'public'::regnamespace "
                            "GROUP BY p.oid, p.proname, p.pronargs, p.pronargdefaults, p.provariadic");
    // Asserted, because every later step reads this result.
    ASSERT_EQ(PGRES_TUPLES_OK, PQresultStatus(list)) << PQresultErrorMessage(list);
    // the SQLSTATE of a call, "" when it ran (a failure of the function's own is fine)
    auto stateOf = [&](const QString& call) {
        PGresult* r = PQexec(s.conn, (QStringLiteral("SELECT ") + call).toUtf8().constData());
        // A successful result has no SQLSTATE field. PQresultErrorField then returns null, which
        // becomes "".
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const std::string out = state ? state : "";
        PQclear(r);
        return out;
    };
    // Counts calls actually sent, for the final check that something was tried.
    int calls = 0;
    // Call texts already run. The all-NULL form is the same for every overload with the same
    // argument count, so it is sent once.
    QSet<QString> tried;
    for (int row = 0; row < PQntuples(list); ++row) {
        const QString name = QString::fromUtf8(PQgetvalue(list, row, 0));
        // pronargs counts defaulted arguments too.
        const int argc = QString::fromUtf8(PQgetvalue(list, row, 1)).toInt();
        // Defaulted arguments are the trailing ones, so the shortest valid call has argc -
        // defaults arguments.
        const int defaults = QString::fromUtf8(PQgetvalue(list, row, 2)).toInt();
        // A boolean column comes back from the server as the text "t" or "f".
        const bool variadic = PQgetvalue(list, row, 3)[0] == 't';
        // Type names as format_type writes them, such as "numeric", "text" or "numeric[]".
        // SkipEmptyParts turns a function with no arguments into an empty list instead of a list
        // of one empty name.
        const QStringList types = QString::fromUtf8(PQgetvalue(list, row, 4)).split(u',', Qt::SkipEmptyParts);
        // Tries every allowed argument count. A function with argc 3 and defaults 1 is called with
        // 2 and with 3 arguments.
        for (int n = argc - defaults; n <= argc; ++n) {
            QStringList untyped, literal, own;
            for (int i = 0; i < n; ++i) {
                QString type = types.value(i);
                // The VARIADIC parameter is listed as an array type. Dropping its "[]" makes
                // "numeric[]" into "numeric", so the call passes one element as callers write it.
                if (variadic && i == argc - 1) type.chop(2); // the element of the VARIADIC array
                // Untyped NULLs are the hardest case for PostgreSQL's function resolution, since
                // the arguments carry no type at all.
                untyped << QStringLiteral("NULL");
                // An integer constant where numeric is taken, so the server must find an overload
                // through the implicit cast from integer. An untyped quoted literal where text is
                // taken. A typed NULL otherwise.
                literal << (type == QLatin1String("numeric") ? QStringLiteral("1")
                            : type == QLatin1String("text")  ? QStringLiteral("'1'")
                                                             : QStringLiteral("NULL::") + type);
                // A varchar(10) NULL where text is taken, as a VARCHAR column would arrive. A
                // numeric NULL for the polymorphic "any..." types. The declared type otherwise.
                own << (type == QLatin1String("text") ? QStringLiteral("NULL::varchar(10)")
                        : type.startsWith(QLatin1String("any")) ? QStringLiteral("NULL::numeric")
                                                                : QStringLiteral("NULL::") + type);
            }
            // "%1" is filled with the joined arguments, giving a call such as "ora_div(1, 1)".
            const QString args = QStringLiteral("(%1)");
            // Each argument count gets the untyped, literal and own forms, in that order.
            for (const QStringList* form : {&untyped, &literal, &own}) {
                const QString call = name + args.arg(form->join(QStringLiteral(", ")));
                // Skips a text already sent, so the count and the reports hold each distinct call
                // once.
                if (tried.contains(call)) continue;
                tried.insert(call);
                const std::string state = stateOf(call);
                ++calls;
                // 42725 is PostgreSQL's state for an ambiguous function call. It must not occur in
                // any form.
                EXPECT_NE("42725", state) << call.toStdString() << " is not unique";
                // The all-NULL form only has to avoid ambiguity, so finding no function is
                // accepted for it.
                if (form != &untyped) {
                    // 42883 is PostgreSQL's state for a call that matches no function. Literal and
                    // own-typed calls must resolve.
                    EXPECT_NE("42883", state) << call.toStdString() << " finds no function";
                }
            }
        }
    }
    // Freed only after the loop, since name and types were read from it row by row.
    PQclear(list);
    // Guards against a catalog query that matched nothing, which would let the loop pass without
    // checking anything.
    EXPECT_GT(calls, 0) << "no server functions found";
}

// The cluster serves its socket only, in a folder nobody else may enter, and
// the functions file can be run again over an installed database (an upgrade
// runs it as it stands).
TEST(ServerCluster, IsPrivateAndTheFunctionsReinstall)
{
    // Shares the prepared server. The same skip-or-fail check comes first.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // An empty listen_addresses means the server opens no TCP port. The setting comes back as a
    // text, so the expected answer is "t:" with nothing after it.
    EXPECT_EQ("t:", serverAnswer(s.conn, QStringLiteral("current_setting('listen_addresses')")).value.toStdString());
    // The folder must have mode 0700. QFile::permissions sets the User flags for the current user,
    // so as the folder's owner both the Owner and the User triples are read, write and execute,
    // and no group or other flag is set.
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser,
              QFile::permissions(s.cluster->dir()));
    // Loading the same file again over the installed functions on rg_values must succeed. Every
    // statement in the script must therefore cope with objects that already exist.
    EXPECT_EQ(QString(), s.loadFunctions());
    // Checks that a function still answers after the reload: ora_div(10, 4) gives 2.5.
    EXPECT_TRUE(sameValue("n:2.5", serverAnswer(s.conn, QStringLiteral("ora_div(10, 4)")).value));
}

// A shop's database is owned by an ordinary role, not by the server's
// superuser: the functions file installs there too (PostgreSQL lets only a
// superuser create aggregates over its internal states), and again over
// itself.
TEST(ServerCluster, FunctionsInstallAsTheDatabasesOwner)
{
    // Shares the prepared server. The same skip-or-fail check comes first.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // Made through the superuser connection. The role and database stay in the shared cluster for
    // the rest of the process.
    for (const char* sql : {"CREATE ROLE rg_owner LOGIN NOSUPERUSER", "CREATE DATABASE rg_owned OWNER rg_owner"}) {
        PGresult* r = PQexec(s.conn, sql);
        // Asserted, since without the role and database the rest of the test has nothing to
        // connect to.
        ASSERT_EQ(PGRES_COMMAND_OK, PQresultStatus(r)) << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }
    // Appending user=rg_owner makes the new session run as the ordinary role, so the functions
    // file is created under that role's rights.
    const QString conninfo = s.cluster->connectionString(QStringLiteral("rg_owned")) + QStringLiteral(" user=rg_owner");
    PGconn* owner = PQconnectdb(conninfo.toUtf8().constData());
    // The connection is checked before use. The error text comes from the failed connection
    // itself.
    ASSERT_EQ(CONNECTION_OK, PQstatus(owner)) << PQerrorMessage(owner);
    // The same file the shared database was loaded from, read once and sent twice.
    QFile f(QStringLiteral(RG_PG_FUNCTIONS_FILE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray script = f.readAll();
    // Round 0 installs into the empty database, round 1 installs over itself. Both run as
    // rg_owner.
    for (int round = 0; round < 2; ++round) {
        PGresult* r = PQexec(owner, script.constData());
        // EXPECT, not ASSERT, so a failure in round 0 still reports round 1, and PQfinish below is
        // still reached.
        EXPECT_EQ(PGRES_COMMAND_OK, PQresultStatus(r)) << "round " << round << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }
    // Sums and averages 1.5 and 2 under the owner's install: 3.5 and 3.5 / 2 = 1.75. Both become
    // texts through ora_text and are joined with the built-in "||". The FROM tail works because
    // serverAnswer only puts SELECT in front.
    EXPECT_EQ("t:3.5/1.75", serverAnswer(owner, QStringLiteral("ora_text(ora_sum(x)) || '/' || ora_text(ora_avg(x)) FROM (VALUES (1.5), (2)) t(x)"))
                                .value.toStdString());
    // The owner's connection is closed here. The role and database it used remain.
    PQfinish(owner);
}

} // namespace

namespace {

// A folder the server's user cannot use (too deep for a socket; closed to
// others when the tests run as root) gives way to a fresh temporary folder,
// removed with the cluster.
TEST(ServerCluster, AnUnusableFolderGivesWayToATemporaryOne)
{
    // Only the cluster's presence is checked. This test starts its own clusters and does not use
    // the shared database, so a failed preparation does not matter here.
    Server& s = Server::get();
    if (!s.cluster) GTEST_SKIP() << s.skipped.toStdString();
    // Removed with everything under it when the test ends. Nothing is left behind even when a
    // fallback was not taken.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // A hundred characters of folder name put the socket's path past the size a Unix socket's path
    // allows (108 bytes on Linux). A cluster started there cannot create its socket.
    QStringList folders{base.path() + u'/' + QString(100, u'd') + QStringLiteral("/c")};
    // Only as root: PostgreSQL refuses to run as root, so the server uses another user, for whom a
    // folder closed to others cannot be entered. For any other user the server runs as that user,
    // and a 0700 folder would still work.
    if (::geteuid() == 0) {
        QDir().mkpath(base.path() + QStringLiteral("/closed"));
        // Mode 0700, owned by root, so the server's user can neither enter it nor create c inside.
        QFile::setPermissions(base.path() + QStringLiteral("/closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        folders << base.path() + QStringLiteral("/closed/c");
    }
    // Each unusable folder gets its own cluster, checked the same way.
    for (const QString& wanted : folders) {
        QString why;
        QString used;
        {
            // Inside a block so that c is destroyed before the existence check below. Destroying
            // it is what should remove the fallback folder.
            auto c = rg::test::PgCluster::start(wanted, &why);
            ASSERT_TRUE(c) << why.toStdString();
            // Kept outside the block so it can be checked after the cluster is gone.
            used = c->dir();
            // The cluster must not have used the folder asked for.
            EXPECT_NE(wanted, used);
            // The fallback is a fresh folder under the system temporary path, named with the
            // "rg-pg-" prefix.
            EXPECT_TRUE(used.startsWith(QDir::tempPath() + QStringLiteral("/rg-pg-"))) << used.toStdString();
            // The fallback cluster must work too: it creates a database named t.
            EXPECT_TRUE(c->createDatabase(QStringLiteral("t"), &why)) << why.toStdString();
        }
        // The cluster has been destroyed by now, and its temporary folder must have gone with it.
        EXPECT_FALSE(QFileInfo::exists(used)) << "removed with the cluster";
    }
}

} // namespace
