// Declared column types applied when rows are stored, as Oracle applies them.
// Every case runs four ways (a literal, a bind, INSERT ... SELECT and an
// UPDATE of that one column) and must store the same value or raise the same
// error each way.
#include "sql/coltypes.h"
#include "sql/connection.h"
#include "sql/connection_impl.h"
#include "schema/installer.h"
#include "sql/json.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

struct StoreCase {
    const char* what;
    const char* column;
    const char* literal;   // the value as the statement's text writes it
    QVariant bind;         // the value as the module binds it
    const char* stored;    // the stored value as JSON; nullptr when refused
    int error = 0;         // the Oracle error otherwise
    const char* mentions = "";
};

std::ostream& operator<<(std::ostream& os, const StoreCase& c) { return os << c.what; }

const char* const kTable =
    "CREATE TABLE S.TX (ID NUMBER(5) NOT NULL, A VARCHAR2(3), N NUMBER(4), D NUMBER(5,2), C CHAR(3), U NVARCHAR2(4), "
    "F NUMBER, K NUMBER(5,-2), DT DATE, B BLOB, CONSTRAINT PK_TX PRIMARY KEY (ID))";

const QString kTooLongA = QStringLiteral("ORA-12899: value too large for column \"S\".\"TX\".\"A\" (actual: %1, maximum: 3)");

