// The ERP's server functions on PostgreSQL (schema/postgresql/erp_routines.sql)
// give the answers of the embedded engine's routines (schema/erp.cpp) for the
// same rows and the same session: user, company and screen in use.
#include "schema/erp.h"
#include "pg_server.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <utility>

using namespace rg::sql;

namespace {

// The tables the routines read, as the ERP's schema types them on PostgreSQL.
const char* const kServerTables = R"(
CREATE SCHEMA IF NOT EXISTS "VORTA";
CREATE SCHEMA IF NOT EXISTS "VORTA_FIS";
CREATE SCHEMA IF NOT EXISTS "VORTA_PDV";
CREATE TABLE "VORTA"."USUARIO_SISTEMA" (
  "ID_USUARIO_SISTEMA" numeric(6) NOT NULL PRIMARY KEY,
  "USERNAME" varchar(30) NOT NULL UNIQUE,
  "NOME" varchar(60) NOT NULL,
  "CODIGO_EMPRESA_PADRAO" numeric(4) NOT NULL);
CREATE TABLE "VORTA"."USUARIO_SISTEMA_EMPRESA" (
  "ID_USUARIO_SISTEMA" numeric(6) NOT NULL,
  "CODIGO_EMPRESA" numeric(4) NOT NULL,
  PRIMARY KEY ("ID_USUARIO_SISTEMA", "CODIGO_EMPRESA"));
CREATE TABLE "VORTA"."USUARIO_SISTEMA_PROGRAMA" (
  "ID_USUARIO_SISTEMA" numeric(6) NOT NULL,
  "NUMERO_PROGRAMA" numeric(6) NOT NULL,
  "NO_INSERT" numeric(1) DEFAULT 0 NOT NULL,
  "NO_UPDATE" numeric(1) DEFAULT 0 NOT NULL,
  "NO_DELETE" numeric(1) DEFAULT 0 NOT NULL,
  PRIMARY KEY ("ID_USUARIO_SISTEMA", "NUMERO_PROGRAMA"));
CREATE TABLE "VORTA"."MENSAGEM_ERRO" (
  "CODIGO_ERRO" varchar(9) NOT NULL PRIMARY KEY,
  "MENSAGEM" varchar(1000) NOT NULL);
CREATE TABLE "VORTA_FIS"."CONTA_CONTABIL" (
  "CODIGO_CONTA_CONTABIL" numeric(10) NOT NULL PRIMARY KEY,
  "CODIGO_EMPRESA" numeric(4) NOT NULL,
  "CONTA" numeric(10) NOT NULL,
  "CLASSIFICACAO" varchar(30) NOT NULL,
  "DESCRICAO" varchar(100) NOT NULL,
  "CODIGO_CONTA_PAI" numeric(10));
CREATE SEQUENCE "VORTA_PDV"."SQ_PDV_LOG_TIPO_EMISSAO" START WITH 100 INCREMENT BY 1;
)";

// The rows both databases get. ANA may work with companies 1 and 3 and has
// restrictions in program 9065; BETO has neither; ZECA (in the cases) has no
// row. Account 10 is the parent of 11, which is the parent of 12.
struct Row {
    // table and columns are written in the engine's dotted, unquoted form; the server insert
    // passes them through quoted() while the engine takes them as they are, and values is pasted
    // into both statements unchanged.
    const char* table;
    const char* columns;
    const char* values;
    bool engineOnly = false; // a parent row the engine's foreign keys want
};

