// Data-aware controls against a real query: what each shows, what the user's
// change writes into the field, and when.
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui_fixture.h"

#include "data/field.h"
#include "data/errors.h"

#include <QRadioButton>
#include <functional>

using namespace rg::ui;
using namespace rg::ui::test;
using rg::data::DataSetState;

namespace {

// One row per control kind for BindingRoundTrip. The expected texts assume the fixture query's
// data, for example row 1 having NOME "ana", DATA 15/03/2024 and TIPO "F".
struct BindCase {
    const char* name;
    const char* field;
    int row;                                            // record number to show
    std::function<QWidget*(QWidget* parent)> make;      // the control, not yet bound
    std::function<QString(QWidget*)> shown;             // what it shows on load
    QString expectShown;
    std::function<void(QWidget*)> change;               // the user's change (the control has focus)
    QString expectField;                                // field text after focus leaves; "<null>" for null
};

// Maps a null field to "<null>" so a null value can be told apart from an empty string.
QString fieldText(rg::data::Query& q, const char* name)
{
    const rg::data::Field& f = q.FieldByName(QString::fromLatin1(name));
    return f.IsNull() ? QStringLiteral("<null>") : f.AsString();
}

void typeInto(QWidget* w, const QString& text)
{
    // ASCII letters and digits go through keyClick with their key code. Every other character,
    // such as the "ã" in "joão" or the comma in "99,9", is sent as Key_unknown carrying the
    // character as event text, which text widgets still insert.
    for (QChar c : text) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clearLine(QWidget* w)
{
    // The static_cast assumes the widget is a QLineEdit. Selecting everything and pressing Delete
    // clears it through key handling, as a user would.
    auto* e = static_cast<QLineEdit*>(w);
    e->selectAll();
    QTest::keyClick(w, Qt::Key_Delete);
}

QString lineText(QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }

// Examples traced through the rows: upper case turns "joão" into "JOÃO"; max length 5 cuts
// "abcdefgh" to "abcde"; the date mask turns the digits "01022025" into "01/02/2025"; two Up
// presses on a null spin edit showing 0 store "2".
const BindCase kBindCases[] = {
    {"upper-case edit", "NOME", 1,
     [](QWidget* p) { auto* e = new DBEdit(p); e->setCharCase(DBEdit::CharCase::Upper); return e; },
     lineText, "ANA",
     [](QWidget* w) { clearLine(w); typeInto(w, QStringLiteral("joão")); }, "JOÃO"},
    {"edit with max length", "NOME", 1,
     [](QWidget* p) { auto* e = new DBEdit(p); e->setMaxLength(5); return e; },
     lineText, "ana",
     [](QWidget* w) { clearLine(w); typeInto(w, QStringLiteral("abcdefgh")); }, "abcde"},
    {"date edit", "DATA", 1, [](QWidget* p) { return new DBDateEdit(p); }, lineText, "15/03/2024",
     [](QWidget* w) { clearLine(w); typeInto(w, QStringLiteral("01022025")); }, "01/02/2025"},
    {"date edit emptied is null", "DATA", 1, [](QWidget* p) { return new DBDateEdit(p); }, lineText, "15/03/2024",
     [](QWidget* w) { clearLine(w); }, "<null>"},
    {"null date shows the empty mask", "DATA", 2, [](QWidget* p) { return new DBDateEdit(p); },
     [](QWidget* w) { return static_cast<QLineEdit*>(w)->displayText(); }, "__/__/____",
     [](QWidget* w) {
         // The null date shows only the empty mask, so the cursor is moved to its start instead of
         // clearing.
         QTest::keyClick(w, Qt::Key_Home);
         typeInto(w, QStringLiteral("29022024"));
     },
     "29/02/2024"},
    {"time edit", "HORA", 1, [](QWidget* p) { return new DBTimeEdit(p); }, lineText, "08:15",
     [](QWidget* w) { clearLine(w); typeInto(w, QStringLiteral("1745")); }, "17:45"},
    {"number edit shows its mask", "VALOR", 1,
     [](QWidget* p) { auto* e = new DBNumberEdit(p); e->setDisplayMask(QStringLiteral("#,0.00")); return e; },
     lineText, "1.234,50",
     [](QWidget* w) {
         // While it has focus, the number edit shows the plain value 1234,5 instead of the masked
         // 1.234,50.
         EXPECT_EQ(QStringLiteral("1234,5"), lineText(w)) << "plain number while editing";
         clearLine(w);
         typeInto(w, QStringLiteral("99,9"));
     },
     "99,9"},
    {"memo keeps Enter", "OBS", 2, [](QWidget* p) { return new DBMemo(p); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, "",
     [](QWidget* w) {
         typeInto(w, QStringLiteral("um"));
         // Return inserts a line break in the memo, giving "um\ndois", instead of leaving the
         // control.
         QTest::keyClick(w, Qt::Key_Return);
         typeInto(w, QStringLiteral("dois"));
     },
     "um\ndois"},
    {"check box stores 0", "ATIVO", 1, [](QWidget* p) { return new DBCheckBox(p); },
     [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); }, "1",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, "0"},
    {"check box stores 1", "ATIVO", 2, [](QWidget* p) { return new DBCheckBox(p); },
     [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); }, "0",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, "1"},
    {"check box with its own values", "FLAG", 2,
     [](QWidget* p) {
         auto* c = new DBCheckBox(p);
         c->setValueChecked(QStringLiteral("S"));
         c->setValueUnchecked(QStringLiteral("N"));
         return c;
     },
     [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); }, "0",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, "S"},
    {"radio group", "TIPO", 2,
     [](QWidget* p) {
         auto* g = new DBRadioGroup(p);
         // The first list holds what is shown and the second holds what is stored, so choosing
         // "Física" writes "F".
         g->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, {QStringLiteral("F"), QStringLiteral("J")});
         return g;
     },
     [](QWidget* w) { return QString::number(static_cast<DBRadioGroup*>(w)->itemIndex()); }, "1",
     [](QWidget* w) { static_cast<DBRadioGroup*>(w)->setItemIndex(0); }, "F"},
    {"radio group with an unknown value", "TIPO", 3,
     [](QWidget* p) {
         auto* g = new DBRadioGroup(p);
         g->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, {QStringLiteral("F"), QStringLiteral("J")});
         return g;
     },
     [](QWidget* w) { return QString::number(static_cast<DBRadioGroup*>(w)->itemIndex()); }, "-1",
     [](QWidget* w) { static_cast<DBRadioGroup*>(w)->setItemIndex(1); }, "J"},
    {"combo with values", "TIPO", 1,
     [](QWidget* p) {
         auto* c = new DBComboBox(p);
         c->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, {QStringLiteral("F"), QStringLiteral("J")});
         return c;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }, "Física",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, "J"},
    {"spin edit", "QTDE", 1, [](QWidget* p) { return new DBSpinEdit(p); },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }, "3",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); }, "4"},
    {"spin edit on null", "QTDE", 2, [](QWidget* p) { return new DBSpinEdit(p); },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }, "0",
     [](QWidget* w) { QTest::keyClick(w, Qt::Key_Up); QTest::keyClick(w, Qt::Key_Up); }, "2"},
    {"password edit", "NOME", 3, [](QWidget* p) { return new DBPasswordEdit(p); },
     [](QWidget* w) { return static_cast<QLineEdit*>(w)->displayText(); }, "*****",
     [](QWidget* w) { clearLine(w); typeInto(w, QStringLiteral("x1")); }, "x1"},
};

