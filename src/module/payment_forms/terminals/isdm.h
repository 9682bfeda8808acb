#pragma once
// Client of the terminals' web service IsDM (the POS software's own SOAP
// service). The back office only asks statusWS: is the service working.
#include "net/soap_client.h"

#include <QString>

namespace rg::terminals {

namespace isdm {
inline const QString namespaceUri = QStringLiteral("urn:u_sDM-IsDM");
inline const QString defaultService = QStringLiteral("IsDMservice");
inline const QString defaultPort = QStringLiteral("IsDMPort");
// "urn:u_sDM-IsDM#statusWS"
QString soapAction(const QString& operation);
// The statusWS call: no arguments, an xsd:boolean result.
rg::net::RpcCall statusWSCall();
} // namespace isdm

class IsDM {
public:
    explicit IsDM(rg::net::SoapSettings settings = {});

    rg::net::SoapClient& client() { return client_; }
    void useWsdl(const QUrl& wsdlLocation, const QString& service = isdm::defaultService,
                 const QString& port = isdm::defaultPort);
    void useEndpoint(const QUrl& endpoint);

    // true when the service says it is working; throws SoapError on any failure.
    bool statusWS();

private:
    rg::net::SoapClient client_;
};

} // namespace rg::terminals
