#include "payment_forms/terminals/terminal_service.h"

#include "payment_forms/terminals/isdm.h"
#include "net/xml_reading.h"

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>
#include <memory>

namespace rg::terminals {

namespace {

constexpr qint64 maxRequestBytes = 64 * 1024;
constexpr int idleMs = 60 * 1000; // a connection that stays quiet this long is dropped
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
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost(); // after the pending bytes are written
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

struct TerminalService::Request {
    QByteArray method;
    QString path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

TerminalService::TerminalService(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &TerminalService::acceptConnections);
}

TerminalService::~TerminalService() = default;

bool TerminalService::listen(quint16 port)
{
    return server_->listen(QHostAddress::LocalHost, port);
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
    return server_->serverPort();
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

void TerminalService::acceptConnections()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        idle->start(idleMs);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, idle] {
            idle->start(idleMs);
            *buffer += socket->readAll();
            const auto fail = [&](int code, const QByteArray& reason) {
                socket->disconnect(this);
                respond(socket, code, reason, "text/plain", reason + "\r\n");
            };
            if (buffer->size() > maxRequestBytes)
                return fail(413, "Payload Too Large");
            const auto headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const auto lines = buffer->left(headerEnd).split('\n');
            const auto requestLine = lines.first().trimmed().split(' ');
            if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
                return fail(400, "Bad Request");
            Request request;
            request.method = requestLine[0];
            request.path = QUrl(QString::fromLatin1(requestLine[1])).path();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const auto colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            if (request.headers.contains("transfer-encoding"))
                return fail(501, "Not Implemented");
            bool ok = true;
            const qint64 length = request.headers.value("content-length", "0").toLongLong(&ok);
            if (!ok || length < 0)
                return fail(400, "Bad Request");
            if (buffer->size() < headerEnd + 4 + length)
                return; // the body is still arriving
            request.body = buffer->mid(headerEnd + 4, length);
            socket->disconnect(this); // one request per connection
            serve(socket, request);
        });
    }
}

void TerminalService::serve(QTcpSocket* socket, const Request& request)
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

void TerminalService::serveSoap(QTcpSocket* socket, const Request& request)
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
