#pragma once
// What every data-aware control shares: the binding to a data source and a
// field, loading the field's value when the record, the row or the state
// changes, auto-edit when the user types, and writing the typed value into
// the field when the focus leaves the control or before the row is posted.
// The exit hook (OnExit) runs when the focus leaves, after the value was written.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class QEvent;

namespace rg::data {
class DataSource;
class Field;
class Query;
} // namespace rg::data

namespace rg::ui {

class DataControl;

// The QObject side of a data control: listens to the data source and to the
// control's focus.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(DataControl* control, QWidget* widget);
    void watch(QWidget* part);   // a focusable part of a composite control

signals:
    void exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DataControl;
    void bind(rg::data::DataSource* source);
    DataControl* control_;
    QWidget* widget_;
    QPointer<rg::data::DataSource> source_;
};

class DataControl {
public:
    virtual ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    rg::data::DataSource* DataSource() const;
    void setDataSource(rg::data::DataSource* source);
    QString DataField() const { return fieldName_; }
    void setDataField(const QString& name);
    // The bound field of the open dataset; nullptr when closed or absent.
    rg::data::Field* field() const;

    // The control's own read-only setting, the same as the widget's own flag
    // where it has one (QLineEdit::setReadOnly... sets it too). Besides, a
    // change is refused while the dataset cannot take a value (closed, no
    // update object, or in browse without auto-edit).
    bool OwnReadOnly() const { return readOnly_; }
    void setOwnReadOnly(bool on);
    bool effectiveReadOnly() const;

    // Runs when the focus leaves the control, after the value was written.
    // Detach it (swap with an empty function) to run it by hand.
    std::function<void(QWidget*)> OnExit;

    // The user changed the value and it has not been written yet.
    bool Modified() const { return modified_; }
    // Writes a pending value into the field now (errors propagate).
    void UpdateRecord();
    // Shows the field's value again, dropping a pending one.
    void Reset();

    QWidget* widget() const { return widget_; }
    FieldLink* link() const { return link_.get(); }

protected:
    explicit DataControl(QWidget* self);

    // Shows the field's value (field is nullptr when there is nothing to show).
    virtual void loadValue(const rg::data::Field* field) = 0;
    // Writes the control's value into the field (the dataset is editing).
    virtual void writeValue(rg::data::Field& field) = 0;
    virtual void applyReadOnly(bool readOnly) = 0;
    // The widget's own read-only flag, for widgets that have one.
    virtual bool widgetReadOnly() const { return readOnly_; }
    void refreshReadOnly();
    // Focus came in or left (after writing and the exit hook).
    virtual void focusEntered() {}
    virtual void focusLeft() {}

    // Call when the user changed the value: starts the edit (auto-edit);
    // returns false (and shows the field again) when the dataset cannot take it.
    bool userChanged();
    bool loading() const { return loading_; }
    bool hasFocusInside() const;

private:
    friend class FieldLink;
    void onRecordChanged(rg::data::Field* f);
    void onStateChanged();
    void onExit();
    void reload();

    QWidget* widget_;
    std::unique_ptr<FieldLink> link_;
    QString fieldName_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool loading_ = false;
    bool changing_ = false;
    bool applying_ = false;
};

} // namespace rg::ui
