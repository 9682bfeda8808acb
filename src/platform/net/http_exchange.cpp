#include "http_exchange.h"

#include "soap_error.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace rg::net {

namespace {

enum class Outcome { Running, Finished, ConnectTimeout, TotalTimeout, TooLarge };

QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'g', 3) + QStringLiteral(" s");
}

} // namespace

HttpReply httpExchange(QNetworkAccessManager& manager, const HttpRequest& request,
                       std::chrono::milliseconds connectTimeout, const QDeadlineTimer& deadline)
{
    const QString target = request.url.toDisplayString();
    const QString subject = QStringLiteral("%1 (%2)").arg(request.what, target);
    if (deadline.hasExpired())
        throw SoapError(SoapErrorKind::Timeout, QStringLiteral("%1: no time left for the call").arg(subject));

    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                             : QNetworkRequest::ManualRedirectPolicy);
    req.setMaximumRedirectsAllowed(3);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);

    std::unique_ptr<QNetworkReply> reply(request.body.isNull() ? manager.get(req)
                                                               : manager.post(req, request.body));
    Outcome outcome = Outcome::Running;
    QEventLoop loop;
    QTimer connectTimer;
    QTimer totalTimer;
    connectTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);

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
    const auto connected = [&] { connectTimer.stop(); };
    const auto tooLarge = [&](qint64 size) {
        if (request.maxBytes > 0 && size > request.maxBytes)
            stop(Outcome::TooLarge);
    };

    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] { stop(Outcome::ConnectTimeout); });
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [&] { stop(Outcome::TotalTimeout); });
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, connected);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &loop, connected);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        connected();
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
        throw SoapError(SoapErrorKind::Timeout,
                        QStringLiteral("%1: no connection within %2").arg(subject, seconds(connectMs)));
    case Outcome::TotalTimeout:
        throw SoapError(SoapErrorKind::Timeout, QStringLiteral("%1: no complete answer in time").arg(subject));
    case Outcome::TooLarge:
        throw SoapError(SoapErrorKind::TooLarge,
                        QStringLiteral("%1: answer larger than %2 bytes").arg(subject).arg(request.maxBytes));
    case Outcome::Running:
    case Outcome::Finished:
        break;
    }

    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw SoapError(SoapErrorKind::Unreachable,
                        QStringLiteral("%1: %2").arg(subject, reply->error() == QNetworkReply::NoError
                                                                  ? QStringLiteral("no HTTP answer")
                                                                  : reply->errorString()));
    }
    HttpReply result;
    result.status = status.toInt();
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.body = body + reply->readAll();
    if (request.maxBytes > 0 && result.body.size() > request.maxBytes)
        throw SoapError(SoapErrorKind::TooLarge,
                        QStringLiteral("%1: answer larger than %2 bytes").arg(subject).arg(request.maxBytes));
    if (reply->error() != QNetworkReply::NoError && result.status < 300) {
        // A 2xx answer cut short (connection dropped in the middle of the body).
        throw SoapError(SoapErrorKind::Unreachable, QStringLiteral("%1: %2").arg(subject, reply->errorString()));
    }
    return result;
}

} // namespace rg::net
