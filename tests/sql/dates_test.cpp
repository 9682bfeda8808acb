// Dates through the engine's functions: every word of Oracle's date masks in
// TO_CHAR and TO_DATE, TRUNC and ROUND of dates, and date values read back.
#include "sql/connection.h"
#include "sql/json.h"
#include "test_db.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

// Unlike the conversion cases, a date case has no label and no binds; the SQL itself is printed
// with each failure.
struct DateCase {
    const char* sql;
    const char* json;   // the rows; nullptr when the statement fails
    int code = 0;       // the ORA- code of the failure
};

// ISO weeks start on Monday and week 1 is the one holding January 4, so a Friday on January 1 can
// still be in week 53 of the year before, and a Monday late in December can be in week 01 of the
// next year; IW and IYYY are checked on both sides of that boundary.
class DateFunctions : public ::testing::TestWithParam<DateCase> {};

// ROUND by Q rounds up from the 16th of a quarter's second month: the 16th of February goes to
// April 1, while the last second of the 15th goes back to January 1; ROUND by YEAR rounds up from
// July 1 in the same way.
TEST_P(DateFunctions, FollowOraclesMasks)
{
    // Opened on the first instance and kept static for every case. The rows sit at the edges: ID 1
    // a weekday afternoon with every field distinct, ID 2 the first second of year 1, ID 3 the
    // last second of year 9999, ID 4 a leap day at midnight; TEXTO holds the same moment as
    // DD/MM/YYYY text for the TO_DATE cases, without the time for IDs 2 and 4.
    static std::unique_ptr<Connection> c = [] {
        auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/dates.db"), {.create = true});
        c->executeScript(QStringLiteral(
            "CREATE TABLE S.D (ID NUMBER(5), DATA DATE, TEXTO VARCHAR2(40));\n"
            "INSERT INTO S.D VALUES (1, TO_DATE('2026-03-04 15:07:09', 'YYYY-MM-DD HH24:MI:SS'), '04/03/2026 15:07:09');\n"
            "INSERT INTO S.D VALUES (2, TO_DATE('0001-01-01', 'YYYY-MM-DD'), '01/01/0001');\n"
            "INSERT INTO S.D VALUES (3, TO_DATE('9999-12-31 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), '31/12/9999 23:59:59');\n"
            "INSERT INTO S.D VALUES (4, TO_DATE('2024-02-29 00:00:00', 'YYYY-MM-DD HH24:MI:SS'), '29/02/2024');\n"));
        return c;
    }();
    const DateCase& d = GetParam();
    // The SQL holds names such as MARÇO, so it is converted from UTF-8.
    const QString sql = QString::fromUtf8(d.sql);
    try {
        const QString got = toJson(c->query(sql));
        // Success where an error was wanted stops the test here, before the null json would be
        // read.
        if (!d.json) FAIL() << "no error for " << d.sql << ": " << got.toStdString();
        EXPECT_EQ(std::string(d.json), got.toStdString()) << d.sql;
    } catch (const Error& e) {
        if (d.json) FAIL() << d.sql << ": " << e.message().toStdString();
        // Only the ORA- number is compared: the cases expect 1821 for a mask word TO_CHAR cannot
        // format, 1861 for text that does not fit the mask or a day that does not exist, 1820 for
        // mask words TO_DATE refuses, 1899 for a unit TRUNC or ROUND refuses, and 1841 for a
        // result past the last year.
        EXPECT_EQ(d.code, e.code()) << d.sql << ": " << e.message().toStdString();
    }
}

