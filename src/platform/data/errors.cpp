#include "data/errors.h"

namespace rg::data {

void Abort() { throw EAbort(); }

EDatabaseError::EDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace rg::data
