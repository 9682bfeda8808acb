// Texts of report fields for each kind of value.
#include "report/valueformat.h"

#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

using rg::report::formatValue;

namespace {

// Each case pairs a value, mask and zero flag with the expected text. The expectations use
// Brazilian separators. "0.00 %" does not multiply by 100 (12.345 gives "12,35 %"). "000"
// zero-pads integers. blankWhenZero blanks numeric zero and the text "0" but keeps other text.
TEST(FieldText, EachKindOfValue)
{
    struct Case {
        const char* what;
        QVariant value;
        const char* mask;
        bool blankWhenZero;
        const char* expected;
    };
    // In "dd/mm/yyyy hh:mm" the first mm is the month and the second the minutes. The time-only
    // case uses "nn" for minutes instead.
    const QDateTime when(QDate(2026, 1, 5), QTime(7, 8, 9));
    const Case cases[] = {
        {"null", QVariant(), "#,0.00", false, ""},
        {"typed null", QVariant(QMetaType(QMetaType::Double)), "#,0.00", false, ""},
        {"amount", 1234.5, "#,0.00;-#,0.00", false, "1.234,50"},
        {"negative amount", -1234.5, "#,0.00;-#,0.00", false, "-1.234,50"},
        {"percentage, not scaled", 12.345, "0.00 %", false, "12,35 %"},
        {"integer without mask", qlonglong(1234567), "", false, "1234567"},
        {"double without mask", 2.5, "", false, "2,5"},
        {"integer with mask", 42, "000", false, "042"},
        {"zero shown", 0.0, "#,0.00", false, "0,00"},
        {"zero blank", 0.0, "#,0.00", true, ""},
        {"integer zero blank", 0, "", true, ""},
        {"text zero blank", QStringLiteral("0"), "", true, ""},
        {"text kept", QStringLiteral("Cartão"), "", true, "Cartão"},
        {"date", QDate(2026, 1, 5), "", false, "05/01/2026"},
        {"date-time", when, "", false, "05/01/2026 07:08:09"},
        {"date-time with mask", when, "dd/mm/yyyy hh:mm", false, "05/01/2026 07:08"},
        {"time", QTime(23, 59, 1), "", false, "23:59:01"},
        {"time with mask", QTime(23, 59, 1), "hh:nn", false, "23:59"},
    };
    // The case's what string is streamed into the failure message, so a failure names the case
    // that broke.
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.mask), c.blankWhenZero), QString::fromUtf8(c.expected))
            << c.what;
}

} // namespace
