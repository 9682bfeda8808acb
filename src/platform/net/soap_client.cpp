/*
 * Makes SOAP 1.1 RPC calls. Each call first resolves its target, either the configured endpoint or
 * the port address and operation data of a WSDL that is fetched once and cached. It then posts the
 * request envelope through httpExchange and reads the result or the Fault. A single deadline built
 * from totalTimeout covers both the WSDL fetch and the call. The busy_ flag, set for the whole
 * call, rejects a second call made from the local event loop while the first one waits.
 */
#include "soap_client.h"

#include "http_exchange.h"
#include "soap_error.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>

namespace rg::net {

namespace {

void checkHttpUrl(const QUrl& url, const QString& what)
{
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http" && url.scheme() != u"https")) {
        throw SoapError(SoapErrorKind::InvalidAddress,
                        QStringLiteral("%1 '%2' is not an http:// or https:// address")
                            .arg(what, url.toDisplayString()));
    }
}

// The action goes into an HTTP header: keep only printable characters, no quotes.
QByteArray headerSafe(const QString& text)
{
    QByteArray out;
    // Drops control bytes, DEL and double quotes, keeping UTF-8 bytes of 0x80 and above;
    // "urn:do\"it\n" becomes "urn:doit".
    for (const char c : text.toUtf8())
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != 0x7f)
            out += c;
    return out;
}

// The transport's failures as the SOAP client reports them.
HttpReply exchange(QNetworkAccessManager& manager, const HttpRequest& request, std::chrono::milliseconds connectTimeout,
                   const QDeadlineTimer& deadline)
{
    // Turns each transport failure into the matching SoapError, so callers only ever catch one
    // exception type.
    try {
        return httpExchange(manager, request, connectTimeout, deadline);
    } catch (const HttpError& e) {
        switch (e.kind()) {
        case HttpErrorKind::Network: throw SoapError(SoapErrorKind::Unreachable, e.message());
        case HttpErrorKind::Timeout: throw SoapError(SoapErrorKind::Timeout, e.message());
        case HttpErrorKind::TooLarge: throw SoapError(SoapErrorKind::TooLarge, e.message());
        case HttpErrorKind::Status: break;
        }
        // Reached for Status and for any kind outside the cases above.
        throw SoapError(SoapErrorKind::HttpError, e.message());
    }
}

// Clears the busy mark however the call ends.
class BusyGuard {
public:
    // Sets the flag on construction and clears it in the destructor, so an exception thrown
    // anywhere in call() still frees the client.
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

} // namespace

SoapClient::SoapClient(SoapSettings settings)
    : settings_(settings), manager_(std::make_unique<QNetworkAccessManager>())
{
}

SoapClient::~SoapClient() = default;

void SoapClient::useWsdl(const QUrl& wsdlLocation, const QString& service, const QString& port)
{
    useWsdl_ = true;
    wsdlLocation_ = wsdlLocation;
    service_ = service;
    port_ = port;
    endpoint_.clear();
    // The cached WSDL is dropped so the next call fetches it again from the new location;
    // useEndpoint does the same.
    wsdl_.reset();
}

void SoapClient::useEndpoint(const QUrl& endpoint)
{
    useWsdl_ = false;
    wsdlLocation_.clear();
    service_.clear();
    port_.clear();
    endpoint_ = endpoint;
    wsdl_.reset();
}

const WsdlDefinition& SoapClient::wsdl(const QDeadlineTimer& deadline)
{
    // wsdl_ is set only after a successful parse, so a failed fetch is retried on the next call.
    if (wsdl_)
        return *wsdl_;
    HttpRequest request;
    request.url = wsdlLocation_;
    // Redirects are followed for the WSDL only; the SOAP post keeps the request default of not
    // following them.
    request.followRedirects = true;
    request.maxBytes = settings_.maxWsdlBytes;
    request.what = QStringLiteral("WSDL");
    const auto reply = exchange(*manager_, request, settings_.connectTimeout, deadline);
    // Only exactly 200 is accepted here, not other 2xx statuses.
    if (reply.status != 200) {
        throw SoapError(SoapErrorKind::HttpError,
                        QStringLiteral("WSDL (%1): HTTP %2 %3")
                            .arg(wsdlLocation_.toDisplayString())
                            .arg(reply.status)
                            .arg(reply.reason));
    }
    wsdl_ = parseWsdl(reply.body);
    return *wsdl_;
}