// Rows marked engineOnly go only into the engine, whose foreign keys need company 1 and programs
// 9065 and 9070; kServerTables creates no such tables, so the server build skips them.
const Row kRows[] = {
    {"VORTA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL", "1, 'Loja Um'", true},
    {"VORTA.PROGRAMA", "NUMERO_PROGRAMA, DESCRICAO", "9065, 'Formas de pagamento PDV'", true},
    {"VORTA.PROGRAMA", "NUMERO_PROGRAMA, DESCRICAO", "9070, 'Parametros PDV'", true},
    {"VORTA.USUARIO_SISTEMA", "ID_USUARIO_SISTEMA, USERNAME, NOME, CODIGO_EMPRESA_PADRAO", "1, 'ANA', 'Ana', 1"},
    {"VORTA.USUARIO_SISTEMA", "ID_USUARIO_SISTEMA, USERNAME, NOME, CODIGO_EMPRESA_PADRAO", "2, 'BETO', 'Beto', 2"},
    {"VORTA.USUARIO_SISTEMA_EMPRESA", "ID_USUARIO_SISTEMA, CODIGO_EMPRESA", "1, 1"},
    {"VORTA.USUARIO_SISTEMA_EMPRESA", "ID_USUARIO_SISTEMA, CODIGO_EMPRESA", "1, 3"},
    {"VORTA.USUARIO_SISTEMA_PROGRAMA", "ID_USUARIO_SISTEMA, NUMERO_PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE", "1, 9065, 1, 0, 1"},
    {"VORTA.MENSAGEM_ERRO", "CODIGO_ERRO, MENSAGEM", "'ORA-00001', 'Registro já cadastrado!'"},
    {"VORTA.MENSAGEM_ERRO", "CODIGO_ERRO, MENSAGEM", "'ORA-02291', 'Código informado não está cadastrado (%s).'"},
    {"VORTA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_PAI",
     "10, 1, 1, '1', 'Ativo', NULL"},
    {"VORTA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_PAI",
     "11, 1, 11, '1.1', 'Circulante', 10"},
    {"VORTA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_PAI",
     "12, 1, 111, '1.1.1', 'Caixa', 11"},
};

// "VORTA.USUARIO_SISTEMA" as "VORTA"."USUARIO_SISTEMA"; "A, B" as "A", "B".
QString quoted(const char* names, QChar separator)
{
    // Splits at separator, trims each name and wraps it in double quotes, then joins again with a
    // dot or with comma and space. Trimming is what keeps column lists written as A, B from
    // carrying a stray space inside the quotes.
    QStringList out;
    for (const QString& name : QString::fromUtf8(names).split(separator))
        out << u'"' + name.trimmed() + u'"';
    return out.join(separator == u'.' ? QStringLiteral(".") : QStringLiteral(", "));
}

// Only the primary message is taken, without severity, detail or hint, so it can be compared word
// for word with the engine's Error message.
QString serverError(PGresult* r)
{
    return QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
}

// The server: a database of the process's cluster with the functions files,
// the tables and the rows. The functions are loaded before the tables: their
// bodies bind when they run.
struct Server {
    // conn stays null when no cluster is available, with the reason in skipped; failed holds the
    // first setup error. The tests skip when conn is null and failed empty, and fail when failed
    // is set.
    PGconn* conn = nullptr;
    QString skipped;
    QString failed;

