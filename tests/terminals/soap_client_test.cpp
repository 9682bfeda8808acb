// The SOAP client against the stand-in terminal service, over loopback HTTP.
#include "net/wsdl.h"
#include "soap_error_printer.h"
#include "payment_forms/terminals/isdm.h"
#include "payment_forms/terminals/terminal_service.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <vector>

using namespace rg::net;
using namespace rg::terminals;
using namespace std::chrono_literals;

namespace {

// Runs statusWS and gives back its result or the kind of its failure.
struct Outcome {
    // Only one of these is set by statusOf: status when statusWS returns, or error and message
    // when it throws a SoapError.
    std::optional<bool> status;
    std::optional<SoapErrorKind> error;
    QString message;
};

// Only SoapError is caught, so any other exception escapes statusOf and fails the calling test.
Outcome statusOf(IsDM& client)
{
    Outcome outcome;
    try {
        outcome.status = client.statusWS();
    } catch (const SoapError& e) {
        outcome.error = e.kind();
        outcome.message = e.message();
    }
    return outcome;
}

// Used only for failure messages. When status is empty it dereferences error, so it relies on
// statusOf having filled one of the two.
std::string describe(const Outcome& o)
{
    if (o.status)
        return *o.status ? "true" : "false";
    return (soapErrorKindName(*o.error) + ": " + o.message).toStdString();
}

// A one-service WSDL with statusWS in a binding of the given style and a port
// with the given address element.
QByteArray smallWsdl(const QByteArray& operation, const QByteArray& style, const QByteArray& addressElement)
{
    // The soapAction, the encoded body namespace and the names IsDMservice/IsDMPort stay fixed.
    // Only the operation name, the binding style and the port's address element vary, so a case
    // that asks for those names gets past service and port lookup and fails on what it changed.
    return "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:tns=\"urn:t\""
           " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
           " xmlns:soap12=\"http://schemas.xmlsoap.org/wsdl/soap12/\" targetNamespace=\"urn:t\">"
           "<binding name=\"B\" type=\"tns:IsDM\"><soap:binding style=\""
        + style
        + "\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>"
          "<operation name=\""
        + operation
        + "\"><soap:operation soapAction=\"urn:u_sDM-IsDM#statusWS\"/>"
          "<input><soap:body use=\"encoded\" namespace=\"urn:u_sDM-IsDM\"/></input></operation></binding>"
          "<service name=\"IsDMservice\"><port name=\"IsDMPort\" binding=\"tns:B\">"
        + addressElement + "</port></service></definitions>";
}

// Each test gets a fresh TerminalService that must be listening before the body runs. If listen
// fails, SetUp stops the test and prints the service's error string.
class SoapClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.listen()) << service.errorString().toStdString(); }

    // Encoded as bytes so it can be spliced straight into WSDL text.
    QByteArray serviceAddress() const { return service.endpointUrl().toEncoded(); }

    TerminalService service;
};

} // namespace

TEST_F(SoapClientTest, AnswersTheServiceStatusThroughWsdlOrEndpoint)
{
    // Four passes, WSDL or endpoint times true or false. Each pass builds a new client, so no
    // resolved endpoint carries over between passes.
    for (const bool useWsdl : {true, false}) {
        for (const bool status : {true, false}) {
            SCOPED_TRACE(std::string(useWsdl ? "WSDL " : "endpoint ") + (status ? "true" : "false"));
            service.setStatus(status);
            IsDM client;
            if (useWsdl)
                client.useWsdl(service.wsdlUrl());
            else
                client.useEndpoint(service.endpointUrl());
            const auto outcome = statusOf(client);
            ASSERT_TRUE(outcome.status.has_value()) << describe(outcome);
            EXPECT_EQ(*outcome.status, status);
            // In the WSDL passes this shows that resolving the WSDL set the endpoint to the
            // address the description names.
            EXPECT_EQ(client.client().endpoint(), service.endpointUrl());
        }
    }
}

