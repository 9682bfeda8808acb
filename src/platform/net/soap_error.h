#pragma once
// Errors of the SOAP client. Every way a call to a web service can fail ends
// in one SoapError (the transport's HttpError included); callers that only
// need "is the service working" treat any of them as "not working".
#include <QString>
#include <stdexcept>

namespace rg::net {

enum class SoapErrorKind {
    MissingParameters, // no WSDL location / endpoint, or no service or port name
    InvalidAddress,    // not an http:// or https:// URL
    InvalidWsdl,       // unreadable, not a WSDL, DOCTYPE present, unsupported style
    ServiceNotFound,   // the WSDL has no service of that name
    PortNotFound,      // the service has no port of that name (or no SOAP 1.1 address)
    OperationNotFound, // the port's binding does not offer the operation
    Unreachable,       // connection refused, host unknown, connection dropped
    Timeout,           // no connection within the connect time-out, or no full answer in time
    HttpError,         // an HTTP status other than 200 (and not a SOAP Fault)
    TooLarge,          // document or reply beyond the configured bound
    Fault,             // the service answered with a SOAP Fault
    MalformedReply,    // the reply is not a SOAP 1.1 envelope we can read
    MissingResult,     // the reply carries no (or a nil) result
    Busy,              // a call on the same client is still waiting (re-entrant call)
};

// Short English name of a kind, for logs ("Timeout", "Fault", ...).
QString soapErrorKindName(SoapErrorKind kind);

class SoapError : public std::runtime_error {
public:
    SoapError(SoapErrorKind kind, const QString& message);
    SoapErrorKind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    SoapErrorKind kind_;
    QString message_;
};

} // namespace rg::net
