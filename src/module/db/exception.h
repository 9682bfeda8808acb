#pragma once
// The module's general error: a message for the user, shown by the error
// handler.
#include <QString>
#include <stdexcept>

namespace rg::module {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }
private:
    QString message_;
};

} // namespace rg::module