// Results assume the session writes names in Portuguese and uses DD/MM/YYYY as its default mask,
// as TO_CHAR(DATA) shows. Traced on ID 1, a Wednesday: DDD is 31 + 28 + 4 = 63, D counts Sunday as
// 1, so Wednesday is 4, and WW is (63 - 1) / 7 + 1 = 9, written 09; ID 3 gives DDD 365 and WW 53.
// Names are padded to the longest of their kind, MARÇO to the nine letters of FEVEREIRO, and each
// FM switches padding off or back on, so 'FMDay, DD "de" FMMonth' leaves Month padded again.
const DateCase kDates[] = {
    // TO_CHAR: numbers of the date
    {"SELECT TO_CHAR(DATA, 'YYYY RRRR YY RR MM DD DDD D Q WW') X FROM S.D WHERE ID = 1", R"([{"X":"2026 2026 26 26 03 04 063 4 1 09"}])"},
    {"SELECT TO_CHAR(DATA, 'HH24 HH12 HH MI SS AM PM') X FROM S.D WHERE ID = 1", R"([{"X":"15 03 03 07 09 PM PM"}])"},
    {"SELECT TO_CHAR(DATA, 'hh24:mi:ss dd/mm/yyyy') X FROM S.D WHERE ID = 1", R"([{"X":"15:07:09 04/03/2026"}])"},
    {"SELECT TO_CHAR(DATA, 'FMDD/MM/YYYY FMHH24') X, TO_CHAR(DATA, 'FMDDD') Y FROM S.D WHERE ID = 1", R"([{"X":"4/3/2026 15","Y":"63"}])"},
    {"SELECT TO_CHAR(DATA) X FROM S.D WHERE ID = 1", R"([{"X":"04/03/2026"}])"},
    {"SELECT TO_CHAR(DATA, 'YYYY-MM-DD HH24:MI:SS') X FROM S.D WHERE ID = 2", R"([{"X":"0001-01-01 00:00:00"}])"},
    {"SELECT TO_CHAR(DATA, 'DDD WW D') X FROM S.D WHERE ID = 3", R"([{"X":"365 53 6"}])"},
    {"SELECT TO_CHAR(DATA, 'HH12 AM') X FROM S.D WHERE ID = 4", R"([{"X":"12 AM"}])"},
    // TO_CHAR: names, padded unless FM, in the case of the mask word
    {"SELECT TO_CHAR(DATA, 'MONTH|Month|month|MON|Mon|mon') X FROM S.D WHERE ID = 1", R"([{"X":"MARÇO    |Março    |março    |MAR|Mar|mar"}])"},
    {"SELECT TO_CHAR(DATA, 'DAY|Day|day|DY|Dy|dy') X FROM S.D WHERE ID = 1", R"([{"X":"QUARTA-FEIRA |Quarta-feira |quarta-feira |QUA|Qua|qua"}])"},
    {"SELECT TO_CHAR(DATA, 'FMDay, DD \"de\" FMMonth \"de\" YYYY') X FROM S.D WHERE ID = 1", R"([{"X":"Quarta-feira, 4 de Março     de 2026"}])"},
    {"SELECT TO_CHAR(DATA, 'FMDAY FMMONTH') X FROM S.D WHERE ID = 4", R"([{"X":"QUINTA-FEIRA FEVEREIRO"}])"},
    {"SELECT TO_CHAR(DATA, 'FMDay') X FROM S.D WHERE ID = 2", R"([{"X":"Segunda-feira"}])"},
    {"SELECT TO_CHAR(DATA, 'DY') X, TO_CHAR(DATA + 3, 'FMDAY') Y FROM S.D WHERE ID = 1", R"([{"X":"QUA","Y":"SÁBADO"}])"},
    // TO_CHAR: quoted text and separators as written; unknown words refused
    {"SELECT TO_CHAR(DATA, '\"Dia\" DD, \"às\" HH24\"h\"') X FROM S.D WHERE ID = 1", R"([{"X":"Dia 04, às 15h"}])"},
    {"SELECT TO_CHAR(DATA, 'YYYY.MM;DD_HH24') X FROM S.D WHERE ID = 1", R"([{"X":"2026.03;04_15"}])"},
    {"SELECT TO_CHAR(DATA, 'DD/MM/YYYY XX') X FROM S.D WHERE ID = 1", nullptr, 1821},
    {"SELECT TO_CHAR(DATA, 'DD \"sem fim') X FROM S.D WHERE ID = 1", nullptr, 1821},
    {"SELECT TO_CHAR(NULL, 'DD/MM/YYYY') X, TO_CHAR(DATA, NULL) Y FROM S.D WHERE ID = 1", R"([{"X":null,"Y":"04/03/2026"}])"},
    // TO_DATE: masks, loose separators, two-digit years, names, AM/PM, quoted text
    {"SELECT TO_DATE(TEXTO, 'DD/MM/YYYY HH24:MI:SS') X FROM S.D WHERE ID IN (1, 3) ORDER BY ID",
     R"([{"X":"2026-03-04 15:07:09"},{"X":"9999-12-31 23:59:59"}])"},
    {"SELECT TO_DATE('04-03-2026', 'DD/MM/YYYY') X, TO_DATE('04.03.2026  ', 'dd/mm/yyyy') Y FROM DUAL",
     R"([{"X":"2026-03-04 00:00:00","Y":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('4/3/26', 'DD/MM/YY') X, TO_DATE('04/03/49', 'DD/MM/RR') Y, TO_DATE('04/03/50', 'DD/MM/RR') Z FROM DUAL",
     R"([{"X":"2026-03-04 00:00:00","Y":"2049-03-04 00:00:00","Z":"1950-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('04/03/1926', 'DD/MM/YY') X, TO_DATE('20260304', 'YYYYMMDD') Y FROM DUAL",
     R"([{"X":"1926-03-04 00:00:00","Y":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('04 MARÇO 2026', 'DD MONTH YYYY') X, TO_DATE('04-mar-2026', 'DD-MON-YYYY') Y, TO_DATE('04 FEV 2026', 'DD MONTH YYYY') Z FROM DUAL",
     R"([{"X":"2026-03-04 00:00:00","Y":"2026-03-04 00:00:00","Z":"2026-02-04 00:00:00"}])"},
    {"SELECT TO_DATE('04/03/2026 03:07 PM', 'DD/MM/YYYY HH:MI AM') X, TO_DATE('04/03/2026 12:00 am', 'DD/MM/YYYY HH12:MI PM') Y FROM DUAL",
     R"([{"X":"2026-03-04 15:07:00","Y":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('dia 04/03/2026', '\"DIA\" DD/MM/YYYY') X, TO_DATE('2026-03-04', 'FXYYYY-MM-DD') Y FROM DUAL",
     R"([{"X":"2026-03-04 00:00:00","Y":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('29/02/2026', 'DD/MM/YYYY') X FROM DUAL", nullptr, 1861},
    {"SELECT TO_DATE('04/03/2026 24:00', 'DD/MM/YYYY HH24:MI') X FROM DUAL", nullptr, 1861},
    {"SELECT TO_DATE('13:00 PM', 'HH:MI PM') X FROM DUAL", nullptr, 1861},
    {"SELECT TO_DATE('04/03/2026 sobra', 'DD/MM/YYYY') X FROM DUAL", nullptr, 1861},
    {"SELECT TO_DATE('04/03/2026 1', 'DD/MM/YYYY Q') X FROM DUAL", nullptr, 1820},
    {"SELECT TO_DATE('10 2026', 'IW IYYY') X FROM DUAL", nullptr, 1820},
    {"SELECT TO_DATE('04/XX/2026', 'DD/MON/YYYY') X FROM DUAL", nullptr, 1861},
    // TO_DATE without a mask, and of a date value
    {"SELECT TO_DATE('04/03/2026 15:07:09') A, TO_DATE('04/03/2026 15:07') B, TO_DATE('04/03/2026') C, TO_DATE('2026-03-04') D FROM DUAL",
     R"([{"A":"2026-03-04 15:07:09","B":"2026-03-04 15:07:00","C":"2026-03-04 00:00:00","D":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE(DATA, 'DD/MM/YYYY') X, TO_DATE(DATA) Y FROM S.D WHERE ID = 1", R"([{"X":"2026-03-04 15:07:09","Y":"2026-03-04 15:07:09"}])"},
    {"SELECT TO_DATE('ontem') X FROM DUAL", nullptr, 1861},
    // TRUNC and ROUND of dates
    {"SELECT TRUNC(DATA) A, TRUNC(DATA, 'DD') B, TRUNC(DATA, 'mm') C, TRUNC(DATA, 'MONTH') D, TRUNC(DATA, 'Q') E FROM S.D WHERE ID = 1",
     R"([{"A":"2026-03-04 00:00:00","B":"2026-03-04 00:00:00","C":"2026-03-01 00:00:00","D":"2026-03-01 00:00:00","E":"2026-01-01 00:00:00"}])"},
    {"SELECT TRUNC(DATA, 'YYYY') A, TRUNC(DATA, 'Y') B, TRUNC(DATA, 'HH24') C, TRUNC(DATA, 'hh') D, TRUNC(DATA, 'MI') E, TRUNC(DATA, NULL) F FROM S.D WHERE ID = 1",
     R"([{"A":"2026-01-01 00:00:00","B":"2026-01-01 00:00:00","C":"2026-03-04 15:00:00","D":"2026-03-04 15:00:00","E":"2026-03-04 15:07:00","F":"2026-03-04 00:00:00"}])"},
    {"SELECT TRUNC(DATA, 'SS') X FROM S.D WHERE ID = 1", nullptr, 1899},
    {"SELECT ROUND(DATA) A, ROUND(DATA, 'dd') B, ROUND(DATA - 0.2, 'DD') C FROM S.D WHERE ID = 1",
     R"([{"A":"2026-03-05 00:00:00","B":"2026-03-05 00:00:00","C":"2026-03-04 00:00:00"}])"},
    // weeks: IW from Monday, DAY from Sunday (D counts Sunday as 1), WW from the weekday of January 1, W from the 1st
    {"SELECT TRUNC(DATA, 'IW') A, TRUNC(DATA, 'DAY') B, TRUNC(DATA, 'dy') C, TRUNC(DATA, 'WW') D, TRUNC(DATA, 'W') E, TRUNC(DATA, 'IYYY') F "
     "FROM S.D WHERE ID = 1",
     R"([{"A":"2026-03-02 00:00:00","B":"2026-03-01 00:00:00","C":"2026-03-01 00:00:00","D":"2026-02-26 00:00:00","E":"2026-03-01 00:00:00","F":"2025-12-29 00:00:00"}])"},
    {"SELECT TRUNC(DATE '2026-03-01', 'DAY') A, TRUNC(DATE '2026-03-01', 'IW') B, TRUNC(DATE '2027-01-01', 'IYYY') C, TRUNC(DATE '2024-12-30', 'IYYY') D FROM DUAL",
     R"([{"A":"2026-03-01 00:00:00","B":"2026-02-23 00:00:00","C":"2025-12-29 00:00:00","D":"2024-12-30 00:00:00"}])"},
    // ROUND: a year from July 1, a quarter from the 16th of its second month, a month from the 16th
    {"SELECT ROUND(DATA, 'YEAR') A, ROUND(DATA, 'Q') B, ROUND(DATA, 'MM') C, ROUND(DATA, 'MONTH') D FROM S.D WHERE ID = 1",
     R"([{"A":"2026-01-01 00:00:00","B":"2026-04-01 00:00:00","C":"2026-03-01 00:00:00","D":"2026-03-01 00:00:00"}])"},
    {"SELECT ROUND(DATE '2026-07-01', 'YYYY') A, ROUND(TO_DATE('2026-06-30 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'YEAR') B, "
     "ROUND(DATE '2026-02-16', 'Q') C, ROUND(TO_DATE('2026-02-15 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'Q') D, ROUND(DATE '2026-11-16', 'Q') E, "
     "ROUND(DATE '2026-12-16', 'MM') F, ROUND(TO_DATE('2026-03-15 23:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'MON') G FROM DUAL",
     R"([{"A":"2027-01-01 00:00:00","B":"2026-01-01 00:00:00","C":"2026-04-01 00:00:00","D":"2026-01-01 00:00:00","E":"2027-01-01 00:00:00","F":"2027-01-01 00:00:00","G":"2026-03-01 00:00:00"}])"},
    // ROUND of weeks, hours and minutes: from half-way
    {"SELECT ROUND(DATA, 'IW') A, ROUND(DATA, 'DAY') B, ROUND(DATA, 'HH') C, ROUND(DATA, 'MI') D, ROUND(DATA + 1/48, 'HH24') E FROM S.D WHERE ID = 1",
     R"([{"A":"2026-03-02 00:00:00","B":"2026-03-08 00:00:00","C":"2026-03-04 15:00:00","D":"2026-03-04 15:07:00","E":"2026-03-04 16:00:00"}])"},
    {"SELECT ROUND(TO_DATE('2026-03-05 11:59:59', 'YYYY-MM-DD HH24:MI:SS'), 'IW') A, ROUND(TO_DATE('2026-03-05 12:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'IW') B, "
     "ROUND(TO_DATE('2026-03-04 10:29:30', 'YYYY-MM-DD HH24:MI:SS'), 'MI') C FROM DUAL",
     R"([{"A":"2026-03-02 00:00:00","B":"2026-03-09 00:00:00","C":"2026-03-04 10:30:00"}])"},
    {"SELECT ROUND(DATA, 'SS') X FROM S.D WHERE ID = 1", nullptr, 1899},
    {"SELECT ROUND(DATA, 'YEAR') X FROM S.D WHERE ID = 3", nullptr, 1841},
    // ISO weeks and years, short years, quarters and fractions of a second in TO_CHAR
    {"SELECT TO_CHAR(DATA, 'IW IYYY IYY IY I YYY Y Q') X FROM S.D WHERE ID = 1", R"([{"X":"10 2026 026 26 6 026 6 1"}])"},
    {"SELECT TO_CHAR(DATE '2027-01-01', 'IW IYYY YYYY') A, TO_CHAR(DATE '2024-12-30', 'IW IYYY YYYY') B, TO_CHAR(DATE '2026-01-04', 'IW D') C, "
     "TO_CHAR(DATE '2026-01-05', 'FMIW D') D FROM DUAL",
     R"([{"A":"53 2026 2027","B":"01 2025 2024","C":"01 1","D":"2 2"}])"},
    {"SELECT TO_CHAR(DATA, 'IW IYYY') X FROM S.D WHERE ID = 2", R"([{"X":"01 0001"}])"},
    {"SELECT TO_CHAR(DATA, 'HH24:MI:SS.FF3|FF1|FF9') X FROM S.D WHERE ID = 1", R"([{"X":"15:07:09.000|0|000000000"}])"},
    {"SELECT TO_CHAR(DATA, 'DD-MON-YY') A, TO_CHAR(DATA, 'FMMONTH') B FROM S.D WHERE ID = 1", R"([{"A":"04-MAR-26","B":"MARÇO"}])"},
    // TO_DATE: day of the year, fractions of a second read and left out, the century of YY and RR
    {"SELECT TO_DATE('2024 060', 'YYYY DDD') A, TO_DATE('2026-001', 'YYYY-DDD') B, TO_DATE('04-MAR-26', 'DD-MON-YY') C FROM DUAL",
     R"([{"A":"2024-02-29 00:00:00","B":"2026-01-01 00:00:00","C":"2026-03-04 00:00:00"}])"},
    {"SELECT TO_DATE('2026 366', 'YYYY DDD') X FROM DUAL", nullptr, 1861},
    {"SELECT TO_TIMESTAMP('04/03/2026 15:07:09,123456', 'DD/MM/YYYY HH24:MI:SS,FF6') A, TO_TIMESTAMP('04/03/2026 15:07:09', 'DD/MM/YYYY HH24:MI:SS.FF') B FROM DUAL",
     R"([{"A":"2026-03-04 15:07:09","B":"2026-03-04 15:07:09"}])"},
    // with this year in 2000-2049: YY in this century, RR 50-99 in the last one
    {"SELECT TO_DATE('01/01/99', 'DD/MM/YY') A, TO_DATE('01/01/99', 'DD/MM/RR') B, TO_DATE('01/01/00', 'DD/MM/RR') C FROM DUAL",
     R"([{"A":"2099-01-01 00:00:00","B":"1999-01-01 00:00:00","C":"2000-01-01 00:00:00"}])"},
    // DATE and TIMESTAMP literals; a fraction of a second is left out
    {"SELECT DATE '2026-03-04' A, TIMESTAMP '2026-03-04 15:07:09' B, TIMESTAMP '2026-03-04 15:07:09.123456789' C FROM DUAL",
     R"([{"A":"2026-03-04 00:00:00","B":"2026-03-04 15:07:09","C":"2026-03-04 15:07:09"}])"},
    {"SELECT ID FROM S.D WHERE DATA = TIMESTAMP '2026-03-04 15:07:09.5' OR DATA = DATE '2024-02-29' ORDER BY ID", R"([{"ID":1},{"ID":4}])"},
    {"SELECT DATE '2026-02-30' X FROM DUAL", nullptr, 1861},
    {"SELECT ROUND(DATA) X FROM S.D WHERE ID = 3", nullptr, 1841},
};

