// RegistroAlterado and HabilitaEdicao.
#include "data/field.h"
#include "corpus_check.h"
#include "data/query.h"
#include "db/helpers.h"
#include "fixture.h"
#include "ui/dbcontrols.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace rg::module::test {

class Records : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first: it opens the connection that the table creation below uses.
        ModuleFixture::SetUp();
        // The BLOB column exists for the picture case; row 1 leaves it null.
        conn->execute(QStringLiteral("CREATE TABLE VORTA.TESTE_REG (ID NUMBER(10), NOME VARCHAR2(20), VALOR NUMBER(15,2), FOTO BLOB)"));
        conn->execute(QStringLiteral("INSERT INTO VORTA.TESTE_REG (ID, NOME, VALOR) VALUES (1, 'um', 1.5)"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("SELECT * FROM VORTA.TESTE_REG"));
        // The modify statement finds the row by its old ID, and the insert statement sets only ID.
        upd.setModifySQL({QStringLiteral("update VORTA.TESTE_REG set NOME = :NOME where ID = :OLD_ID")});
        upd.setInsertSQL({QStringLiteral("insert into VORTA.TESTE_REG (ID) values (:ID)")});
        // Cached updates with an update object let Edit and Append run without writing to the
        // table; each case is cancelled afterwards.
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
    }
    void TearDown() override
    {
        // The query is closed before the base TearDown releases the module that its connection
        // belongs to.
        q.Close();
        ModuleFixture::TearDown();
    }
    rg::data::Query q;
    rg::data::UpdateSql upd;
    rg::test::OwnStatements own; // q and its updates are the test's, on a table of its own
};

TEST_F(Records, RegistroAlterado)
{
    // Null, closed and browsing datasets all report no change.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)); // browse

    using Change = std::function<void(rg::data::Query&)>;
    // Each case puts the record in Edit or Insert state and says whether RegistroAlterado must see
    // a change. Values equal to the stored ones, "1,50" against the stored 1.5 among them, do not
    // count.
    struct Case { const char* what; Change change; bool expected; } cases[] = {
        {"edit, nothing typed", [](rg::data::Query& d) { d.Edit(); }, false},
        {"edit, same value again", [](rg::data::Query& d) { d.Edit(); d.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("um")); }, false},
        {"edit, same number as text", [](rg::data::Query& d) { d.Edit(); d.FieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("1,50")); }, false},
        {"edit, new value", [](rg::data::Query& d) { d.Edit(); d.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("dois")); }, true},
        {"edit, value cleared", [](rg::data::Query& d) { d.Edit(); d.FieldByName(QStringLiteral("VALOR")).Clear(); }, true},
        {"edit, picture loaded", [](rg::data::Query& d) { d.Edit(); d.FieldByName(QStringLiteral("FOTO")).setValue(QByteArray("\x01\x02", 2)); }, true},
        {"insert, nothing typed", [](rg::data::Query& d) { d.Append(); }, false},
        {"insert, one value", [](rg::data::Query& d) { d.Append(); d.FieldByName(QStringLiteral("ID")).setAsInteger(2); }, true},
    };
    for (const Case& c : cases) {
        c.change(q);
        EXPECT_EQ(RegistroAlterado(&q), c.expected) << c.what;
        // Cancel returns the query to browsing on row 1 with its stored values, so the cases do
        // not affect one another.
        q.Cancel();
    }
    // an empty dataset shows no change
    q.Close();
    // WHERE 1 = 0 gives an open dataset with no rows.
    q.SQL().setText(QStringLiteral("SELECT * FROM VORTA.TESTE_REG WHERE 1 = 0"));
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));
}

// A kind derived from a listed one is not one of the kinds.
class DerivedEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