// The call goes to the address the WSDL names, not to the host that served the WSDL.
TEST_F(SoapClientTest, CallsTheAddressNamedByTheWsdl)
{
    // A second service with the opposite status. Because service publishes other's description, a
    // false result can only come from a call that went to other rather than to the host that
    // served the WSDL.
    TerminalService other;
    ASSERT_TRUE(other.listen());
    other.setStatus(false);
    service.setStatus(true);
    service.setWsdlDocument(other.description());

    IsDM client;
    client.useWsdl(service.wsdlUrl());
    const auto outcome = statusOf(client);
    ASSERT_TRUE(outcome.status.has_value()) << describe(outcome);
    EXPECT_FALSE(*outcome.status);
    EXPECT_EQ(client.client().endpoint(), other.endpointUrl());
}

TEST_F(SoapClientTest, ReportsServicesThatMisbehave)
{
    // Each row pairs a misbehaviour of the service with the error kind expected and a text the
    // message must contain. An empty text always matches, because QString::contains with an empty
    // string is true.
    const struct {
        const char* name;
        TerminalService::Answer answer;
        SoapErrorKind kind;
        const char* mentions;
    } cases[] = {
        {"SOAP Fault", TerminalService::Answer::Fault, SoapErrorKind::Fault, "indisponível"},
        {"HTTP 503", TerminalService::Answer::HttpError, SoapErrorKind::HttpError, "503"},
        {"garbage", TerminalService::Answer::Garbage, SoapErrorKind::MalformedReply, ""},
        {"no result", TerminalService::Answer::NoResult, SoapErrorKind::MissingResult, "return"},
        {"oversized reply", TerminalService::Answer::Oversized, SoapErrorKind::TooLarge, ""},
        {"never answers", TerminalService::Answer::Silent, SoapErrorKind::Timeout, "statusWS"},
    };
    for (const auto& c : cases) {
        for (const bool useWsdl : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (useWsdl ? " (WSDL)" : " (endpoint)"));
            service.setAnswer(c.answer);
            SoapSettings settings;
            // The same settings apply to every row, so the silent service ends in Timeout after
            // 400 ms rather than after the default limit.
            settings.totalTimeout = 400ms; // short, for the service that never answers
            IsDM client(settings);
            if (useWsdl)
                client.useWsdl(service.wsdlUrl());
            else
                client.useEndpoint(service.endpointUrl());
            const auto outcome = statusOf(client);
            ASSERT_TRUE(outcome.error.has_value()) << describe(outcome);
            EXPECT_EQ(*outcome.error, c.kind) << describe(outcome);
            // The mentions text is converted from UTF-8 so that "indisponível" matches the fault
            // message the service sends.
            EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.mentions))) << describe(outcome);
        }
    }
}

