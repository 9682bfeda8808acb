#include "framework/form_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

namespace rg::framework {

bool enterMovesFocus(QWidget* window, QKeyEvent* event, bool memosKeepEnter)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    QWidget* active = window->focusWidget();
    if (!active) return false;
    if (auto* grid = qobject_cast<QTableView*>(active)) {
        QAbstractItemModel* m = grid->model();
        if (!m || m->columnCount() == 0) return true;
        QModelIndex cur = grid->currentIndex();
        const int row = cur.isValid() ? cur.row() : 0;
        int col = cur.isValid() ? cur.column() : -1;
        // the next visible column, wrapping
        for (int step = 0; step < m->columnCount(); ++step) {
            col = (col + 1) % m->columnCount();
            if (!grid->isColumnHidden(col)) break;
        }
        if (m->rowCount() > 0) grid->setCurrentIndex(m->index(row, col));
        return true;
    }
    if (memosKeepEnter) {
        auto* plain = qobject_cast<QPlainTextEdit*>(active);
        auto* rich = qobject_cast<QTextEdit*>(active);
        if ((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly())) return false;
    }
    // a failure of the move is of no consequence
    active->nextInFocusChain();
    QWidget* w = active->nextInFocusChain();
    while (w && w != active) {
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
        w = w->nextInFocusChain();
    }
    return true;
}

} // namespace rg::framework
