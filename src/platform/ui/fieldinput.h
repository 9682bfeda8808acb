#pragma once
// What an edit lets the user type into a field, from the field's declared
// column type: no more characters than a text column holds; for a code (a
// whole-number column) digits only, as many as the column holds; for a
// number as many digits before and after the decimal separator as the
// column's precision and scale allow, with a sign. So a user cannot type what
// saving the row would refuse.
#include <QValidator>

class QLineEdit;

namespace rg::data { class Field; }

namespace rg::ui {

struct InputRule {
    enum class Kind { Any, Digits, Number };
    Kind kind = Kind::Any;
    bool upper = false;       // letters become capitals as they are typed
    int integerDigits = -1;   // digits before the decimal separator; -1: any
    int decimals = -1;        // digits after it; -1: any; 0: no separator
    bool sign = false;        // a leading "-" (or "+")
    bool exponent = false;    // "1,5E3"
    bool operator==(const InputRule&) const = default;
};

// How a control shows its field: a text edit (codes take digits only) or a
// number edit (a sign and decimals as the column allows).
enum class EditKind { Text, Number };

InputRule inputRuleFor(const rg::data::Field* field, EditKind kind);
// The characters a text field holds; 0 when it has no limit.
int maxLengthFor(const rg::data::Field* field);

class InputValidator : public QValidator {
    Q_OBJECT
public:
    explicit InputValidator(const InputRule& rule, QObject* parent = nullptr);
    const InputRule& rule() const { return rule_; }
    void setRule(const InputRule& rule);
    State validate(QString& input, int& pos) const override;

private:
    InputRule rule_;
};

// Limits an editor that is not a data control (a grid's cell editor) to its field.
void limitEditor(QLineEdit* editor, const rg::data::Field* field);

} // namespace rg::ui
