/*
 * Provides the concrete data-aware widgets, each a Qt widget combined with DataControl. Each one
 * turns its widget's change signal into userChanged and implements loadValue, writeValue and
 * applyReadOnly for its kind of value. DBEdit is the base of the password, date, time and number
 * edits, which only change how text is shown and parsed. DBComboBox is the base of the lookup
 * combo, which fills its items from a second data source. The text edits keep the widget's
 * read-only flag at the control's own setting, while the check box, radio group and combos keep
 * readOnlyNow_ and refuse input themselves.
 */
#include "dbcontrols.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "format/format.h"
#include "data/rowreader.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMimeData>
#include <QProxyStyle>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QValidator>

namespace rg::ui {

using rg::data::Field;
using rg::data::FieldType;

namespace {

class PasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        // The password mask character is '*' whatever the platform style would draw.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

bool noDigits(const QString& text)
{
    // Empty text counts as having no digits, so a blank mask such as "__/__/____" clears the
    // field.
    for (QChar c : text)
        if (c.isDigit()) return false;
    return true;
}

} // namespace

// ---- DBEdit ------------------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataControl(this)
{
    // textEdited fires only for user edits, not for setText, so loading a value never counts as a
    // change.
    connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
    // Read-only is applied once at construction, before any field is bound.
    refreshReadOnly();
}

void DBEdit::setCharCase(CharCase c)
{
    charCase_ = c;
    // Switching to Upper converts the shown text at once; switching back leaves the text as it is.
    if (c == CharCase::Upper) setText(text().toUpper());
    applyInputLimits(field());
}

InputRule DBEdit::inputRuleOf(const Field* field) const
{
    InputRule r = inputRuleFor(field, EditKind::Text);
    // Upper case applies only to free text; a restricted rule such as a number rule ignores
    // CharCase.
    r.upper = charCase_ == CharCase::Upper && r.kind == InputRule::Kind::Any;
    return r;
}

void DBEdit::applyInputLimits(const Field* field)
{
    // A masked edit keeps its mask and gets neither a validator nor a length limit from the field.
    if (!inputMask().isEmpty()) return; // dates and times keep their mask
    const InputRule rule = inputRuleOf(field);
    if (rule.kind == InputRule::Kind::Any && !rule.upper) {
        // Only this control's own validator is removed; one set by the screen stays.
        if (input_ && validator() == input_) setValidator(nullptr);
    } else {
        if (!input_) input_ = new InputValidator(rule, this);
        input_->setRule(rule);
        if (validator() != input_) setValidator(input_);
    }
    // If maxLength differs from what was last applied, the screen changed it, and that value
    // becomes the new ceiling.
    if (maxLength() != appliedMaxLength_) ownMaxLength_ = maxLength(); // set by the screen
    const int size = maxLengthFor(field);
    // With the screen's limit at 50, a 20-character field gives 20; a field size of 0 keeps 50.
    appliedMaxLength_ = size > 0 ? std::min(size, ownMaxLength_) : ownMaxLength_;
    if (maxLength() != appliedMaxLength_) setMaxLength(appliedMaxLength_);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // F3 without modifiers asks for a search and is not passed to the line edit.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        emit searchRequested();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QString DBEdit::displayTextOf(const Field& field) const { return field.DisplayText(); }
QString DBEdit::editTextOf(const Field& field) const { return field.Text(); }

void DBEdit::showFieldText()
{
    const Field* f = field();
    // With focus the field's edit text is shown, without focus its display text.
    QString t = f ? (hasFocus() ? editTextOf(*f) : displayTextOf(*f)) : QString();
    if (charCase_ == CharCase::Upper) t = t.toUpper();
    // setText runs only when the text differs, so an unchanged value keeps the cursor.
    if (t != text()) setText(t);
}

void DBEdit::loadValue(const Field* field)
{
    applyInputLimits(field);
    showFieldText();
}

void DBEdit::writeValue(Field& field)
{
    // The stored text is uppercased as well, not only the shown text.
    field.setText(charCase_ == CharCase::Upper ? text().toUpper() : text());
}

// The widget's flag is the control's own setting only (as the screens set it);
// a dataset that cannot take a value refuses the change instead (userChanged).
void DBEdit::applyReadOnly(bool) { QLineEdit::setReadOnly(OwnReadOnly()); }

void DBEdit::focusEntered()
{
    // Entering or leaving swaps between edit and display text, except while typed text is pending.
    if (!Modified()) showFieldText();
}

void DBEdit::focusLeft()
{
    if (!Modified()) showFieldText();
}

// ---- DBPasswordEdit ----------------------------------------------------------------

DBPasswordEdit::DBPasswordEdit(QWidget* parent) : DBEdit(parent)
{
    // The style is parented to the edit, so it is deleted with it.
    auto* style = new PasswordStyle;
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

// ---- DBDateEdit --------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent)
{
    // Two, two and four digits, with '_' for blanks; the mask also stops applyInputLimits.
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QString DBDateEdit::displayTextOf(const Field& field) const
{
    // Edit text and display text are the same, the date only.
    return field.IsNull() ? QString() : rg::fmt::dateText(field.AsDateTime().date());
}

QString DBDateEdit::editTextOf(const Field& field) const { return displayTextOf(field); }

void DBDateEdit::writeValue(Field& field)
{
    const QString t = text();
    if (noDigits(t)) {
        field.Clear();
        return;
    }
    const auto d = rg::fmt::parseDate(t);
    // Text that does not parse throws a conversion error, which reaches the poster, or onExit's
    // handler, which keeps the focus.
    if (!d) throw rg::data::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t));
    // A DateTime field gets the start of the day; any other type gets the formatted date text.
    if (field.DataType() == FieldType::DateTime)
        field.setAsDateTime(d->startOfDay());
    else
        field.setText(rg::fmt::dateText(*d));
}

// ---- DBTimeEdit --------------------------------------------------------------------

DBTimeEdit::DBTimeEdit(QWidget* parent) : DBEdit(parent)
{
    setInputMask(QStringLiteral("99:99;_"));
}

QString DBTimeEdit::displayTextOf(const Field& field) const
{
    if (field.IsNull()) return QString();
    if (field.DataType() == FieldType::DateTime) return rg::fmt::shortTimeText(field.AsDateTime().time());
    return field.AsString();
}

QString DBTimeEdit::editTextOf(const Field& field) const { return displayTextOf(field); }

void DBTimeEdit::writeValue(Field& field)
{
    const QString t = text();
    if (noDigits(t)) {
        field.Clear();
        return;
    }
    const auto time = rg::fmt::parseTime(t);
    if (!time) throw rg::data::EConvertError(QStringLiteral("'%1' não é um horário válido").arg(t));
    if (field.DataType() == FieldType::DateTime) {
        // A null DateTime field takes a fixed base day; otherwise the field's own day is kept and
        // only its time is replaced.
        const QDate day = field.IsNull() ? QDate(1899, 12, 30) : field.AsDateTime().date();
        field.setAsDateTime(QDateTime(day, *time));
    } else {
        field.setText(rg::fmt::shortTimeText(*time));
    }
}

// ---- DBNumberEdit ------------------------------------------------------------------

DBNumberEdit::DBNumberEdit(QWidget* parent) : DBEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With no field bound yet, the number rule is applied.
    applyInputLimits(nullptr);
}

InputRule DBNumberEdit::inputRuleOf(const Field* field) const { return inputRuleFor(field, EditKind::Number); }

void DBNumberEdit::setDisplayMask(const QString& mask)
{
    displayMask_ = mask;
    if (!Modified()) showFieldText();
}

QString DBNumberEdit::displayTextOf(const Field& field) const
{
    // A display mask set on the control takes precedence over the field's DisplayFormat.
    const QString mask = displayMask_.isEmpty() ? field.DisplayFormat() : displayMask_;
    if (field.IsNull()) return QString();
    if (mask.isEmpty()) return field.DisplayText();
    return rg::fmt::formatFloat(mask, field.AsFloat());
}

QString DBNumberEdit::editTextOf(const Field& field) const
{
    if (field.IsNull()) return QString();
    // Integer fields are edited as integers and all other types as floats, with no display mask.
    return Field::plainText(field.DataType() == FieldType::Integer ? FieldType::Integer : FieldType::Float, field.Value());
}

void DBNumberEdit::writeValue(Field& field)
{
    const QString t = text().trimmed();
    // Whitespace-only text clears the field.
    if (t.isEmpty()) {
        field.Clear();
        return;
    }
    QString error;
    const auto v = rg::fmt::parseFloat(t, &error);
    // The parser's message becomes the conversion error.
    if (!v) throw rg::data::EConvertError(error);
    field.setAsFloat(*v);
}

// ---- DBMemo ------------------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataControl(this)
{
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText, hence the loading check.
        if (!loading()) userChanged();
    });
    refreshReadOnly();
}

