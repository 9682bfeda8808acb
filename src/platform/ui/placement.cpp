#include "placement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace rg::ui {

void cascadeOverSameKind(QWidget* window, int step)
{
    if (!window || !window->isWindow()) return;
    const char* cls = window->metaObject()->className();
    std::vector<QPoint> taken;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && qstrcmp(w->metaObject()->className(), cls) == 0) taken.push_back(w->pos());
    if (taken.empty()) return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QPoint p = window->pos();
    // at most one step per other window: every step leaves one position behind
    for (size_t i = 0; i <= taken.size() && std::find(taken.begin(), taken.end(), p) != taken.end(); ++i) {
        p += QPoint(step, step);
        if (area.isValid() && (p.x() + window->width() > area.right() || p.y() + window->height() > area.bottom()))
            p = area.topLeft() + QPoint(step * int(i % 4), step * int(i % 4));
    }
    window->move(p);
}

void centreOnOwner(QWidget* window)
{
    if (!window) return;
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect around;
    if (owner && owner->isVisible()) around = owner->geometry();
    else if (const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) around = s->availableGeometry();
    if (!around.isValid()) return;
    QRect r(QPoint(0, 0), window->size());
    r.moveCenter(around.center());
    window->move(r.topLeft());
}

void fitMinimumSize(QWidget* window, int minWidth, int minHeight)
{
    if (!window) return;
    if (QLayout* l = window->layout()) l->activate();
    QSize hint = window->minimumSizeHint().expandedTo(QSize(minWidth, minHeight));
    if (QLayout* l = window->layout()) hint = hint.expandedTo(l->totalMinimumSize());
    window->setMinimumSize(hint);
    if (window->width() < hint.width() || window->height() < hint.height()) window->resize(window->size().expandedTo(hint));
}

} // namespace rg::ui
