/*
 * Keyboard behaviour for windows: a tab order read from the screen layout, Enter acting as Tab,
 * and window shortcuts. visualTabOrder walks layouts, pages and loose children to list the tab
 * stops; orderTabsVisually links them with setTabOrder. EnterNavigator watches key presses
 * application-wide and follows that focus chain. Shortcut actions run through runGuarded.
 */
#include "keyboard.h"

#include "apperrors.h"
#include "dbgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace rg::ui {

EnterNavigator::EnterNavigator(QWidget* window, Memos memos, GridWrap wrap)
    : QObject(window), window_(window), memos_(memos), wrap_(wrap)
{
    // The filter is application-wide, so it sees a key press before the focused child handles it.
    // The window is the parent, so the navigator lives as long as the window.
    qApp->installEventFilter(this);
}

EnterNavigator* EnterNavigator::install(QWidget* window, Memos memos, GridWrap wrap)
{
    // The window owns the navigator, so the caller does not delete the returned pointer.
    return new EnterNavigator(window, memos, wrap);
}

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

void visitWidget(QWidget* w, std::vector<QWidget*>& out, QSet<QWidget*>& seen);

void visitLayout(QLayout* layout, std::vector<QWidget*>& out, QSet<QWidget*>& seen)
{
    struct Item {
        int row, column, index;
        QLayoutItem* item;
    };
    std::vector<Item> items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* it = layout->itemAt(i);
        // Outside a grid layout the row is the item index and the column is 0, so items keep
        // insertion order.
        int row = i, column = 0;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int rs = 0, cs = 0;
            grid->getItemPosition(i, &row, &column, &rs, &cs);
        }
        items.push_back({row, column, i, it});
    }
    // Reversed box layouts are read backwards, so the first item on screen comes first. Other
    // layouts are stable-sorted by row, then column, so tied positions keep their index order.
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    else
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    for (const Item& i : items) {
        if (QWidget* w = i.item->widget()) visitWidget(w, out, seen);
        else if (QLayout* l = i.item->layout()) visitLayout(l, out, seen);
    }
}

void visitChildren(QWidget* w, std::vector<QWidget*>& out, QSet<QWidget*>& seen)
{
    // Every page is visited in page order, including hidden ones, so their controls also join the
    // chain.
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) visitWidget(tabs->widget(i), out, seen);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i) visitWidget(stack->widget(i), out, seen);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget()) visitWidget(scroll->widget(), out, seen);
        return;
    }
    if (w->layout()) visitLayout(w->layout(), out, seen);
    // what no layout places: by its place, top to bottom, left to right
    std::vector<QWidget*> loose;
    // These are children no layout reached (not yet seen), excluding separate windows. Sorting by
    // y, then x puts one at (x 200, y 10) before one at (x 5, y 20).
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !seen.contains(c)) loose.push_back(c);
    std::stable_sort(loose.begin(), loose.end(), [](const QWidget* a, const QWidget* b) {
        return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
    });
    for (QWidget* c : loose) visitWidget(c, out, seen);
}

void visitWidget(QWidget* w, std::vector<QWidget*>& out, QSet<QWidget*>& seen)
{
    // seen keeps a widget that is reached both through a layout and as a child from appearing
    // twice.
    if (!w || seen.contains(w)) return;
    seen.insert(w);
    // a control that takes Tab is one stop (its inner parts are its own);
    // anything else is a container of controls
    if (takesTab(w) && !w->focusProxy()) {
        out.push_back(w);
        return;
    }
    visitChildren(w, out, seen);
}

} // namespace

std::vector<QWidget*> visualTabOrder(QWidget* area)
{
    std::vector<QWidget*> out;
    QSet<QWidget*> seen;
    if (!area) return out;
    // The area itself is marked seen so it never becomes a stop.
    seen.insert(area);
    visitChildren(area, out, seen);
    return out;
}

void orderTabsVisually(QWidget* window)
{
    const std::vector<QWidget*> order = visualTabOrder(window);
    // Each stop is chained to the next; with fewer than two stops nothing changes.
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget* firstTabControl(QWidget* area)
{
    for (QWidget* w : visualTabOrder(area))
        if (w->isEnabled() && w->isVisibleTo(area->window())) return w;
    return nullptr;
}

QWidget* focusNextControl(QWidget* from)
{
    QWidget* window = from->window();
    // Walks the focus chain at most once around, stopping on returning to from. Returns nullptr
    // when no control in the same window qualifies.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != window || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isVisible() || !w->isEnabled()) continue;
        w->setFocus(Qt::TabFocusReason);
        return w;
    }
    return nullptr;
}

bool EnterNavigator::moveFrom(QWidget* focused)
{
    if (!focused) return false;
    if (auto* grid = qobject_cast<DBGrid*>(focused)) {
        // In a grid, Enter moves between columns instead of leaving the grid.
        grid->selectNextColumn(wrap_ == GridWrap::NextRow);
        return true;
    }
    for (QWidget* p = focused->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<DBGrid*>(p)) return false;   // a cell editor commits on Enter
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)) {
        if (memos_ == Memos::KeepEnter) return false;
    }
    // The Enter goes on to the button itself.
    if (qobject_cast<QAbstractButton*>(focused)) return false;
    focusNextControl(focused);   // a failing move is ignored
    // Returning true consumes the Enter even when there is no next control.
    return true;
}

bool EnterNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only plain Enter or keypad Enter counts; with Shift, Ctrl or another modifier the key passes
    // through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The filter sees every event, including ones delivered to parents and other windows. Only the
    // focused widget of this window is acted on, so one press moves focus once.
    if (!w || w != QApplication::focusWidget() || w->window() != window_) return false;
    // With the drop-down open, Enter is left to pick the item.
    if (auto* combo = qobject_cast<QComboBox*>(w->focusProxy() ? w->focusProxy() : w); combo && combo->view()->isVisible())
        return false;
    return moveFrom(w);
}

QShortcut* addShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action)
{
    auto* s = new QShortcut(keys, window);
    s->setContext(Qt::WindowShortcut);
    // WindowShortcut context fires while focus is anywhere in the window. The action is moved into
    // the lambda, and the connection ends with the window.
    QObject::connect(s, &QShortcut::activated, window, [action = std::move(action)] { runGuarded(action); });
    return s;
}

void addShortcuts(QWidget* window, std::initializer_list<std::pair<QKeySequence, std::function<void()>>> list)
{
    for (const auto& [keys, action] : list) addShortcut(window, keys, action);
}

} // namespace rg::ui
