/*
 * Derives what a user may type from a field's declared type, precision and scale, and enforces it
 * keystroke by keystroke. inputRuleFor chooses the rule and maxLengthFor the text length;
 * limitEditor applies both to a plain line edit. The validator reads a number left to right:
 * optional sign, whole digits with group dots, a decimal comma with decimals, then an exponent.
 */
#include "fieldinput.h"

#include "data/field.h"

#include <QLineEdit>

namespace rg::ui {

using rg::data::Field;
using rg::data::FieldType;

namespace {

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The decimal separator of the module's number texts ("1.234,5").
constexpr char16_t kDecimal = u',';
constexpr char16_t kGroup = u'.';

} // namespace

InputRule inputRuleFor(const Field* field, EditKind kind)
{
    InputRule r;
    const bool number = field && (field->DataType() == FieldType::Integer || field->DataType() == FieldType::Float);
    // A precision of 0 counts as undeclared: the number then takes no digit limits.
    const bool declared = number && field->Precision() > 0;
    if (kind == EditKind::Text) {
        if (!declared) return r;
        // Example: an Integer column with precision 6 and scale 0 in a text edit becomes Digits
        // with at most 6 digits.
        if (field->Scale() <= 0 && field->DataType() == FieldType::Integer) {
            // a code: digits only
            r.kind = InputRule::Kind::Digits;
            r.integerDigits = field->Precision() - field->Scale();
            return r;
        }
    }
    r.kind = InputRule::Kind::Number;
    r.sign = true;
    if (declared) {
        // Example: precision 10 and scale 2 give 8 whole digits and 2 decimals. max keeps the
        // counts from going negative.
        r.integerDigits = std::max(0, field->Precision() - field->Scale());
        r.decimals = std::max(0, field->Scale());
    } else if (!field || field->DataType() != FieldType::Integer) {
        r.exponent = true;
    } else {
        // An undeclared integer allows any number of digits but no decimal separator.
        r.decimals = 0;
    }
    return r;
}

int maxLengthFor(const Field* field)
{
    return field && field->DataType() == FieldType::String ? field->Size() : 0;
}

InputValidator::InputValidator(const InputRule& rule, QObject* parent) : QValidator(parent), rule_(rule) {}

void InputValidator::setRule(const InputRule& rule)
{
    // An unchanged rule emits nothing, so listeners do not revalidate for nothing.
    if (rule == rule_) return;
    rule_ = rule;
    emit changed();
}

QValidator::State InputValidator::validate(QString& input, int&) const
{
    switch (rule_.kind) {
    case InputRule::Kind::Any:
        if (rule_.upper) input = input.toUpper();
        return Acceptable;
    case InputRule::Kind::Digits: {
        for (QChar c : input)
            if (!digit(c)) return Invalid;
        // Example: with integerDigits 3, "1234" is Invalid, so the fourth digit is refused. An
        // empty string is Acceptable.
        return rule_.integerDigits >= 0 && input.size() > rule_.integerDigits ? Invalid : Acceptable;
    }
    case InputRule::Kind::Number: break;
    }
    const qsizetype n = input.size();
    qsizetype i = 0;
    if (i < n && (input[i] == u'-' || input[i] == u'+')) {
        if (!rule_.sign) return Invalid;
        ++i;
    }
    // digits before the separator; leading zeros hold nothing
    int whole = 0;
    bool any = false;
    for (; i < n && (digit(input[i]) || input[i] == kGroup); ++i) {
        if (input[i] == kGroup) continue;
        any = true;
        // Leading zeros are not counted, so "007" has 1 whole digit. Group dots are skipped
        // wherever they appear among the digits.
        if (whole > 0 || input[i] != u'0') ++whole;
    }
    if (rule_.integerDigits >= 0 && whole > rule_.integerDigits) return Invalid;
    bool complete = any;
    if (i < n && input[i] == kDecimal) {
        if (rule_.decimals == 0) return Invalid;
        ++i;
        int decimals = 0;
        for (; i < n && digit(input[i]); ++i) ++decimals;
        if (rule_.decimals > 0 && decimals > rule_.decimals) return Invalid;
        // ",5" is complete because it has a decimal digit. A lone "-" has no digits, so it ends as
        // Intermediate.
        complete = any || decimals > 0;
    }
    if (i < n && (input[i] == u'e' || input[i] == u'E')) {
        if (!rule_.exponent || !any) return Invalid;
        ++i;
        if (i < n && (input[i] == u'-' || input[i] == u'+')) ++i;
        // The number is complete only if something follows the E and its optional sign. "1,5E" and
        // "1,5E-" are Intermediate, "1,5E3" is Acceptable.
        complete = i < n;
        for (; i < n && digit(input[i]); ++i) {}
    }
    if (i != n) return Invalid;
    // Empty input is Acceptable so the user can clear the field.
    return complete || n == 0 ? Acceptable : Intermediate;
}

void limitEditor(QLineEdit* editor, const Field* field)
{
    const InputRule rule = inputRuleFor(field, EditKind::Text);
    // The validator is parented to the editor, so it is deleted along with the editor.
    if (rule.kind != InputRule::Kind::Any) editor->setValidator(new InputValidator(rule, editor));
    if (const int size = maxLengthFor(field); size > 0) editor->setMaxLength(size);
}

} // namespace rg::ui