// Makes gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class BindingRoundTrip : public UiFixture, public ::testing::WithParamInterface<BindCase> {};

} // namespace

TEST_P(BindingRoundTrip, ShowsTheFieldAndWritesTheChangeWhenFocusLeaves)
{
    // Flow: show the row, bind, check the display, change with focus, check that nothing is
    // written yet, move focus away, check the field, then post, apply, commit and re-read the row.
    const BindCase& c = GetParam();
    query->Open();
    query->setRecNo(c.row);
    // The control is made without a parent and handed to the fixture's add. The dynamic_cast
    // checks that every case's widget is a DataControl.
    QWidget* w = add(c.make(nullptr));
    auto* control = dynamic_cast<DataControl*>(w);
    ASSERT_NE(nullptr, control);
    auto* other = add(new QLineEdit);
    control->setDataSource(&source);
    control->setDataField(QString::fromLatin1(c.field));
    EXPECT_EQ(c.expectShown, c.shown(w)) << c.name;
    activate();

    // Captured before the change so the next check can show that the write waits until focus
    // leaves.
    const QString before = fieldText(*query, c.field);
    focus(w);
    c.change(w);
    EXPECT_EQ(DataSetState::Edit, query->State()) << c.name << ": typing starts the edit";
    EXPECT_EQ(before, fieldText(*query, c.field)) << c.name << ": nothing is written while the control has the focus";
    focus(other);
    EXPECT_EQ(c.expectField, fieldText(*query, c.field)) << c.name;

    // and the posted, applied row holds it
    query->Post();
    // Posting alone only changes the buffer. Applying and committing the updates, then closing and
    // reopening, re-reads the row from the database.
    query->ApplyUpdates();
    query->CommitUpdates();
    query->Close();
    query->Open();
    query->setRecNo(c.row);
    EXPECT_EQ(c.expectField, fieldText(*query, c.field)) << c.name << " after reading the row again";
}

