// Errors carry Oracle's codes so the error dialog can explain them.
#include "sql/connection.h"
#ifdef RG_ON_SERVER
#include "server_db.h"
#else
#include "test_db.h"
#endif

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

struct ErrorCase {
    const char* sql;
    int code;
    const char* mentions;
};

class OracleErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(OracleErrors, CarryTheirCode)
{
    static QString why;
    static std::unique_ptr<Connection> c = []() -> std::unique_ptr<Connection> {
#ifdef RG_ON_SERVER
        // the same statements on the PostgreSQL server give the same codes
        auto c = rg::test::openServerScratch(QStringLiteral("rg_errors"), &why);
        if (!c) return nullptr;
#else
        auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/errors.db"), {.create = true});
#endif
        c->executeScript(QStringLiteral(
            "CREATE TABLE S.PAI (ID NUMBER(5) NOT NULL, NOME VARCHAR2(10) NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID), "
            "CONSTRAINT CK_PAI_ID CHECK (ID > 0));\n"
            "CREATE TABLE S.FILHO (ID NUMBER(5) NOT NULL, PAI NUMBER(5), CONSTRAINT PK_FILHO PRIMARY KEY (ID), "
            "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES S.PAI (ID));\n"
            "INSERT INTO S.PAI VALUES (1, 'um');\n"
            "INSERT INTO S.FILHO VALUES (1, 1);\n"));
        return c;
    }();
    if (!c) GTEST_SKIP() << why.toStdString();
    const ErrorCase& e = GetParam();
    try {
        c->execute(QString::fromUtf8(e.sql));
        FAIL() << "no error for " << e.sql;
    } catch (const Error& err) {
        EXPECT_EQ(e.code, err.code()) << err.message().toStdString();
        EXPECT_TRUE(err.message().startsWith(QStringLiteral("ORA-%1").arg(e.code, 5, 10, QLatin1Char('0')))) << err.message().toStdString();
        EXPECT_TRUE(err.message().contains(QString::fromUtf8(e.mentions))) << err.message().toStdString();
    }
}

const ErrorCase kErrors[] = {
    {"INSERT INTO S.PAI VALUES (1, 'dois')", 1, "S.PK_PAI"},
    {"INSERT INTO S.PAI (ID) VALUES (2)", 1400, "\"S\".\"PAI\".\"NOME\""},
    {"INSERT INTO S.PAI VALUES (3, '')", 1400, "NOME"},
    {"UPDATE S.PAI SET NOME = NULL", 1407, "NOME"},
    {"INSERT INTO S.FILHO VALUES (2, 99)", 2291, "S.FK_FILHO_PAI"},
    {"DELETE S.PAI WHERE ID = 1", 2292, "S.FK_FILHO_PAI"},
    {"INSERT INTO S.PAI VALUES (-1, 'x')", 2290, "S.CK_PAI_ID"},
    {"SELECT * FROM S.NADA", 942, "S.NADA"},
    {"SELECT NADA FROM S.PAI", 904, "NADA"},
    {"SELECT 1/0 FROM DUAL", 1476, "divisor"},
    {"SELECT TO_NUMBER('abc') FROM DUAL", 1722, "invalid number"},
    {"SELECT 'abc' + 1 FROM DUAL", 1722, "invalid number"},
    {"SELECT 1 FROM DUAL WHERE", 933, ""},
    {"FROBNICATE EVERYTHING", 900, ""},
    {"SELECT S.SEM_SEQ.NEXTVAL FROM DUAL", 2289, "S.SEM_SEQ"},
    {"SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') FROM DUAL", 1861, ""},
    // faults SQLite finds in a translated statement
    {"INSERT INTO S.PAI (ID, NADA) VALUES (5, 'x')", 904, "NADA"},
    {"SELECT TO_DATE('01/02/2026', 'DD/MM/YYYY', 'x') FROM DUAL", 909, "arguments"},
    {"SELECT ID FROM S.PAI UNION SELECT ID, NOME FROM S.PAI", 1789, "result columns"},
    {"INSERT INTO S.PAI (ID, NOME) VALUES (6)", 947, "not enough values"},
    {"SELECT 1 FROM DUAL WHERE REGEXP_LIKE('a', '(')", 12725, "parentheses"},
    // "(+)" joins Oracle refuses, with its words
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE P.ID(+) = F.PAI AND F.ID(+) = P.ID", 1416, "two tables cannot be outer-joined to each other"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F, S.PAI Q WHERE F.PAI(+) = P.ID AND Q.ID(+) = F.ID AND P.ID(+) = Q.ID", 1416, "outer-joined"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE F.PAI(+) = P.ID OR F.ID(+) = 1", 1719,
     "outer join operator (+) not allowed in operand of OR or IN"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE F.PAI(+) = P.ID AND (F.ID(+) = 1 OR P.ID = 2)", 1719, "OR or IN"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE F.PAI(+) = P.ID AND F.ID(+) IN (1, 2)", 1719, "OR or IN"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE F.PAI(+) = P.ID AND F.ID(+) IN (SELECT ID FROM S.PAI)", 1719, "OR or IN"},
    {"SELECT P.ID FROM S.PAI P JOIN S.FILHO F ON F.PAI = P.ID, S.PAI Q WHERE Q.ID(+) = P.ID", 25156,
     "old style outer join (+) cannot be used with ANSI joins"},
    {"SELECT P.ID FROM S.PAI P LEFT JOIN S.FILHO F ON F.PAI(+) = P.ID", 25156, "ANSI joins"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE P.ID(+) = F.ID(+)", 1468, "a predicate may reference only one outer-joined table"},
    {"SELECT P.ID FROM S.PAI P, S.FILHO F WHERE F.PAI(+) = P.ID AND F.ID(+) = (SELECT MAX(ID) FROM S.FILHO)", 1799,
     "a column may not be outer-joined to a subquery"},
};

INSTANTIATE_TEST_SUITE_P(Codes, OracleErrors, ::testing::ValuesIn(kErrors));

} // namespace