TEST_F(SoapClientTest, ReportsWsdlsThatCannotBeUsed)
{
    // The service's own description, from which most broken variants below are derived.
    const QByteArray own = service.description();
    // A SOAP 1.1 address that points at this service, so the smallWsdl rows fail on binding or
    // operation checks rather than on an unreachable address.
    const QByteArray address = "<soap:address location=\"" + serviceAddress() + "\"/>";
    // Rows cover an entity declaration in a DOCTYPE placed before the definitions element,
    // non-XML, the last 40 bytes cut off, a 1100 KiB comment appended, and wrong service or port
    // names. They also cover a missing operation, document style, only a SOAP 1.2 address, and a
    // file: address.
    const struct {
        const char* name;
        QByteArray wsdl; // published instead of the service's own
        QString service;
        QString port;
        SoapErrorKind kind;
    } cases[] = {
        {"DOCTYPE with entity",
         "<!DOCTYPE definitions [<!ENTITY p \"IsDMPort\">]>" + own.mid(own.indexOf("<definitions")),
         "IsDMservice", "IsDMPort", SoapErrorKind::InvalidWsdl},
        {"not XML", "<html>terminal offline", "IsDMservice", "IsDMPort", SoapErrorKind::InvalidWsdl},
        {"truncated", own.left(own.size() - 40), "IsDMservice", "IsDMPort", SoapErrorKind::InvalidWsdl},
        {"oversized", own + "<!--" + QByteArray(1100 * 1024, ' ') + "-->", "IsDMservice", "IsDMPort",
         SoapErrorKind::TooLarge},
        {"unknown service", own, "IsDMservice2", "IsDMPort", SoapErrorKind::ServiceNotFound},
        {"unknown port", own, "IsDMservice", "IsDMPort2", SoapErrorKind::PortNotFound},
        {"operation missing", smallWsdl("CaixaAbertoConsulta", "rpc", address), "IsDMservice", "IsDMPort",
         SoapErrorKind::OperationNotFound},
        {"document style", smallWsdl("statusWS", "document", address), "IsDMservice", "IsDMPort",
         SoapErrorKind::InvalidWsdl},
        {"only a SOAP 1.2 address",
         smallWsdl("statusWS", "rpc", "<soap12:address location=\"" + serviceAddress() + "\"/>"), "IsDMservice",
         "IsDMPort", SoapErrorKind::PortNotFound},
        {"file address", smallWsdl("statusWS", "rpc", "<soap:address location=\"file:///etc/passwd\"/>"),
         "IsDMservice", "IsDMPort", SoapErrorKind::InvalidAddress},
    };
    // Each row publishes its document in place of the service's own, then resolves it with the
    // row's service and port names. Only the error kind is checked, not the message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.setWsdlDocument(c.wsdl);
        IsDM client;
        client.useWsdl(service.wsdlUrl(), c.service, c.port);
        const auto outcome = statusOf(client);
        ASSERT_TRUE(outcome.error.has_value()) << describe(outcome);
        EXPECT_EQ(*outcome.error, c.kind) << describe(outcome);
    }
}

TEST_F(SoapClientTest, ReportsMissingOrWrongParameters)
{
    // A port that nobody listens on any more.
    QUrl closed;
    {
        // The probe takes a free loopback port and is destroyed at the end of this block, so
        // closed names a port on which nothing listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = QUrl(QStringLiteral("http://127.0.0.1:%1/soap/IsDM").arg(probe.serverPort()));
    }
    // Same host and port as the WSDL but another path, so the server answers with an HTTP error
    // instead of refusing the connection.
    QUrl wrongPath = service.wsdlUrl();
    wrongPath.setPath(QStringLiteral("/wsdl/Other"));
    // Builds a target that calls useWsdl. It defaults to isdm's service and port names, and
    // passing an empty QString makes one of those names missing.
    const auto wsdl = [](const QUrl& url, const QString& s = isdm::defaultService,
                         const QString& p = isdm::defaultPort) {
        return [=](IsDM& c) { c.useWsdl(url, s, p); };
    };
    const auto endpoint = [](const QUrl& url) { return [=](IsDM& c) { c.useEndpoint(url); }; };
    const struct {
        const char* name;
        std::function<void(IsDM&)> target;
        SoapErrorKind kind;
    } cases[] = {
        {"no WSDL location", wsdl(QUrl()), SoapErrorKind::MissingParameters},
        {"no service name", wsdl(service.wsdlUrl(), QString()), SoapErrorKind::MissingParameters},
        {"no port name", wsdl(service.wsdlUrl(), isdm::defaultService, QString()), SoapErrorKind::MissingParameters},
        {"no endpoint", endpoint(QUrl()), SoapErrorKind::MissingParameters},
        {"WSDL on disk", wsdl(QUrl(QStringLiteral("file:///etc/passwd"))), SoapErrorKind::InvalidAddress},
        {"ftp endpoint", endpoint(QUrl(QStringLiteral("ftp://127.0.0.1/soap"))), SoapErrorKind::InvalidAddress},
        {"host only, no scheme", endpoint(QUrl(QStringLiteral("127.0.0.1:8080"))), SoapErrorKind::InvalidAddress},
        {"WSDL host down", wsdl(closed), SoapErrorKind::Unreachable},
        {"endpoint host down", endpoint(closed), SoapErrorKind::Unreachable},
        {"WSDL not found", wsdl(wrongPath), SoapErrorKind::HttpError},
        {"endpoint not found", endpoint(wrongPath), SoapErrorKind::HttpError},
    };
    // Each row gets a fresh client set up by its target function, then calls statusOf and compares
    // only the error kind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IsDM client;
        c.target(client);
        const auto outcome = statusOf(client);
        ASSERT_TRUE(outcome.error.has_value()) << describe(outcome);
        EXPECT_EQ(*outcome.error, c.kind) << describe(outcome);
    }
}

