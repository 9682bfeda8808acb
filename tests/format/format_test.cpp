/*
 * Tests for the module's number and date text: formatFloat turns a value and a mask into text with
 * a point between thousands and a comma before decimals, and parseFloat reads such text back or
 * refuses it with a fixed message. The mask cases cover sections split by semicolons, the "#" and
 * "0" places, grouping, quoted or loose literal text, exponents and the general form used when no
 * mask applies. Date and time helpers are checked the same way, with dd/mm/yyyy texts. Round-trip
 * tests then feed each formatter's output into its parser, so the formatters and parsers must
 * change together.
 */
#include "format/format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using rg::fmt::formatFloat;

// One formatFloat case: the mask, the value and the exact text expected.
struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

// Google Test calls this overload to name a failing parameter, so a failure shows the mask and
// value instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os)
{
    *os << '"' << c.mask << "\" of " << c.value;
}

class FormatFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, FormatsWithBrazilianSeparators)
{
    const FloatCase& c = GetParam();
    // Compared as std::string so a failure prints both texts readably.
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value).toStdString(), c.expected);
}

// Amount masks used by the reports and the parameter editor.
INSTANTIATE_TEST_SUITE_P(Amounts, FormatFloatTest, testing::Values(
    FloatCase{"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    FloatCase{"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    FloatCase{"#,0.00;-#,0.00", 0, "0,00"},
    FloatCase{"#,0.00;-#,0.00", -0.0, "0,00"},
    FloatCase{"#,0.00;-#,0.00", 0.5, "0,50"},
    FloatCase{"#,0.00;-#,0.00", -0.004, "0,00"},     // rounds to zero: no minus
    FloatCase{"#,0.00;-#,0.00", -0.005, "-0,01"},    // half away from zero
    FloatCase{"#,0.00;-#,0.00", 0.005, "0,01"},
    FloatCase{"#,0.00;-#,0.00", 999.995, "1.000,00"}, // carry through the grouping
    FloatCase{"#,0.00;-#,0.00", 1234567890.125, "1.234.567.890,13"},
    FloatCase{"#,0.00;-#,0.00", 100, "100,00"},
    FloatCase{"##,###,##0.00", 1000, "1.000,00"},
    FloatCase{"##,###,##0.00", 0, "0,00"},
    FloatCase{"##,###,##0.00", 7.1, "7,10"},
    FloatCase{"##,###,##0.00", 123456789.5, "123.456.789,50"}, // more digits than places
    FloatCase{"##,###,##0.00", -1000, "-1.000,00"},
    FloatCase{"'R$ '#,0.00", 1234.5, "R$ 1.234,50"}));

// Halves round away from zero, and the expected texts follow the value's decimal digits: 1.005 and
// 2.675 lie just below the half in binary, yet they show 1,01 and 2,68.
INSTANTIATE_TEST_SUITE_P(Rounding, FormatFloatTest, testing::Values(
    FloatCase{"0", 2.5, "3"},
    FloatCase{"0", 3.5, "4"},       // not to even
    FloatCase{"0", -2.5, "-3"},
    FloatCase{"0", 0.4, "0"},
    FloatCase{"0", -0.4, "0"},
    FloatCase{"0", 2.4999, "2"},
    FloatCase{"0.00", 1.005, "1,01"},  // the double lies just below 1.005
    FloatCase{"0.00", 2.675, "2,68"},
    FloatCase{"0.00", 0.125, "0,13"},  // exactly half in binary too
    FloatCase{"0.00", 0.1 + 0.2, "0,30"},
    FloatCase{"0.0", 0.05, "0,1"},
    FloatCase{"0.000", 1e-10, "0,000"}));

// "#" shows nothing for a zero digit and "0" always shows one, so "#" of 0 is empty and "#.##" of
// 0.5 is ",5". Long values print the digits of the double itself: 12345678901234567 is a tie
// between 12345678901234566 and 12345678901234568, and the tie goes to the even significand,
// 12345678901234568; 123456789012345678 becomes 123456789012345680, the nearest multiple of 16.
INSTANTIATE_TEST_SUITE_P(Placeholders, FormatFloatTest, testing::Values(
    FloatCase{"#", 0, ""},
    FloatCase{"#", 12, "12"},
    FloatCase{"000", 7, "007"},
    FloatCase{"0,000", 5, "0.005"},
    FloatCase{"#.##", 0.5, ",5"},
    FloatCase{"0.##", 5, "5"},         // no decimal separator without decimals
    FloatCase{"0.##", 5.1, "5,1"},
    FloatCase{"0.0#", 1.5, "1,5"},
    FloatCase{"0.0#", 1.255, "1,26"},
    FloatCase{".00", 12.5, "12,50"},   // integer digits with no integer place
    FloatCase{"0..00", 1.5, "1,50"},   // a second point is ignored
    FloatCase{"#,##0", 1234567, "1.234.567"},
    FloatCase{"#,0", 12345678901234567.0, "12.345.678.901.234.568"},
    FloatCase{"0", 123456789012345678.0, "123456789012345680"}));

// Text outside the placeholders is copied as it stands, even before a grouping comma. Inside
// single or double quotes, characters such as "#", ".", "0" and ";" are also plain text.
INSTANTIATE_TEST_SUITE_P(LiteralText, FormatFloatTest, testing::Values(
    FloatCase{"Total:,0", 1234, "Total:1.234"},
    FloatCase{"Total:,0", 0, "Total:0"},
    FloatCase{"Total:,0", 1234567, "Total:1.234.567"},
    FloatCase{"0.00 %", 12.345, "12,35 %"},
    FloatCase{"0.00 %", -12.345, "-12,35 %"},
    FloatCase{"0.00 %", 100, "100,00 %"},
    FloatCase{"0 Kg", 5, "5 Kg"},
    FloatCase{"\"Qtd: \"0", 3, "Qtd: 3"},
    FloatCase{"'#0.;'0", 5, "#0.;5"},     // specials inside quotes are text
    FloatCase{"0 'un.'", 2, "2 un."}));

// Sections are positive;negative;zero. The negative section gets the value without its sign, so -5
// shows "(5)". A value that rounds to zero uses the zero section. An empty section falls back to
// the first one, with a minus for negatives. A quoted ";" does not split sections.
INSTANTIATE_TEST_SUITE_P(Sections, FormatFloatTest, testing::Values(
    FloatCase{"0;(0);'zero'", 5, "5"},
    FloatCase{"0;(0);'zero'", -5, "(5)"},
    FloatCase{"0;(0);'zero'", 0, "zero"},
    FloatCase{"0;(0);'zero'", 0.4, "zero"},   // rounded to zero
    FloatCase{"0;(0);'zero'", -0.4, "zero"},
    FloatCase{"0.00;;'nada'", -1.5, "-1,50"}, // empty negative section
    FloatCase{"0.00;;'nada'", 0, "nada"},
    FloatCase{"0.00;-0.00;", 0, "0,00"},      // empty zero section
    FloatCase{"';'0", 1, ";1"}));

// The places before E set the digits of the mantissa, and the zeros after it set the least number
// of exponent digits. "E+" always shows a sign, while "E-" shows only a minus. 9999 gives a
// mantissa of 9,999, which rounds to 10,00 and so becomes 1,00E+04.
INSTANTIATE_TEST_SUITE_P(Scientific, FormatFloatTest, testing::Values(
    FloatCase{"0.00E+00", 1234.5, "1,23E+03"},
    FloatCase{"0.00E+00", 0.000123, "1,23E-04"},
    FloatCase{"0.00E+00", -1234.5, "-1,23E+03"},
    FloatCase{"0.00E+00", 0, "0,00E+00"},
    FloatCase{"0.00E+00", 9999, "1,00E+04"},   // mantissa carry moves the exponent
    FloatCase{"0.00E-00", 1234.5, "1,23E03"},
    FloatCase{"0.00E-00", 0.0125, "1,25E-02"},
    FloatCase{"00.0e+0", 1234.5, "12,3e+2"},
    FloatCase{"0E+0000", 5, "5E+0000"}));

// An empty mask or empty first section gives the general form with a decimal comma. A value
// needing more than 18 integer digits also falls back to it, so 1e20 shows "1E20", while the
// 18-digit 123456789012345680 above stays fixed. NaN and the infinities give fixed words.
INSTANTIATE_TEST_SUITE_P(GeneralFallback, FormatFloatTest, testing::Values(
    FloatCase{"", 1234.5, "1234,5"},
    FloatCase{"", 0.1 + 0.2, "0,3"},
    FloatCase{"", -1.5e-7, "-1,5E-7"},
    FloatCase{"", 0, "0"},
    FloatCase{";0", 12.25, "12,25"},
    FloatCase{"#,0.00", 1e20, "1E20"},   // more than 18 integer digits
    FloatCase{"0", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    FloatCase{"0", std::numeric_limits<double>::infinity(), "INF"},
    FloatCase{"0", -std::numeric_limits<double>::infinity(), "-INF"}));

struct ParseCase {
    const char* text;
    double expected;
};

// Points are accepted only as thousands separators before groups of three digits; spaces around
// the text and a leading sign are allowed. The result never carries a negative zero, and error is
// left as it was on success.
TEST(ParseFloat, ReadsBrazilianNumbers)
{
    const ParseCase cases[] = {
        {"1.234,50", 1234.5}, {"1234,5", 1234.5},     {"-0,004", -0.004},
        {"+7", 7},            {"  12 ", 12},           {",5", 0.5},
        {"5,", 5},            {"1.234.567", 1234567},  {"1.234", 1234},
        {"1,5E3", 1500},      {"-1,5e-2", -0.015},     {"0", 0},
        {"-0", 0},            {"000123", 123},          {"999.999.999,99", 999999999.99},
    };
    for (const ParseCase& c : cases) {
        QString error = QStringLiteral("untouched");
        const auto v = rg::fmt::parseFloat(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
        EXPECT_FALSE(std::signbit(*v) && *v == 0) << c.text << " reads as negative zero";
        EXPECT_EQ(error, QStringLiteral("untouched")) << c.text;
    }
}

TEST(ParseFloat, RefusesWhatIsNotANumber)
{
    // Refused: "12.5" and "1.234,5x" break the groups, "1e999" overflows, and digits outside ASCII
    // or a 0x prefix are not read. Each refusal sets error to the same message with the text
    // quoted.
    const char* cases[] = {
        "", "   ", "abc", "-", "+", ",", "1.23,4", "12.5", "1234.567", ".5", "1.",
        "1,2,3", "1,5E", "1,5E+", "--1", "1 234", "1.234,5x", "12,5%", "1e999",
        "\u0661\u0662", "0x10",
    };
    for (const char* text : cases) {
        QString error;
        EXPECT_FALSE(rg::fmt::parseFloat(QString::fromUtf8(text), &error).has_value()) << text;
        EXPECT_EQ(error, QStringLiteral("'%1' não é um valor numérico válido").arg(QString::fromUtf8(text)))
            << text;
    }
}

// The amount mask's output must parse back to a value that formats to the same text. The value may
// differ by at most half a cent, plus a small slack for binary error.
TEST(ParseFloat, ReadsBackWhatTheAmountMaskShows)
{
    const double values[] = {0, 0.01, -0.01, 1234.5, -1234.56, 999999.99, 1e12 + 0.25, 12.345};
    for (double v : values) {
        const QString shown = formatFloat(QStringLiteral("#,0.00;-#,0.00"), v);
        const auto back = rg::fmt::parseFloat(shown);
        ASSERT_TRUE(back.has_value()) << shown.toStdString();
        EXPECT_EQ(formatFloat(QStringLiteral("#,0.00;-#,0.00"), *back), shown);
        EXPECT_NEAR(*back, v, 0.005 + 1e-9) << shown.toStdString();
    }
}

// An invalid date, date-time or time gives an empty string. The format strings use "nn" for
// minutes.
TEST(DateTexts, ShowsTheModuleFormats)
{
    const QDate d(2026, 1, 5);
    const QTime t(7, 5, 9, 45);
    EXPECT_EQ(rg::fmt::dateText(d), QStringLiteral("05/01/2026"));
    EXPECT_EQ(rg::fmt::dateText(QDate()), QString());
    EXPECT_EQ(rg::fmt::dateTimeText(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))),
              QStringLiteral("31/12/2026 23:59:58"));
    EXPECT_EQ(rg::fmt::dateTimeText(QDateTime()), QString());
    EXPECT_EQ(rg::fmt::shortTimeText(t), QStringLiteral("07:05"));
    EXPECT_EQ(rg::fmt::longTimeText(t), QStringLiteral("07:05:09"));
    EXPECT_EQ(rg::fmt::longTimeText(QTime()), QString());
    EXPECT_EQ(rg::fmt::longTimeFormat(), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(rg::fmt::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
}

// Mask letters are read without regard to case; "m" right after an hour means minutes, "zzz" gives
// milliseconds, and quoted text is copied.
TEST(DateTexts, FollowsDelphiMaskLetters)
{
    const QDateTime v(QDate(2026, 1, 5), QTime(7, 8, 9, 45));
    const struct {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy hh:nn", "05/01/2026 07:08"},
        {"dd/mm/yyyy hh:mm", "05/01/2026 07:08"}, // m after h means minutes
        {"hh:mm:ss", "07:08:09"},
        {"mm/yyyy", "01/2026"},
        {"d/m/yy", "5/1/26"},
        {"DD/MM/YYYY", "05/01/2026"},
        {"h:n:s", "7:8:9"},
        {"hh:nn:ss.zzz", "07:08:09.045"},
        {"'Emissão:' dd/mm/yyyy", "Emissão: 05/01/2026"},
        {"\"dia\" d", "dia 5"},
        {"yyyymmdd", "20260105"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rg::fmt::formatDateTime(QString::fromUtf8(c.mask), v).toStdString(), c.expected)
            << c.mask;
}

// Only day/month/four-digit-year with slashes is read. Day and month may have one digit, spaces
// around the text are trimmed, and the date must exist, so 29/02 passes in 2024 but not in 2025.
// Any trailing text, a time included, is refused.
TEST(DateParsing, AcceptsOnlyRealDates)
{
    const struct {
        const char* text;
        QDate expected; // invalid: refused
    } cases[] = {
        {"05/01/2026", QDate(2026, 1, 5)},
        {"5/1/2026", QDate(2026, 1, 5)},
        {" 29/02/2024 ", QDate(2024, 2, 29)},
        {"31/12/1899", QDate(1899, 12, 31)},
        {"31/02/2026", QDate()},
        {"29/02/2025", QDate()},
        {"00/01/2026", QDate()},
        {"05/13/2026", QDate()},
        {"5/1/26", QDate()},
        {"05-01-2026", QDate()},
        {"2026-01-05", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},
        {"05/01/2026x", QDate()},
        {"05/01/2026 10:00", QDate()},
    };
    for (const auto& c : cases) {
        const auto d = rg::fmt::parseDate(QString::fromUtf8(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, c.expected) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
        }
    }
}

// An hour may have one digit, but minutes and seconds need two, and 24:00 is refused. A date alone
// reads as midnight, and the date and time must be separated by a space.
TEST(DateParsing, ReadsTimesAndDateTimes)
{
    const struct {
        const char* text;
        QTime expected;
    } times[] = {
        {"07:05", QTime(7, 5)},  {"7:05:09", QTime(7, 5, 9)}, {"23:59:59", QTime(23, 59, 59)},
        {"24:00", QTime()},      {"07:60", QTime()},          {"07:5", QTime()},
        {"7", QTime()},          {"07:05:60", QTime()},       {"", QTime()},
    };
    for (const auto& c : times) {
        const auto t = rg::fmt::parseTime(QString::fromUtf8(c.text));
        EXPECT_EQ(t.has_value(), c.expected.isValid()) << c.text;
        if (t && c.expected.isValid()) {
            EXPECT_EQ(*t, c.expected) << c.text;
        }
    }
    const struct {
        const char* text;
        QDateTime expected;
    } stamps[] = {
        {"05/01/2026 07:05", QDateTime(QDate(2026, 1, 5), QTime(7, 5))},
        {"05/01/2026 07:05:09", QDateTime(QDate(2026, 1, 5), QTime(7, 5, 9))},
        {"05/01/2026", QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
        {"05/01/2026 25:00", QDateTime()},
        {"31/04/2026 10:00", QDateTime()},
        {"05/01/2026 07", QDateTime()},
        {"05/01/2026T07:05", QDateTime()},
    };
    for (const auto& c : stamps) {
        const auto v = rg::fmt::parseDateTime(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.expected.isValid()) << c.text;
        if (v && c.expected.isValid()) {
            EXPECT_EQ(*v, c.expected) << c.text;
        }
    }
}

// Every day across a year end and the leap day of 2024 must come back unchanged from its own text.
TEST(DateParsing, ReadsBackWhatItShows)
{
    for (QDate d(2023, 12, 25); d <= QDate(2024, 3, 5); d = d.addDays(1)) {
        const auto back = rg::fmt::parseDate(rg::fmt::dateText(d));
        ASSERT_TRUE(back.has_value()) << rg::fmt::dateText(d).toStdString();
        EXPECT_EQ(*back, d);
    }
    const QDateTime v(QDate(2024, 2, 29), QTime(23, 0, 1));
    EXPECT_EQ(rg::fmt::parseDateTime(rg::fmt::dateTimeText(v)), v);
}

} // namespace