    // The function-local static is built once, on first use, by the lambda; every later test sees
    // the same connection and the same skipped or failed text, so a setup error is reported by
    // each test instead of being retried.
    static Server& get()
    {
        static Server s = [] {
            Server s;
            // A null cluster returns with conn null and failed empty, which the tests read as a
            // skip.
            rg::test::PgCluster* cluster = rg::test::processCluster(&s.skipped);
            if (!cluster) return s;
            if (!cluster->createDatabase(QStringLiteral("rg_erp"), &s.failed)) return s;
            // The connection string is the cluster's for the new database; a failed connection
            // puts libpq's message in failed.
            s.conn = PQconnectdb(cluster->connectionString(QStringLiteral("rg_erp")).toUtf8().constData());
            if (PQstatus(s.conn) != CONNECTION_OK) {
                s.failed = QString::fromUtf8(PQerrorMessage(s.conn));
                return s;
            }
            // The processor ignores every notice, so messages such as the one noted are not
            // printed during setup.
            PQsetNoticeProcessor(s.conn, [](void*, const char*) {}, nullptr); // "schema already exists, skipping"
            // The functions file and then the routines file run in this order, each as one text;
            // the first error stops the build.
            for (const char* file : {RG_PG_FUNCTIONS_FILE, RG_PG_ERP_ROUTINES_FILE}) {
                s.failed = s.runFile(QString::fromUtf8(file));
                if (!s.failed.isEmpty()) return s;
            }
            // The tables run only after both files; the loop tests failed before each row, so an
            // error in the tables or in any insert stops the rest, and the final return carries an
            // error from the last insert.
            s.failed = s.run(QString::fromUtf8(kServerTables));
            for (const Row& row : kRows) {
                if (!s.failed.isEmpty()) return s;
                if (row.engineOnly) continue;
                s.failed = s.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(row.table, u'.'), quoted(row.columns, u','), QString::fromUtf8(row.values)));
            }
            return s;
        }();
        return s;
    }

    // Runs statements; the error, if any.
    QString run(const QString& sql) const
    {
        // PQexec accepts several statements separated by semicolons in one string, which is how a
        // whole file or kServerTables runs in one call.
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(r);
        // Both a command and a query count as success; any other status yields the primary
        // message, and the result is cleared either way.
        const QString error = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? QString() : serverError(r);
        PQclear(r);
        return error;
    }

    // An unreadable file is reported as text just like a server error, so callers test one thing:
    // an empty string means success.
    QString runFile(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + path;
        return run(QString::fromUtf8(f.readAll()));
    }

    // Setting conn to null after PQfinish makes a second close do nothing.
    void close()
    {
        if (conn) PQfinish(conn);
        conn = nullptr;
    }
};

// Closes the shared connection once, after all tests have run.
class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { Server::get().close(); }
};
// Registration happens at static initialisation; gtest owns the environment object from here on.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// The embedded engine: the ERP's schema with the same rows, the routines installed.
Connection& engine()
{
    // Built once and shared by every case: a fresh ERP schema with all kRows inserted, engineOnly
    // rows included, using the table names as written. Each case sets its session before querying,
    // so none depends on the session another left.
    static std::unique_ptr<Connection> c = [] {
        auto c = rg::test::openFreshSchema();
        for (const Row& row : kRows)
            c->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QString::fromUtf8(row.table), QString::fromUtf8(row.columns), QString::fromUtf8(row.values)));
        return c;
    }();
    return *c;
}

// The session of a case: the user, the company chosen (0: none) and the
// program of the screen in use ("": none).
struct Session {
    const char* user;
    int company;
    const char* program;
};

// Sets user, company and program on the engine connection, the same three values enterServer
// writes to the PostgreSQL session.
void enterEngine(const Session& s)
{
    engine().setUser(QString::fromUtf8(s.user));
    rg::erp::setCompany(engine(), s.company);
    rg::erp::setProgram(engine(), QString::fromUtf8(s.program));
}

// As the connection sets the session on PostgreSQL: 'rg.' and the value's
// name, the value as text, '' for none.
QString enterServer(const Session& s)
{
    // A company of 0 or less becomes an empty QByteArray whose constData() is an empty C string,
    // so the server setting is the empty text that means none; for example kAnaIn5 sends 5 and
    // kAna sends an empty text.
    const QByteArray company = s.company > 0 ? QByteArray::number(s.company) : QByteArray();
    const char* values[] = {s.user, company.constData(), s.program};
    // The third argument false makes each setting last for the session rather than the current
    // transaction, so it still holds when serverAnswer runs next on the same connection. The
    // values go as parameters, never pasted into the SQL.
    PGresult* r = PQexecParams(Server::get().conn,
                               "SELECT set_config('rg.user', $1, false), set_config('rg.erp_company', $2, false), "
                               "set_config('rg.erp_program', $3, false)",
                               3, nullptr, values, nullptr, nullptr, 0);
    const QString error = PQresultStatus(r) == PGRES_TUPLES_OK ? QString() : serverError(r);
    PQclear(r);
    return error;
}

// An answer as the cases write it: "null", "n:" a number, "d:" a date, "t:"
// a text; a failure as its message (code = the ORA- number).
struct Answer {
    // value is set only on success and message only on failure, so a failed call has an empty
    // value and a successful one keeps code 0.
    QString value;
    int code = 0;
    QString message;
};

