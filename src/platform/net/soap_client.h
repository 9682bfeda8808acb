#pragma once
// SOAP 1.1 client for RPC-style operations, reaching the service either
// through its WSDL (service and port named) or at an endpoint URL.
//
// Calls are synchronous: call() runs a local event loop until the answer
// arrives or a time-out of SoapSettings fires. While it waits, timers, socket
// and paint events of the application keep running, user input does not (the
// loop excludes it). A handler that runs meanwhile must not delete the client;
// if it calls the same client again, that inner call fails at once with
// SoapErrorKind::Busy instead of nesting. Must be used from a thread with an
// event loop (normally the user-interface thread).
#include "soap_envelope.h"
#include "soap_settings.h"
#include "wsdl.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QDeadlineTimer;
class QNetworkAccessManager;

namespace rg::net {

class SoapClient {
public:
    explicit SoapClient(SoapSettings settings = {});
    ~SoapClient();
    SoapClient(const SoapClient&) = delete;
    SoapClient& operator=(const SoapClient&) = delete;

    const SoapSettings& settings() const { return settings_; }
    void setSettings(const SoapSettings& settings) { settings_ = settings; }

    // Reach the service through the WSDL at `wsdlLocation`; the WSDL is read at
    // the first call and kept for later ones.
    void useWsdl(const QUrl& wsdlLocation, const QString& service, const QString& port);
    // Send calls straight to `endpoint`, without any WSDL.
    void useEndpoint(const QUrl& endpoint);

    // Performs the call and returns the text of the result part.
    // Throws SoapError on every failure.
    QString call(const RpcCall& call);
    // The same, for an operation whose result is an xsd:boolean.
    bool callBoolean(const RpcCall& call);

    // Endpoint of the last call (the WSDL's soap:address when the WSDL is used).
    QUrl endpoint() const { return endpoint_; }

private:
    struct Target {
        QUrl endpoint;
        QString soapAction;
        QString namespaceUri;
    };
    Target resolve(const RpcCall& call, const QDeadlineTimer& deadline);
    const WsdlDefinition& wsdl(const QDeadlineTimer& deadline);

    SoapSettings settings_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    bool useWsdl_ = false;
    QUrl wsdlLocation_;
    QString service_;
    QString port_;
    QUrl endpoint_;
    std::optional<WsdlDefinition> wsdl_;
    bool busy_ = false;
};

} // namespace rg::net
