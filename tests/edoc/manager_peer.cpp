/*
 * Handles each accepted local connection by buffering its bytes until the blank line that ends the
 * headers. It then parses the request line and headers into a Pedido and logs it. Unless mudo is
 * set, it writes one reply chosen first by cookie and then by path, from the fields the test set
 * beforehand, and closes the connection. Request bodies are never read.
 */
#include "manager_peer.h"

#include "net/windows1252.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace rg::test {

QString ManagerPeer::Pedido::caminho() const
{
    // Returns everything before the first '?', or the whole target when there is none; for
    // example, /ManagerAPIWeb/nfce/modo?modo=10 gives /ManagerAPIWeb/nfce/modo.
    const qsizetype q = alvo.indexOf('?');
    return QString::fromLatin1(q < 0 ? alvo : alvo.left(q));
}

QString ManagerPeer::Pedido::valorModo() const
{
    const qsizetype q = alvo.indexOf('?');
    if (q < 0) return QString();
    for (const QByteArray& par : alvo.mid(q + 1).split('&')) {
        const qsizetype igual = par.indexOf('=');
        const QByteArray chave = par.left(igual);
        // The first pair whose key is modo, in any letter case, wins; later pairs are not looked
        // at.
        if (chave.compare("modo", Qt::CaseInsensitive) == 0) {
            QByteArray v = par.mid(igual + 1);
            // '+' becomes a blank before percent-decoding, so an encoded %2B still ends up as a
            // plus; the decoded bytes are then read as Windows-1252.
            v.replace('+', ' ');
            return rg::net::fromWindows1252(QByteArray::fromPercentEncoding(v));
        }
    }
    return QString();
}

ManagerPeer::ManagerPeer(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &ManagerPeer::aceita);
}

ManagerPeer::~ManagerPeer() = default;

// Port 0 lets the system pick a free port, which port() reports after a successful listen.
bool ManagerPeer::listen() { return server_->listen(QHostAddress::LocalHost, 0); }
quint16 ManagerPeer::port() const { return server_->serverPort(); }

QString ManagerPeer::respostaStatus(const QString& ambiente, const QString& modo, const QString& scan, const QString& sefaz)
{
    // after each "SCAN=" and "NORMAL=" marker come 13 characters (date and
    // time of the last check) before the situation
    return QStringLiteral("[Status]\r\nAMBIENTE=%1\r\nMODOATUAL=%2\r\nSCAN=20260316 0945|%3\r\nNORMAL=20260316 0945|%4\r\n"
                          "[Estatística]\r\nTOTAL=12\r\n")
        .arg(ambiente, modo, scan, sefaz);
}

void ManagerPeer::aceita()
{
    // Several connections may be pending when the signal fires, so all of them are drained here.
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void ManagerPeer::le(QTcpSocket* s)
{
    // Bytes kept from earlier reads are joined with the new ones, so a request split across
    // packets waits until its closing blank line arrives.
    QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
    const qsizetype fim = buffer.indexOf("\r\n\r\n");
    if (fim < 0) {
        s->setProperty("buffer", buffer);
        return;
    }
    // The kept buffer is cleared once a header block is found; any bytes after it are dropped.
    s->setProperty("buffer", QByteArray());
    const QList<QByteArray> linhas = buffer.left(fim).split('\n');
    Pedido p;
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    p.metodo = primeira.value(0);
    p.alvo = primeira.value(1);
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        // Lines were split on '\n' only, so a trailing '\r' is removed here; lines without ':' are
        // skipped.
        const QByteArray l = linhas[i].endsWith('\r') ? linhas[i].chopped(1) : linhas[i];
        const qsizetype dois = l.indexOf(':');
        if (dois < 0) continue;
        const QByteArray nome = l.left(dois).trimmed(), valor = l.mid(dois + 1).trimmed();
        p.cabecalhos.append({nome, valor});
        // With several Cookie headers the last value is kept, and cookies counts all of them.
        if (nome.compare("Cookie", Qt::CaseInsensitive) == 0) {
            p.cookie = valor;
            ++p.cookies;
        }
    }
    pedidos.append(p);
    // In mute mode the request is logged, but no reply is written and the socket stays open,
    // leaving the client to hit its own timeout.
    if (mudo) return;
    responde(s, p);
}

void ManagerPeer::responde(QTcpSocket* s, const Pedido& p)
{
    int codigo = codigoHttp;
    QString corpo;
    // The cookie is checked before the path, so a wrong cookie gets 401 on any path, including
    // unknown ones.
    if (!cookieEsperado.isEmpty() && !p.cookie.startsWith(cookieEsperado)) {
        ++recusados;
        codigo = 401;
        corpo = QStringLiteral("cookie recusado");
    } else if (p.caminho() == QLatin1String("/ManagerAPIWeb/nfe/status")) {
        corpo = status;
    } else if (p.caminho() == QLatin1String("/ManagerAPIWeb/nfe/modo") || p.caminho() == QLatin1String("/ManagerAPIWeb/nfce/modo")) {
        corpo = modo;
    } else {
        codigo = 404;
        corpo = QStringLiteral("not found");
    }
    const QByteArray bytes = rg::net::toWindows1252(corpo);
    // Any code other than 200 gets the reason Error, for example "HTTP/1.1 503 Error".
    QByteArray r = "HTTP/1.1 " + QByteArray::number(codigo) + (codigo == 200 ? " OK" : " Error") + "\r\n";
    r += "Content-Type: text/plain; charset=windows-1252\r\n";
    if (!setCookie.isEmpty()) r += "Set-Cookie: " + setCookie + "\r\n";
    r += "Content-Length: " + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n\r\n" + bytes;
    s->write(r);
    // Each socket serves one request and is then closed, matching the Connection: close header.
    s->disconnectFromHost();
}

} // namespace rg::test