SoapClient::Target SoapClient::resolve(const RpcCall& call, const QDeadlineTimer& deadline)
{
    // Starts from the interface's own action and namespace; the WSDL's values below replace them
    // only when they are non-empty.
    Target target{endpoint_, call.soapAction, call.namespaceUri};
    if (!useWsdl_) {
        if (endpoint_.isEmpty())
            throw SoapError(SoapErrorKind::MissingParameters, QStringLiteral("No endpoint URL given"));
        checkHttpUrl(endpoint_, QStringLiteral("Endpoint"));
        return target;
    }
    // Missing names and a bad address are reported before any network traffic.
    if (wsdlLocation_.isEmpty())
        throw SoapError(SoapErrorKind::MissingParameters, QStringLiteral("No WSDL location given"));
    if (service_.isEmpty() || port_.isEmpty())
        throw SoapError(SoapErrorKind::MissingParameters, QStringLiteral("No service or port name given"));
    checkHttpUrl(wsdlLocation_, QStringLiteral("WSDL location"));

    // May fetch the WSDL, which uses up part of the call's deadline.
    const auto& def = wsdl(deadline);
    const auto* service = def.service(service_);
    if (!service)
        throw SoapError(SoapErrorKind::ServiceNotFound,
                        QStringLiteral("The WSDL has no service '%1'").arg(service_));
    const auto* port = service->port(port_);
    if (!port)
        throw SoapError(SoapErrorKind::PortNotFound,
                        QStringLiteral("Service '%1' has no port '%2'").arg(service_, port_));
    if (port->address.isEmpty())
        throw SoapError(SoapErrorKind::PortNotFound,
                        QStringLiteral("Port '%1' has no SOAP 1.1 address").arg(port_));
    const auto* binding = def.binding(port->binding);
    // A port whose binding is missing from the WSDL is reported like a missing operation.
    const auto* operation = binding ? binding->operation(call.operation) : nullptr;
    if (!operation)
        throw SoapError(SoapErrorKind::OperationNotFound,
                        QStringLiteral("Port '%1' offers no operation '%2'").arg(port_, call.operation));
    if (!binding->soap11 || operation->style != u"rpc")
        throw SoapError(SoapErrorKind::InvalidWsdl,
                        QStringLiteral("Operation '%1' is not a SOAP 1.1 RPC operation").arg(call.operation));

    target.endpoint = QUrl(port->address);
    // The address comes from the fetched document, so it is checked the same way as a configured
    // URL.
    checkHttpUrl(target.endpoint, QStringLiteral("The WSDL's address"));
    if (!operation->soapAction.isEmpty())
        target.soapAction = operation->soapAction;
    if (!operation->namespaceUri.isEmpty())
        target.namespaceUri = operation->namespaceUri;
    return target;
}

QString SoapClient::call(const RpcCall& call)
{
    // The local event loop can run a handler that calls this client again; that nested call fails
    // here rather than nesting.
    if (busy_)
        throw SoapError(SoapErrorKind::Busy,
                        QStringLiteral("%1: another call on this client is still waiting").arg(call.operation));
    BusyGuard guard(busy_);
    // Started before resolve(), so the WSDL fetch and the call share one total time-out.
    const QDeadlineTimer deadline(settings_.totalTimeout);

    const Target target = resolve(call, deadline);
    if (target.namespaceUri.isEmpty())
        throw SoapError(SoapErrorKind::MissingParameters,
                        QStringLiteral("%1: no namespace for the call").arg(call.operation));
    // Recorded before the post, so endpoint() shows the WSDL's address even when the call then
    // fails.
    endpoint_ = target.endpoint;

    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = target.endpoint;
    request.body = buildRpcRequest(call, target.namespaceUri);
    request.headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", '"' + headerSafe(target.soapAction) + '"'},
    };
    request.maxBytes = settings_.maxReplyBytes;
    request.what = call.operation;
    const auto reply = exchange(*manager_, request, settings_.connectTimeout, deadline);

    if (reply.status == 200)
        return readRpcResult(reply.body, call);
    // A SOAP Fault in a 500 reply is rethrown as a Fault. A readable result, or any other read
    // error, falls through to the generic HTTP error below.
    if (reply.status == 500) {
        // SOAP 1.1 sends its Faults with status 500; read the fault when there is one.
        try {
            readRpcResult(reply.body, call);
        } catch (const SoapError& e) {
            if (e.kind() == SoapErrorKind::Fault)
                throw;
        }
    }
    throw SoapError(SoapErrorKind::HttpError, QStringLiteral("%1 (%2): HTTP %3 %4")
                                                  .arg(call.operation, target.endpoint.toDisplayString())
                                                  .arg(reply.status)
                                                  .arg(reply.reason));
}

bool SoapClient::callBoolean(const RpcCall& rpc)
{
    // Throws MalformedReply when the result text is not one of the four xsd:boolean forms.
    return parseXsdBoolean(call(rpc));
}

} // namespace rg::net
