// Oracle semantics of the embedded engine. Each case would give another
// answer (or an error) on plain SQLite.
#include "sql/connection.h"
#include "sql/connection_impl.h"
#include "sql/function_names.h"
#include "sql/json.h"
#include "semantics_cases.h"
#include "test_db.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace rg::sql;

namespace {

std::unique_ptr<Connection> scratch()
{
    static int n = 0;
    return Connection::open(rg::test::scratchDir() + QStringLiteral("/engine-%1.db").arg(++n), {.create = true});
}

QString q(Connection& c, const QString& sql, const Params& p = {}) { return toJson(c.query(sql, p)); }

using rg::test::ValueCase;
using rg::test::kSemantics;

class Semantics : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Semantics, GivesOraclesAnswer)
{
    static std::unique_ptr<Connection> c = [] {
        auto c = scratch();
        c->executeScript(QString::fromUtf8(rg::test::kSemanticsSetup));
        return c;
    }();
    const ValueCase& v = GetParam();
    EXPECT_EQ(QString::fromUtf8(v.json), q(*c, QString::fromUtf8(v.sql))) << v.what << "\n" << c->translate(QString::fromUtf8(v.sql)).toStdString();
}


INSTANTIATE_TEST_SUITE_P(Oracle, Semantics, ::testing::ValuesIn(kSemantics));

TEST(Engine, NamedParametersAreCaseInsensitiveAndShared)
{
    auto c = scratch();
    Params p{{QStringLiteral("valor"), 5, ParamType::Integer}};
    EXPECT_EQ(QStringLiteral(R"([{"A":5,"B":10}])"), q(*c, QStringLiteral("SELECT :VALOR A, :Valor + :valor B FROM DUAL"), p));
    // a doubled colon is a literal colon, never a parameter
    EXPECT_EQ(QStringList{QStringLiteral("X")}, Connection::parameterNames(QStringLiteral("SELECT '10::30', :x FROM DUAL")));
    EXPECT_THROW(c->query(QStringLiteral("SELECT :FALTA FROM DUAL")), Error);
}

TEST(Engine, BindsFollowOracleValueRules)
{
    auto c = scratch();
    c->execute(QStringLiteral("CREATE TABLE S.B (T VARCHAR2(10), N NUMBER(10,2), D DATE)"));
    Params p{{QStringLiteral("T"), QString(""), ParamType::Text},
             {QStringLiteral("N"), 0.1 + 0.2, ParamType::Float},
             {QStringLiteral("D"), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), ParamType::DateTime}};
    c->execute(QStringLiteral("INSERT INTO S.B VALUES (:T, :N, :D)"), p);
    ResultSet r = c->query(QStringLiteral("SELECT T, N, D FROM S.B"));
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_TRUE(r.rows[0][0].isNull()) << "an empty text bind is NULL";
    EXPECT_EQ(0.3, r.rows[0][1].toDouble());
    EXPECT_EQ(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), r.rows[0][2].toDateTime());
    EXPECT_EQ(ColumnType::DateTime, r.columns[2].type);
    EXPECT_EQ(ColumnType::Float, r.columns[1].type);
    EXPECT_EQ(ColumnType::Text, r.columns[0].type);
}

TEST(Engine, BlockCommitCommitsTheOpenTransaction)
{
    const QString path = rg::test::scratchDir() + QStringLiteral("/block.db");
    auto c = Connection::open(path, {.create = true});
    c->execute(QStringLiteral("CREATE TABLE S.K (ID NUMBER(5), V VARCHAR2(5))"));
    c->begin();
    c->execute(QStringLiteral("INSERT INTO S.K VALUES (1, 'save')"));
    c->execute(QStringLiteral("BEGIN\n  INSERT INTO S.K VALUES (:ID, 'blk');\n  COMMIT;\nEND;"), {{QStringLiteral("ID"), 2}});
    EXPECT_FALSE(c->inTransaction());
    c->rollback(); // nothing left to undo
    auto other = Connection::open(path);
    EXPECT_EQ(QStringLiteral(R"([{"N":2}])"), q(*other, QStringLiteral("SELECT COUNT(*) N FROM S.K")));
}

