#pragma once
// Lets GoogleTest print error kinds by name in failure messages.
#include "net/soap_error.h"

#include <ostream>

namespace rg::net {
inline void PrintTo(SoapErrorKind kind, std::ostream* os)
{
    *os << soapErrorKindName(kind).toStdString();
}
} // namespace rg::net
