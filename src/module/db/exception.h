#pragma once
// The module's general error: a message for the user, shown by the error
// handler.
#include <QString>
#include <exception>
#include <stdexcept>

namespace rg::module {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }
private:
    QString message_;
};

// The text shown for an error: the database's message with its ORA- code,
// the dataset layer's, the office files', the module's own, or the
// standard library's.
QString errorText(std::exception_ptr error);

} // namespace rg::module
