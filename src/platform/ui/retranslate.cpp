/*
 * Keeps screen texts in step with the run-time language in two ways. A Retranslator, found or
 * created per owner widget by of(), records each text as target, context, source and setter,
 * applies it at once, and applies every live entry again when its owner receives LanguageChange.
 * Separately, applyWindowTexts walks a window and its widgets and translates their fixed texts
 * under the window's class name, keeping the source and the last shown text in dynamic properties.
 * installWindowTexts installs one application-wide filter that runs applyWindowTexts on each Show
 * of a window and, queued, after each language change.
 */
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
#include <QTabWidget>
#include <QVariant>

#include "datacontrol.h"

namespace rg::ui {

QString translated(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

Retranslator::Retranslator(QWidget* owner) : QObject(owner)
{
    // of() finds an existing retranslator by this exact name, so changing it makes every call
    // create another one.
    setObjectName(QStringLiteral("rg_retranslator"));
    // The retranslator is the owner's child and filters the owner's events, so it dies with the
    // owner and sees its LanguageChange.
    owner->installEventFilter(this);
}

Retranslator& Retranslator::of(QWidget* owner)
{
    // Only direct children are searched, so a retranslator belonging to a child widget is never
    // returned for its parent.
    if (auto* r = owner->findChild<Retranslator*>(QStringLiteral("rg_retranslator"), Qt::FindDirectChildrenOnly)) return *r;
    return *new Retranslator(owner);
}

static void setCaption(QObject* target, const QString& text)
{
    // The first matching type wins: a line edit gets its placeholder, and any other widget falls
    // back to its window title. A QObject that is none of these is left unchanged.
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
    // A repeated registration is ignored and its new setter dropped. The context is compared by
    // content, but the source only by pointer, so the same text at another address counts as new.
    for (Entry& e : entries_)
        if (e.target == target && e.set && qstrcmp(e.context, context) == 0 && e.source == source) return;
    // The context and source pointers are stored, not copied, so they must stay valid for as long
    // as the entry lives.
    entries_.push_back({target, context, source, std::move(set)});
    apply(entries_.back());
}

void Retranslator::apply(const Entry& e)
{
    // A destroyed target reads as null through the QPointer and is skipped.
    if (e.target && e.set) e.set(translated(e.context, e.source));
}

void Retranslator::retranslate()
{
    // Entries of destroyed targets are removed first, so the list does not grow with widgets that
    // are gone.
    std::erase_if(entries_, [](const Entry& e) { return e.target.isNull(); });
    for (const Entry& e : entries_) apply(e);
}

bool Retranslator::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the owner still handle its own LanguageChange.
    if (watched == parent() && event->type() == QEvent::LanguageChange) retranslate();
    return false;
}

void markAsData(QWidget* widget)
{
    // The mark also covers the widget's descendants, because isData checks each parent up to the
    // window.
    if (widget) widget->setProperty("rg_data", true);
}

QByteArray windowTextContext(const QWidget* window)
{
    // For "rg::ui::TF_Pedido" the last colon is found and "TF_Pedido" is returned; a name without
    // a namespace is returned whole.
    QByteArray cls = window->metaObject()->className();
    const int colon = cls.lastIndexOf(':');
    return colon >= 0 ? cls.mid(colon + 1) : cls;
}

namespace {

// One text of an object: its source (the Portuguese text) and what was last
// shown, kept in two properties named after the text.
void translateText(QObject* o, const QByteArray& ctx, const char* key, const QString& current,
                   const std::function<void(const QString&)>& set)
{
    // With key "title" the properties are "rg_src_title" and "rg_shown_title"; tabs use keys such
    // as "tab0".
    const QByteArray srcKey = QByteArray("rg_src_") + key, shownKey = QByteArray("rg_shown_") + key;
    const QVariant src = o->property(srcKey.constData());
    QString source = src.toString();
    // If the text now shown differs from what this function last set, the program changed it, so
    // it becomes the new source.
    if (!src.isValid() || current != o->property(shownKey.constData()).toString()) source = current;
    QString text = source;
    // Blank or whitespace-only texts are not looked up. A catalogue without the text returns the
    // source itself.
    if (!source.trimmed().isEmpty()) text = QCoreApplication::translate(ctx.constData(), source.toUtf8().constData());
    // The setter runs only when the text actually changes.
    if (text != current) set(text);
    o->setProperty(srcKey.constData(), source);
    o->setProperty(shownKey.constData(), text);
}

bool isData(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property("rg_data").toBool()) return true;
        // a data-aware label shows data; the caption of a data-aware check
        // box or option group is the screen's own text
        if (dynamic_cast<const DataControl*>(w) && qobject_cast<const QLabel*>(w)) return true;
        // The walk stops at the widget's window, so marks above another window's top do not leak
        // into it.
        if (w->isWindow()) break;
    }
    return false;
}

} // namespace

void applyWindowTexts(QWidget* window)
{
    if (!window) return;
    const QByteArray ctx = windowTextContext(window);
    translateText(window, ctx, "title", window->windowTitle(), [window](const QString& t) { window->setWindowTitle(t); });
    // findChildren is recursive and also returns widgets of child windows; the check below skips
    // them unless they belong to a menu of this window.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // another window's (a window's menus are its own)
        if (w != window && w->window() != window && !(qobject_cast<QMenu*>(w) && w->parentWidget() && w->parentWidget()->window() == window))
            continue;
        if (isData(w)) continue;
        // A tooltip that was tracked once is still processed after the program clears it, so its
        // stored source follows the change.
        if (!w->toolTip().isEmpty() || w->property("rg_src_tip").isValid())
            translateText(w, ctx, "tip", w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
        // Only one text per widget is handled: a label is never also treated as a button.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            translateText(l, ctx, "text", l->text(), [l](const QString& t) { l->setText(t); });
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            translateText(b, ctx, "text", b->text(), [b](const QString& t) { b->setText(t); });
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            translateText(g, ctx, "text", g->title(), [g](const QString& t) { g->setTitle(t); });
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            // Only menu actions are handled here, and separators have no text.
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) translateText(a, ctx, "text", a->text(), [a](const QString& t) { a->setText(t); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                // The key follows the tab's position, not its page, so a moved tab inherits the
                // stored texts of its new index.
                const QByteArray key = "tab" + QByteArray::number(i);
                translateText(tabs, ctx, key.constData(), tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); });
            }
        }
    }
}

namespace {

// Installs the window texts on every window as it is first shown and
// applies them again after each language change (once the window's own
// retranslation ran).
class WindowTextsFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::LanguageChange) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Menus are skipped as windows; their actions are handled with the window that owns them.
        if (!w || !w->isWindow() || qobject_cast<QMenu*>(w)) return false;
        if (type == QEvent::Show) {
            applyWindowTexts(w);
        } else {
            QPointer<QWidget> p(w);
            // Queued so it runs after the window's own LanguageChange handling; the QPointer drops
            // the call if the window is deleted before then.
            QMetaObject::invokeMethod(this, [p] { if (p) applyWindowTexts(p); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void installWindowTexts(QObject* owner)
{
    // A single filter per process; once its owner is destroyed the pointer is null and a later
    // call installs a new one.
    static QPointer<QObject> filter;
    if (filter || !QCoreApplication::instance()) return;
    // owned by the caller: a library unloaded with its dispatcher takes its
    // filter with it
    filter = new WindowTextsFilter(owner);
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace rg::ui
