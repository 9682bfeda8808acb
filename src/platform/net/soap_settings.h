#pragma once
// Limits of a SOAP call. A service that is switched off or hangs must never
// hold the back office for longer than these bounds.
#include <QtGlobal>
#include <chrono>

namespace rg::net {

struct SoapSettings {
    // Time allowed to open the connection and send the request.
    std::chrono::milliseconds connectTimeout{5000};
    // Time allowed for the whole call: WSDL fetch (when used) plus request and answer.
    std::chrono::milliseconds totalTimeout{15000};
    // Largest WSDL document accepted.
    qint64 maxWsdlBytes = 1024 * 1024;
    // Largest reply accepted.
    qint64 maxReplyBytes = 256 * 1024;
};

} // namespace rg::net
