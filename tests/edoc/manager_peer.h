#pragma once
// A Manager eDoc of the tests: an HTTP server on 127.0.0.1 that checks the
// cookie line of every request, answers the status and mode paths with the
// texts it is given (sent as Windows-1252 bytes), and logs what it received.
// It can also refuse with an HTTP status, set a cookie of its own, or never
// answer.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace rg::test {

class ManagerPeer : public QObject {
    Q_OBJECT
public:
    struct Pedido {
        QByteArray metodo;
        QByteArray alvo;     // path and query as they came on the request line
        QByteArray cookie;   // the Cookie header ("" when absent)
        int cookies = 0;     // how many Cookie headers came
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        QString caminho() const;      // the path alone
        QString valorModo() const;    // the decoded value of "Modo"/"modo" ('+' as a blank)
    };

    explicit ManagerPeer(QObject* parent = nullptr);
    ~ManagerPeer() override;
    bool listen();
    quint16 port() const;

    // The cookie value a request must carry to be served (compared from its
    // start: cookies the peer set may follow); empty: any.
    QByteArray cookieEsperado;
    // Replies, as text; sent encoded in Windows-1252.
    QString status;
    QString modo = QStringLiteral("OK");
    int codigoHttp = 200;                // the status of every reply
    QByteArray setCookie;                // sent as Set-Cookie with every reply when not empty
    bool mudo = false;                   // reads the request and never answers

    QList<Pedido> pedidos;               // every request, in order
    int recusados = 0;                   // requests refused for a wrong cookie

    // The status reply the Manager sends, in its layout.
    static QString respostaStatus(const QString& ambiente, const QString& modo, const QString& scan, const QString& sefaz);

private:
    void aceita();
    void le(QTcpSocket* s);
    void responde(QTcpSocket* s, const Pedido& p);

    QTcpServer* server_;
};

} // namespace rg::test
