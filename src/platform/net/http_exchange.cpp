/*
 * Performs one blocking HTTP GET or POST through a QNetworkAccessManager by running a local event
 * loop, bounded by a connection timeout, an overall deadline and an optional body size limit.
 * Reply signals feed lambdas that cancel the connect timer, collect the body and check its size. A
 * single stop lambda records the first outcome, aborts the reply when needed and quits the loop.
 * Once the loop returns, any outcome other than Finished becomes an HttpError of a matching kind;
 * otherwise an HttpReply is filled in. HttpReply reads headers case-insensitively, and
 * requireSuccess throws for any status outside 2xx.
 */
#include "http_exchange.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace rg::net {

namespace {

// Running lasts until stop records the first cause to end the call.
enum class Outcome { Running, Finished, ConnectTimeout, TotalTimeout, TooLarge };

QString seconds(qint64 ms)
{
    // The number keeps at most three significant digits. For example, 15000 gives "15 s" and 1234
    // gives "1.23 s".
    return QString::number(double(ms) / 1000.0, 'g', 3) + QStringLiteral(" s");
}

} // namespace

QString httpErrorKindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::Network: return QStringLiteral("Network");
    case HttpErrorKind::Timeout: return QStringLiteral("Timeout");
    case HttpErrorKind::TooLarge: return QStringLiteral("TooLarge");
    case HttpErrorKind::Status: return QStringLiteral("Status");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("Unknown");
}

HttpError::HttpError(HttpErrorKind kind, const QString& message, int status)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message), status_(status)
{
}