void DBMemo::loadValue(const Field* field)
{
    // The limit is read from the field on every load; 0 or less means no limit.
    maxLength_ = maxLengthFor(field);
    const QString t = field ? field->Text() : QString();
    if (t != toPlainText()) setPlainText(t);
}

int DBMemo::room() const
{
    const QTextCursor c = textCursor();
    // Selected characters count as free because typing replaces them: with a limit of 10, 10
    // characters and 3 selected, room is 3.
    return maxLength_ - int(toPlainText().size()) + int(c.selectionEnd() - c.selectionStart());
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Printable text and Return or Enter insert; Ctrl shortcuts are always let through.
    const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (maxLength_ > 0 && inserts && !(event->modifiers() & Qt::ControlModifier) && room() < typed.size()) {
        event->accept(); // full: the character is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (maxLength_ <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted text is cut to the room left, and nothing is inserted when there is none.
    const QString text = source->text().left(std::max(0, room()));
    if (!text.isEmpty()) textCursor().insertText(text);
}

void DBMemo::writeValue(Field& field) { field.setText(toPlainText()); }

void DBMemo::applyReadOnly(bool) { QPlainTextEdit::setReadOnly(OwnReadOnly()); }

// ---- DBCheckBox --------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), DataControl(this) { refreshReadOnly(); }

void DBCheckBox::setValueChecked(const QString& v)
{
    valueChecked_ = v;
    Reset();
}

void DBCheckBox::setValueUnchecked(const QString& v)
{
    valueUnchecked_ = v;
    Reset();
}

void DBCheckBox::nextCheckState()
{
    // userChanged runs before the state flips, so a refused change never toggles the box.
    if (readOnlyNow_ || !userChanged()) return;
    QCheckBox::nextCheckState();
}

void DBCheckBox::loadValue(const Field* field)
{
    // Only an exact match with valueChecked_ shows checked; a null or any other value shows
    // unchecked.
    setChecked(field && !field->IsNull() && field->AsString() == valueChecked_);
}

// Unchecked writes valueUnchecked_ even when the field held some third value.
void DBCheckBox::writeValue(Field& field) { field.setText(isChecked() ? valueChecked_ : valueUnchecked_); }

void DBCheckBox::applyReadOnly(bool readOnly) { readOnlyNow_ = readOnly; }

// ---- DBRadioGroup ------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget* parent) : QGroupBox(parent), DataControl(this), group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, [this](int) {
        // A refused click restores the button that matches the field.
        if (readOnlyNow_ || !userChanged()) Reset();
    });
    refreshReadOnly();
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    // Deleting each old button also takes it out of group_.
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    items_ = captions;
    // Without values, the captions themselves are stored.
    values_ = values.isEmpty() ? captions : values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        layout()->addWidget(b);
        // A button's id is its index, so checkedId gives the item index.
        group_->addButton(b, i);
        // Each button is watched, so focus on any of them counts as focus on the control.
        link()->watch(b);
        buttons_.push_back(b);
    }
    // Focus given to the group goes to the first button.
    setFocusProxy(buttons_.empty() ? nullptr : buttons_.front());
    Reset();
}