TEST(Engine, FailingBlockUndoesItsOwnWorkOnly)
{
    auto c = scratch();
    c->execute(QStringLiteral("CREATE TABLE S.K (ID NUMBER(5) NOT NULL, CONSTRAINT PK_K PRIMARY KEY (ID))"));
    c->begin();
    c->execute(QStringLiteral("INSERT INTO S.K VALUES (1)"));
    EXPECT_THROW(c->execute(QStringLiteral("BEGIN INSERT INTO S.K VALUES (2); INSERT INTO S.K VALUES (1); END;")), Error);
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ(QStringLiteral(R"([{"ID":1}])"), q(*c, QStringLiteral("SELECT ID FROM S.K")));
    c->rollback();
    EXPECT_EQ(QStringLiteral("[]"), q(*c, QStringLiteral("SELECT ID FROM S.K")));
}

TEST(Engine, DeleteWithoutFromAndSessionPrivateTables)
{
    const QString path = rg::test::scratchDir() + QStringLiteral("/temp.db");
    auto a = Connection::open(path, {.create = true});
    a->execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE V.CL (CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER) ON COMMIT PRESERVE ROWS"));
    auto b = Connection::open(path);
    a->execute(QStringLiteral("INSERT INTO V.CL (CHAVE, NUMERO) VALUES (10, 1)"));
    b->execute(QStringLiteral("INSERT INTO V.CL (CHAVE, NUMERO) VALUES (10, 2)"));
    EXPECT_EQ(QStringLiteral(R"([{"NUMERO":1}])"), q(*a, QStringLiteral("SELECT NUMERO FROM V.CL WHERE CHAVE = 10")));
    EXPECT_EQ(1, a->execute(QStringLiteral("DELETE V.CL WHERE CHAVE = :Chave"), {{QStringLiteral("CHAVE"), 10}}));
    EXPECT_EQ(QStringLiteral(R"([{"NUMERO":2}])"), q(*b, QStringLiteral("SELECT NUMERO FROM V.CL")));
}

TEST(Engine, CommittedWorkIsSharedBetweenConnections)
{
    const QString path = rg::test::scratchDir() + QStringLiteral("/shared.db");
    auto a = Connection::open(path, {.create = true});
    a->execute(QStringLiteral("CREATE TABLE S.K (ID NUMBER(5))"));
    auto b = Connection::open(path);
    a->begin();
    a->execute(QStringLiteral("INSERT INTO S.K VALUES (1)"));
    EXPECT_EQ(QStringLiteral(R"([{"N":0}])"), q(*b, QStringLiteral("SELECT COUNT(*) N FROM S.K"))) << "uncommitted work is not seen";
    a->commit();
    EXPECT_EQ(QStringLiteral(R"([{"N":1}])"), q(*b, QStringLiteral("SELECT COUNT(*) N FROM S.K")));
}

TEST(Engine, UntranslatableStatementNamesTheConstruct)
{
    auto c = scratch();
    try {
        c->query(QStringLiteral("SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3"));
        FAIL() << "CONNECT BY must be refused";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("CONNECT BY"))) << e.message().toStdString();
    }
}

TEST(Engine, ScriptsSplitLikeSqlPlus)
{
    QStringList s = Connection::splitScript(QStringLiteral(
        "-- comment\nCREATE TABLE S.A (X NUMBER);\nINSERT INTO S.A\n VALUES (1);\nBEGIN\n  UPDATE S.A SET X = 2;\n  COMMIT;\nEND;\n/\nSELECT ';' FROM DUAL;\n"));
    ASSERT_EQ(4, s.size());
    EXPECT_TRUE(s[2].startsWith(QLatin1String("BEGIN")));
    EXPECT_TRUE(s[2].trimmed().endsWith(QLatin1String("END;")));
    EXPECT_EQ(QStringLiteral("SELECT ';' FROM DUAL"), s[3]);
}

// Every engine function the table of built-ins names exists on a connection
// (SQLite's own or one a function group registers): a name in the table that
// nobody registers would only fail when a statement calls it.
TEST(Engine, EveryBuiltinHasItsEngineFunction)
{
    auto c = scratch();
    for (const BuiltinFunction& f : builtinFunctions()) {
        const QByteArray sql = "SELECT " + QByteArray(f.engine) + "()";
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(c->impl()->db, sql.constData(), -1, &stmt, nullptr);
        const std::string message = rc == SQLITE_OK ? std::string() : sqlite3_errmsg(c->impl()->db);
        sqlite3_finalize(stmt);
        EXPECT_EQ(std::string::npos, message.find("no such function")) << f.oracle << " -> " << f.engine << ": " << message;
    }
}

} // namespace

