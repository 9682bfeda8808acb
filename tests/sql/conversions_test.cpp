// Oracle's type rules where a value changes type: the results of DECODE and
// CASE take the type of the first result, CAST rounds and bounds to the
// declared type, and national text literals.
#include "sql/connection.h"
#include "sql/json.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

// One instance of the suite: a label, the SQL with its binds, and either the JSON the rows must
// render to or, with json null, the ORA- number the thrown Error must carry; code stays 0 for
// every case that succeeds.
struct ConversionCase {
    // Printed first in every failure message, since the instances themselves get only gtest's
    // numbered names.
    const char* what;
    // UTF-8 text, turned into a QString with fromUtf8 so literals such as 'ação' reach the engine
    // intact.
    const char* sql;
    // Handed to query as it is; {} where the statement has no binds.
    Params params;
    const char* json; // the rows; nullptr when the statement fails
    int code = 0;     // the ORA- code of the failure
};

// Holds no state of its own; each entry of kConversions runs once through FollowOraclesTypes.
class Conversions : public ::testing::TestWithParam<ConversionCase> {};

// Binds the single name C, typed Integer unless a type is given; where :C appears twice, as in
// DECODE(:C, 0, 'all', :C), the one entry feeds both, so c(7) makes 7 both the value searched and
// the default result.
Params c(QVariant v, ParamType t = ParamType::Integer) { return {{QStringLiteral("C"), std::move(v), t}}; }

TEST_P(Conversions, FollowOraclesTypes)
{
    // Built on the first instance and kept in a function-local static, so every case reads the
    // same three tables; the cases only run SELECTs, so none of them changes what a later case
    // sees.
    static std::unique_ptr<Connection> db = [] {
        auto db = Connection::open(rg::test::scratchDir() + QStringLiteral("/conversions.db"), {.create = true});
        // ID 1 of S.N has a NOME that is no number and ID 2 one that reads as 42, so DECODE can be
        // seen both converting a text to a number and failing with 1722; S.V's NULL VALOR lets a
        // CASE whose first result is NULL on the row still take the number type.
        db->executeScript(QStringLiteral(
            "CREATE TABLE S.N (ID NUMBER(5), NOME VARCHAR2(10), VALOR NUMBER(10,2));\n"
            "INSERT INTO S.N VALUES (1, 'um', 2.5);\n"
            "INSERT INTO S.N VALUES (2, '42', 7);\n"
            "CREATE TABLE S.D (ID NUMBER(5), DATA DATE);\n"
            "INSERT INTO S.D VALUES (1, TO_DATE('2026-03-04', 'YYYY-MM-DD'));\n"
            "CREATE TABLE S.V (ID NUMBER(5), VALOR NUMBER(10,2));\n"
            "INSERT INTO S.V VALUES (5, NULL);\n"));
        return db;
    }();
    const ConversionCase& k = GetParam();
    try {
        const QString got = toJson(db->query(QString::fromUtf8(k.sql), k.params));
        // Reaching here with json null means the statement succeeded where an error was wanted;
        // FAIL returns from the test at once, so the null pointer is never turned into a
        // std::string below.
        if (!k.json) FAIL() << k.what << ": no error for " << k.sql << ": " << got.toStdString();
        // On a mismatch the statement as db->translate renders it is printed too, beside the
        // label.
        EXPECT_EQ(std::string(k.json), got.toStdString()) << k.what << "\n" << db->translate(QString::fromUtf8(k.sql)).toStdString();
    } catch (const Error& e) {
        // An Error is wanted only when json is null; a case that expected rows fails here with the
        // engine's message.
        if (k.json) FAIL() << k.what << ": " << k.sql << ": " << e.message().toStdString();
        // Only the ORA- number is compared, so the wording of the message does not matter.
        EXPECT_EQ(k.code, e.code()) << k.what << ": " << e.message().toStdString();
    }
}

