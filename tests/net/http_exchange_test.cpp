// The HTTP exchange against a small scripted server on the loopback interface:
// what goes out (method, headers, cookies, body), what comes back, and every
// way the exchange fails.
#include "net/http_exchange.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

using namespace rg::net;
using namespace std::chrono_literals;

namespace {

// Answers each request with `answer` once the whole request is in (Content-Length
// honoured); keeps the last request it read. An empty answer never answers.
class ScriptedServer {
public:
    ScriptedServer()
    {
        // The server listens on a loopback port chosen by the system; url() reads it back through
        // serverPort().
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // Each connection has its own buffer where partial reads accumulate. It is held by
                // a shared_ptr so that the lambda's copy keeps it alive while the socket lives.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    // "content-length:" is 15 characters, so mid(15) is the value. For example,
                    // with headers ending at offset e and a 26-byte POST body, the request is
                    // complete once the buffer holds e + 4 + 26 bytes.
                    const auto end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    qint64 length = 0;
                    for (const QByteArray& line : buffer->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
                    if (buffer->size() < end + 4 + length) return;
                    // last and requests change only for complete requests, so the accessors never
                    // see a partial one.
                    last = *buffer;
                    ++requests;
                    if (!answer.isEmpty()) {
                        s->write(answer);
                        // With closeAfterAnswer false the connection stays open, and an answer
                        // lacking Content-Length then has no end the client can see.
                        if (closeAfterAnswer) s->disconnectFromHost();
                    }
                });
            }
        });
    }
    QUrl url(const char* path = "/x") const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path)); }
    // The value of a header of the last request; null when it was not sent.
    QByteArray requestHeader(const QByteArray& name) const
    {
        // Lines are split on '\n' only, so each keeps its '\r', which trimmed() strips. The name
        // before the first colon is compared without case.
        for (const QByteArray& line : last.left(last.indexOf("\r\n\r\n")).split('\n')) {
            const auto colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(colon + 1).trimmed();
        }
        // A default QByteArray is null, letting callers tell a header that was not sent from an
        // empty one.
        return {};
    }
    QByteArray requestLine() const { return last.left(last.indexOf("\r\n")); }
    QByteArray requestBody() const { return last.mid(last.indexOf("\r\n\r\n") + 4); }

    QByteArray answer;
    bool closeAfterAnswer = true;
    QByteArray last;
    int requests = 0;

private:
    QTcpServer server_;
};

QByteArray ok(const QByteArray& headers, const QByteArray& body)
{
    // Every header passed in must end with "\r\n". The declared length plus Connection: close tell
    // the client where the body ends.
    return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

HttpReply run(QNetworkAccessManager& manager, const HttpRequest& request, std::chrono::milliseconds total = 5s)
{
    // The total time becomes a deadline started now: 5 s, unless a case passes a shorter one.
    return httpExchange(manager, request, 2s, QDeadlineTimer(total));
}

TEST(HttpExchange, GetSendsTheCookiesGivenAndReturnsThoseSet)
{
    ScriptedServer server;
    // a page in Windows-1252, as the old web servers send it
    server.answer = ok("Content-Type: text/html; charset=windows-1252\r\n"
                       "Set-Cookie: ASPSESSIONID=abc123; path=/\r\n"
                       "Set-Cookie: idioma=pt; path=/; HttpOnly\r\n",
                       "<p>Configura\xe7\xe3o</p>");
    QNetworkAccessManager manager;
    HttpRequest request;
    request.url = server.url("/edoc/config?empresa=1");
    // Cookies leave only as a header the caller sets.
    request.headers = {{"Cookie", "ASPSESSIONID=old"}, {"Accept", "text/html"}};
    request.what = QStringLiteral("configuration");
    const HttpReply reply = run(manager, request);

    EXPECT_EQ(server.requestLine(), "GET /edoc/config?empresa=1 HTTP/1.1");
    EXPECT_EQ(server.requestHeader("Cookie"), "ASPSESSIONID=old");
    EXPECT_EQ(server.requestHeader("Accept"), "text/html");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.charset(), "windows-1252");
    // The body is raw bytes; decoding by charset is left to the caller, as the next line does.
    EXPECT_EQ(reply.body, "<p>Configura\xe7\xe3o</p>") << "the body is returned as received";
    EXPECT_EQ(QStringDecoder("windows-1252").decode(reply.body).operator QString(), QStringLiteral("<p>Configuração</p>"));
    // Set-Cookie headers come back in order, with attributes such as HttpOnly parsed.
    const QList<QNetworkCookie> cookies = reply.cookies();
    ASSERT_EQ(cookies.size(), 2);
    EXPECT_EQ(cookies[0].name(), "ASPSESSIONID");
    EXPECT_EQ(cookies[0].value(), "abc123");
    EXPECT_EQ(cookies[1].name(), "idioma");
    EXPECT_TRUE(cookies[1].isHttpOnly());
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=windows-1252") << "header names compare without case";

    // nothing is remembered: the next exchange carries only the cookies it is given
    HttpRequest next;
    next.url = server.url("/edoc/lista");
    run(manager, next);
    EXPECT_EQ(server.requests, 2);
    EXPECT_TRUE(server.requestHeader("Cookie").isNull()) << server.last.toStdString();
}