QByteArray HttpReply::header(const QByteArray& name) const
{
    // Returns the first matching header. An absent header and an empty value both give an empty
    // array.
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QList<QNetworkCookie> HttpReply::cookies() const
{
    QList<QNetworkCookie> out;
    for (const auto& [n, v] : headers)
        if (n.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            out += QNetworkCookie::parseCookies(v); // several cookies come one a line
    return out;
}

QByteArray HttpReply::charset() const
{
    for (QByteArray part : header("Content-Type").split(';')) {
        part = part.trimmed();
        // The parameter name is matched without case. For example, "text/html;
        // charset=\"ISO-8859-1\"" gives ISO-8859-1 without the quotes.
        if (part.toLower().startsWith("charset=")) {
            QByteArray value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

const HttpReply& HttpReply::requireSuccess() const
{
    // Returns *this so the check can be chained onto the call.
    if (status < 200 || status > 299)
        throw HttpError(HttpErrorKind::Status, QStringLiteral("%1: HTTP %2 %3").arg(subject).arg(status).arg(reason), status);
    return *this;
}

HttpReply httpExchange(QNetworkAccessManager& manager, const HttpRequest& request,
                       std::chrono::milliseconds connectTimeout, const QDeadlineTimer& deadline)
{
    const QString target = request.url.toDisplayString();
    const QString subject = QStringLiteral("%1 (%2)").arg(request.what, target);
    // Checked before the request is issued, so an expired deadline sends nothing.
    if (deadline.hasExpired())
        throw HttpError(HttpErrorKind::Timeout, QStringLiteral("%1: no time left for the call").arg(subject));

    QNetworkRequest req(request.url);
    // Qt's NoLessSafeRedirectPolicy follows redirects except from https to http.
    // ManualRedirectPolicy hands the 3xx answer back as it is.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                             : QNetworkRequest::ManualRedirectPolicy);
    req.setMaximumRedirectsAllowed(3);
    // no cookie jar: the caller's headers carry the cookies, the reply returns them
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);

    // The reply is owned here and deleted when the function returns, including when it throws.
    std::unique_ptr<QNetworkReply> reply(request.method == HttpMethod::Get ? manager.get(req)
                                                                            : manager.post(req, request.body));
    Outcome outcome = Outcome::Running;
    QEventLoop loop;
    QTimer connectTimer;
    QTimer totalTimer;
    connectTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);

    // The guard makes the first cause win. The finished signal that abort emits comes back into
    // stop and is ignored.
    const auto stop = [&](Outcome why) {
        if (outcome != Outcome::Running)
            return;
        outcome = why;
        connectTimer.stop();
        totalTimer.stop();
        if (why != Outcome::Finished)
            reply->abort(); // emits finished
        loop.quit();
    };
    // Any sign of progress cancels only the connect timer, and the total timer keeps running.
    const auto connected = [&] { connectTimer.stop(); };
    const auto tooLarge = [&](qint64 size) {
        // A maxBytes of 0 or less means no size limit.
        if (request.maxBytes > 0 && size > request.maxBytes)
            stop(Outcome::TooLarge);
    };

    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { stop(Outcome::ConnectTimeout); });
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [&] { stop(Outcome::TotalTimeout); });
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, connected);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, connected);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        connected();
        // Checking Content-Length can stop an oversized answer before its body arrives.
        const auto length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(length.toLongLong());
    });
    // The body is taken as it arrives, so that an endless answer is cut off
    // as soon as it passes the bound.
    QByteArray body;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        connected();
        body += reply->readAll();
        tooLarge(body.size());
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] { stop(Outcome::Finished); });

    const qint64 left = deadline.remainingTime(); // -1 when the deadline is "forever"
    const qint64 connectMs = connectTimeout.count();
    // The connect timer never runs past the deadline. For example, with 3000 ms left and a 10000
    // ms connect timeout, it starts at 3000 ms. The total timer runs only when the deadline is
    // finite.
    connectTimer.start(int(left < 0 ? connectMs : std::min<qint64>(connectMs, left)));
    if (left >= 0)
        totalTimer.start(int(left));

    // Keeps timers and sockets running; the user's clicks and keys wait until the call ends.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else
        stop(Outcome::Finished);

    switch (outcome) {
    case Outcome::ConnectTimeout:
        throw HttpError(HttpErrorKind::Timeout,
                        QStringLiteral("%1: no connection within %2").arg(subject, seconds(connectMs)));
    case Outcome::TotalTimeout:
        throw HttpError(HttpErrorKind::Timeout, QStringLiteral("%1: no complete answer in time").arg(subject));
    case Outcome::TooLarge:
        throw HttpError(HttpErrorKind::TooLarge,
                        QStringLiteral("%1: answer larger than %2 bytes").arg(subject).arg(request.maxBytes));
    // An aborted reply never reaches here without its outcome, so Running is listed only to
    // complete the switch.
    case Outcome::Running:
    case Outcome::Finished:
        break;
    }

    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status attribute means no HTTP answer arrived at all, for example after a refused
    // connection.
    if (!status.isValid()) {
        throw HttpError(HttpErrorKind::Network,
                        QStringLiteral("%1: %2").arg(subject, reply->error() == QNetworkReply::NoError
                                                                  ? QStringLiteral("no HTTP answer")
                                                                  : reply->errorString()));
    }
    HttpReply result;
    result.status = status.toInt();
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Whatever is still unread after the loop is added to what readyRead collected.
    result.body = body + reply->readAll();
    result.headers = reply->rawHeaderPairs();
    result.subject = subject;
    // The size is checked again, because the data read just now was never seen by tooLarge.
    if (request.maxBytes > 0 && result.body.size() > request.maxBytes)
        throw HttpError(HttpErrorKind::TooLarge,
                        QStringLiteral("%1: answer larger than %2 bytes").arg(subject).arg(request.maxBytes));
    // An answer of 300 or above is returned even when Qt reports an error for it, so that
    // requireSuccess can report the HTTP status.
    if (reply->error() != QNetworkReply::NoError && result.status < 300) {
        // A 2xx answer cut short (connection dropped in the middle of the body).
        throw HttpError(HttpErrorKind::Network, QStringLiteral("%1: %2").arg(subject, reply->errorString()));
    }
    return result;
}

} // namespace rg::net