// Runs the expression as SELECT expression X FROM DUAL on the engine and tags the single value. :A
// is bound only when the expression names it, to the argument's text or to a null QVariant for
// nullptr.
Answer engineAnswer(const QString& expression, const char* arg)
{
    Params params;
    if (expression.contains(QLatin1String(":A"))) params.push_back({QStringLiteral("A"), arg ? QVariant(QString::fromUtf8(arg)) : QVariant()});
    try {
        const ResultSet r = engine().query(QStringLiteral("SELECT ") + expression + QStringLiteral(" X FROM DUAL"), params);
        const QVariant v = r.rows.at(0).at(0);
        if (v.isNull()) return {QStringLiteral("null"), 0, {}};
        // The value's type picks the tag; for example an Int 1 gives n:1 and a QDateTime gives d:
        // with its text in the layout the server cases expect.
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double: return {QStringLiteral("n:") + QString::number(v.toDouble(), 'g', 17), 0, {}};
        case QMetaType::QDateTime: return {QStringLiteral("d:") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 0, {}};
        default: return {QStringLiteral("t:") + v.toString(), 0, {}};
        }
    } catch (const Error& e) {
        // A failure keeps the engine's code and message and leaves value empty, so an expected
        // value never matches it.
        return {QString(), e.code(), e.message()};
    }
}

// PostgreSQL's built-in type OIDs for bigint, integer, numeric and timestamp without time zone;
// every other result type is tagged as text.
enum : Oid { Int8Oid = 20, Int4Oid = 23, NumericOid = 1700, TimestampOid = 1114 };

Answer serverAnswer(const QString& expression, const char* arg)
{
    // The server form needs no FROM DUAL.
    const QByteArray sql = (QStringLiteral("SELECT ") + expression).toUtf8();
    const bool bound = expression.contains(QLatin1String("$1"));
    // The argument is bound only when $1 appears, as the single text parameter, and a nullptr
    // argument is sent as SQL NULL. No parameter types are given, so the casts written in the
    // cases decide them.
    PGresult* r = PQexecParams(Server::get().conn, sql.constData(), bound ? 1 : 0, nullptr, bound ? &arg : nullptr, nullptr, nullptr, 0);
    Answer a;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        a.message = serverError(r);
        // The code is read after an ORA- prefix, five characters, so ORA-00001 gives 1; a message
        // without the prefix gets -1, which no case expects.
        a.code = a.message.startsWith(QLatin1String("ORA-")) ? a.message.mid(4, 5).toInt() : -1;
    } else if (PQgetisnull(r, 0, 0)) {
        a.value = QStringLiteral("null");
    } else {
        // Values arrive as text because the result format passed to PQexecParams is 0.
        const QString text = QString::fromUtf8(PQgetvalue(r, 0, 0));
        switch (PQftype(r, 0)) {
        case Int4Oid:
        case Int8Oid:
        // Numbers are parsed from their text and printed as engineAnswer prints them, so numeric
        // 1.0 and integer 1 both read n:1.
        case NumericOid: a.value = QStringLiteral("n:") + QString::number(text.toDouble(), 'g', 17); break;
        // The timestamp is kept as the server's text and compared with the engine's yyyy-MM-dd
        // HH:mm:ss layout.
        case TimestampOid: a.value = QStringLiteral("d:") + text; break;
        default: a.value = QStringLiteral("t:") + text;
        }
    }
    PQclear(r);
    return a;
}

// A case passes when both sides give expected, or, with expected null, when both fail with code
// and with the same message text.
struct RoutineCase {
    Session session;
    const char* oracle;   // the call in the engine's dialect; :A is the argument
    const char* server;   // its PostgreSQL form; $1 is the argument
    const char* arg;      // the text bound to :A and $1 (nullptr: NULL)
    const char* expected; // the answer of both; nullptr when both fail
    int code = 0;         // the ORA- code of the failure
};

