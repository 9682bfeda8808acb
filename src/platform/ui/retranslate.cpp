#include "retranslate.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace rg::ui {

QString translated(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

Retranslator::Retranslator(QWidget* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("rg_retranslator"));
    owner->installEventFilter(this);
}

Retranslator& Retranslator::of(QWidget* owner)
{
    if (auto* r = owner->findChild<Retranslator*>(QStringLiteral("rg_retranslator"), Qt::FindDirectChildrenOnly)) return *r;
    return *new Retranslator(owner);
}

static void setCaption(QObject* target, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(target))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(target))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(target))
        g->setTitle(text);
    else if (auto* m = qobject_cast<QMenu*>(target))
        m->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(target))
        a->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(target))
        e->setPlaceholderText(text);
    else if (auto* w = qobject_cast<QWidget*>(target))
        w->setWindowTitle(text);
}

void Retranslator::caption(QObject* target, const char* context, const char* source)
{
    text(target, context, source, [target](const QString& t) { setCaption(target, t); });
}

void Retranslator::hint(QWidget* target, const char* context, const char* source)
{
    text(target, context, source, [target](const QString& t) { target->setToolTip(t); });
}

void Retranslator::text(QObject* target, const char* context, const char* source, std::function<void(const QString&)> set)
{
    for (Entry& e : entries_)
        if (e.target == target && e.set && qstrcmp(e.context, context) == 0 && e.source == source) return;
    entries_.push_back({target, context, source, std::move(set)});
    apply(entries_.back());
}

void Retranslator::apply(const Entry& e)
{
    if (e.target && e.set) e.set(translated(e.context, e.source));
}

void Retranslator::retranslate()
{
    std::erase_if(entries_, [](const Entry& e) { return e.target.isNull(); });
    for (const Entry& e : entries_) apply(e);
}

bool Retranslator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::LanguageChange) retranslate();
    return false;
}

} // namespace rg::ui
