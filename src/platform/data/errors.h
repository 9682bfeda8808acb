#pragma once
// Exceptions of the dataset layer.
#include <QString>
#include <exception>
#include <stdexcept>

namespace rg::data {

// Silent cancellation: raised from an event handler to cancel the action that
// fired it (a post, a delete, an insert...) without any message. The
// application's error handler lets it pass without showing anything.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises EAbort.
[[noreturn]] void Abort();

// A misuse of a dataset or a failed update (an error, shown to the user).
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message);
    QString message() const { return message_; }
private:
    QString message_;
};

// A text that cannot be turned into a field's type ("'12,3x' não é um valor
// numérico válido").
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return message_; }
private:
    QString message_;
};

} // namespace rg::data
