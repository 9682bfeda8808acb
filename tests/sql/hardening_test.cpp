// The engine facing hostile or careless statements: no text of the user
// reaches SQLite unparsed, deep or long statements answer an error instead of
// crashing, dates and numbers at the edges of their ranges give a defined
// answer, texts stay within Oracle's limits, and a running statement can be
// stopped.
#include "sql/connection.h"
#include "sql/json.h"
#include "test_db.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// readable failures
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

using namespace rg::sql;

namespace {

std::unique_ptr<Connection> scratch(const QString& name)
{
    return Connection::open(rg::test::scratchDir() + u'/' + name + QStringLiteral(".db"), {.create = true, .durable = false});
}

QString q(Connection& c, const QString& sql, const Params& p = {}) { return toJson(c.query(sql, p)); }

// The code of the error a statement raises; 0 when it raises none.
int errorCode(Connection& c, const QString& sql, const Params& p = {}, QString* message = nullptr)
{
    try {
        c.execute(sql, p);
    } catch (const Error& e) {
        if (message) *message = e.message();
        return e.code();
    }
    return 0;
}

// Runs SQLite text straight on the file, as another program could.
void rawSqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.toUtf8().constData(), &db));
    char* err = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, &err)) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// --- nothing unparsed reaches SQLite -----------------------------------------------

TEST(RawText, AQuotedNameInAWindowFrameRunsNothingElse)
{
    const QString path = rg::test::scratchDir() + QStringLiteral("/frame.db");
    const QString copy = rg::test::scratchDir() + QStringLiteral("/frame-copy.db");
    auto c = Connection::open(path, {.create = true, .durable = false});
    c->execute(QStringLiteral("CREATE TABLE S.K (ID NUMBER(5))"));
    const QString attacks[] = {
        QStringLiteral("CREATE VIEW S.V AS SELECT ROW_NUMBER() OVER (ORDER BY DUMMY ROWS \"UNBOUNDED PRECEDING) R FROM DUAL; "
                       "DROP TABLE [S.K]; SELECT (1\") FROM DUAL"),
        QStringLiteral("CREATE VIEW S.W AS SELECT ROW_NUMBER() OVER (ORDER BY DUMMY ROWS \"UNBOUNDED PRECEDING) R FROM DUAL; "
                       "VACUUM INTO '%1'; SELECT (1\") FROM DUAL").arg(copy),
        QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY DUMMY ROWS \"UNBOUNDED PRECEDING) -- \") R FROM DUAL"),
    };
    for (const QString& sql : attacks) EXPECT_NE(0, errorCode(*c, sql)) << sql.toStdString();
    EXPECT_EQ(QStringLiteral(R"([{"N":0}])"), q(*c, QStringLiteral("SELECT COUNT(*) N FROM S.K"))) << "the table is still there";
    EXPECT_FALSE(QFile::exists(copy)) << "no copy of the database was written";
    EXPECT_NE(0, errorCode(*c, QStringLiteral("SELECT * FROM S.V"))) << "no view was made";
}

TEST(RawText, WindowFramesArePrintedFromTheirParts)
{
    auto c = scratch(QStringLiteral("frames"));
    c->executeScript(QStringLiteral("CREATE TABLE S.F (ID NUMBER(5), V NUMBER(5));\n"
                                    "INSERT INTO S.F VALUES (1, 10);\nINSERT INTO S.F VALUES (2, 20);\nINSERT INTO S.F VALUES (3, 30);\n"));
    EXPECT_EQ(QStringLiteral(R"([{"A":10,"B":10,"C":60,"D":50},{"A":30,"B":30,"C":50,"D":30},{"A":50,"B":60,"C":30,"D":null}])"),
              q(*c, QStringLiteral("SELECT SUM(V) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) A, "
                                   "SUM(V) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING) B, "
                                   "SUM(V) OVER (ORDER BY ID RANGE BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING) C, "
                                   "SUM(V) OVER (ORDER BY ID ROWS BETWEEN 1 FOLLOWING AND 2 FOLLOWING) D FROM S.F ORDER BY ID")));
    EXPECT_EQ(933, errorCode(*c, QStringLiteral("SELECT SUM(V) OVER (ORDER BY ID ROWS \"X\") FROM S.F")));
}

