// What the data-aware edits let a user type, from their field's column:
// lengths of text columns, digits of codes, precision and scale of numbers.
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/fieldinput.h"
#include "ui_fixture.h"

#include "data/field.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <functional>

using namespace rg::ui;
using namespace rg::ui::test;

namespace {

// One parameter row: the widget to build, the field it binds to, the keys typed into it and the
// text expected afterwards.
struct TypingCase {
    const char* name;
    const char* field;   // of VORTA.UI_TESTE (see the fixture)
    // Builds a new widget for each run. The test hands it straight to the fixture's add.
    std::function<QWidget*()> make;
    const char* typed;
    const char* kept;    // the control's text afterwards
};

// Memos are read as plain text. Any other widget is read through a static_cast to QLineEdit, so
// every edit in kTyping must derive from QLineEdit.
QString textOf(QWidget* w)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return static_cast<QLineEdit*>(w)->text();
}

QString repeat(char c, int n) { return QString(n, QLatin1Char(c)); }

// The kept texts reflect the fixture's columns. NOME keeps 30 characters, FLAG 1, GRUPO 10, ID 10
// digits, and VALOR 13 integer digits and 2 decimals. So "-12,3456" keeps "-12,34" and
// "12345678901234567" keeps its first 13 digits. QTDE acts as a code in a DBEdit (digits only,
// sign dropped) and as a whole number in a DBNumberEdit (sign kept, comma dropped). In "1.234,5"
// the dots are not counted as digits, and in "1e5" the 'e' is dropped.
const TypingCase kTyping[] = {
    {"text stops at the column's length", "NOME", [] { return new DBEdit; }, "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123"},
    {"the column wins over a larger own maximum", "NOME", [] { auto* e = new DBEdit; e->setMaxLength(50); return e; },
     "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123"},
    {"a smaller own maximum wins", "NOME", [] { auto* e = new DBEdit; e->setMaxLength(4); return e; }, "abcdef", "abcd"},
    {"one-character column", "FLAG", [] { return new DBEdit; }, "SN", "S"},
    {"upper case keeps the limit", "GRUPO", [] { auto* e = new DBEdit; e->setCharCase(DBEdit::CharCase::Upper); return e; },
     "abcdefghijkl", "ABCDEFGHIJ"},
    {"a code takes digits only", "QTDE", [] { return new DBEdit; }, "-1a2,3", "123"},
    {"a code takes the column's digits", "ID", [] { return new DBEdit; }, "123456789012", "1234567890"},
    {"a number takes a sign and the scale's decimals", "VALOR", [] { return new DBNumberEdit; }, "-12,3456", "-12,34"},
    {"a number takes precision minus scale digits", "VALOR", [] { return new DBNumberEdit; }, "12345678901234567", "1234567890123"},
    {"thousands separators are not digits", "VALOR", [] { return new DBNumberEdit; }, "1.234,5", "1.234,5"},
    {"no exponent in a bounded number", "VALOR", [] { return new DBNumberEdit; }, "1e5", "15"},
    {"a whole number has no decimal separator", "QTDE", [] { return new DBNumberEdit; }, "-12,5", "-125"},
    {"a number in a plain edit keeps its sign", "VALOR", [] { return new DBEdit; }, "-0,125", "-0,12"},
    {"text in a number edit is refused", "QTDE", [] { return new DBNumberEdit; }, "abc7", "7"},
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingIntoFields : public UiFixture, public ::testing::WithParamInterface<TypingCase> {};

} // namespace

TEST_P(TypingIntoFields, KeepsOnlyWhatTheColumnHolds)
{
    const TypingCase& c = GetParam();
    // The query is opened before binding, so the field, and with it the length limit and input
    // rule, exists before any key is typed.
    query->Open();
    QWidget* w = add(c.make());
    // Every widget built by make must implement DataControl. The assertion stops the case
    // otherwise.
    auto* control = dynamic_cast<DataControl*>(w);
    ASSERT_NE(nullptr, control);
    control->setDataSource(&source);
    control->setDataField(QString::fromLatin1(c.field));
    activate();
    focus(w);
    // Selecting all and deleting clears the value the current record put into the control, so only
    // the typed keys remain.
    static_cast<QLineEdit*>(w)->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
    // keyClicks sends one key event per character, so the limits are applied keystroke by
    // keystroke rather than to the finished string.
    QTest::keyClicks(w, QString::fromLatin1(c.typed));
    EXPECT_EQ(QString::fromLatin1(c.kept), textOf(w));
}

// gtest parameter names allow only letters, digits and underscores. Every other character becomes
// '_', so "one-character column" becomes "one_character_column". The cast to unsigned char keeps
// isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Columns, TypingIntoFields, ::testing::ValuesIn(kTyping), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

using FieldInput = UiFixture;

TEST_F(FieldInput, LimitsFollowTheFieldAndGoWhenTheQueryCloses)
{
    // Before the query opens, the control has no field, so maxLength stays at QLineEdit's default
    // of 32767. Afterwards it tracks the bound field: 1 for FLAG, 30 for NOME. QTDE gets no
    // length, only a validator.
    auto* e = add(new DBEdit);
    e->setDataSource(&source);
    e->setDataField(QStringLiteral("FLAG"));
    EXPECT_EQ(32767, e->maxLength()) << "no field: no limit";
    query->Open();
    EXPECT_EQ(1, e->maxLength());
    e->setDataField(QStringLiteral("NOME"));
    EXPECT_EQ(30, e->maxLength());
    e->setDataField(QStringLiteral("QTDE"));
    EXPECT_EQ(32767, e->maxLength());
    ASSERT_NE(nullptr, e->validator());
    query->Close();
    EXPECT_EQ(nullptr, e->validator()) << "the code rule goes with the field";
}

