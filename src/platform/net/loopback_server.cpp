/*
 * Serves one HTTP request per loopback connection. Each accepted socket gets its own growing
 * buffer and an idle timer, and every readyRead re-parses that buffer until a complete request is
 * in. The request then goes to the handler, which answers with respond. An oversized, malformed or
 * chunked request gets an error answer from respond instead, and the handler is not called. Each
 * socket deletes itself once it has disconnected.
 */
#include "net/loopback_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace rg::net {

LoopbackServer::LoopbackServer(Handler handler, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), handler_(std::move(handler))
{
    connect(server_, &QTcpServer::newConnection, this, &LoopbackServer::acceptConnections);
}

LoopbackServer::~LoopbackServer() = default;

bool LoopbackServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

void LoopbackServer::close() { server_->close(); }

QString LoopbackServer::errorString() const { return server_->errorString(); }

quint16 LoopbackServer::port() const { return server_->serverPort(); }

void LoopbackServer::respond(QTcpSocket* socket, int code, const QByteArray& reason, const QByteArray& contentType,
                             const QByteArray& body, const QByteArray& extraHeaders)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    // extraHeaders is inserted verbatim, so each header in it must already end with CRLF.
    head += extraHeaders;
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost(); // after the pending bytes are written
}

void LoopbackServer::acceptConnections()
{
    // Takes every connection waiting at this point, not just one per signal.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // The buffer is shared with the lambda, so it lives as long as that socket's readyRead
        // connection.
        auto buffer = std::make_shared<QByteArray>();
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        // The timer is the socket's child and dies with it. Each readyRead restarts it, and it
        // stays armed while the handler works, so an answer that comes later than idleMs after the
        // last bytes finds the socket aborted.
        connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        idle->start(idleMs);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, idle] {
            idle->start(idleMs);
            *buffer += socket->readAll();
            const auto fail = [&](int code, const QByteArray& reason) {
                // Dropping every link from the socket to this removes the readyRead lambda, so
                // later bytes are ignored. The disconnected-to-deleteLater link has the socket as
                // receiver and stays.
                socket->disconnect(this);
                respond(socket, code, reason, "text/plain", reason + "\r\n");
            };
            // Checked before any parsing, so the limit covers head and body together.
            if (buffer->size() > maxRequestBytes)
                return fail(413, "Payload Too Large");
            const auto headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // Split on LF only; the trimmed() calls below strip the CR left on each line.
            const auto lines = buffer->left(headerEnd).split('\n');
            const auto requestLine = lines.first().trimmed().split(' ');
            // Expects three parts, as in "GET /wsdl?x=1 HTTP/1.1".
            if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
                return fail(400, "Bad Request");
            ServedRequest request;
            request.method = requestLine[0];
            request.target = requestLine[1];
            request.path = QUrl(QString::fromLatin1(requestLine[1])).path();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const auto colon = lines[i].indexOf(':');
                // Lines with no colon, or with one in first place, are skipped.
                if (colon <= 0)
                    continue;
                const QByteArray name = lines[i].left(colon).trimmed().toLower();
                request.headers.insert(name, lines[i].mid(colon + 1).trimmed());
                ++request.counts[name];
            }
            // Only Content-Length framing is read, so a chunked body is refused.
            if (request.headers.contains("transfer-encoding"))
                return fail(501, "Not Implemented");
            bool ok = true;
            // A missing Content-Length counts as "0", meaning no body.
            const qint64 length = request.headers.value("content-length", "0").toLongLong(&ok);
            if (!ok || length < 0)
                return fail(400, "Bad Request");
            // With the blank line ending at headerEnd 100 and length 20, the request is complete
            // once 124 bytes are in. mid() ignores any bytes beyond that.
            if (buffer->size() < headerEnd + 4 + length)
                return; // the body is still arriving
            request.body = buffer->mid(headerEnd + 4, length);
            socket->disconnect(this); // one request per connection
            handler_(socket, request);
        });
    }
}

} // namespace rg::net