TEST(RawText, ADoubledQuoteIsOneNameEverywhere)
{
    auto c = scratch(QStringLiteral("quotes"));
    c->execute(QStringLiteral("CREATE TABLE S.Q (\"A\"\"B\" NUMBER(5), \"C\" NUMBER(5))"));
    c->execute(QStringLiteral("INSERT INTO S.Q (\"A\"\"B\", C) VALUES (:\"x\"\"y\", 2)"), {{QStringLiteral("X\"Y"), 1}});
    EXPECT_EQ(QStringLiteral(R"([{"A\"B":1,"C":2}])"), q(*c, QStringLiteral("SELECT \"A\"\"B\", C FROM S.Q")));
    EXPECT_EQ(QStringLiteral(R"([{"Q\"R":1}])"), q(*c, QStringLiteral("SELECT \"A\"\"B\" \"Q\"\"R\" FROM S.Q")));
    EXPECT_EQ(1741, errorCode(*c, QStringLiteral("SELECT 1 \"\" FROM DUAL")));
}

TEST(RawText, BookkeepingTablesReplayOnlyWhatTheEngineWrote)
{
    const QString path = rg::test::scratchDir() + QStringLiteral("/bookkeeping.db");
    const QString copy = rg::test::scratchDir() + QStringLiteral("/bookkeeping-copy.db");
    {
        auto c = Connection::open(path, {.create = true, .durable = false});
        c->execute(QStringLiteral("CREATE TABLE S.K (ID NUMBER(5))"));
        c->execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE S.TMP (ID NUMBER(5) NOT NULL, CONSTRAINT PK_TMP PRIMARY KEY (ID))"));
        c->execute(QStringLiteral("CREATE SEQUENCE S.SQ_TEXT"));
        c->execute(QStringLiteral("CREATE SEQUENCE S.SQ_FULL"));
    }
    // another program edits the engine's tables
    rawSqlite(path, QStringLiteral(
        "INSERT INTO __RG_TEMP_TABLES VALUES ('S.EVIL', 'CREATE TEMP TABLE \"S.EVIL\" (ID INTEGER); DROP TABLE \"S.K\"');"
        "INSERT INTO __RG_TEMP_TABLES VALUES ('S.COPY', 'VACUUM INTO ''%1''');"
        "INSERT INTO __RG_TEMP_TABLES VALUES ('S.OTHER', 'CREATE TEMP TABLE \"S.NOT_OTHER\" (ID INTEGER)');"
        "INSERT INTO __RG_TEMP_TABLES VALUES ('S.VIEW', 'CREATE TEMP VIEW \"S.VIEW\" AS SELECT * FROM \"S.K\"');"
        "UPDATE __RG_SEQUENCES SET NEXT_VALUE = 'abc' WHERE NAME = 'S.SQ_TEXT';"
        "UPDATE __RG_SEQUENCES SET NEXT_VALUE = 9223372036854775807 WHERE NAME = 'S.SQ_FULL';").arg(copy).toUtf8().constData());
    auto c = Connection::open(path);
    EXPECT_EQ(QStringLiteral(R"([{"N":0}])"), q(*c, QStringLiteral("SELECT COUNT(*) N FROM S.K")));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(942, errorCode(*c, QStringLiteral("SELECT * FROM S.EVIL")));
    EXPECT_EQ(942, errorCode(*c, QStringLiteral("SELECT * FROM S.NOT_OTHER")));
    EXPECT_EQ(942, errorCode(*c, QStringLiteral("SELECT * FROM S.VIEW")));
    EXPECT_EQ(QStringLiteral("[]"), q(*c, QStringLiteral("SELECT ID FROM S.TMP"))) << "the engine's own temporary table is back";
    EXPECT_EQ(8004, errorCode(*c, QStringLiteral("SELECT S.SQ_TEXT.NEXTVAL FROM DUAL")));
    EXPECT_EQ(8004, errorCode(*c, QStringLiteral("SELECT S.SQ_FULL.NEXTVAL FROM DUAL")));
    EXPECT_EQ(4001, errorCode(*c, QStringLiteral("CREATE SEQUENCE S.SQ_BIG START WITH 1E30")));
    EXPECT_EQ(902, errorCode(*c, QStringLiteral("CREATE TABLE S.T2 (ID CONSTRAINT)")));
}