INSTANTIATE_TEST_SUITE_P(Controls, BindingRoundTrip, ::testing::ValuesIn(kBindCases),
                         [](const auto& info) {
                             // gtest names may hold only letters, digits and underscores, so every
                             // other character is replaced; for example "upper-case edit" becomes
                             // "upper_case_edit".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

using ControlBehaviour = UiFixture;

TEST_F(ControlBehaviour, ValueIsWrittenBeforeTheExitHookAndOnlyOnce)
{
    query->Open();
    auto* code = add(new DBEdit);
    auto* next = add(new DBEdit);
    code->setDataSource(&source);
    code->setDataField(QStringLiteral("NOME"));
    next->setDataSource(&source);
    next->setDataField(QStringLiteral("OBS"));
    QStringList log;
    // Logs each write to NOME, so the order of writes and exit-hook calls can be checked.
    query->FieldByName(QStringLiteral("NOME")).OnChange = [&](rg::data::Field& f) { log << QStringLiteral("write ") + f.AsString(); };
    code->OnExit = [&](QWidget* sender) {
        EXPECT_EQ(code, sender);
        log << QStringLiteral("exit ") + query->FieldByName(QStringLiteral("NOME")).AsString();
    };
    activate();
    focus(code);
    typeInto(code, QStringLiteral("x"));
    EXPECT_TRUE(log.isEmpty());
    focus(next);
    // The field held "ana" and "x" was typed. The write comes first, so the exit hook already
    // reads "anax".
    EXPECT_EQ((QStringList{QStringLiteral("write anax"), QStringLiteral("exit anax")}), log);
    focus(code);
    focus(next);
    EXPECT_EQ(3, log.size()) << "leaving without a change runs the hook but writes nothing";
    EXPECT_EQ(QStringLiteral("exit anax"), log.value(2));
}

// Post is called while the edit still has focus and pending text, and the value 2,75 must still
// reach the field as 2.75.
TEST_F(ControlBehaviour, PostWritesThePendingTextOfTheFocusedControl)
{
    query->Open();
    auto* edit = add(new DBNumberEdit);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("VALOR"));
    activate();
    focus(edit);
    clearLine(edit);
    typeInto(edit, QStringLiteral("2,75"));
    query->Post();
    EXPECT_DOUBLE_EQ(2.75, query->FieldByName(QStringLiteral("VALOR")).AsFloat());
}

TEST_F(ControlBehaviour, InvalidTextIsReportedKeepsTheFieldAndFailsThePost)
{
    query->Open();
    auto* date = add(new DBDateEdit);
    auto* other = add(new QLineEdit);
    date->setDataSource(&source);
    date->setDataField(QStringLiteral("DATA"));
    QStringList errors;
    // Collects only EConvertError messages, which is how the invalid date is reported.
    setErrorHandler([&](const std::exception& e) {
        if (auto* c = dynamic_cast<const rg::data::EConvertError*>(&e)) errors << c->message();
    });
    activate();
    focus(date);
    clearLine(date);
    typeInto(date, QStringLiteral("31022025"));
    // Focus is moved directly, so converting "31/02/2025" fails as focus leaves the control.
    other->setFocus(Qt::TabFocusReason);
    // Removed before the assertions so later errors are not collected.
    setErrorHandler(nullptr);
    ASSERT_EQ(1, errors.size());
    EXPECT_EQ(QStringLiteral("'31/02/2025' não é uma data válida"), errors[0]);
    EXPECT_EQ(QStringLiteral("15/03/2024"), fieldText(*query, "DATA"));
    // Returning focus to the control happens only after the event loop runs, hence the wait.
    QTest::qWait(1);
    EXPECT_TRUE(date->hasFocus()) << "the focus goes back to the control";
    // The invalid text is still pending, so Post raises the same conversion error and the dataset
    // stays in Edit.
    EXPECT_THROW(query->Post(), rg::data::EConvertError);
    EXPECT_EQ(DataSetState::Edit, query->State());
}

TEST_F(ControlBehaviour, FollowsTheDataSourceState)
{
    auto* edit = add(new DBEdit);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NOME"));
    activate();
    focus(edit);
    typeInto(edit, QStringLiteral("x"));
    // With the dataset closed, the typed key is dropped and the text stays empty.
    EXPECT_EQ(QString(), edit->text()) << "closed dataset: typing is refused";
    query->Open();
    EXPECT_EQ(QStringLiteral("ana"), edit->text());
    source.setAutoEdit(false);
    query->Next();
    EXPECT_EQ(QStringLiteral("bruno"), edit->text()) << "follows the cursor";
    typeInto(edit, QStringLiteral("x"));
    EXPECT_EQ(QStringLiteral("bruno"), edit->text()) << "browse without auto-edit refuses typing";
    EXPECT_EQ(DataSetState::Browse, query->State());
    query->Edit();
    // Moves the cursor to the end without selecting, so "x" is appended to give "brunox".
    edit->end(false);
    typeInto(edit, QStringLiteral("x"));
    EXPECT_EQ(QStringLiteral("brunox"), edit->text());
    query->Cancel();
    EXPECT_EQ(QStringLiteral("bruno"), edit->text()) << "cancel shows the field again";

    // the widget's own read-only flag is the control's own and survives state changes
    source.setAutoEdit(true);
    // setReadOnly records the control's own flag, which later Edit and Cancel state changes do not
    // clear.
    edit->setReadOnly(true);
    EXPECT_TRUE(edit->OwnReadOnly());
    query->Edit();
    query->Cancel();
    EXPECT_TRUE(edit->isReadOnly());
    edit->setOwnReadOnly(false);
    EXPECT_FALSE(edit->isReadOnly());

    // a query that cannot be updated
    query->setUpdateObject(nullptr);
    query->Close();
    query->Open();
    edit->end(false);
    typeInto(edit, QStringLiteral("x"));
    EXPECT_EQ(QStringLiteral("ana"), edit->text());
    EXPECT_EQ(DataSetState::Browse, query->State());
}

TEST_F(ControlBehaviour, ReadOnlyCheckBoxAndComboIgnoreTheUser)
{
    query->Open();
    // With auto-edit off in Browse, Space and Down leave the check box checked as row 1's ATIVO
    // has it, and leave the combo on index 0.
    source.setAutoEdit(false);
    auto* check = add(new DBCheckBox);
    auto* combo = add(new DBComboBox);
    check->setDataSource(&source);
    check->setDataField(QStringLiteral("ATIVO"));
    combo->setItems({QStringLiteral("F"), QStringLiteral("J")});
    combo->setDataSource(&source);
    combo->setDataField(QStringLiteral("TIPO"));
    activate();
    focus(check);
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_TRUE(check->isChecked());
    focus(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(0, combo->currentIndex());
    EXPECT_EQ(DataSetState::Browse, query->State());
}

TEST_F(ControlBehaviour, LookupComboStoresTheKeyOfTheChosenRow)
{
    // The list query supplies two rows, F and J. The combo shows NOME and stores CODIGO.
    auto list = makeQuery(QStringLiteral("SELECT 'F' CODIGO, 'Física' NOME FROM DUAL UNION ALL SELECT 'J', 'Jurídica' FROM DUAL"));
    rg::data::DataSource listSource;
    listSource.setDataSet(list.get());
    list->Open();
    query->Open();
    query->setRecNo(2);
    auto* combo = add(new DBLookupComboBox);
    auto* other = add(new QLineEdit);
    combo->setListSource(&listSource);
    combo->setKeyField(QStringLiteral("CODIGO"));
    combo->setListField(QStringLiteral("NOME"));
    combo->setDataSource(&source);
    combo->setDataField(QStringLiteral("TIPO"));
    activate();
    EXPECT_EQ(2, combo->count());
    EXPECT_EQ(QStringLiteral("Jurídica"), combo->currentText());
    // Filling the combo reads every list row, yet the list's cursor stays on record 1.
    EXPECT_EQ(1, list->RecNo()) << "reading the list leaves its cursor alone";
    focus(combo);
    // Up moves from "Jurídica" to "Física", so leaving the combo writes key "F" into TIPO.
    QTest::keyClick(combo, Qt::Key_Up);
    focus(other);
    EXPECT_EQ(QStringLiteral("F"), fieldText(*query, "TIPO"));
    query->setRecNo(3);
    EXPECT_EQ(-1, combo->currentIndex()) << "a key that is not in the list";
}

TEST_F(ControlBehaviour, TextLabelShowsTheDisplayText)
{
    // The label shows the field's display text under this format, so 1234.5 appears as "1.234,50"
    // and the last row as "0,25".
    query->setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,0.00"));
    query->Open();
    auto* label = add(new DBText);
    label->setDataSource(&source);
    label->setDataField(QStringLiteral("VALOR"));
    EXPECT_EQ(QStringLiteral("1.234,50"), label->text());
    query->Last();
    EXPECT_EQ(QStringLiteral("0,25"), label->text());
}

TEST_F(ControlBehaviour, SearchKeyInAnEdit)
{
    query->Open();
    auto* edit = add(new DBEdit);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NOME"));
    int searches = 0;
    QObject::connect(edit, &DBEdit::searchRequested, [&] { ++searches; });
    activate();
    focus(edit);
    // F3 emits searchRequested once and leaves the text unchanged.
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(1, searches);
    EXPECT_EQ(QStringLiteral("ana"), edit->text());
}
