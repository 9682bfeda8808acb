#include "payment_forms/terminals/terminal_service.h"

#include "payment_forms/terminals/isdm.h"
#include "net/loopback_server.h"
#include "net/xml_reading.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace rg::terminals {

namespace {

// One stand-in serves every terminal: any path ending so ("/pdv03/wsdl/IsDM").
const QString wsdlPath = QStringLiteral("/wsdl/IsDM");
const QString soapPath = QStringLiteral("/soap/IsDM");

QByteArray envelope(const QByteArray& body, const QByteArray& beforeBody = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        + beforeBody
        + "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" + body
        + "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";
}

QByteArray faultEnvelope(const QByteArray& code, const QString& text)
{
    return envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:" + code + "</faultcode><faultstring>"
                    + text.toHtmlEscaped().toUtf8() + "</faultstring></SOAP-ENV:Fault>");
}

QByteArray statusEnvelope(bool status, const QByteArray& beforeBody = {})
{
    return envelope("<NS1:statusWSResponse xmlns:NS1=\"urn:u_sDM-IsDM\"><return xsi:type=\"xsd:boolean\">"
                        + QByteArray(status ? "true" : "false") + "</return></NS1:statusWSResponse>",
                    beforeBody);
}

void respond(QTcpSocket* socket, int code, const QByteArray& reason, const QByteArray& contentType,
             const QByteArray& body)
{
    rg::net::LoopbackServer::respond(socket, code, reason, contentType, body);
}

void respondXml(QTcpSocket* socket, int code, const QByteArray& reason, const QByteArray& body)
{
    respond(socket, code, reason, "text/xml; charset=utf-8", body);
}

// Namespace and name of the body entry of a SOAP 1.1 request; empty on failure.
struct BodyEntry {
    QString namespaceUri;
    QString name;
    QString error;
};

BodyEntry readBodyEntry(const QByteArray& document)
{
    QXmlStreamReader r(document);
    BodyEntry entry;
    int depth = 0;
    bool inBody = false;
    while (rg::net::xml::nextElementToken(r)) {
        if (r.isEndElement()) {
            --depth;
            continue;
        }
        ++depth;
        if (depth == 1 && !(r.namespaceUri() == QStringView(rg::net::xml::soapEnvelopeNs) && r.name() == u"Envelope")) {
            entry.error = QStringLiteral("not a SOAP 1.1 envelope");
            return entry;
        }
        if (depth == 2)
            inBody = r.namespaceUri() == QStringView(rg::net::xml::soapEnvelopeNs) && r.name() == u"Body";
        if (depth == 3 && inBody && entry.name.isEmpty()) {
            entry.namespaceUri = r.namespaceUri().toString();
            entry.name = r.name().toString();
        }
    }
    if (r.hasError())
        entry.error = r.errorString();
    else if (entry.name.isEmpty())
        entry.error = QStringLiteral("empty Body");
    return entry;
}

} // namespace

TerminalService::TerminalService(QObject* parent)
    : QObject(parent),
      server_(new rg::net::LoopbackServer([this](QTcpSocket* s, const rg::net::ServedRequest& r) { serve(s, r); }, this))
{
}

TerminalService::~TerminalService() = default;

bool TerminalService::listen(quint16 port)
{
    return server_->listen(port);
}

void TerminalService::close()
{
    server_->close();
}

QString TerminalService::errorString() const
{
    return server_->errorString();
}

quint16 TerminalService::port() const
{
    return server_->port();
}

QUrl TerminalService::wsdlUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(wsdlPath));
}

QUrl TerminalService::endpointUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(soapPath));
}

QByteArray TerminalService::isdmWsdl()
{
    QFile file(QStringLiteral(":/terminals/isdm.wsdl"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray TerminalService::description() const
{
    QString text = QString::fromUtf8(isdmWsdl());
    static const QRegularExpression address(QStringLiteral(R"re((<(?:\w+:)?address\s+location=")[^"]*("))re"));
    text.replace(address, QStringLiteral("\\1") + endpointUrl().toString() + QStringLiteral("\\2"));
    return text.toUtf8();
}

void TerminalService::serve(QTcpSocket* socket, const rg::net::ServedRequest& request)
{
    if (request.method == "GET" && request.path.endsWith(wsdlPath)) {
        respondXml(socket, 200, "OK", wsdlOverride_.isNull() ? description() : wsdlOverride_);
    } else if (request.method == "POST" && request.path.endsWith(soapPath)) {
        serveSoap(socket, request);
    } else if (request.method != "GET" && request.method != "POST") {
        respond(socket, 405, "Method Not Allowed", "text/plain", "Method Not Allowed\r\n");
    } else {
        respond(socket, 404, "Not Found", "text/plain", "Not Found\r\n");
    }
}

void TerminalService::serveSoap(QTcpSocket* socket, const rg::net::ServedRequest& request)
{
    switch (answer_) {
    case Answer::Silent:
        return; // keeps the connection open until the client gives up
    case Answer::HttpError:
        return respond(socket, 503, "Service Unavailable", "text/plain", "Service Unavailable\r\n");
    case Answer::Garbage:
        return respondXml(socket, 200, "OK", "<<< this is not a SOAP reply");
    default:
        break;
    }

    if (!request.headers.value("content-type").startsWith("text/xml"))
        return respondXml(socket, 500, "Internal Server Error",
                          faultEnvelope("Client", QStringLiteral("Content-Type must be text/xml")));
    const auto entry = readBodyEntry(request.body);
    if (!entry.error.isEmpty())
        return respondXml(socket, 500, "Internal Server Error", faultEnvelope("Client", entry.error));
    if (entry.namespaceUri != isdm::namespaceUri || entry.name != u"statusWS")
        return respondXml(socket, 500, "Internal Server Error",
                          faultEnvelope("Client", QStringLiteral("No operation {%1}%2 on this service")
                                                      .arg(entry.namespaceUri, entry.name)));
    // SOAP 1.1: the action is a quoted URI.
    const auto action = QString::fromUtf8(request.headers.value("soapaction"));
    if (action != u'"' + isdm::soapAction(entry.name) + u'"')
        return respondXml(socket, 500, "Internal Server Error",
                          faultEnvelope("Client", QStringLiteral("SOAPAction '%1' does not name %2")
                                                      .arg(action, entry.name)));

    switch (answer_) {
    case Answer::Fault:
        return respondXml(socket, 500, "Internal Server Error",
                          faultEnvelope("Server", QStringLiteral("Serviço do PDV indisponível")));
    case Answer::NoResult:
        return respondXml(socket, 200, "OK",
                          envelope("<NS1:statusWSResponse xmlns:NS1=\"urn:u_sDM-IsDM\"/>"));
    case Answer::Oversized:
        // No length announced and the connection kept open: only a client that
        // counts what it receives notices, one that waits for the end waits for ever.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n\r\n"
                      + statusEnvelope(status_, "<!--" + QByteArray(300 * 1024, ' ') + "-->"));
        return;
    default:
        return respondXml(socket, 200, "OK", statusEnvelope(status_));
    }
}

} // namespace rg::terminals