const StoreCase kCases[] = {
    // text lengths count characters
    {"text that fits", "A", "'abc'", QStringLiteral("abc"), R"("abc")"},
    {"text too long", "A", "'abcdef'", QStringLiteral("abcdef"), nullptr, 12899, "\"S\".\"TX\".\"A\" (actual: 6, maximum: 3)"},
    {"accented text counts characters, not bytes", "A", "'açã'", QStringLiteral("açã"), R"("açã")"},
    {"accented text too long", "A", "'ação'", QStringLiteral("ação"), nullptr, 12899, "(actual: 4, maximum: 3)"},
    {"national text", "U", "'ÇÇÇÇÇ'", QStringLiteral("ÇÇÇÇÇ"), nullptr, 12899, "\"S\".\"TX\".\"U\" (actual: 5, maximum: 4)"},
    {"a number into text takes Oracle's text", "A", "0.5", 0.5, R"(".5")"},
    {"a number into text too long", "A", "1234", 1234, nullptr, 12899, "(actual: 4, maximum: 3)"},
    {"CHAR pads with blanks", "C", "'a'", QStringLiteral("a"), R"("a  ")"},
    {"CHAR too long", "C", "'abcd'", QStringLiteral("abcd"), nullptr, 12899, "\"S\".\"TX\".\"C\" (actual: 4, maximum: 3)"},
    {"empty text is null", "A", "''", QStringLiteral(""), "null"},
    {"empty CHAR is null, not blanks", "C", "''", QStringLiteral(""), "null"},
    // NUMBER(p): whole numbers
    {"largest whole number", "N", "9999", 9999, "9999"},
    {"smallest whole number", "N", "-9999", -9999, "-9999"},
    {"whole number too large", "N", "123456", 123456, nullptr, 1438, "value larger than specified precision allowed for this column"},
    {"negative whole number too large", "N", "-10000", -10000, nullptr, 1438, ""},
    {"halves round away from zero", "N", "12.5", 12.5, "13"},
    {"negative halves round away from zero", "N", "-12.5", -12.5, "-13"},
    {"rounding that reaches the limit", "N", "9999.5", 9999.5, nullptr, 1438, ""},
    {"null number", "N", "NULL", QVariant(), "null"},
    // NUMBER(p,s): rounded to the scale, p-s digits before the point
    {"scale rounding", "D", "1.23456", 1.23456, "1.23"},
    {"scale rounding in decimal, not binary", "D", "2.675", 2.675, "2.68"},
    {"negative scale rounding", "D", "-2.675", -2.675, "-2.68"},
    {"tiny value rounds up", "D", "0.005", 0.005, "0.01"},
    {"largest value", "D", "999.994", 999.994, "999.99"},
    {"smallest value", "D", "-999.99", -999.99, "-999.99"},
    {"rounded past the precision", "D", "999.995", 999.995, nullptr, 1438, ""},
    {"too many digits before the point", "D", "1000", 1000, nullptr, 1438, ""},
    {"text holding a number", "D", "' 12.5 '", QStringLiteral(" 12.5 "), "12.5"},
    {"text that is no number", "N", "'12a'", QStringLiteral("12a"), nullptr, 1722, "invalid number"},
    {"decimal comma is no number", "D", "'1,5'", QStringLiteral("1,5"), nullptr, 1722, "invalid number"},
    // NUMBER: what it gets, to 15 significant digits
    {"unconstrained number keeps its decimals", "F", "123456.789012", 123456.789012, "123456.789012"},
    {"unconstrained number, 15 digits", "F", "0.1 + 0.2", 0.1 + 0.2, "0.3"},
    {"unconstrained number refuses text", "F", "'x'", QStringLiteral("x"), nullptr, 1722, ""},
    // NUMBER(p,-s): rounded to hundreds
    {"negative scale", "K", "12351", 12351, "12400"},
    {"negative scale too large", "K", "12345678", 12345678, nullptr, 1438, ""},
    // DATE
    {"date with its time", "DT", "TO_DATE('2026-01-31 10:11:12','YYYY-MM-DD HH24:MI:SS')",
     QDateTime(QDate(2026, 1, 31), QTime(10, 11, 12)), R"("2026-01-31 10:11:12")"},
    {"date text in the database's form", "DT", "'2026-01-31 10:11:12'", QStringLiteral("2026-01-31 10:11:12"), R"("2026-01-31 10:11:12")"},
    {"day-first date text", "DT", "'31/01/2026'", QStringLiteral("31/01/2026"), R"("2026-01-31 00:00:00")"},
    {"date text that is not a date", "DT", "'amanha'", QStringLiteral("amanha"), nullptr, 1858, "non-numeric character"},
    {"not a valid month", "DT", "'2026-13-01'", QStringLiteral("2026-13-01"), nullptr, 1843, "not a valid month"},
    {"no such day", "DT", "'31/02/2026'", QStringLiteral("31/02/2026"), nullptr, 1847, "day of month"},
    {"not the shape of a date", "DT", "'2026-01'", QStringLiteral("2026-01"), nullptr, 1861, "literal does not match format string"},
    {"hour out of range", "DT", "'2026-01-31 25:00:00'", QStringLiteral("2026-01-31 25:00:00"), nullptr, 1850, "hour"},
    {"a number is no date", "DT", "5", 5, nullptr, 932, "expected DATE got NUMBER"},
};

class ColumnTypes : public ::testing::TestWithParam<StoreCase> {
protected:
    static void SetUpTestSuite()
    {
        c = Connection::open(rg::test::scratchDir() + QStringLiteral("/column-types.db"), {.create = true, .durable = false});
        c->execute(QString::fromLatin1(kTable));
    }
    static void TearDownTestSuite() { c.reset(); }
    void SetUp() override { c->execute(QStringLiteral("DELETE FROM S.TX")); }

    // Runs one way of storing; returns the stored value as JSON or the error.
    QString outcome(const QString& sql, const Params& params, Error* error)
    {
        try {
            c->execute(sql, params);
        } catch (const Error& e) {
            *error = e;
            return QString();
        }
        const QString json = toJson(c->query(QStringLiteral("SELECT %1 FROM S.TX WHERE ID = 1").arg(QLatin1String(GetParam().column))));
        c->execute(QStringLiteral("DELETE FROM S.TX"));
        return json;
    }

    static std::unique_ptr<Connection> c;
};

std::unique_ptr<Connection> ColumnTypes::c;