int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

void DBRadioGroup::setItemIndex(int index)
{
    // click() goes through idClicked, so it is handled like a user's click.
    if (QRadioButton* b = button(index)) b->click();
}

QRadioButton* DBRadioGroup::button(int index) const
{
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

void DBRadioGroup::check(int index)
{
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last checked button, so exclusivity is off while all
    // are cleared.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
}

void DBRadioGroup::loadValue(const Field* field)
{
    // A null field or a value missing from values_ gives -1, and no button is checked.
    check(field && !field->IsNull() ? int(values_.indexOf(field->AsString())) : -1);
}

void DBRadioGroup::writeValue(Field& field)
{
    const int i = itemIndex();
    if (i < 0 || i >= values_.size())
        field.Clear();
    else
        field.setText(values_[i]);
}

void DBRadioGroup::applyReadOnly(bool readOnly) { readOnlyNow_ = readOnly; }

// ---- DBComboBox --------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), DataControl(this)
{
    connect(this, &QComboBox::activated, this, [this](int) {
        // activated fires only on the user's choice; a refused change restores the field's item.
        if (!userChanged()) Reset();
    });
    refreshReadOnly();
}

void DBComboBox::setItems(const QStringList& texts, const QStringList& values)
{
    clear();
    addItems(texts);
    // Empty values_ means the item texts are the stored values.
    values_ = values;
    if (isEditable() && lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { userChanged(); }, Qt::UniqueConnection);
    Reset();
}

void DBComboBox::showPopup()
{
    // A read-only combo does not open its list.
    if (readOnlyNow_) return;
    QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (readOnlyNow_) {
        switch (e->key()) {
        // Navigation keys are ignored, so they reach the parent widget.
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
            e->ignore();
            return;
        default:
            // F3 and Ctrl or Alt combinations go to the parent as well; every other key is
            // swallowed.
            if (e->key() == Qt::Key_F3 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                e->ignore();
                return;
            }
            e->accept();   // nothing changes the choice
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void DBComboBox::wheelEvent(QWheelEvent* e)
{
    if (readOnlyNow_) return;
    QComboBox::wheelEvent(e);
}

void DBComboBox::loadValue(const Field* field)
{
    const QString v = field && !field->IsNull() ? field->AsString() : QString();
    // With values_ {"A","B"} and field value "B" the index is 1; without values_ the value is
    // matched against the item texts.
    const int i = v.isEmpty() ? -1 : int(values_.isEmpty() ? findText(v) : values_.indexOf(v));
    // An index at or past count, possible when values_ is longer than the items, selects nothing.
    setCurrentIndex(i < count() ? i : -1);
    // typed text holds no more than the column
    if (isEditable() && lineEdit()) lineEdit()->setMaxLength(maxLengthFor(field) > 0 ? maxLengthFor(field) : 32767);
    // An editable combo shows an unmatched value as free text.
    if (isEditable() && currentIndex() < 0) setEditText(v);
}

void DBComboBox::writeValue(Field& field)
{
    const int i = currentIndex();
    // Typed text that does not match the selected item is stored as typed.
    if (isEditable() && (i < 0 || currentText() != itemText(i))) {
        field.setText(currentText());
        return;
    }
    if (i < 0)
        field.Clear();
    else
        field.setText(values_.isEmpty() ? itemText(i) : values_.value(i));
}

void DBComboBox::applyReadOnly(bool readOnly)
{
    readOnlyNow_ = readOnly;
    // In an editable combo, the line edit follows the effective read-only state, unlike DBEdit.
    if (isEditable() && lineEdit()) lineEdit()->setReadOnly(readOnly);
}

// ---- DBLookupComboBox --------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : DBComboBox(parent) {}

rg::data::DataSource* DBLookupComboBox::ListSource() const { return listSource_; }

void DBLookupComboBox::setListSource(rg::data::DataSource* source)
{
    // Disconnecting the old list source keeps its signals from refreshing this list.
    if (listSource_) disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    if (source) {
        // The list is rebuilt on data set changes and record changes; scrolling is not listened
        // to.
        connect(source, &rg::data::DataSource::dataSetChanged, this, [this] { refreshList(); });
        connect(source, &rg::data::DataSource::recordChanged, this, [this](rg::data::Field*) { refreshList(); });
    }
    refreshList();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    keyField_ = name;
    refreshList();
}

void DBLookupComboBox::setListField(const QString& name)
{
    listField_ = name;
    refreshList();
}

void DBLookupComboBox::refreshList()
{
    // reading the rows makes the list source announce a change of its own
    if (refreshing_) return;
    refreshing_ = true;
    // Done clears refreshing_ on every return path, exceptions included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{refreshing_};
    rg::data::Query* q = listSource_ ? listSource_->DataSet() : nullptr;
    // A closed or missing list source empties both the items and the keys.
    if (!q || !q->Active()) {
        keys_.clear();
        clear();
        Reset();
        return;
    }
    Field* key = q->FindField(keyField_);
    Field* shown = q->FindField(listField_.isEmpty() ? keyField_ : listField_);
    // If either field is missing, the current list stays as it is.
    if (!key || !shown) return;
    std::vector<std::vector<QVariant>> rows;
    if (!rg::data::readRows(*q, {key->Index(), shown->Index()}, rows)) return;   // the list is being edited: keep it
    const FieldType keyType = key->DataType(), shownType = shown->DataType();
    QStringList texts;
    keys_.clear();
    for (const auto& r : rows) {
        // keys_ keeps the raw key values for writeValue, and values_ gets their text for matching
        // in loadValue.
        keys_.push_back(r[0]);
        texts << Field::plainText(shownType, r[1]);
    }
    clear();
    addItems(texts);
    QStringList keyTexts;
    for (const QVariant& k : keys_) keyTexts << Field::plainText(keyType, k);
    values_ = keyTexts;
    // Reset selects the field's value again in the new list.
    Reset();
}

QVariant DBLookupComboBox::keyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < int(keys_.size()) ? keys_[size_t(i)] : QVariant();
}

void DBLookupComboBox::loadValue(const Field* field)
{
    const QString v = field && !field->IsNull() ? field->AsString() : QString();
    // The value is matched only against the key texts; an unknown key selects nothing.
    setCurrentIndex(v.isEmpty() ? -1 : int(values_.indexOf(v)));
}

// The raw key value is written, not its text.
void DBLookupComboBox::writeValue(Field& field) { field.setValue(keyValue()); }

// ---- DBSpinEdit --------------------------------------------------------------------

DBSpinEdit::DBSpinEdit(QWidget* parent) : QSpinBox(parent), DataControl(this)
{
    setRange(-2147483647, 2147483647);
    connect(this, &QSpinBox::valueChanged, this, [this](int) {
        // valueChanged also fires for setValue, hence the loading check.
        if (!loading()) userChanged();
    });
    refreshReadOnly();
}

void DBSpinEdit::loadValue(const Field* field)
{
    // A null field shows 0 clamped into the range: with a range of 5 to 10 it shows 5.
    setValue(field && !field->IsNull() ? int(field->AsInteger()) : qBound(minimum(), 0, maximum()));
}

void DBSpinEdit::writeValue(Field& field) { field.setAsInteger(value()); }

void DBSpinEdit::applyReadOnly(bool) { QSpinBox::setReadOnly(OwnReadOnly()); }

// ---- DBText ------------------------------------------------------------------------

DBText::DBText(QWidget* parent) : QLabel(parent), DataControl(this) {}

// The field's display text is shown, and nothing is shown when no field is bound.
void DBText::loadValue(const Field* field) { setText(field ? field->DisplayText() : QString()); }

} // namespace rg::ui