// Traced on ID 1, a Wednesday at 15:07:09: IW truncates to the Monday two days back and DAY to the
// Sunday before it; WW starts weeks on the weekday of January 1, a Thursday that year, so it goes
// back six days; ROUND by DAY is past the half-way point, Wednesday noon, and moves on to the next
// Sunday. ROUND of ID 3 by YEAR or by day would land after the last second of year 9999, hence
// 1841.
INSTANTIATE_TEST_SUITE_P(Masks, DateFunctions, ::testing::ValuesIn(kDates));

// What a mask leaves out comes from today as in Oracle: the year and the
// month are this year's and this month's, the day is the first, the time
// midnight.
TEST(DateValues, WhatTheMaskLeavesOutComesFromToday)
{
    auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/date-defaults.db"), {.create = true});
    // Expected values are built from today's date at run time, since the engine fills the fields a
    // mask leaves out from the current date.
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char* texto;
        const char* mascara;
        QDateTime esperado;
    };
    // Traced: '2024' with YYYY keeps this month, day 1 and midnight, so the result exists whatever
    // this month is; '10:30' with HH24:MI keeps this year and month on day 1; '2024 060' sets
    // month and day together through DDD, 31 + 29 = 60, reaching the leap day.
    const Caso casos[] = {
        {"2024", "YYYY", QDateTime(QDate(2024, hoje.month(), 1), QTime(0, 0))},
        {"15/03", "DD/MM", QDateTime(QDate(hoje.year(), 3, 15), QTime(0, 0))},
        {"10:30", "HH24:MI", QDateTime(QDate(hoje.year(), hoje.month(), 1), QTime(10, 30))},
        {"07/2025", "MM/YYYY", QDateTime(QDate(2025, 7, 1), QTime(0, 0))},
        {"2024 060", "YYYY DDD", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
    };
    for (const Caso& k : casos) {
        // Text and mask both go in as binds, so the mask is read from a value at run time.
        const ResultSet r = c->query(QStringLiteral("SELECT TO_DATE(:T, :M) X FROM DUAL"),
                                     {{QStringLiteral("T"), QString::fromUtf8(k.texto)}, {QStringLiteral("M"), QString::fromUtf8(k.mascara)}});
        // DUAL gives exactly one row; ASSERT stops the loop before rows[0] is read from an empty
        // result.
        ASSERT_EQ(1u, r.rows.size());
        // EXPECT lets the loop go on after a mismatch, so every mask's result is reported.
        EXPECT_EQ(k.esperado, r.rows[0][0].toDateTime()) << k.texto << " " << k.mascara;
    }
}