TEST_P(ColumnTypes, StoresAsOracleDoesEveryWay)
{
    const StoreCase& k = GetParam();
    const QString col = QString::fromLatin1(k.column);
    const QString lit = QString::fromUtf8(k.literal);
    struct Way {
        const char* name;
        QString sql;
        Params params;
        bool needsRow;
    };
    const Way ways[] = {
        {"literal", QStringLiteral("INSERT INTO S.TX (ID, %1) VALUES (1, %2)").arg(col, lit), {}, false},
        {"bind", QStringLiteral("INSERT INTO S.TX (ID, %1) VALUES (1, :V)").arg(col), {{QStringLiteral("V"), k.bind}}, false},
        {"insert-select", QStringLiteral("INSERT INTO S.TX (ID, %1) SELECT 1, %2 FROM DUAL").arg(col, lit), {}, false},
        {"update", QStringLiteral("UPDATE S.TX SET %1 = %2 WHERE ID = 1").arg(col, lit), {}, true},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        if (w.needsRow) c->execute(QStringLiteral("INSERT INTO S.TX (ID) VALUES (1)"));
        Error error(0, QString());
        const QString json = outcome(w.sql, w.params, &error);
        if (k.stored) {
            EXPECT_EQ(QStringLiteral("[{\"%1\":%2}]").arg(col, QString::fromUtf8(k.stored)), json) << error.message().toStdString();
        } else {
            EXPECT_EQ(k.error, error.code()) << "stored " << json.toStdString() << " / " << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("ORA-%1: ").arg(k.error, 5, 10, QLatin1Char('0'))))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(k.mentions))) << error.message().toStdString();
        }
        c->execute(QStringLiteral("DELETE FROM S.TX"));
    }
}

