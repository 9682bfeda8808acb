/*
 * Tests of Field text on the fixture's table. They check how each type is shown with and without a
 * mask, how typed text is parsed into the field's type or refused, and that parsed values reach
 * the table with their types. The expected texts use a decimal comma, a dot for grouping and
 * day/month/year dates.
 */
#include "fixture.h"

#include "data/field.h"

using namespace rg::data;
using rg::data::test::DataFixture;

class FieldTest : public DataFixture {};

TEST_F(FieldTest, DisplayAndEditTextOfEachType)
{
    // Row 1 gets a large fraction and a date at midnight, and row 2 a negative fraction and a date
    // with a time. Row 3 keeps a null DATA, so the cases cover both date forms, sign masks and a
    // null.
    conn->execute(QStringLiteral("UPDATE VORTA.ITEM_TESTE SET VALOR = 1234567.891, DATA = TO_DATE('05/03/2026', 'DD/MM/YYYY') WHERE ID = 1"));
    conn->execute(QStringLiteral("UPDATE VORTA.ITEM_TESTE SET VALOR = -0.5, DATA = TO_DATE('31/12/2025 23:59:58', 'DD/MM/YYYY HH24:MI:SS') WHERE ID = 2"));
    auto q = itemQuery();
    q->Open();
    struct Case {
        int id;
        const char* field;
        const char* mask;
        const char* display;
    };
    // Each case moves to its row, sets the mask, and compares DisplayText; an empty mask gives the
    // default text. For example, 1234567.891 with "#,0.00" rounds to two places and groups by dots
    // as "1.234.567,89". A date at midnight shows only the date, and a null date shows "".
    const Case cases[] = {
        {1, "VALOR", "", "1234567,891"},
        {1, "VALOR", "#,0.00", "1.234.567,89"},
        {2, "VALOR", "#,0.00;-#,0.00", "-0,50"},
        {1, "ID", "000", "001"},
        {1, "DATA", "", "05/03/2026"},
        {2, "DATA", "", "31/12/2025 23:59:58"},
        {2, "DATA", "dd/mm/yyyy", "31/12/2025"},
        {3, "DATA", "dd/mm/yyyy", ""},
        {1, "NOME", "", "um"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(q->Locate(QStringLiteral("ID"), c.id));
        Field& f = q->FieldByName(QString::fromUtf8(c.field));
        f.setDisplayFormat(QString::fromUtf8(c.mask));
        EXPECT_EQ(f.DisplayText(), QString::fromUtf8(c.display)) << c.field << " " << c.mask;
    }
    ASSERT_TRUE(q->Locate(QStringLiteral("ID"), 1));
    Field& valor = q->FieldByName(QStringLiteral("VALOR"));
    EXPECT_EQ(valor.Text(), QStringLiteral("1234567,891"));   // edit text has no grouping
    // An edit format applies to Text only. With "0.00" the same value becomes "1234567,89",
    // rounded to two places.
    valor.setEditFormat(QStringLiteral("0.00"));
    EXPECT_EQ(valor.Text(), QStringLiteral("1234567,89"));
    // The types follow the fixture's columns: NUMBER(15,3) gives Float, NUMBER(10) Integer, DATE
    // DateTime and VARCHAR2 String.
    EXPECT_EQ(valor.DataType(), FieldType::Float);
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).DataType(), FieldType::Integer);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA")).DataType(), FieldType::DateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).DataType(), FieldType::String);
}

TEST_F(FieldTest, TextIsParsedIntoTheFieldType)
{
    auto q = itemQuery();
    q->Open();
    q->Edit();
    struct Case {
        const char* field;
        const char* text;
        QVariant value;   // expected; invalid QVariant() with bad = true for a refused text
        bool bad;
    };
    // Dot grouping with a comma decimal is accepted, and the reverse "1,234.56" is refused. Spaces
    // around the text are trimmed, and empty text makes the field null. A date without a time gets
    // midnight, single-digit day and month are accepted, and an impossible day or an ISO date is
    // refused.
    const Case cases[] = {
        {"VALOR", "1.234,56", 1234.56, false},
        {"VALOR", " -7,5 ", -7.5, false},
        {"VALOR", "", QVariant(), false},
        {"VALOR", "12,3x", QVariant(), true},
        {"VALOR", "1,234.56", QVariant(), true},
        {"ID", "42", qlonglong(42), false},
        {"ID", "4,2", QVariant(), true},
        {"DATA", "31/12/2026", QVariant(QDateTime(QDate(2026, 12, 31), QTime(0, 0))), false},
        {"DATA", "1/2/2026 08:30", QVariant(QDateTime(QDate(2026, 2, 1), QTime(8, 30))), false},
        {"DATA", "31/02/2026", QVariant(), true},
        {"DATA", "2026-12-31", QVariant(), true},
        {"NOME", "", QVariant(), false},
    };
    for (const Case& c : cases) {
        Field& f = q->FieldByName(QString::fromUtf8(c.field));
        // a known value before each case
        f.setAsString(f.DataType() == FieldType::DateTime ? QStringLiteral("01/01/2000") : QStringLiteral("1"));
        // A refused text throws EConvertError and leaves the value set just above untouched.
        if (c.bad) {
            const QVariant before = f.Value();
            EXPECT_THROW(f.setText(QString::fromUtf8(c.text)), EConvertError) << c.text;
            EXPECT_EQ(f.Value(), before) << c.text;
            continue;
        }
        f.setText(QString::fromUtf8(c.text));
        // An invalid expected value on an accepted text means the text left the field null.
        if (!c.value.isValid()) {
            EXPECT_TRUE(f.IsNull()) << c.text;
            continue;
        }
        // Floats are compared within a few units in the last place, since a parsed 1234.56 need
        // not match the literal bit for bit.
        if (f.DataType() == FieldType::DateTime)
            EXPECT_EQ(f.AsDateTime(), c.value.toDateTime()) << c.text;
        else if (f.DataType() == FieldType::Float)
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.value.toDouble()) << c.text;
        else
            EXPECT_EQ(f.Value(), c.value) << c.text;
    }
}

TEST_F(FieldTest, ChangesReachTheDatabaseWithTheirTypes)
{
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("VALOR")).setText(QStringLiteral("1.000,25"));
    q->FieldByName(QStringLiteral("DATA")).setText(QStringLiteral("29/02/2024"));
    q->Post();
    // Post puts the row into the cache, and the Database's ApplyUpdates runs the fixture's modify
    // statement. The direct query then reads back 1000.25 and the leap day 29/02/2024.
    db->ApplyUpdates({q.get()});
    auto rs = conn->query(QStringLiteral("SELECT VALOR, TO_CHAR(DATA, 'DD/MM/YYYY') FROM VORTA.ITEM_TESTE WHERE ID = 1"));
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 1000.25);
    EXPECT_EQ(rs.rows[0][1].toString(), QStringLiteral("29/02/2024"));
}