TEST(HttpExchange, PostSendsItsBodyAndHeaders)
{
    ScriptedServer server;
    server.answer = ok("Content-Type: text/plain\r\n", "gravado");
    QNetworkAccessManager manager;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.url("/login");
    request.body = "usuario=loja&senha=s%26nha";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Cookie", "a=1; b=2"}};
    const HttpReply reply = run(manager, request);
    EXPECT_EQ(server.requestLine(), "POST /login HTTP/1.1");
    EXPECT_EQ(server.requestBody(), "usuario=loja&senha=s%26nha");
    EXPECT_EQ(server.requestHeader("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.requestHeader("Cookie"), "a=1; b=2");
    EXPECT_EQ(reply.body, "gravado");
    // charset() is empty when Content-Type has no charset parameter.
    EXPECT_TRUE(reply.charset().isEmpty());
    EXPECT_NO_THROW(reply.requireSuccess());
}

TEST(HttpExchange, AnyStatusIsReturnedAndRequireSuccessRefusesTheOthers)
{
    ScriptedServer server;
    server.answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnada";
    QNetworkAccessManager manager;
    HttpRequest request;
    request.url = server.url("/missing");
    request.what = QStringLiteral("page");
    // A 404 by itself does not make the exchange fail: the status, reason and body come back.
    const HttpReply reply = run(manager, request);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.reason, QStringLiteral("Not Found"));
    EXPECT_EQ(reply.body, "nada");
    try {
        // requireSuccess throws an HttpError of kind Status. Its message names `what`, the URL in
        // parentheses, and the status line.
        reply.requireSuccess();
        ADD_FAILURE() << "404 accepted";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpErrorKind::Status);
        EXPECT_EQ(e.status(), 404);
        EXPECT_TRUE(e.message().contains(QStringLiteral("page (http://127.0.0.1:"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("HTTP 404 Not Found"))) << e.what();
    }
}

TEST(HttpExchange, FailuresAreHttpErrorsOfTheirKind)
{
    QNetworkAccessManager manager;
    // a port nobody listens on
    QUrl closed;
    {
        // The probe takes a free port and closes it when destroyed at the end of the block,
        // leaving a port nobody listens on.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closed = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(probe.serverPort()));
    }
    // The servers are declared before the cases so they outlive the loop that uses their URLs.
    ScriptedServer silent; // reads the request, never answers
    ScriptedServer huge;
    huge.answer = ok({}, QByteArray(64 * 1024, 'x'));
    // Without Content-Length or a close, only the 16 KiB bound can end the exchange before the
    // deadline; the server sends 40 KiB.
    ScriptedServer endless; // announces no length and keeps sending
    endless.answer = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + QByteArray(40 * 1024, 'y');
    endless.closeAfterAnswer = false;

    const struct {
        const char* name;
        QUrl url;
        qint64 maxBytes;
        std::chrono::milliseconds total;
        HttpErrorKind kind;
    } cases[] = {
        {"connection refused", closed, 0, 5s, HttpErrorKind::Network},
        {"no answer in time", silent.url(), 0, 800ms, HttpErrorKind::Timeout},
        {"announced length beyond the bound", huge.url(), 1024, 5s, HttpErrorKind::TooLarge},
        {"unannounced body beyond the bound", endless.url(), 16 * 1024, 5s, HttpErrorKind::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = c.url;
        request.maxBytes = c.maxBytes;
        request.what = QStringLiteral("probe");
        try {
            run(manager, request, c.total);
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << httpErrorKindName(e.kind()).toStdString() << ": " << e.what();
            // These failures happen before any status is received, so status is 0; the message
            // begins with `what` followed by " (".
            EXPECT_EQ(e.status(), 0);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("probe ("))) << e.what();
        }
    }
}

} // namespace