INSTANTIATE_TEST_SUITE_P(Oracle, ColumnTypes, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

std::unique_ptr<Connection> scratch(const char* name)
{
    auto c = Connection::open(rg::test::scratchDir() + QString::fromLatin1(name), {.create = true, .durable = false});
    c->execute(QString::fromLatin1(kTable));
    return c;
}

QString errorOf(Connection& c, const QString& sql, const Params& p = {})
{
    try {
        c.execute(sql, p);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

TEST(ColumnTypesOfRows, WholeRowsWithoutAColumnListFollowTheTableOrder)
{
    auto c = scratch("/rows.db");
    c->execute(QStringLiteral("CREATE TABLE S.T3 (A VARCHAR2(3), N NUMBER(4), D NUMBER(5,2))"));
    EXPECT_EQ(kTooLongA.arg(6).replace(QLatin1String("\"TX\""), QLatin1String("\"T3\"")),
              errorOf(*c, QStringLiteral("INSERT INTO S.T3 VALUES ('abcdef', 123456, 1.23456)")));
    EXPECT_TRUE(errorOf(*c, QStringLiteral("INSERT INTO S.T3 VALUES ('abc', 123456, 1.23456)")).startsWith(QLatin1String("ORA-01438")));
    c->execute(QStringLiteral("INSERT INTO S.T3 VALUES ('abc', 1234, 1.23456)"));
    EXPECT_EQ(QStringLiteral(R"([{"A":"abc","N":1234,"D":1.23}])"), toJson(c->query(QStringLiteral("SELECT * FROM S.T3"))));
}

TEST(ColumnTypesOfRows, InsertSelectFitsEveryRowOrStoresNone)
{
    auto c = scratch("/bulk.db");
    c->executeScript(QStringLiteral(
        "CREATE TABLE S.SRC (ID NUMBER(5), NOME VARCHAR2(10), VALOR NUMBER);\n"
        "INSERT INTO S.SRC VALUES (1, 'um', 1.005);\n"
        "INSERT INTO S.SRC VALUES (2, 'dois', -2.5);\n"
        "INSERT INTO S.SRC VALUES (3, 'tres', 3);\n"));
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, A, D, N) SELECT ID, SUBSTR(NOME, 1, 3), VALOR, VALOR FROM S.SRC"));
    EXPECT_EQ(QStringLiteral(R"([{"ID":1,"A":"um","D":1.01,"N":1},{"ID":2,"A":"doi","D":-2.5,"N":-3},{"ID":3,"A":"tre","D":3,"N":3}])"),
              toJson(c->query(QStringLiteral("SELECT ID, A, D, N FROM S.TX ORDER BY ID"))));
    // "dois" does not fit: no row of the statement stays
    EXPECT_EQ(kTooLongA.arg(4), errorOf(*c, QStringLiteral("INSERT INTO S.TX (ID, A) SELECT ID + 10, NOME FROM S.SRC")));
    EXPECT_EQ(QStringLiteral(R"([{"N":3}])"), toJson(c->query(QStringLiteral("SELECT COUNT(*) N FROM S.TX"))));
    // a copy of columns whose type fits needs no check; one whose first
    // branch or whose view fits is still checked row by row
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, A, D) SELECT ID + 10, A, D FROM S.TX"));
    EXPECT_EQ(QStringLiteral(R"([{"N":6}])"), toJson(c->query(QStringLiteral("SELECT COUNT(*) N FROM S.TX"))));
    EXPECT_EQ(kTooLongA.arg(4), errorOf(*c, QStringLiteral("INSERT INTO S.TX (ID, A) SELECT ID + 100, A FROM S.TX UNION ALL SELECT ID + 200, NOME FROM S.SRC")));
    c->execute(QStringLiteral("CREATE VIEW S.V AS SELECT ID, A NOME FROM S.TX UNION ALL SELECT ID, NOME FROM S.SRC"));
    EXPECT_EQ(kTooLongA.arg(4), errorOf(*c, QStringLiteral("INSERT INTO S.TX (ID, A) SELECT ID + 300, NOME FROM S.V")));
    EXPECT_EQ(QStringLiteral(R"([{"N":6}])"), toJson(c->query(QStringLiteral("SELECT COUNT(*) N FROM S.TX"))));
}

TEST(ColumnTypesOfRows, OneBindIntoColumnsOfDifferentTypesFitsEachColumn)
{
    auto c = scratch("/binds.db");
    const Params p{{QStringLiteral("V"), 12.345, ParamType::Float}, {QStringLiteral("T"), QStringLiteral("ab"), ParamType::Text}};
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, N, D, F, A, C) VALUES (1, :V, :V, :V + 1, :T, :T)"), p);
    EXPECT_EQ(QStringLiteral(R"([{"N":12,"D":12.35,"F":13.345,"A":"ab","C":"ab "}])"),
              toJson(c->query(QStringLiteral("SELECT N, D, F, A, C FROM S.TX"))));
    // the same bind into columns of one type, and a bind compared elsewhere
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, D, K) VALUES (2, :V, :V)"), p);
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, A, U) VALUES (3, :T, :T)"), p);
    EXPECT_EQ(QStringLiteral(R"([{"ID":2,"D":12.35,"K":0,"A":null,"U":null},{"ID":3,"D":null,"K":null,"A":"ab","U":"ab"}])"),
              toJson(c->query(QStringLiteral("SELECT ID, D, K, A, U FROM S.TX WHERE ID > 1 ORDER BY ID"))));
    EXPECT_EQ(kTooLongA.arg(5), errorOf(*c, QStringLiteral("INSERT INTO S.TX (ID, A, U) VALUES (4, :T, :T)"),
                                        {{QStringLiteral("T"), QStringLiteral("abcde"), ParamType::Text}}));
}