// gtest prints this for a failing parameter: the call, its argument or NULL, and the user.
void PrintTo(const RoutineCase& k, std::ostream* os) { *os << k.oracle << " [" << (k.arg ? k.arg : "NULL") << "] as " << k.session.user; }

class ErpRoutines : public ::testing::TestWithParam<RoutineCase> {
protected:
    // No connection and no failure means no cluster, so the case is skipped with the reason; a
    // setup failure fails every case with its message.
    void SetUp() override
    {
        Server& s = Server::get();
        if (!s.conn && s.failed.isEmpty()) GTEST_SKIP() << s.skipped.toStdString();
        ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    }
};

// Both sides get the same session first; a failure to set it on the server stops the case before
// any comparison.
TEST_P(ErpRoutines, GiveTheEnginesAnswer)
{
    const RoutineCase& k = GetParam();
    enterEngine(k.session);
    const QString entered = enterServer(k.session);
    ASSERT_TRUE(entered.isEmpty()) << entered.toStdString();
    const Answer e = engineAnswer(QString::fromUtf8(k.oracle), k.arg);
    const Answer s = serverAnswer(QString::fromUtf8(k.server), k.arg);
    if (k.expected) {
        EXPECT_EQ(k.expected, e.value.toStdString()) << "engine: " << e.message.toStdString();
        EXPECT_EQ(k.expected, s.value.toStdString()) << "server: " << s.message.toStdString();
    } else {
        EXPECT_EQ(k.code, e.code) << "engine: " << e.value.toStdString() << e.message.toStdString();
        EXPECT_EQ(k.code, s.code) << "server: " << s.value.toStdString() << s.message.toStdString();
        // On failure the engine's and the server's messages must match exactly, not only their
        // codes.
        EXPECT_EQ(e.message.toStdString(), s.message.toStdString());
    }
}

// Company 0 and an empty program mean none, so kAna falls back on the user's default company;
// kAnaInNoNumber sets a program text that is not a number, and kZecaIn7 a company for a user with
// no row.
constexpr Session kAna{"ANA", 0, ""};
constexpr Session kAnaIn5{"ANA", 5, ""};
constexpr Session kAnaIn9065{"ANA", 0, "9065"};
constexpr Session kAnaIn9070{"ANA", 0, "9070"};
constexpr Session kAnaInNoNumber{"ANA", 0, "PRG"};
constexpr Session kBeto{"BETO", 0, ""};
constexpr Session kBetoIn9065{"BETO", 0, "9065"};
constexpr Session kZeca{"ZECA", 0, ""}; // no row in VORTA.USUARIO_SISTEMA
constexpr Session kZecaIn7{"ZECA", 7, ""};
constexpr Session kZecaIn9065{"ZECA", 0, "9065"};

// PostgreSQL has no packages, so a package function is one quoted identifier holding package and
// function name inside the schema; text arguments carry a cast so the parameter's type is fixed.
#define GET_EMPRESA_PG "\"VORTA\".\"PKG_VORTA.GET_EMPRESA\"()"
#define NO_INSERT_PG "\"VORTA\".\"PKG_VORTA.GET_NO_INSERT\"()"
#define NO_UPDATE_PG "\"VORTA\".\"PKG_VORTA.GET_NO_UPDATE\"()"
#define NO_DELETE_PG "\"VORTA\".\"PKG_VORTA.GET_NO_DELETE\"()"
#define MENSAGEM_ERRO_PG "\"VORTA\".\"PKG_ERRO.MENSAGEM_ERRO\"($1::text)"
#define MENSAGEM_PKG_PG "\"VORTA\".\"PKG_ERRO.MENSAGEM_PKG\"($1::text)"
#define FORMAT_DATE_PG "\"VORTA_PDV\".\"FORMAT_DATE_PDV\"($1::text)"
#define SO_NUMERO_PG "\"VORTA\".\"SO_NUMERO\"($1::text)"