// Traced: in the first entry :C is 7, the search 0 misses, so the default :C is returned, and
// since the first result 'all' is text the 7 comes back as "7". In the first CAST entry 2.675 to
// NUMBER(5,2) rounds half away from zero to 2.68, -1234.5 to NUMBER(4) becomes -1235, and 1250 to
// NUMBER(5,-2) rounds to the hundreds, 1300; 99.96 to NUMBER(3,1) rounds to 100.0, four digits
// where three are allowed, hence 1438.
const ConversionCase kConversions[] = {
    // DECODE: the first result's type
    {"text first: a number bind comes back as text", "SELECT DECODE(:C, 0, 'all', :C) X FROM DUAL", c(7), R"([{"X":"7"}])"},
    {"text first, the first result chosen", "SELECT DECODE(:C, 0, 'all', :C) X FROM DUAL", c(0), R"([{"X":"all"}])"},
    {"text first: a decimal as TO_CHAR writes it", "SELECT DECODE(:C, 0, 'all', 0.5) X FROM DUAL", c(1), R"([{"X":".5"}])"},
    {"a text column first: a number column as text", "SELECT DECODE(ID, 2, NOME, VALOR) X FROM S.N WHERE ID = 1", {}, R"([{"X":"2.5"}])"},
    {"NULL first makes texts", "SELECT DECODE(:C, 0, NULL, 5) X FROM DUAL", c(1), R"([{"X":"5"}])"},
    {"text first: a date as the session writes it", "SELECT DECODE(:C, 0, 'x', TO_DATE('05/03/2026', 'DD/MM/YYYY')) X FROM DUAL", c(1),
     R"([{"X":"05/03/2026"}])"},
    {"number first: a text holding a number is a number", "SELECT DECODE(ID, 1, VALOR, NOME) X FROM S.N WHERE ID = 2", {}, R"([{"X":42}])"},
    {"number first: a text literal is converted", "SELECT DECODE(:C, 0, 1, '25') X FROM DUAL", c(3), R"([{"X":25}])"},
    {"number first: a text that is no number is only converted when returned", "SELECT DECODE(:C, 0, 1, 'x') X FROM DUAL", c(0),
     R"([{"X":1}])"},
    {"number first: a text that is no number fails when returned", "SELECT DECODE(:C, 0, 1, 'x') X FROM DUAL", c(1), nullptr, 1722},
    {"a number bind first: a text bind as number", "SELECT DECODE(ID, 1, :C, :T) X FROM S.N ORDER BY ID",
     {{QStringLiteral("C"), 3, ParamType::Integer}, {QStringLiteral("T"), QStringLiteral("8"), ParamType::Text}}, R"([{"X":3},{"X":8}])"},
    {"a text bind first: a number column as text", "SELECT DECODE(ID, 1, :C, VALOR) X FROM S.N ORDER BY ID", c(QStringLiteral("a"), ParamType::Text),
     R"([{"X":"a"},{"X":"7"}])"},
    {"number first, a date later", "SELECT DECODE(ID, 1, 1, SYSDATE) X FROM S.N", {}, nullptr, 932},
    {"same types stay as they are", "SELECT DECODE(ID, 1, 'um', 'outro') X, DECODE(ID, 1, 10, 20) Y FROM S.N WHERE ID = 2", {},
     R"([{"X":"outro","Y":20}])"},
    // DECODE: the value and the searches compared as the first search's type
    {"a text bind against a number search", "SELECT DECODE(:C, 0, 'zero', 'outro') X FROM DUAL", c(QStringLiteral("0"), ParamType::Text),
     R"([{"X":"zero"}])"},
    {"a number column against a text search", "SELECT DECODE(ID, '1', 'um', 'outro') X FROM S.N ORDER BY ID", {}, R"([{"X":"um"},{"X":"outro"}])"},
    {"a text column against a number search", "SELECT DECODE(NOME, 42, 'n', 'x') X FROM S.N WHERE ID = 2", {}, R"([{"X":"n"}])"},
    {"a text column that is no number against a number search", "SELECT DECODE(NOME, 42, 'n', 'x') X FROM S.N WHERE ID = 1", {}, nullptr, 1722},
    {"later searches as the first", "SELECT DECODE(ID, 1, 'um', '2', 'dois') X FROM S.N ORDER BY ID", {}, R"([{"X":"um"},{"X":"dois"}])"},
    // CASE: the first result that is not NULL; literals of other types refused
    {"case: text first, a number bind as text", "SELECT CASE WHEN :C = 0 THEN 'all' ELSE :C END X FROM DUAL", c(7), R"([{"X":"7"}])"},
    {"case: a text column and a number column", "SELECT CASE ID WHEN 1 THEN NOME ELSE VALOR END X FROM S.N", {}, nullptr, 932},
    {"case: a number column first, a text bind as number", "SELECT CASE WHEN ID = 1 THEN VALOR ELSE :T END X FROM S.N ORDER BY ID",
     {{QStringLiteral("T"), QStringLiteral("8"), ParamType::Text}}, R"([{"X":2.5},{"X":8}])"},
    {"case: a number column first, NULL on the row, still makes numbers", "SELECT CASE WHEN ID = 1 THEN VALOR ELSE :T END X FROM S.V",
     {{QStringLiteral("T"), QStringLiteral("8"), ParamType::Text}}, R"([{"X":8}])"},
    {"decode: a number column of an aliased table first, a text column as number", "SELECT DECODE(N.ID, 1, N.VALOR, M.NOME) X FROM S.N N, S.N M "
     "WHERE M.ID = 2 ORDER BY N.ID", {}, R"([{"X":2.5},{"X":42}])"},
    {"decode: a date column first keeps dates", "SELECT DECODE(ID, 1, D.DATA, :T) X FROM S.D D", {{QStringLiteral("T"), QStringLiteral("x"), ParamType::Text}},
     R"([{"X":"2026-03-04 00:00:00"}])"},
    {"case: NULL first takes the next result's type", "SELECT CASE WHEN ID = 1 THEN NULL ELSE 5 END X FROM S.N WHERE ID = 2", {},
     R"([{"X":5}])"},
    {"case: text and number literals", "SELECT CASE WHEN ID = 1 THEN 'a' ELSE 0 END X FROM S.N", {}, nullptr, 932},
    {"case: number and date", "SELECT CASE WHEN ID = 1 THEN 1 ELSE SYSDATE END X FROM S.N", {}, nullptr, 932},
    // CAST to NUMBER(p,s): rounded half away from zero, bounded by the precision
    {"cast rounds to the scale", "SELECT CAST(2.675 AS NUMBER(5,2)) A, CAST(-1234.5 AS NUMBER(4)) B, CAST(1250 AS NUMBER(5,-2)) C, "
     "CAST('2.5' AS INTEGER) D, CAST(NULL AS NUMBER(5,2)) E, CAST(VALOR AS NUMBER) F FROM S.N WHERE ID = 1", {},
     R"([{"A":2.68,"B":-1235,"C":1300,"D":3,"E":null,"F":2.5}])"},
    {"cast a bind to a number type", "SELECT CAST(:C AS NUMBER(6,1)) X FROM DUAL", c(QStringLiteral("12.35"), ParamType::Text), R"([{"X":12.4}])"},
    {"cast beyond the precision", "SELECT CAST(123.4 AS NUMBER(3,1)) X FROM DUAL", {}, nullptr, 1438},
    {"cast beyond the precision after rounding", "SELECT CAST(99.96 AS NUMBER(3,1)) X FROM DUAL", {}, nullptr, 1438},
    {"cast of a text that is no number", "SELECT CAST('abc' AS NUMBER(3)) X FROM DUAL", {}, nullptr, 1722},
    {"cast with a precision out of range", "SELECT CAST(1 AS NUMBER(39)) X FROM DUAL", {}, nullptr, 1727},
    // CAST to texts and dates
    {"cast to texts", "SELECT CAST('ab' AS CHAR(4)) A, CAST(2.5 AS VARCHAR2(10)) B, CAST('ação' AS VARCHAR2(4)) C, "
     "CAST(TO_DATE('31/01/2024', 'DD/MM/YYYY') AS VARCHAR2(10)) D, CAST('' AS VARCHAR2(3)) E, CAST(7 AS CHAR) F FROM DUAL", {},
     R"([{"A":"ab  ","B":"2.5","C":"ação","D":"31/01/2024","E":null,"F":"7"}])"},
    {"cast of a text longer than the type", "SELECT CAST('abcdef' AS VARCHAR2(3)) X FROM DUAL", {}, nullptr, 25137},
    {"cast of a number longer than the type", "SELECT CAST(12345 AS CHAR(3)) X FROM DUAL", {}, nullptr, 25137},
    {"cast to a CHAR longer than Oracle's", "SELECT CAST('a' AS CHAR(2001)) X FROM DUAL", {}, nullptr, 910},
    {"cast to a VARCHAR2 of no length", "SELECT CAST('a' AS VARCHAR2(0)) X FROM DUAL", {}, nullptr, 1723},
    {"cast to dates as TO_DATE reads them without a mask",
     "SELECT CAST('31/01/2024' AS DATE) A, CAST('2024-01-31' AS DATE) B, CAST('31/01/2024 10:20' AS DATE) C FROM DUAL", {},
     R"([{"A":"2024-01-31 00:00:00","B":"2024-01-31 00:00:00","C":"2024-01-31 10:20:00"}])"},
    {"cast of a text that is no date", "SELECT CAST('31/02/2024' AS DATE) X FROM DUAL", {}, nullptr, 1861},
    // N'...' is a text literal
    {"national text literals", "SELECT N'ação' A, n'it''s' B, N'' C FROM DUAL WHERE N'x' = 'x'", {}, R"([{"A":"ação","B":"it's","C":null}])"},
};

// Registers one instance per entry under the prefix Oracle; a new case needs only a new entry in
// kConversions.
INSTANTIATE_TEST_SUITE_P(Oracle, Conversions, ::testing::ValuesIn(kConversions));

} // namespace
