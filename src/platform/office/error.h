#pragma once
#include <QString>
#include <stdexcept>

namespace rg::office {

// A failure of a spreadsheet or PDF operation; the message is for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }
private:
    QString message_;
};

} // namespace rg::office