// MENSAGEM_ERRO maps a known ORA code anywhere in the text to its message, filling %s with the
// name found in parentheses or leaving %s when there is none, and trims ORA-20999's text,
// non-breaking space included. A number given where text is expected goes through its text form,
// so SO_NUMERO(-0.50) keeps the digits of -0.5, 05, and MENSAGEM_ERRO(1017) returns 1017.
// FORMAT_DATE_PDV wants a two-digit day and month, a four-digit year and one space before the
// time, whose hour may have one digit only when seconds follow.
const RoutineCase kCases[] = {
    // the company: the session's, else the user's default, else none
    {kAna, "VORTA.PKG_VORTA.GET_EMPRESA", GET_EMPRESA_PG, nullptr, "n:1"},
    {kAnaIn5, "VORTA.PKG_VORTA.GET_EMPRESA", GET_EMPRESA_PG, nullptr, "n:5"},
    {kBeto, "VORTA.PKG_VORTA.GET_EMPRESA", GET_EMPRESA_PG, nullptr, "n:2"},
    {kZeca, "VORTA.PKG_VORTA.GET_EMPRESA", GET_EMPRESA_PG, nullptr, "null"},
    {kZecaIn7, "VORTA.PKG_VORTA.GET_EMPRESA", GET_EMPRESA_PG, nullptr, "n:7"},
    // restrictions of the user in the screen in use
    {kAnaIn9065, "VORTA.PKG_VORTA.GET_NO_INSERT", NO_INSERT_PG, nullptr, "n:1"},
    {kAnaIn9065, "VORTA.PKG_VORTA.GET_NO_UPDATE", NO_UPDATE_PG, nullptr, "n:0"},
    {kAnaIn9065, "VORTA.PKG_VORTA.GET_NO_DELETE", NO_DELETE_PG, nullptr, "n:1"},
    {kAna, "VORTA.PKG_VORTA.GET_NO_INSERT", NO_INSERT_PG, nullptr, "null"},
    {kAna, "VORTA.PKG_VORTA.GET_NO_DELETE", NO_DELETE_PG, nullptr, "null"},
    {kAnaIn9070, "VORTA.PKG_VORTA.GET_NO_INSERT", NO_INSERT_PG, nullptr, "null"},
    {kAnaInNoNumber, "VORTA.PKG_VORTA.GET_NO_INSERT", NO_INSERT_PG, nullptr, "null"},
    {kBetoIn9065, "VORTA.PKG_VORTA.GET_NO_INSERT", NO_INSERT_PG, nullptr, "null"},
    {kZecaIn9065, "VORTA.PKG_VORTA.GET_NO_DELETE", NO_DELETE_PG, nullptr, "null"},
    // companies the user may work with
    {kAna, "VORTA.PERMISSAO_EMPRESA(1)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(1)", nullptr, "n:1"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(3)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(3)", nullptr, "n:1"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(2)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(2)", nullptr, "n:0"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(NULL)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(NULL)", nullptr, "n:0"},
    {kBeto, "VORTA.PERMISSAO_EMPRESA(2)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(2)", nullptr, "n:0"},
    {kZeca, "VORTA.PERMISSAO_EMPRESA(1)", "\"VORTA\".\"PERMISSAO_EMPRESA\"(1)", nullptr, "n:0"},
    // a code given as text: what it writes as a number, nothing else
    {kAna, "VORTA.PERMISSAO_EMPRESA(:A)", "\"VORTA\".\"PERMISSAO_EMPRESA\"($1::text)", " 3 ", "n:1"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(:A)", "\"VORTA\".\"PERMISSAO_EMPRESA\"($1::text)", "1.0", "n:1"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(:A)", "\"VORTA\".\"PERMISSAO_EMPRESA\"($1::text)", "um", "n:0"},
    {kAna, "VORTA.PERMISSAO_EMPRESA(:A)", "\"VORTA\".\"PERMISSAO_EMPRESA\"($1::text)", nullptr, "n:0"},
    // the readable message of a raw error text
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-00001: unique constraint (VORTA_PDV.PK_PDV) violated",
     "t:Registro já cadastrado!"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG,
     "ORA-02291: integrity constraint (VORTA_PDV.FK_PDV_EMPRESA) violated - parent key not found",
     "t:Código informado não está cadastrado (VORTA_PDV.FK_PDV_EMPRESA)."},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "Erro ao gravar:\nORA-00001: unique constraint (X.Y) violated",
     "t:Registro já cadastrado!"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "(antes) ORA-02291: sem objeto", "t:Código informado não está cadastrado (%s)."},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-00933: SQL command not properly ended",
     "t:ORA-00933: SQL command not properly ended"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG,
     "ORA-20001: Empresa não encontrada.\nORA-06512: em \"VORTA_PDV.PKG_TABELA_EXPORTAR\", line 12\nORA-06512: em line 1",
     "t:Empresa não encontrada."},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-20999:   Sem estoque \u00a0", "t:Sem estoque"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-20001: ", "null"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-20001: ORA-01403: no data found", "t:ORA-01403: no data found"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-21000: fora da faixa", "t:ORA-21000: fora da faixa"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "ORA-0001 incompleto", "t:ORA-0001 incompleto"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "Falha de comunicação", "t:Falha de comunicação"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, "", "null"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(:A)", MENSAGEM_ERRO_PG, nullptr, "null"},
    // a package's message out of the raw text, without the call stack
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20001: Empresa não encontrada.\nORA-06512: em line 3",
     "t:Empresa não encontrada."},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20001: Empresa não encontrada. ORA-06512: em line 3",
     "t:Empresa não encontrada."},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20002:Sem saldo\n", "t:Sem saldo"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-06512: em line 9 ORA-20003: Bloqueado ORA-06512: x",
     "t:Bloqueado"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20001: a\nb\nORA-20002: c\nORA-06512: x", "t:c"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20001: linha 1\nlinha 2", "t:ORA-20001: linha 1\nlinha 2"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-20001: ORA-20002: x", "null"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, "ORA-00001: unique constraint", "t:ORA-00001: unique constraint"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_PKG(:A)", MENSAGEM_PKG_PG, nullptr, "null"},
    // the digits of a text
    {kAna, "VORTA.SO_NUMERO(:A)", SO_NUMERO_PG, "12.345.678/0001-90", "t:12345678000190"},
    {kAna, "VORTA.SO_NUMERO(:A)", SO_NUMERO_PG, "CEP 89\u00a0010-000", "t:89010000"},
    {kAna, "VORTA.SO_NUMERO(:A)", SO_NUMERO_PG, "sem dígitos", "null"},
    {kAna, "VORTA.SO_NUMERO(:A)", SO_NUMERO_PG, "", "null"},
    {kAna, "VORTA.SO_NUMERO(:A)", SO_NUMERO_PG, nullptr, "null"},
    {kAna, "VORTA.SO_NUMERO(-0.50)", "\"VORTA\".\"SO_NUMERO\"(-0.50)", nullptr, "t:05"},
    {kAna, "VORTA.PKG_ERRO.MENSAGEM_ERRO(1017)", "\"VORTA\".\"PKG_ERRO.MENSAGEM_ERRO\"(1017)", nullptr, "t:1017"},
    // accounts with children are not postable
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(10)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(10)", nullptr, "n:1"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(11)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(11)", nullptr, "n:1"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(12)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(12)", nullptr, "n:0"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(99)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(99)", nullptr, "n:0"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(NULL)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"(NULL::numeric)",
     nullptr, "n:0"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:A)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"($1::text)", "10", "n:1"},
    {kAna, "VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:A)", "\"VORTA_FIS\".\"PKG_CONTA_CONTABIL.POSSUI_FILHOS\"($1::text)", nullptr,
     "n:0"},
    // a terminal's date-time text
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 15:07:09", "d:2026-03-04 15:07:09"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 5:07:09", "d:2026-03-04 05:07:09"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 15:07", "d:2026-03-04 15:07:00"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026", "d:2026-03-04 00:00:00"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "2026-03-04 23:59:59", "d:2026-03-04 23:59:59"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "2026-03-04", "d:2026-03-04 00:00:00"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, " \t29/02/2024 00:00:00\r\n", "d:2024-02-29 00:00:00"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "01/01/0001", "d:0001-01-01 00:00:00"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "31/12/9999 23:59:59", "d:9999-12-31 23:59:59"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "   ", "null"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "", "null"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, nullptr, "null"},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "29/02/2026", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "31/04/2026 10:00:00", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 24:00:00", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 15:60", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "4/3/2026", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/26", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/0000", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026 5:07", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "2026-03-04 15:07", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, "04/03/2026  15:07:09", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(:A)", FORMAT_DATE_PG, " amanhã ", nullptr, 1830},
    {kAna, "VORTA_PDV.FORMAT_DATE_PDV(20260304)", "\"VORTA_PDV\".\"FORMAT_DATE_PDV\"(20260304)", nullptr, nullptr, 1830},
};