TEST(ColumnTypesOfRows, UpdateOfOneColumnLeavesTheOthersAndRowValuesAreChecked)
{
    auto c = scratch("/update.db");
    c->execute(QStringLiteral("INSERT INTO S.TX (ID, A, D) VALUES (1, 'abc', 1.5)"));
    c->execute(QStringLiteral("UPDATE S.TX SET D = :D WHERE ID = 1"), {{QStringLiteral("D"), 7.777, ParamType::Float}});
    EXPECT_EQ(QStringLiteral(R"([{"A":"abc","D":7.78}])"), toJson(c->query(QStringLiteral("SELECT A, D FROM S.TX"))));
    EXPECT_EQ(kTooLongA.arg(4), errorOf(*c, QStringLiteral("UPDATE S.TX SET (A, D) = (SELECT 'abcd', 1 FROM DUAL) WHERE ID = 1")));
    c->execute(QStringLiteral("UPDATE S.TX SET (A, D) = (SELECT 'xy', 0.125 FROM DUAL) WHERE ID = 1"));
    EXPECT_EQ(QStringLiteral(R"([{"A":"xy","D":0.13}])"), toJson(c->query(QStringLiteral("SELECT A, D FROM S.TX"))));
    EXPECT_EQ(kTooLongA.arg(4), errorOf(*c, QStringLiteral("UPDATE S.TX SET (A, D) = ('abcd', 1) WHERE ID = 1")));
    c->execute(QStringLiteral("UPDATE S.TX SET (D, A) = (-0.125, 'z') WHERE ID = 1"));
    EXPECT_EQ(QStringLiteral(R"([{"A":"z","D":-0.13}])"), toJson(c->query(QStringLiteral("SELECT A, D FROM S.TX"))));
}

TEST(ColumnTypesOfRows, PaymentFormDescriptionIsLimitedToItsColumn)
{
    auto c = rg::test::openFreshDemo();
    const Params p{{QStringLiteral("DESCRICAO"), QString(92, u'x'), ParamType::Text}};
    EXPECT_EQ(QStringLiteral("ORA-12899: value too large for column \"VORTA_PDV\".\"FORMA_PAGAMENTO\".\"DESCRICAO\" (actual: 92, maximum: 60)"),
              errorOf(*c, QStringLiteral("UPDATE VORTA_PDV.FORMA_PAGAMENTO SET DESCRICAO = :DESCRICAO WHERE CODIGO_FORMA_PAGAMENTO = 7"), p));
    c->execute(QStringLiteral("UPDATE VORTA_PDV.FORMA_PAGAMENTO SET DESCRICAO = :DESCRICAO WHERE CODIGO_FORMA_PAGAMENTO = 7"),
               {{QStringLiteral("DESCRICAO"), QString(60, u'x'), ParamType::Text}});
}

// The demo retailer and its generated activity, stored as given, hold only
// values that their columns keep unchanged: nothing the engine would refuse
// or round.
TEST(ColumnTypesOfRows, DemoDataAndActivityFitTheirColumns)
{
    auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/demo-as-given.db"), {.create = true, .durable = false});
    c->impl()->enforceTypes = false;
    rg::schema::install(*c, true);
    c->impl()->enforceTypes = true;
    QStringList misfits;
    int checked = 0;
    for (const auto& row : c->impl()->sqliteQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'VORTA%'"), {}).rows) {
        const QString table = row[0].toString();
        const TableColumns* cols = c->impl()->tableColumns(table);
        ASSERT_NE(nullptr, cols);
        for (const QString& col : cols->names) {
            const QString value = QStringLiteral("\"%1\"").arg(col);
            const QString stored = storedValue(*cols, col, value);
            if (stored == value) continue;
            ++checked;
            try {
                const auto r = c->impl()->sqliteQuery(
                    QStringLiteral("SELECT COUNT(*), MIN(%1) FROM \"%2\" WHERE %1 IS NOT %3").arg(value, table, stored), {});
                if (r.rows[0][0].toLongLong() > 0) misfits << QStringLiteral("%1.%2: %3 changed, as %4").arg(table, col, r.rows[0][0].toString(), r.rows[0][1].toString());
            } catch (const Error& e) {
                misfits << QStringLiteral("%1.%2: %3").arg(table, col, e.message());
            }
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(u'\n').toStdString();
    EXPECT_GT(c->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.CUPOM")).rows[0][0].toLongLong(), 1000) << "the activity was generated";
}

} // namespace
