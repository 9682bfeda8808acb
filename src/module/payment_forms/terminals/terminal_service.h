#pragma once
// A stand-in for a terminal's IsDM web service, for tests and demonstrations:
// a small HTTP server on the loopback interface that publishes the IsDM WSDL
// (GET /wsdl/IsDM, its address pointing back at this server) and answers
// statusWS (POST /soap/IsDM). It can also be told to misbehave: answer with a
// SOAP Fault, an HTTP error, garbage, an empty result, an oversized reply, or
// never answer at all.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpSocket;
namespace rg::net { class LoopbackServer; struct ServedRequest; }

namespace rg::terminals {

class TerminalService : public QObject {
    Q_OBJECT
public:
    enum class Answer {
        Status,     // the configured status, true or false
        Fault,      // HTTP 500 with a SOAP Fault
        HttpError,  // HTTP 503 without SOAP content
        Garbage,    // HTTP 200 with text that is not XML
        NoResult,   // a statusWSResponse without its return part
        Oversized,  // a valid answer padded beyond 256 KiB, no length given, never closed
        Silent,     // reads the request and never answers
    };

    explicit TerminalService(QObject* parent = nullptr);
    ~TerminalService() override;

    // Listens on 127.0.0.1; port 0 picks a free one. false on failure (see errorString()).
    bool listen(quint16 port = 0);
    void close();
    QString errorString() const;
    quint16 port() const;
    QUrl wsdlUrl() const;     // http://127.0.0.1:<port>/wsdl/IsDM
    QUrl endpointUrl() const; // http://127.0.0.1:<port>/soap/IsDM

    void setStatus(bool status) { status_ = status; }
    bool status() const { return status_; }
    void setAnswer(Answer answer) { answer_ = answer; }
    Answer answer() const { return answer_; }
    // Publishes `document` verbatim instead of the service's own WSDL; a null
    // array goes back to the own one.
    void setWsdlDocument(const QByteArray& document) { wsdlOverride_ = document; }

    // The service's own WSDL, its address pointing at endpointUrl().
    QByteArray description() const;
    // The IsDM service description as shipped, address not yet set.
    static QByteArray isdmWsdl();

private:
    void serve(QTcpSocket* socket, const rg::net::ServedRequest& request);
    void serveSoap(QTcpSocket* socket, const rg::net::ServedRequest& request);

    rg::net::LoopbackServer* server_;
    bool status_ = true;
    Answer answer_ = Answer::Status;
    QByteArray wsdlOverride_;
};

} // namespace rg::terminals
