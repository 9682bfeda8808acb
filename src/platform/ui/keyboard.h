#pragma once
// Keyboard conventions of the screens: Enter moves on to the next control
// (to the next column in a plain grid; memos may keep Enter to break lines),
// and window shortcuts that run an action.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QShortcut;
class QWidget;

namespace rg::ui {

class EnterNavigator : public QObject {
    Q_OBJECT
public:
    enum class Memos { KeepEnter, MoveOn };
    enum class GridWrap { SameRow, NextRow };

    // Sees the window's key presses before its controls do (key preview).
    static EnterNavigator* install(QWidget* window, Memos memos = Memos::KeepEnter, GridWrap wrap = GridWrap::SameRow);

    // The Enter move from the focused control of the window; false when the
    // key belongs to the control (memo, open grid editor, button).
    bool moveFrom(QWidget* focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EnterNavigator(QWidget* window, Memos memos, GridWrap wrap);
    QPointer<QWidget> window_;
    Memos memos_;
    GridWrap wrap_;
};

// Sets the tab order of a window's controls to the order they are laid out
// in: row by row of each grid, box layouts in their direction, the pages of
// a tab widget one after the other, controls outside any layout by their
// place (top to bottom, left to right).
void orderTabsVisually(QWidget* window);
// The controls of an area that Tab stops at, in that order.
std::vector<QWidget*> visualTabOrder(QWidget* area);
// The first enabled, visible control of an area that Tab stops at (none: null).
QWidget* firstTabControl(QWidget* area);

// Focuses the next control of the window in tab order (wrapping); returns it.
QWidget* focusNextControl(QWidget* from);

// A window-wide shortcut running an action.
QShortcut* addShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action);
void addShortcuts(QWidget* window, std::initializer_list<std::pair<QKeySequence, std::function<void()>>> list);

} // namespace rg::ui