// A listener whose accept queue is full: the kernel drops further connection
// attempts, as a switched-off terminal behind a firewall would.
class FullListener {
public:
    // Binds to loopback with sin_port 0 so the kernel picks a port, which getsockname then reads
    // back. The backlog is 0, and the four non-blocking connects below fill the queue. On any
    // failure the constructor returns early with port_ still 0, which the test asserts against.
    FullListener()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0
            || ::listen(listener_, 0) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // The non-blocking connect returns at once, and its result is ignored. What matters is
        // that the sockets occupy the queue.
        for (int i = 0; i < 4; ++i) { // never accepted
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(s, F_SETFL, O_NONBLOCK);
            ::connect(s, reinterpret_cast<sockaddr*>(&address), size);
            fillers_.push_back(s);
        }
    }
    // Closes the filler sockets first, then the listener, and the listener only if socket()
    // succeeded.
    ~FullListener()
    {
        for (const int s : fillers_)
            ::close(s);
        if (listener_ >= 0)
            ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    quint16 port_ = 0;
    std::vector<int> fillers_;
};

// The connect limit of 300 ms is far below the total limit of 20 s. A Timeout whose message says
// "no connection" therefore shows that the connect limit, not the total one, ended the call.
TEST(SoapClientConnect, GivesUpOnAConnectionThatIsNeverAccepted)
{
    FullListener dead;
    ASSERT_NE(dead.port(), 0);
    SoapSettings settings;
    settings.connectTimeout = 300ms;
    settings.totalTimeout = 20s; // must not be the one that ends the call
    IsDM client(settings);
    client.useEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1/soap/IsDM").arg(dead.port())));
    const auto outcome = statusOf(client);
    ASSERT_TRUE(outcome.error.has_value()) << describe(outcome);
    EXPECT_EQ(*outcome.error, SoapErrorKind::Timeout);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("no connection"))) << describe(outcome);
}

// A timer that fires while a call waits and calls the same client again gets
// an immediate Busy failure; the client works normally afterwards.
TEST_F(SoapClientTest, RefusesACallNestedInAWaitingOne)
{
    SoapSettings settings;
    settings.totalTimeout = 400ms;
    IsDM client(settings);
    client.useEndpoint(service.endpointUrl());
    service.setAnswer(TerminalService::Answer::Silent);

    Outcome inner;
    // singleShot with 0 only queues the lambda, so it runs when the event loop turns, which here
    // is while the outer call waits for the silent service.
    QTimer::singleShot(0, [&] { inner = statusOf(client); });
    const auto outer = statusOf(client);
    // If the lambda never ran, inner.error stays empty and this assertion fails.
    ASSERT_TRUE(inner.error.has_value()) << "the nested call ran: " << describe(inner);
    EXPECT_EQ(*inner.error, SoapErrorKind::Busy);
    ASSERT_TRUE(outer.error.has_value()) << describe(outer);
    EXPECT_EQ(*outer.error, SoapErrorKind::Timeout);

    // The service is restored to normal answers. A true status from the same client shows that the
    // busy state ended with the outer call's timeout.
    service.setAnswer(TerminalService::Answer::Status);
    service.setStatus(true);
    const auto after = statusOf(client);
    ASSERT_TRUE(after.status.has_value()) << describe(after);
    EXPECT_TRUE(*after.status);
}

TEST(TerminalServiceDescription, PointsAtTheServiceItself)
{
    TerminalService service;
    ASSERT_TRUE(service.listen());
    // Parses the description the service publishes and follows the default service and port to
    // their address, compared as a QUrl with the endpoint the service listens on.
    const auto def = parseWsdl(service.description());
    const auto* svc = def.service(isdm::defaultService);
    ASSERT_NE(svc, nullptr);
    const auto* port = svc->port(isdm::defaultPort);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(QUrl(port->address), service.endpointUrl());
}