TEST_F(FieldInput, MemoRefusesTypingAndCutsPastingAtTheColumnsLength)
{
    // A table of its own gives the memo a VARCHAR2(10) column with a known length, apart from the
    // fixture's table.
    conn->execute(QStringLiteral("CREATE TABLE VORTA.UI_MEMO (ID NUMBER(10), OBS VARCHAR2(10))"));
    conn->execute(QStringLiteral("INSERT INTO VORTA.UI_MEMO VALUES (1, NULL)"));
    auto q = makeQuery(QStringLiteral("SELECT * FROM VORTA.UI_MEMO"));
    q->setUpdateObject(&upd);
    q->setCachedUpdates(true);
    rg::data::DataSource ds;
    ds.setDataSet(q.get());
    q->Open();
    auto* memo = add(new DBMemo);
    memo->setDataSource(&ds);
    memo->setDataField(QStringLiteral("OBS"));
    EXPECT_EQ(10, memo->maxLength());
    activate();
    focus(memo);
    // The newline counts as one character: 4 letters + 1 newline + 5 letters reach 10, so "jkl" is
    // refused.
    QTest::keyClicks(memo, QStringLiteral("abcd"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("efghijkl"));
    EXPECT_EQ(QStringLiteral("abcd\nefghi"), memo->toPlainText());
    memo->selectAll();
    // Pasting 15 characters over the selected text is cut to the column's 10.
    QApplication::clipboard()->setText(repeat('x', 15));
    memo->paste();
    EXPECT_EQ(repeat('x', 10), memo->toPlainText());
    // Unbinds the memo before ds and q, both local, are destroyed at the end of the test, since
    // the memo itself lives on in the fixture.
    memo->setDataSource(nullptr);
}

TEST_F(FieldInput, GridCellEditorsTakeTheirColumnsLimits)
{
    query->Open();
    auto* grid = add(new DBGrid);
    grid->setDataSource(&source);
    const int nome = grid->queryModel()->columnOf(QStringLiteral("NOME"));
    const int qtde = grid->queryModel()->columnOf(QStringLiteral("QTDE"));
    ASSERT_GE(nome, 0);
    ASSERT_GE(qtde, 0);
    QStyleOptionViewItem option;
    // The delegate returns a new editor that the test owns, so unique_ptr deletes it. The default
    // option is enough to build it.
    std::unique_ptr<QWidget> textEditor(grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(0, nome)));
    auto* line = qobject_cast<QLineEdit*>(textEditor.get());
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(30, line->maxLength());
    std::unique_ptr<QWidget> codeEditor(grid->itemDelegate()->createEditor(grid->viewport(), option, grid->model()->index(0, qtde)));
    auto* code = qobject_cast<QLineEdit*>(codeEditor.get());
    ASSERT_NE(nullptr, code);
    // The letter makes the code column's validator answer Invalid outright, not Intermediate.
    QString typed = QStringLiteral("12a");
    int pos = 0;
    ASSERT_NE(nullptr, code->validator());
    EXPECT_EQ(QValidator::Invalid, code->validator()->validate(typed, pos));
}

TEST(InputRules, NumberTextsAgainstTheirColumn)
{
    // money allows a sign, 3 integer digits and 2 decimals. tiny allows no integer digit and 5
    // decimals.
    InputRule money;
    money.kind = InputRule::Kind::Number;
    money.sign = true;
    money.integerDigits = 3;
    money.decimals = 2;
    InputRule tiny = money;   // NUMBER(2,5): below 0,001
    tiny.integerDigits = 0;
    tiny.decimals = 5;
    struct Case {
        const InputRule* rule;
        const char* text;
        QValidator::State state;
    };
    // "1000" has 4 integer digits and "1,234" has 3 decimals, so both exceed money. "0001,5" is
    // accepted because leading zeros are not counted. A sign is taken only in front ("+5" is
    // accepted, "5-" is not). A lone "-" or "," is an unfinished number. "1,5" breaks tiny's zero
    // integer digits.
    const Case cases[] = {
        {&money, "", QValidator::Acceptable},       {&money, "-", QValidator::Intermediate},
        {&money, ",", QValidator::Intermediate},    {&money, "999,99", QValidator::Acceptable},
        {&money, "1000", QValidator::Invalid},      {&money, "0001,5", QValidator::Acceptable},
        {&money, "1,234", QValidator::Invalid},     {&money, "1,2,3", QValidator::Invalid},
        {&money, "+5", QValidator::Acceptable},     {&money, "5-", QValidator::Invalid},
        {&tiny, "0,00099", QValidator::Acceptable}, {&tiny, "1,5", QValidator::Invalid},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh validator. pos is only needed by the QValidator signature.
        InputValidator v(*c.rule);
        QString t = QString::fromLatin1(c.text);
        int pos = 0;
        EXPECT_EQ(c.state, v.validate(t, pos)) << c.text;
    }
}
