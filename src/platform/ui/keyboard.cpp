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

namespace rg::ui {

EnterNavigator::EnterNavigator(QWidget* window, Memos memos, GridWrap wrap)
    : QObject(window), window_(window), memos_(memos), wrap_(wrap)
{
    qApp->installEventFilter(this);
}

EnterNavigator* EnterNavigator::install(QWidget* window, Memos memos, GridWrap wrap)
{
    return new EnterNavigator(window, memos, wrap);
}

QWidget* focusNextControl(QWidget* from)
{
    QWidget* window = from->window();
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
        grid->selectNextColumn(wrap_ == GridWrap::NextRow);
        return true;
    }
    for (QWidget* p = focused->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<DBGrid*>(p)) return false;   // a cell editor commits on Enter
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)) {
        if (memos_ == Memos::KeepEnter) return false;
    }
    if (qobject_cast<QAbstractButton*>(focused)) return false;
    focusNextControl(focused);   // a failing move is ignored
    return true;
}

bool EnterNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget() || w->window() != window_) return false;
    if (auto* combo = qobject_cast<QComboBox*>(w->focusProxy() ? w->focusProxy() : w); combo && combo->view()->isVisible())
        return false;
    return moveFrom(w);
}

QShortcut* addShortcut(QWidget* window, const QKeySequence& keys, std::function<void()> action)
{
    auto* s = new QShortcut(keys, window);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, window, [action = std::move(action)] { runGuarded(action); });
    return s;
}

void addShortcuts(QWidget* window, std::initializer_list<std::pair<QKeySequence, std::function<void()>>> list)
{
    for (const auto& [keys, action] : list) addShortcut(window, keys, action);
}

} // namespace rg::ui
