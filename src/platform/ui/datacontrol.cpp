/*
 * Implements the behaviour shared by data-aware controls. FieldLink, a QObject owned by each
 * DataControl, forwards the data source's signals and the widget's focus and read-only events to
 * the DataControl. The DataControl loads the field into the widget, starts an edit when the user
 * types and writes the value back. Subclasses supply loadValue, writeValue and applyReadOnly.
 * Flags keep these calls from feeding back into each other: loading_ while a value is shown,
 * changing_ while this control puts the dataset into edit, applying_ while the widget's read-only
 * flag is set, and modified_ for a value not yet written.
 */
#include "datacontrol.h"

#include "apperrors.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace rg::ui {

using rg::data::DataSetState;

// ---- FieldLink -----------------------------------------------------------------

FieldLink::FieldLink(DataControl* control, QWidget* widget) : control_(control), widget_(widget)
{
    // The main widget is watched from construction; composite controls add their focusable parts
    // through watch.
    watch(widget);
}

void FieldLink::watch(QWidget* part) { part->installEventFilter(this); }

void FieldLink::bind(rg::data::DataSource* source)
{
    // The old source's connections to this link are removed, so a rebind does not deliver each
    // signal twice.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (!source) return;
    connect(source, &rg::data::DataSource::stateChanged, this, [this] { control_->onStateChanged(); });
    connect(source, &rg::data::DataSource::dataSetChanged, this, [this] { control_->reload(); });
    connect(source, &rg::data::DataSource::dataSetScrolled, this, [this] { control_->reload(); });
    connect(source, &rg::data::DataSource::recordChanged, this, [this](rg::data::Field* f) { control_->onRecordChanged(f); });
    // before a post: errors reach the one who posts
    connect(source, &rg::data::DataSource::updateData, this, [this] { control_->UpdateRecord(); });
    // Once the source is destroyed, source_ (a QPointer) reads null and reload shows nothing.
    connect(source, &QObject::destroyed, this, [this] { control_->reload(); });
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    // Read-only changes made by refreshReadOnly itself are skipped through applying_; only changes
    // from outside update readOnly_.
    if (event->type() == QEvent::ReadOnlyChange && watched == widget_ && !control_->applying_) {
        control_->readOnly_ = control_->widgetReadOnly();
        control_->refreshReadOnly();
    } else if (event->type() == QEvent::FocusIn) {
        control_->focusEntered();
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // a drop-down opening or another window taking over is no exit
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !control_->hasFocusInside())
            control_->onExit();
    }
    // Events are only observed, never consumed.
    return false;
}

// ---- DataControl -----------------------------------------------------------------

DataControl::DataControl(QWidget* self) : widget_(self), link_(std::make_unique<FieldLink>(this, self)) {}

DataControl::~DataControl() = default;

rg::data::DataSource* DataControl::DataSource() const { return link_->source_; }

void DataControl::setDataSource(rg::data::DataSource* source)
{
    link_->bind(source);
    reload();
}

void DataControl::setDataField(const QString& name)
{
    fieldName_ = name;
    reload();
}

rg::data::Field* DataControl::field() const
{
    rg::data::DataSource* s = DataSource();
    // The result is null with no source, a disabled source, no field name, or no open dataset;
    // FindField may still return null for an unknown name.
    if (!s || !s->Enabled() || fieldName_.isEmpty()) return nullptr;
    rg::data::Query* q = s->DataSet();
    if (!q || !q->Active()) return nullptr;
    return q->FindField(fieldName_);
}

void DataControl::setOwnReadOnly(bool on)
{
    readOnly_ = on;
    refreshReadOnly();
}

void DataControl::refreshReadOnly()
{
    // applying_ marks the coming ReadOnlyChange as this control's own for the event filter.
    applying_ = true;
    applyReadOnly(effectiveReadOnly());
    applying_ = false;
}

bool DataControl::effectiveReadOnly() const
{
    if (readOnly_) return true;
    rg::data::DataSource* s = DataSource();
    rg::data::Field* f = field();
    // A missing source or field makes the control read-only.
    if (!s || !f) return true;
    rg::data::Query* q = s->DataSet();
    if (!q->CanModify()) return true;
    const DataSetState st = q->State();
    // Browse with AutoEdit counts as writable, because userChanged starts the edit on the first
    // change.
    return !(st == DataSetState::Edit || st == DataSetState::Insert || (st == DataSetState::Browse && s->AutoEdit()));
}

