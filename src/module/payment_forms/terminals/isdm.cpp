#include "payment_forms/terminals/isdm.h"

namespace rg::terminals {

QString isdm::soapAction(const QString& operation)
{
    return namespaceUri + u'#' + operation;
}

rg::net::RpcCall isdm::statusWSCall()
{
    rg::net::RpcCall call;
    call.operation = QStringLiteral("statusWS");
    call.namespaceUri = namespaceUri;
    call.soapAction = soapAction(call.operation);
    call.resultPart = QStringLiteral("return");
    return call;
}

IsDM::IsDM(rg::net::SoapSettings settings) : client_(settings) {}

void IsDM::useWsdl(const QUrl& wsdlLocation, const QString& service, const QString& port)
{
    client_.useWsdl(wsdlLocation, service, port);
}

void IsDM::useEndpoint(const QUrl& endpoint)
{
    client_.useEndpoint(endpoint);
}

bool IsDM::statusWS()
{
    return client_.callBoolean(isdm::statusWSCall());
}

} // namespace rg::terminals
