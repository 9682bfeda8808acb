#pragma once
// A small HTTP/1.1 server on the loopback interface for the stand-in services
// of demonstrations and tests: one request per connection, read with limits
// (request size, idle time), handed to the owner, who answers with respond().
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace rg::net {

struct ServedRequest {
    QByteArray method;
    QByteArray target;                      // path and query as on the request line
    QString path;                           // the decoded path alone
    QHash<QByteArray, QByteArray> headers;  // names in lower case; a repeated header: the last one
    QHash<QByteArray, int> counts;          // how often each header came
    QByteArray body;
};

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QTcpSocket*, const ServedRequest&)>;

    explicit LoopbackServer(Handler handler, QObject* parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. false on failure (see errorString()).
    bool listen(quint16 port = 0);
    void close();
    QString errorString() const;
    quint16 port() const;

    qint64 maxRequestBytes = 64 * 1024;
    int idleMs = 60 * 1000;   // a connection that stays quiet this long is dropped

    // The whole answer, then the connection closes.
    static void respond(QTcpSocket* socket, int code, const QByteArray& reason, const QByteArray& contentType,
                        const QByteArray& body, const QByteArray& extraHeaders = {});

private:
    void acceptConnections();

    QTcpServer* server_;
    Handler handler_;
};

} // namespace rg::net
