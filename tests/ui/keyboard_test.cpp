// Enter moves between controls (columns in a grid, memos keep it) and window
// shortcuts run their actions from any control.
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/keyboard.h"
#include "ui_fixture.h"

using namespace rg::ui;
using namespace rg::ui::test;

namespace {

// build adds, in focus order, an edit, a memo, a read-only grid, a plain edit and a disabled edit,
// then installs Enter navigation on the window.
class KeyboardTest : public UiFixture {
protected:
    void build(EnterNavigator::Memos memos)
    {
        query->Open();
        query->setRecNo(2);   // a row without notes
        first = add(new DBEdit);
        first->setDataSource(&source);
        first->setDataField(QStringLiteral("NOME"));
        memo = add(new DBMemo);
        memo->setDataSource(&source);
        memo->setDataField(QStringLiteral("OBS"));
        grid = add(new DBGrid);
        grid->setDataSource(&source);
        grid->setReadOnly(true);
        last = add(new QLineEdit);
        skipped = add(new QLineEdit);
        skipped->setEnabled(false);
        EnterNavigator::install(shownWindow(), memos);
        activate();
    }
    DBEdit* first = nullptr;
    DBMemo* memo = nullptr;
    DBGrid* grid = nullptr;
    QLineEdit* last = nullptr;
    QLineEdit* skipped = nullptr;
};

} // namespace

TEST_F(KeyboardTest, EnterMovesOnMemosKeepItGridsChangeColumn)
{
    build(EnterNavigator::Memos::KeepEnter);
    focus(first);
    // Return leaves the edit for the memo. With KeepEnter the memo keeps Return and inserts a
    // newline.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus()) << "a memo breaks the line";
    EXPECT_EQ(QStringLiteral("\n"), memo->toPlainText());

    focus(grid);
    // Starting on the second-to-last column, keypad Enter and Return both advance a column, and
    // the second one wraps to column 0 while focus stays in the grid.
    grid->setCurrentIndex(grid->queryModel()->indexOfRecord(0, grid->columnCount() - 2));
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid->columnCount() - 1, grid->selectedColumn());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(0, grid->selectedColumn()) << "from the last column back to the first";
    EXPECT_TRUE(grid->hasFocus());

    focus(last);
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "past the last control (a disabled one is skipped) to the first";
}

TEST_F(KeyboardTest, MemosCanMoveOnToo)
{
    // With MoveOn, Return leaves the memo for the grid and inserts no newline.
    build(EnterNavigator::Memos::MoveOn);
    focus(memo);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(QString(), memo->toPlainText());
}

TEST_F(KeyboardTest, ShortcutsRunFromAnyControlAfterTheControlWroteItsValue)
{
    build(EnterNavigator::Memos::KeepEnter);
    QStringList seen;
    // The Ctrl+S action calls UpdateRecord, then reads NOME. RecNo 2 holds "bruno", so "brunoz"
    // shows the typed 'z' reached the field before the action read it.
    addShortcuts(shownWindow(), {{QKeySequence(QStringLiteral("Ctrl+S")),
                                  [&] {
                                      query->UpdateRecord();
                                      seen << query->FieldByName(QStringLiteral("NOME")).AsString();
                                  }},
                                 {QKeySequence(Qt::Key_Insert), [&] { seen << QStringLiteral("insert"); }}});
    focus(first);
    // Puts the cursor at the end without selecting, so 'z' is appended rather than replacing the
    // text.
    first->end(false);
    QTest::keyClick(first, Qt::Key_Z);
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    focus(grid);
    // Insert pressed while the grid has focus still runs the window's second shortcut.
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ((QStringList{QStringLiteral("brunoz"), QStringLiteral("insert")}), seen);
}
