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

// A save refused because the row is no longer as the dataset read it: another
// session changed or removed it, or holds it locked. Nothing of the save is
// kept (the caller rolls its transaction back) and the dataset keeps the
// user's changes, so they can be applied again once the data is reloaded.
class EUpdateConflict : public EDatabaseError {
public:
    enum class Reason { Changed, Removed, Locked };
    // The message in the session's language.
    explicit EUpdateConflict(Reason reason);
    Reason reason() const { return reason_; }
    static QString messageFor(Reason reason);
private:
    Reason reason_;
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