bool DataControl::hasFocusInside() const
{
    QWidget* f = QApplication::focusWidget();
    // Focus in a child widget also counts, so moving between the parts of a composite control is
    // no exit.
    return f && (f == widget_ || widget_->isAncestorOf(f));
}

void DataControl::reload()
{
    // While this control itself calls Edit, the dataset's signals must not overwrite the value
    // being typed.
    if (changing_) return;
    loading_ = true;
    try {
        loadValue(field());
    } catch (...) {
        // loading_ is cleared before rethrowing, so later user changes are not ignored.
        loading_ = false;
        throw;
    }
    loading_ = false;
    // A reload drops any pending value.
    modified_ = false;
    refreshReadOnly();
}

void DataControl::Reset() { reload(); }

void DataControl::onRecordChanged(rg::data::Field* f)
{
    // A null field means the whole record changed; otherwise only this control's field, compared
    // case-insensitively, triggers a reload.
    if (!f || f->FieldName().compare(fieldName_, Qt::CaseInsensitive) == 0) reload();
}

void DataControl::onStateChanged()
{
    // During this control's own Edit, only the read-only state is refreshed, keeping the typed
    // value.
    if (changing_) {
        refreshReadOnly();
        return;
    }
    rg::data::DataSource* s = DataSource();
    // An absent or inactive dataset clears the control through reload; other state changes only
    // affect read-only.
    if (!s || s->State() == DataSetState::Inactive)
        reload();
    else
        refreshReadOnly();
}

bool DataControl::userChanged()
{
    // Changes made while loadValue runs are not user changes.
    if (loading_) return false;
    // A refused change is undone by showing the field's value again.
    if (effectiveReadOnly()) {
        reload();
        return false;
    }
    rg::data::DataSource* s = DataSource();
    const DataSetState st = s->State();
    if (st != DataSetState::Edit && st != DataSetState::Insert) {
        changing_ = true;
        bool editing = false;
        // Errors from Edit go to the error handler and not back into the widget's signal; a failed
        // or refused Edit leaves editing false, and the value is reloaded.
        runGuarded([&] { editing = s->Edit(); });
        changing_ = false;
        if (!editing) {
            reload();
            return false;
        }
    }
    modified_ = true;
    return true;
}

void DataControl::UpdateRecord()
{
    // Without a pending value nothing is written; if the field has vanished, the pending value is
    // dropped.
    if (!modified_) return;
    rg::data::Field* f = field();
    if (!f) {
        modified_ = false;
        return;
    }
    rg::data::DataSource* s = DataSource();
    const DataSetState st = s->State();
    if (st != DataSetState::Edit && st != DataSetState::Insert) {
        changing_ = true;
        bool editing = false;
        // Unlike userChanged, errors propagate here to whoever posts or to runGuarded in onExit,
        // after changing_ is restored.
        try {
            editing = s->Edit();
        } catch (...) {
            changing_ = false;
            throw;
        }
        changing_ = false;
        if (!editing) {
            reload();
            return;
        }
    }
    writeValue(*f);
    modified_ = false;
}

void DataControl::onExit()
{
    // self is a QPointer because the write or the exit hook may destroy the widget.
    QPointer<QWidget> self = widget_;
    auto keepFocus = [self] {
        // The refocus is queued to the event loop so that it runs after the focus change in
        // progress; it is skipped if the widget is gone, hidden or disabled.
        QTimer::singleShot(0, self, [self] {
            if (self && self->isVisible() && self->isEnabled()) self->setFocus(Qt::OtherFocusReason);
        });
    };
    if (!runGuarded([this] { UpdateRecord(); })) {
        keepFocus();
        return;
    }
    if (OnExit) {
        // The handler is copied so that OnExit can be replaced while it runs.
        const auto handler = OnExit;
        if (!runGuarded([&] { handler(widget_); })) {
            keepFocus();
            return;
        }
    }
    // If the exit hook destroyed the widget, nothing more runs, neither exited nor focusLeft.
    if (!self) return;
    emit link_->exited();
    focusLeft();
}

} // namespace rg::ui
