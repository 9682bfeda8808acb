// Record and control helpers.
#include "db/helpers.h"

#include "data/field.h"
#include "data/query.h"
#include "ui/dbcontrols.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace rg::module {

bool RegistroAlterado(rg::data::Query* dataset)
{
    using rg::data::DataSetState;
    if (!dataset || !dataset->Active() || dataset->IsEmpty()) return false;
    const DataSetState state = dataset->State();
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        rg::data::Field& f = dataset->Fields(i);
        if (f.DataType() == rg::data::FieldType::Blob) {
            if ((state == DataSetState::Edit || state == DataSetState::Insert) && f.AsBytes() != f.OldValue().toByteArray())
                return true;
            continue;
        }
        if (state == DataSetState::Edit) {
            if (rg::data::Field::plainText(f.DataType(), f.Value()) != rg::data::Field::plainText(f.DataType(), f.OldValue()))
                return true;
        } else if (state == DataSetState::Insert) {
            if (!f.IsNull()) return true;
        }
    }
    return false;
}

// ---- HabilitaEdicao ----------------------------------------------------------

namespace {

std::vector<EditKind>& kinds()
{
    // The kinds of edit control and the classes that stand for them here:
    //   plain edit, masked edit (an input mask)   QLineEdit
    //   data-bound edit                           rg::ui::DBEdit
    //   memo                                      QPlainTextEdit, QTextEdit
    //   data-bound memo                           rg::ui::DBMemo
    //   date edit                                 QDateEdit
    //   data-bound date edit (both kinds)         rg::ui::DBDateEdit
    //   data-bound calculator edit                rg::ui::DBNumberEdit
    //   data-bound combo box                      rg::ui::DBComboBox
    //   data-bound lookup combo box               rg::ui::DBLookupComboBox
    const auto name = [](const QMetaObject& m) { return QString::fromLatin1(m.className()); };
    static std::vector<EditKind> k = {
        {name(QLineEdit::staticMetaObject), false},
        {name(rg::ui::DBEdit::staticMetaObject), false},
        {name(QPlainTextEdit::staticMetaObject), true},
        {name(QTextEdit::staticMetaObject), true},
        {name(rg::ui::DBMemo::staticMetaObject), true},
        {name(QDateEdit::staticMetaObject), false},
        {name(rg::ui::DBDateEdit::staticMetaObject), false},
        {name(rg::ui::DBNumberEdit::staticMetaObject), false},
        {name(rg::ui::DBComboBox::staticMetaObject), false},
        {name(rg::ui::DBLookupComboBox::staticMetaObject), false},
    };
    return k;
}

const char* const kReadOnlyProperty = "rgReadOnly";
const char* const kFocusPolicyProperty = "rgFocusPolicy";
const char* const kComboFilterProperty = "rgReadOnlyFilter";

// A combo box has no read-only mode: while marked read-only this filter
// swallows what would change its choice.
class ComboReadOnlyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->property(kReadOnlyProperty).toBool()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default:
            return false;
        }
    }
};

void setReadOnly(QWidget* w, bool readOnly)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(readOnly);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(readOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(readOnly);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(readOnly);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->property(kComboFilterProperty).toBool()) {
            c->installEventFilter(new ComboReadOnlyFilter(c));
            c->setProperty(kComboFilterProperty, true);
        }
        if (c->lineEdit()) c->lineEdit()->setReadOnly(readOnly);
    }
    w->setProperty(kReadOnlyProperty, readOnly);
}

void setTabStop(QWidget* w, bool tabStop)
{
    // out of the tab order, but a click still focuses it: the keys typed
    // after clicking a read-only field go nowhere instead of into the field
    // that had the focus before
    if (tabStop) {
        const QVariant saved = w->property(kFocusPolicyProperty);
        if (saved.isValid() && w->focusPolicy() == Qt::ClickFocus) w->setFocusPolicy(Qt::FocusPolicy(saved.toInt()));
        else if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::StrongFocus);
    } else if (w->focusPolicy() & Qt::TabFocus) {
        w->setProperty(kFocusPolicyProperty, int(w->focusPolicy()));
        w->setFocusPolicy(Qt::ClickFocus);
    }
}

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

} // namespace

const std::vector<EditKind>& editKinds() { return kinds(); }

void registerEditKind(const QString& className, bool memo)
{
    for (EditKind& k : kinds())
        if (k.className == className) {
            k.memo = memo;
            return;
        }
    kinds().push_back({className, memo});
}

// The grey of read-only fields: the workstation's scroll-bar colour.
QColor readOnlyColour() { return QColor(200, 200, 200); }

void HabilitaEdicao(QWidget* control, bool editavel)
{
    if (!control) return;
    const QString cls = QString::fromLatin1(control->metaObject()->className());
    const EditKind* kind = nullptr;
    for (const EditKind& k : kinds())
        if (k.className == cls) kind = &k;
    if (!kind) return; // not one of the kinds (a derived kind included)
    if (editavel) {
        control->setEnabled(true);
        setReadOnly(control, false);
        setTabStop(control, true);
        setBackground(control, Qt::white);
    } else {
        setReadOnly(control, true);
        setTabStop(control, kind->memo);
        setBackground(control, readOnlyColour());
    }
}

} // namespace rg::module
