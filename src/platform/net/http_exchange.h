#pragma once
// One synchronous HTTP exchange with bounded time and size, used by the SOAP
// client. Runs a local event loop (see SoapClient for what that implies).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>

class QDeadlineTimer;
class QNetworkAccessManager;

namespace rg::net {

struct HttpRequest {
    QUrl url;
    QByteArray body;                               // POST when not null, GET otherwise
    QList<QPair<QByteArray, QByteArray>> headers;
    bool followRedirects = false;
    qint64 maxBytes = 0;                           // largest body accepted
    QString what;                                  // "WSDL", "statusWS": names the exchange in messages
};

struct HttpReply {
    int status = 0;
    QString reason;
    QByteArray body;
};

// Performs the exchange. The connect time-out runs until the request has been
// sent; `deadline` bounds the whole exchange. Any HTTP status is returned;
// throws SoapError for Unreachable, Timeout and TooLarge.
HttpReply httpExchange(QNetworkAccessManager& manager, const HttpRequest& request,
                       std::chrono::milliseconds connectTimeout, const QDeadlineTimer& deadline);

} // namespace rg::net
