#pragma once
// One synchronous HTTP exchange with bounded time and size: the transport of
// the SOAP client and of the other web clients. Runs a local event loop (see
// SoapClient for what that implies). Cookies travel only as the request's
// headers say and come back in the reply; nothing is kept between exchanges.
#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <stdexcept>

class QDeadlineTimer;
class QNetworkAccessManager;

namespace rg::net {

enum class HttpErrorKind {
    Network,  // connection refused, host unknown, connection dropped, no HTTP answer
    Timeout,  // no connection within the connect time-out, or no full answer in time
    TooLarge, // the answer is beyond the request's bound
    Status,   // an HTTP status the caller does not accept (see HttpReply::requireSuccess)
};

// Short English name of a kind, for logs ("Timeout", "Status", ...).
QString httpErrorKindName(HttpErrorKind kind);

class HttpError : public std::runtime_error {
public:
    HttpError(HttpErrorKind kind, const QString& message, int status = 0);
    HttpErrorKind kind() const { return kind_; }
    QString message() const { return message_; }
    int status() const { return status_; } // the HTTP status for Status, otherwise 0

private:
    HttpErrorKind kind_;
    QString message_;
    int status_;
};

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    QByteArray body;                               // sent with POST
    QList<QPair<QByteArray, QByteArray>> headers;  // "Content-Type", "Cookie", "SOAPAction", ...
    bool followRedirects = false;
    qint64 maxBytes = 0;                           // largest body accepted; 0: no bound
    QString what;                                  // "WSDL", "statusWS": names the exchange in messages
};

struct HttpReply {
    int status = 0;
    QString reason;
    QByteArray body;                               // as received, not decoded
    QList<QPair<QByteArray, QByteArray>> headers;  // as received, in order
    QString subject;                               // "what (url)", for messages

    // The first header of that name (compared without case); null when absent.
    QByteArray header(const QByteArray& name) const;
    // The cookies the server sets (every Set-Cookie header).
    QList<QNetworkCookie> cookies() const;
    // The charset the Content-Type names ("windows-1252"); empty when none.
    QByteArray charset() const;
    // Throws HttpError(Status) unless the status is 2xx.
    const HttpReply& requireSuccess() const;
};

// Performs the exchange. The connect time-out runs until the request has been
// sent; `deadline` bounds the whole exchange. Any HTTP status is returned;
// throws HttpError for Network, Timeout and TooLarge.
HttpReply httpExchange(QNetworkAccessManager& manager, const HttpRequest& request,
                       std::chrono::milliseconds connectTimeout, const QDeadlineTimer& deadline);

} // namespace rg::net