// --- deep and long statements ----------------------------------------------------

QString repeat(const QString& s, int n)
{
    QString out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(DeepStatements, AnswerAnErrorInsteadOfCrashing)
{
    auto c = scratch(QStringLiteral("deep"));
    struct Case {
        const char* what;
        QString sql;
        int code;
    };
    const Case cases[] = {
        {"8,600 parentheses", QStringLiteral("SELECT ") + repeat(QStringLiteral("("), 8600) + u'1' + repeat(QStringLiteral(")"), 8600) + QStringLiteral(" FROM DUAL"), 36},
        {"17,000 terms", QStringLiteral("SELECT 1") + repeat(QStringLiteral("+1"), 17000) + QStringLiteral(" FROM DUAL"), 36},
        {"300,000 concatenations", QStringLiteral("SELECT 'a'") + repeat(QStringLiteral("||'a'"), 300000) + QStringLiteral(" FROM DUAL"), 1489},
        {"20,000 NOTs", QStringLiteral("SELECT 1 FROM DUAL WHERE ") + repeat(QStringLiteral("NOT "), 20000) + QStringLiteral("1 = 1"), 36},
        {"20,000 minus signs", QStringLiteral("SELECT ") + repeat(QStringLiteral("- "), 20000) + QStringLiteral("DUMMY FROM DUAL"), 36},
        {"5,000 nested subqueries", QStringLiteral("SELECT ") + repeat(QStringLiteral("(SELECT "), 5000) + u'1' + repeat(QStringLiteral(" FROM DUAL)"), 5000) + QStringLiteral(" FROM DUAL"), 36},
        {"50 nested calls (beyond SQLite's parser)", QStringLiteral("SELECT ") + repeat(QStringLiteral("ABS("), 50) + u'1' + repeat(QStringLiteral(")"), 50) + QStringLiteral(" FROM DUAL"), 36},
    };
    for (const Case& k : cases) {
        QString message;
        EXPECT_EQ(k.code, errorCode(*c, k.sql, {}, &message)) << k.what << ": " << message.toStdString();
    }
}

TEST(DeepStatements, LongFlatChainsWork)
{
    auto c = scratch(QStringLiteral("chains"));
    EXPECT_EQ(QStringLiteral(R"([{"N":1000}])"),
              q(*c, QStringLiteral("SELECT LENGTH('a'") + repeat(QStringLiteral("||'a'"), 999) + QStringLiteral(") N FROM DUAL")));
    EXPECT_EQ(QStringLiteral(R"([{"N":20}])"), q(*c, QStringLiteral("SELECT 1") + repeat(QStringLiteral("+1"), 19) + QStringLiteral(" N FROM DUAL")));
    EXPECT_EQ(QStringLiteral(R"([{"N":1}])"),
              q(*c, QStringLiteral("SELECT COUNT(*) N FROM DUAL WHERE 1 = 1") + repeat(QStringLiteral(" AND 1 = 1"), 2000)));
    EXPECT_EQ(QStringLiteral(R"([{"N":1}])"),
              q(*c, QStringLiteral("SELECT COUNT(*) N FROM DUAL WHERE 1 = 0") + repeat(QStringLiteral(" OR 1 = 0"), 500) + QStringLiteral(" OR 1 = 1")));
    EXPECT_EQ(QStringLiteral(R"([{"X":"3x","Y":-4}])"), q(*c, QStringLiteral("SELECT 1 + 2 || 'x' X, 10 - 2 * 3 - 4 * 2 Y FROM DUAL")));
    // arithmetic chains longer than SQLite nests calls, with Oracle's value rules link by link
    EXPECT_EQ(QStringLiteral(R"([{"N":2000}])"), q(*c, QStringLiteral("SELECT 1") + repeat(QStringLiteral("+1"), 1999) + QStringLiteral(" N FROM DUAL")));
    struct Case {
        const char* what;
        QString sql;
        const char* json;
        int code;
    };
    const Case cases[] = {
        {"exact tenths", QStringLiteral("SELECT 0.1") + repeat(QStringLiteral(" + 0.1"), 39) + QStringLiteral(" - 4 X FROM DUAL"), R"([{"X":0}])", 0},
        {"dates", QStringLiteral("SELECT DATE '2020-01-31'") + repeat(QStringLiteral(" + 1 - 0.5"), 10) + QStringLiteral(" X FROM DUAL"),
         R"([{"X":"2020-02-05 00:00:00"}])", 0},
        {"days between", QStringLiteral("SELECT DATE '2020-03-01' - DATE '2020-02-01'") + repeat(QStringLiteral(" + 1"), 10) + QStringLiteral(" X FROM DUAL"),
         R"([{"X":39}])", 0},
        {"products", QStringLiteral("SELECT 2") + repeat(QStringLiteral(" * 2"), 61) + QStringLiteral(" / 4 X FROM DUAL"), R"([{"X":1152921504606846976}])", 0},
        {"null", QStringLiteral("SELECT 1") + repeat(QStringLiteral(" + 1"), 10) + QStringLiteral(" + NULL + 'abc' X FROM DUAL"), R"([{"X":null}])", 0},
        {"not a number", QStringLiteral("SELECT 1") + repeat(QStringLiteral(" + 1"), 10) + QStringLiteral(" + 'abc' X FROM DUAL"), nullptr, 1722},
        {"zero divisor", QStringLiteral("SELECT 1") + repeat(QStringLiteral(" / 1"), 10) + QStringLiteral(" / 0 X FROM DUAL"), nullptr, 1476},
        {"date plus date", QStringLiteral("SELECT DATE '2020-01-01'") + repeat(QStringLiteral(" + 1"), 10) + QStringLiteral(" + DATE '2020-01-01' X FROM DUAL"), nullptr, 975},
        {"out of the calendar", QStringLiteral("SELECT DATE '9999-12-01'") + repeat(QStringLiteral(" + 4"), 10) + QStringLiteral(" X FROM DUAL"), nullptr, 1841},
    };
    for (const Case& k : cases) {
        if (k.json) {
            EXPECT_EQ(QString::fromUtf8(k.json), q(*c, k.sql)) << k.what;
        } else {
            QString message;
            EXPECT_EQ(k.code, errorCode(*c, k.sql, {}, &message)) << k.what << ": " << message.toStdString();
        }
    }
}

// --- dates and numbers at the edges ----------------------------------------------

struct EdgeCase {
    const char* sql;
    int code;          // 0: the value below
    const char* json;
};

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, GiveAValueOrAnOracleError)
{
    static std::unique_ptr<Connection> c = scratch(QStringLiteral("edges"));
    const EdgeCase& e = GetParam();
    const QString sql = QString::fromUtf8(e.sql);
    if (e.code == 0) {
        EXPECT_EQ(QString::fromUtf8(e.json), q(*c, sql)) << e.sql;
    } else {
        QString message;
        EXPECT_EQ(e.code, errorCode(*c, sql, {}, &message)) << e.sql << ": " << message.toStdString();
    }
}

