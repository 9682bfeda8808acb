/*
 * Gives each SoapErrorKind a log name and builds SoapError, which keeps the kind and the message,
 * the latter both as the std::string behind what() and as the QString that message() returns.
 */
#include "soap_error.h"

namespace rg::net {

QString soapErrorKindName(SoapErrorKind kind)
{
    switch (kind) {
    case SoapErrorKind::MissingParameters: return QStringLiteral("MissingParameters");
    case SoapErrorKind::InvalidAddress: return QStringLiteral("InvalidAddress");
    case SoapErrorKind::InvalidWsdl: return QStringLiteral("InvalidWsdl");
    case SoapErrorKind::ServiceNotFound: return QStringLiteral("ServiceNotFound");
    case SoapErrorKind::PortNotFound: return QStringLiteral("PortNotFound");
    case SoapErrorKind::OperationNotFound: return QStringLiteral("OperationNotFound");
    case SoapErrorKind::Unreachable: return QStringLiteral("Unreachable");
    case SoapErrorKind::Timeout: return QStringLiteral("Timeout");
    case SoapErrorKind::HttpError: return QStringLiteral("HttpError");
    case SoapErrorKind::TooLarge: return QStringLiteral("TooLarge");
    case SoapErrorKind::Fault: return QStringLiteral("Fault");
    case SoapErrorKind::MalformedReply: return QStringLiteral("MalformedReply");
    case SoapErrorKind::MissingResult: return QStringLiteral("MissingResult");
    case SoapErrorKind::Busy: return QStringLiteral("Busy");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to the enum.
    return QStringLiteral("Unknown");
}

SoapError::SoapError(SoapErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

} // namespace rg::net