// Dates come back as local date-times, whatever the column: a DATE column,
// an expression, a date of the first or last year; texts that only look
// like dates stay texts.
TEST(DateValues, ReadBackAsLocalDateTimes)
{
    auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/date-values.db"), {.create = true});
    c->execute(QStringLiteral("CREATE TABLE S.V (DATA DATE, TEXTO VARCHAR2(20))"));
    c->execute(QStringLiteral("INSERT INTO S.V VALUES (TO_DATE('2026-03-04 15:07:09', 'YYYY-MM-DD HH24:MI:SS'), '2026-03-04 15:07:09')"));
    // The row mixes real date values with look-alikes: TEXTO holds a valid date-time as VARCHAR2,
    // NAO_DATA names a day February lacks, and CURTO has no time; the checks below expect each of
    // these to stay a QString, while DATA, DATA + 1 and both TO_DATE results come back as
    // QDateTime.
    const ResultSet r = c->query(QStringLiteral(
        "SELECT DATA, DATA + 1 AMANHA, TEXTO, TO_DATE('0001-01-01', 'YYYY-MM-DD') PRIMEIRO, TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') ULTIMO, "
        "'2026-02-30 00:00:00' NAO_DATA, '2026-03-04' CURTO FROM S.V"));
    ASSERT_EQ(1u, r.rows.size());
    const auto& row = r.rows[0];
    const QDateTime expected(QDate(2026, 3, 4), QTime(15, 7, 9));
    EXPECT_EQ(expected, row[0].toDateTime());
    // QDateTime equality compares instants, so an equal value in UTC would pass the line above;
    // the time spec is checked on its own.
    EXPECT_EQ(Qt::LocalTime, row[0].toDateTime().timeSpec());
    EXPECT_EQ(QMetaType::QDateTime, row[1].metaType().id());
    EXPECT_EQ(expected.addDays(1), row[1].toDateTime());
    EXPECT_EQ(QMetaType::QString, row[2].metaType().id()) << "a VARCHAR2 column keeps its text";
    EXPECT_EQ(QDateTime(QDate(1, 1, 1), QTime(0, 0)), row[3].toDateTime());
    EXPECT_EQ(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), row[4].toDateTime());
    EXPECT_EQ(QMetaType::QString, row[5].metaType().id());
    EXPECT_EQ(QStringLiteral("2026-02-30 00:00:00"), row[5].toString());
    EXPECT_EQ(QMetaType::QString, row[6].metaType().id()) << "a day without its time is no date value of an expression";
    // The column metadata, not only the values, must mark both the plain column and the expression
    // DATA + 1 as DateTime.
    EXPECT_EQ(ColumnType::DateTime, r.columns[0].type);
    EXPECT_EQ(ColumnType::DateTime, r.columns[1].type);

    // the same through a cursor, row after row
    auto cur = c->openCursor(QStringLiteral("SELECT DATA, DATA - 1 ONTEM FROM S.V UNION ALL SELECT DATA + 10, DATA FROM S.V"));
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(expected, cur->value(0).toDateTime());
    EXPECT_EQ(expected.addDays(-1), cur->value(1).toDateTime());
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(expected.addDays(10), cur->value(0).toDateTime());
    // Exactly two rows: one from each branch of the UNION ALL over S.V's single row.
    EXPECT_FALSE(cur->next());
}

} // namespace