const EdgeCase kEdges[] = {
    {"SELECT ADD_MONTHS(DATE '2020-01-15', -24301) X FROM DUAL", 1841, nullptr},
    {"SELECT ADD_MONTHS(DATE '2020-01-15', 1e10) X FROM DUAL", 1841, nullptr},
    {"SELECT ADD_MONTHS(DATE '2020-01-15', -1e300) X FROM DUAL", 1841, nullptr},
    {"SELECT DATE '0001-01-01' + 1e20 X FROM DUAL", 1841, nullptr},
    {"SELECT DATE '0001-01-01' - 1 X FROM DUAL", 1841, nullptr},
    {"SELECT DATE '9999-12-31' + 1 X FROM DUAL", 1841, nullptr},
    {"SELECT TO_DATE('0000-06-01', 'YYYY-MM-DD') X FROM DUAL", 1841, nullptr},
    {"SELECT CHR(1e300) X FROM DUAL", 1428, nullptr},
    {"SELECT CHR(-1) X FROM DUAL", 1428, nullptr},
    {"SELECT ADD_MONTHS(DATE '2020-03-31', -1) X, ADD_MONTHS(DATE '0001-02-28', -1) Y, ADD_MONTHS(DATE '9999-11-30', 1) Z FROM DUAL", 0,
     R"([{"X":"2020-02-29 00:00:00","Y":"0001-01-31 00:00:00","Z":"9999-12-31 00:00:00"}])"},
    {"SELECT DATE '9999-12-31' - 1 X, DATE '9999-12-30' + 1.5 Y, DATE '0001-01-02' - 1 Z FROM DUAL", 0,
     R"([{"X":"9999-12-30 00:00:00","Y":"9999-12-31 12:00:00","Z":"0001-01-01 00:00:00"}])"},
    {"SELECT SUBSTR('abc', 1e300) X, SUBSTR('abc', -1e300) Y, SUBSTR('abc', 2, 1e300) Z FROM DUAL", 0, R"([{"X":null,"Y":null,"Z":"bc"}])"},
    {"SELECT TRUNC(1.5, 1e10) X, ROUND(1.5, 1e10) Y, TRUNC(123.5, -1e10) Z, ROUND(1e300, -1e10) W FROM DUAL", 0,
     R"([{"X":1.5,"Y":1.5,"Z":0,"W":0}])"},
    {"SELECT ROUND(1.25, 400) X, TRUNC(-7.5, -400) Y FROM DUAL", 0, R"([{"X":1.25,"Y":0}])"},
    {"SELECT INSTR('abcabc', 'b', 1e300) X, INSTR('abcabc', 'b', -1e300) Y, INSTR('abcabc', 'b', 1, 1e300) Z FROM DUAL", 0,
     R"([{"X":0,"Y":0,"Z":0}])"},
    {"SELECT LENGTH(LPAD('x', 1e300)) X, LPAD('x', -1e300) Y FROM DUAL", 0, R"([{"X":4000,"Y":null}])"},
    {"SELECT 1e400 X FROM DUAL", 1426, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Engine, Edges, ::testing::ValuesIn(kEdges));

// --- bounded texts, and stopping a statement ----------------------------------------

// An empty binary value is null, as an empty text is: padding with one gives
// null at once (it used to pad with nothing for ever), and the other text
// functions treat it as they treat null.
TEST(BoundedTexts, AnEmptyBinaryValueIsNull)
{
    auto c = scratch(QStringLiteral("emptyblob"));
    const Params empty{{QStringLiteral("B"), QByteArray(""), ParamType::Blob}};
    EXPECT_EQ(R"([{"X":null,"Y":null,"Z":"abc"}])",
              q(*c, QStringLiteral("SELECT RPAD('x', 4000, :B) X, LPAD('x', 10, :B) Y, REPLACE('abc', :B, 'z') Z FROM DUAL"), empty));
}

TEST(BoundedTexts, FollowOraclesVarchar2Limits)
{
    auto c = scratch(QStringLiteral("texts"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(1489, errorCode(*c, QStringLiteral("SELECT REPLACE(RPAD('a',32767,'a'),'a',RPAD('b',32767,'b')) X FROM DUAL")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "refused before building the text";
    EXPECT_EQ(1489, errorCode(*c, QStringLiteral("SELECT REGEXP_REPLACE(RPAD('a',4000,'a'), 'a', RPAD('b',4000,'b')) X FROM DUAL")));
    EXPECT_EQ(1489, errorCode(*c, QStringLiteral("SELECT RPAD('a', 4000, 'a') || 'b' X FROM DUAL")));
    EXPECT_EQ(QStringLiteral(R"([{"A":4000,"B":4000,"C":3999}])"),
              q(*c, QStringLiteral("SELECT LENGTH(RPAD('a', 32767, 'a')) A, LENGTH(LPAD('a', 5000)) B, "
                                   "LENGTH(REPLACE(RPAD('a', 3999, 'a'), 'a', 'b')) C FROM DUAL")));
    // the arguments of a procedure call are PL/SQL values: up to 32,767 characters
    QString message;
    auto db = rg::test::openFreshSchema();
    EXPECT_EQ(20001, errorCode(*db, QStringLiteral("BEGIN VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS('1' || RPAD('9', 5000, '9')); END;"),
                                {}, &message));
    EXPECT_TRUE(message.contains(QString(5000, u'9'))) << message.left(80).toStdString();
}

TEST(StoppingAStatement, EndsItWithOra01013AndLeavesTheConnectionUsable)
{
    auto c = scratch(QStringLiteral("cancel"));
    c->execute(QStringLiteral("CREATE TABLE S.N (ID NUMBER(10))"));
    c->begin();
    for (int i = 0; i < 2000; ++i) c->execute(QStringLiteral("INSERT INTO S.N VALUES (:I)"), {{QStringLiteral("I"), i}});
    c->commit();
    const QString runaway = QStringLiteral("SELECT COUNT(*) FROM S.N A, S.N B, S.N C");

    int calls = 0;
    c->setProgressHandler([&calls] { return ++calls < 3; }, 1000);
    EXPECT_EQ(1013, errorCode(*c, runaway));
    EXPECT_EQ(3, calls);
    c->setProgressHandler({});

    std::atomic<bool> done{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        c->cancel();
        done = true;
    });
    EXPECT_EQ(1013, errorCode(*c, runaway));
    canceller.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(QStringLiteral(R"([{"N":2000}])"), q(*c, QStringLiteral("SELECT COUNT(*) N FROM S.N")));
}

// --- SQLite's own messages ---------------------------------------------------------

TEST(EngineMessages, CarryAnOracleCode)
{
    auto c = scratch(QStringLiteral("messages"));
    QString message;
    // a pattern longer than SQLite takes
    EXPECT_EQ(6502, errorCode(*c, QStringLiteral("SELECT 1 FROM DUAL WHERE 'a' LIKE :P"), {{QStringLiteral("P"), QString(60000, u'%')}}, &message))
        << message.toStdString();
    // a NUL typed inside a literal is data, not the end of the statement
    EXPECT_EQ(QStringLiteral(R"([{"N":3,"X":"b"}])"),
              q(*c, QStringLiteral("SELECT LENGTH('a") + QChar(0) + QStringLiteral("b') N, SUBSTR('a") + QChar(0) + QStringLiteral("b', 3) X FROM DUAL")));
    EXPECT_EQ(QStringLiteral(R"([{"N":3}])"), q(*c, QStringLiteral("SELECT LENGTH(:T) N FROM DUAL"), {{QStringLiteral("T"), QStringLiteral("a") + QChar(0) + u'b'}}));
    EXPECT_EQ(911, errorCode(*c, QStringLiteral("SELECT 1 \"a") + QChar(0) + QStringLiteral("b\" FROM DUAL")));
    EXPECT_EQ(911, errorCode(*c, QStringLiteral("SELECT 1 FROM DUAL ") + QChar(0)));
    // not a number at all
    EXPECT_EQ(1722, errorCode(*c, QStringLiteral("SELECT :N X FROM DUAL"), {{QStringLiteral("N"), std::nan(""), ParamType::Float}}));
    EXPECT_EQ(1722, errorCode(*c, QStringLiteral("SELECT :N X FROM DUAL"), {{QStringLiteral("N"), HUGE_VAL}}));
    // a date outside the calendar never reaches a DATE column as text
    EXPECT_EQ(1841, errorCode(*c, QStringLiteral("SELECT :D X FROM DUAL"), {{QStringLiteral("D"), QDateTime(QDate(10000, 1, 1), QTime(0, 0)), ParamType::DateTime}}));
}

} // namespace