TEST(Controls, HabilitaEdicao)
{
    // acts says whether HabilitaEdicao must change the widget at all; memo says whether the widget
    // must stay in the tab order while read-only.
    struct Case { const char* what; std::function<QWidget*()> make; bool acts; bool memo; } cases[] = {
        {"QLineEdit", [] { return new QLineEdit; }, true, false},
        {"masked QLineEdit", [] { auto* e = new QLineEdit; e->setInputMask(QStringLiteral("99/99/9999")); return e; }, true, false},
        {"QPlainTextEdit", [] { return new QPlainTextEdit; }, true, true},
        {"QTextEdit", [] { return new QTextEdit; }, true, true},
        {"QDateEdit", [] { return new QDateEdit; }, true, false},
        {"DBEdit", [] { return new rg::ui::DBEdit; }, true, false},
        {"DBMemo", [] { return new rg::ui::DBMemo; }, true, true},
        {"DBComboBox", [] { return new rg::ui::DBComboBox; }, true, false},
        {"DBLookupComboBox", [] { return new rg::ui::DBLookupComboBox; }, true, false},
        {"derived QLineEdit", [] { return new DerivedEdit; }, false, false},
        {"QSpinBox", [] { return new QSpinBox; }, false, false},
    };
    // Qt editors are asked for their own read-only flag; any other widget is asked for the
    // rgReadOnly property.
    const auto readOnly = [](QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly();
        if (auto* e = qobject_cast<QTextEdit*>(w)) return e->isReadOnly();
        if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return e->isReadOnly();
        return w->property("rgReadOnly").toBool();
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w(c.make());
        // Disabled first: locking must leave the enabled state as it is, while unlocking must
        // enable.
        w->setEnabled(false);
        // The policy and the base colour are saved so that a widget that is not acted on can be
        // checked as unchanged, and so that unlocking can be checked to restore the policy.
        const Qt::FocusPolicy policy = w->focusPolicy();
        const QColor base = w->palette().color(QPalette::Base);

        HabilitaEdicao(w.get(), false);
        // For these cases the derived QLineEdit and QSpinBox are left exactly as they were, so
        // only the exact listed classes are handled.
        if (!c.acts) {
            EXPECT_FALSE(readOnly(w.get())) << c.what;
            EXPECT_EQ(w->focusPolicy(), policy) << c.what;
            EXPECT_EQ(w->palette().color(QPalette::Base), base) << c.what;
            continue;
        }
        EXPECT_TRUE(readOnly(w.get())) << c.what;
        EXPECT_FALSE(w->isEnabled()) << c.what << ": the enabled state is left as it was";
        EXPECT_EQ((w->focusPolicy() & Qt::TabFocus) != 0, c.memo) << c.what << ": only memos stay in the tab order";
        // a click still takes the focus, so typing after clicking the grey
        // field never goes into the field that had it before
        EXPECT_TRUE(w->focusPolicy() & Qt::ClickFocus) << c.what;
        EXPECT_EQ(w->palette().color(QPalette::Base), readOnlyColour()) << c.what;

        HabilitaEdicao(w.get(), true);
        EXPECT_FALSE(readOnly(w.get())) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        EXPECT_EQ(w->focusPolicy(), policy) << c.what << ": back in the tab order as before";
        // Unlocking sets a white base rather than the saved colour.
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white)) << c.what;
    }
    HabilitaEdicao(nullptr, true); // nothing to do
}

TEST(Controls, ReadOnlyComboIgnoresChoices)
{
    // a plain combo box is no kind of its own; registered here like the
    // data-bound kinds register themselves
    registerEditKind(QStringLiteral("QComboBox"), false);
    QComboBox combo;
    combo.addItems({QStringLiteral("um"), QStringLiteral("dois")});
    combo.setCurrentIndex(0);
    HabilitaEdicao(&combo, false);
    // While read-only, Key_Down leaves the choice on index 0; after unlocking, the same key moves
    // it to 1.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&combo, &down);
    EXPECT_EQ(combo.currentIndex(), 0);
    HabilitaEdicao(&combo, true);
    QKeyEvent down2(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&combo, &down2);
    EXPECT_EQ(combo.currentIndex(), 1);
}

} // namespace rg::module::test

#include "records_controls_test.moc"
