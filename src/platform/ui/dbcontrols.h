#pragma once
// Data-aware controls. Each is the standard Qt widget of its kind (so code
// that acts on line edits, combo boxes, memos... acts on them too) bound to a
// data source and a field through DataControl.
#include "datacontrol.h"
#include "fieldinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace rg::ui {

// Text edit. Shows the field's display text while it has no focus and its edit
// text while focused; upper-case option; F3 asks for a search (code edits).
// What it accepts follows the field's column: at most its characters (or the
// edit's own maximum when that is smaller), digits only for a code.
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper };
    explicit DBEdit(QWidget* parent = nullptr);
    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase c);

signals:
    void searchRequested();   // F3

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    bool widgetReadOnly() const override { return isReadOnly(); }
    void focusEntered() override;
    void focusLeft() override;
    // The text shown while not focused / while focused.
    virtual QString displayTextOf(const rg::data::Field& field) const;
    virtual QString editTextOf(const rg::data::Field& field) const;
    void showFieldText();
    // What the user may type for the field (nullptr: no field).
    virtual InputRule inputRuleOf(const rg::data::Field* field) const;
    void applyInputLimits(const rg::data::Field* field);

private:
    CharCase charCase_ = CharCase::Normal;
    InputValidator* input_ = nullptr;
    int ownMaxLength_ = 32767;      // as the screen set it (QLineEdit's default)
    int appliedMaxLength_ = 32767;
};

// Password edit: the characters show as "*".
class DBPasswordEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBPasswordEdit(QWidget* parent = nullptr);
};

// Masked date edit "dd/mm/yyyy"; an empty mask stores null.
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

protected:
    QString displayTextOf(const rg::data::Field& field) const override;
    QString editTextOf(const rg::data::Field& field) const override;
    void writeValue(rg::data::Field& field) override;
};

// Masked time edit "hh:mm"; an empty mask stores null. A date-time field keeps
// its date part.
class DBTimeEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBTimeEdit(QWidget* parent = nullptr);

protected:
    QString displayTextOf(const rg::data::Field& field) const override;
    QString editTextOf(const rg::data::Field& field) const override;
    void writeValue(rg::data::Field& field) override;
};

// Number edit: the display mask ("#,0.00"; the field's display format when
// none is set) while not focused, the plain number while editing. It takes a
// sign, and as many digits before and after the decimal separator as the
// column's precision and scale allow.
class DBNumberEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBNumberEdit(QWidget* parent = nullptr);
    QString displayMask() const { return displayMask_; }
    void setDisplayMask(const QString& mask);

protected:
    QString displayTextOf(const rg::data::Field& field) const override;
    QString editTextOf(const rg::data::Field& field) const override;
    void writeValue(rg::data::Field& field) override;
    InputRule inputRuleOf(const rg::data::Field* field) const override;

private:
    QString displayMask_;
};

// Memo: several lines; Enter breaks the line, Tab leaves. Holds at most the
// characters of its field's column.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    int maxLength() const { return maxLength_; }   // 0: no limit

protected:
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    bool widgetReadOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const;   // characters that still fit
    int maxLength_ = 0;
};

// Check box storing ValueChecked / ValueUnchecked ("1" / "0").
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    QString ValueChecked() const { return valueChecked_; }
    void setValueChecked(const QString& v);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString& v);

protected:
    void nextCheckState() override;
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;

private:
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
    bool readOnlyNow_ = true;
};

// Radio group: one button per item; each item stores its value (its caption
// when no values are given). A value of none of the items checks nothing.
class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& captions, const QStringList& values = {});
    QStringList items() const { return items_; }
    QStringList values() const { return values_; }
    int itemIndex() const;                 // -1 when none is checked
    void setItemIndex(int index);          // as the user would
    QRadioButton* button(int index) const;

protected:
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;

private:
    void check(int index);
    QStringList items_, values_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    bool readOnlyNow_ = true;
};

// Combo box with fixed items; each item stores its value (its text when no
// values are given). Editable combos store the typed text.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setItems(const QStringList& texts, const QStringList& values = {});
    QStringList values() const { return values_; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    QStringList values_;
    bool readOnlyNow_ = true;
};

// Lookup combo: the list comes from another data source (ListSource); the
// field stores the chosen row's KeyField, the list shows its ListField.
class DBLookupComboBox : public DBComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    rg::data::DataSource* ListSource() const;
    void setListSource(rg::data::DataSource* source);
    QString KeyField() const { return keyField_; }
    void setKeyField(const QString& name);
    QString ListField() const { return listField_; }
    void setListField(const QString& name);
    QVariant keyValue() const;   // key of the chosen row (null: none)
    void refreshList();

protected:
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;

private:
    QPointer<rg::data::DataSource> listSource_;
    QString keyField_, listField_;
    std::vector<QVariant> keys_;
    bool refreshing_ = false;
};

// Spin edit of whole numbers; null shows 0 (or the nearest bound).
class DBSpinEdit : public QSpinBox, public DataControl {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);

protected:
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    bool widgetReadOnly() const override { return isReadOnly(); }
};

// Read-only text of a field (its display text).
class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

protected:
    void loadValue(const rg::data::Field* field) override;
    void writeValue(rg::data::Field&) override {}
    void applyReadOnly(bool) override {}
};

} // namespace rg::ui