// One test instance per entry of kCases, named by its index under the Cases prefix.
INSTANTIATE_TEST_SUITE_P(Cases, ErpRoutines, ::testing::ValuesIn(kCases));

// The emission-type log's key: the sequence's next value on both, one more
// at each call.
TEST(ErpRoutinesSequence, GivesTheNextKey)
{
    // The same skip-or-fail rule as the parameterised cases.
    Server& s = Server::get();
    if (!s.conn && s.failed.isEmpty()) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // Both sides start at 100 and advance by one per call; the expectations hold only while no
    // earlier test in the process has drawn from either sequence.
    for (const char* expected : {"n:100", "n:101"}) {
        // On the engine the sequence's bare name yields its next value; on the server a function
        // of the same quoted name is called.
        EXPECT_EQ(expected, engineAnswer(QStringLiteral("VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO"), nullptr).value.toStdString());
        EXPECT_EQ(expected, serverAnswer(QStringLiteral("\"VORTA_PDV\".\"SQ_PDV_LOG_TIPO_EMISSAO\"()"), nullptr).value.toStdString());
    }
}

// A terminal's wall-clock text is the same date in any time zone of the
// server, also at the hour that a change to summer time skips.
TEST(ErpRoutinesDates, AreTheTerminalsWallClock)
{
    Server& s = Server::get();
    if (!s.conn && s.failed.isEmpty()) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // The time zone is set on the shared connection, so the RESET at the end matters to every
    // later test; because it uses EXPECT, a failed comparison above still reaches it.
    ASSERT_EQ(QString(), s.run(QStringLiteral("SET TimeZone = 'America/Sao_Paulo'")));
    const std::pair<const char*, const char*> skippedHour[] = {{"04/11/2018 00:30:00", "d:2018-11-04 00:30:00"},
                                                               {"04/11/2018", "d:2018-11-04 00:00:00"}};
    // The expected values keep the text's wall-clock date and time, with no shift from the zone
    // change.
    for (const auto& [text, expected] : skippedHour)
        EXPECT_EQ(expected, serverAnswer(QStringLiteral(FORMAT_DATE_PG), text).value.toStdString()) << text;
    EXPECT_EQ(QString(), s.run(QStringLiteral("RESET TimeZone")));
}

// An upgrade runs the file again over the installed functions.
TEST(ErpRoutinesFile, RunsAgainOverAnInstalledDatabase)
{
    Server& s = Server::get();
    if (!s.conn && s.failed.isEmpty()) GTEST_SKIP() << s.skipped.toStdString();
    ASSERT_TRUE(s.failed.isEmpty()) << s.failed.toStdString();
    // Running the routines file a second time must give no error, and a routine must still answer
    // afterwards: kAna with no company gets the default company 1.
    EXPECT_EQ(QString(), s.runFile(QStringLiteral(RG_PG_ERP_ROUTINES_FILE)));
    ASSERT_EQ(QString(), enterServer(kAna));
    EXPECT_EQ("n:1", serverAnswer(QStringLiteral(GET_EMPRESA_PG), nullptr).value.toStdString());
}

} // namespace
