/*
 * Serves HTTP on the loopback interface, reporting an NF-e status and switching the NF-e and NFC-e
 * modes, which it holds in memory per CNPJ. Each request reaches serve through the LoopbackServer
 * callback. serve rejects methods other than GET and requires exactly one Cookie header that
 * autorizado accepts. It then routes by path, appends one line to registro and answers in
 * windows-1252 plain text. The CNPJ from the cookie keys both mode maps, so each company's modes
 * change apart, and status reads the NF-e map back.
 */
#include "edoc/manager_service.h"

#include "net/loopback_server.h"
#include "net/windows1252.h"

#include <QDateTime>
#include <QTcpSocket>

namespace rg::edoc {

namespace {

// The value of a key of the query ("Modo=FSDA"), '+' as a blank; the key
// without case.
QString valorDaConsulta(const QByteArray& alvo, const char* chave)
{
    // Only the part after the first '?' is searched, and the first pair whose key matches wins.
    // '+' becomes a blank before percent-decoding, so "FS%2BDA" gives "FS+DA" while "FS+DA" gives
    // "FS DA".
    const qsizetype q = alvo.indexOf('?');
    if (q < 0) return QString();
    for (const QByteArray& par : alvo.mid(q + 1).split('&')) {
        const qsizetype igual = par.indexOf('=');
        if (igual < 0 || par.left(igual).compare(chave, Qt::CaseInsensitive) != 0) continue;
        QByteArray v = par.mid(igual + 1);
        v.replace('+', ' ');
        return rg::net::fromWindows1252(QByteArray::fromPercentEncoding(v));
    }
    return QString();
}

// The fields of the Manager's cookie "ManagerAPIWeb=cnpj=..&grupo=..&usuario=..&senha=..;".
QHash<QString, QString> camposDoCookie(const QByteArray& cookie)
{
    QHash<QString, QString> campos;
    const QString texto = rg::net::fromWindows1252(cookie);
    const qsizetype inicio = texto.indexOf(QLatin1String("ManagerAPIWeb="));
    if (inicio < 0) return campos;
    const qsizetype fim = texto.indexOf(u';', inicio);
    // 14 is the length of "ManagerAPIWeb="; the value runs to the first ';' after it, or to the
    // end.
    const QString valor = texto.mid(inicio + 14, fim < 0 ? -1 : fim - inicio - 14);
    for (const QString& par : valor.split(u'&')) {
        const qsizetype igual = par.indexOf(u'=');
        // Pairs without '=' or with an empty key are dropped, and a repeated key keeps its last
        // value. Values are not percent-decoded.
        if (igual > 0) campos.insert(par.left(igual), par.mid(igual + 1));
    }
    return campos;
}

// These are the exact, case-sensitive names the NF-e mode path accepts; the stored mode is the
// list's own string.
const QStringList& modosNFe()
{
    static const QStringList modos{QStringLiteral("Normal"), QStringLiteral("FSDA"), QStringLiteral("DPEC"),
                                   QStringLiteral("SCAN"), QStringLiteral("SVCAN"), QStringLiteral("SVCRS")};
    return modos;
}

} // namespace

ManagerService::ManagerService(QObject* parent)
    : QObject(parent),
      server_(new rg::net::LoopbackServer([this](QTcpSocket* s, const rg::net::ServedRequest& r) { serve(s, r); }, this))
{
}

ManagerService::~ManagerService() = default;

bool ManagerService::listen(quint16 port) { return server_->listen(port); }

QString ManagerService::errorString() const { return server_->errorString(); }

quint16 ManagerService::port() const { return server_->port(); }

QString ManagerService::status(const QString& cnpj) const
{
    // after "SCAN=" and "NORMAL=" come the date and time of the last check
    // (13 characters), then the situation
    const QString quando = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmm"));
    const QString modo = modoNFe(cnpj);
    const bool contingencia = modo != QLatin1String("Normal");
    // Example for mode SCAN: MODOATUAL=SCAN, and NORMAL= carries the time followed by "|Serviço
    // Paralisado sem Previsão". Only Normal keeps both lines in operation.
    return QStringLiteral("[Status]\r\nAMBIENTE=2 - Homologação\r\nMODOATUAL=%1\r\nSCAN=%2|%3\r\nNORMAL=%2|%4\r\n"
                          "[Estatística]\r\nTOTAL=0\r\n")
        .arg(modo, quando, QStringLiteral("Serviço em Operação"),
             contingencia ? QStringLiteral("Serviço Paralisado sem Previsão") : QStringLiteral("Serviço em Operação"));
}

bool ManagerService::autorizado(const QByteArray& cookie) const
{
    const QHash<QString, QString> campos = camposDoCookie(cookie);
    for (const char* campo : {"cnpj", "grupo", "usuario", "senha"})
        if (!campos.contains(QLatin1String(campo))) return false;
    // An empty credential list accepts any cookie with the four fields. Otherwise group, user and
    // password must all match one entry; the CNPJ is not compared.
    if (credenciais_.empty()) return true;
    for (const Credencial& c : credenciais_)
        if (c.grupo == campos.value(QStringLiteral("grupo")) && c.usuario == campos.value(QStringLiteral("usuario")) &&
            c.senha == campos.value(QStringLiteral("senha")))
            return true;
    return false;
}

void ManagerService::serve(QTcpSocket* socket, const rg::net::ServedRequest& request)
{
    int codigo = 200;
    QString corpo;
    QString pedido;
    // A cookie whose cnpj value is empty still passes autorizado, and its modes are then kept
    // under the empty key.
    const QString cnpj = camposDoCookie(request.headers.value("cookie")).value(QStringLiteral("cnpj"));
    if (request.method != "GET") {
        codigo = 405;
        corpo = QStringLiteral("Method Not Allowed");
    } else if (request.counts.value("cookie") != 1 || !autorizado(request.headers.value("cookie"))) {
        codigo = 401;
        corpo = QStringLiteral("EXCEPTION: usuário ou senha do Manager inválidos");
    } else if (request.path == QLatin1String("/ManagerAPIWeb/nfe/status")) {
        corpo = status(cnpj);
    } else if (request.path == QLatin1String("/ManagerAPIWeb/nfe/modo")) {
        pedido = valorDaConsulta(request.target, "modo");
        const qsizetype i = modosNFe().indexOf(pedido);
        if (i < 0) {
            corpo = QStringLiteral("EXCEPTION: modo de emissão desconhecido: ") + pedido;
        } else {
            modoNFe_.insert(cnpj, modosNFe()[i]);
            corpo = QStringLiteral("OK");
        }
    } else if (request.path == QLatin1String("/ManagerAPIWeb/nfce/modo")) {
        pedido = valorDaConsulta(request.target, "modo");
        // Only "1", "FSDA" and "10" are accepted, and the value is stored exactly as sent.
        // modoNFCe gives "1" until one is set.
        if (pedido == QLatin1String("1") || pedido == QLatin1String("FSDA") || pedido == QLatin1String("10")) {
            modoNFCe_.insert(cnpj, pedido);
            corpo = QStringLiteral("OK");
        } else {
            corpo = QStringLiteral("EXCEPTION: modo de emissão desconhecido: ") + pedido;
        }
    } else {
        codigo = 404;
        corpo = QStringLiteral("Not Found");
    }
    // Example line: "GET /ManagerAPIWeb/nfe/modo (SCAN) -> 200 OK". The mode suffix appears only
    // when pedido was set, and a multi-line body contributes only its text up to the first CR.
    registro << QStringLiteral("%1 %2%3 -> %4 %5")
                    .arg(QString::fromLatin1(request.method), request.path,
                         pedido.isNull() ? QString() : QStringLiteral(" (%1)").arg(pedido))
                    .arg(codigo)
                    .arg(corpo.section(u'\r', 0, 0));
    // The reason phrase is "OK" only for 200; 401, 404 and 405 all carry "Error".
    rg::net::LoopbackServer::respond(socket, codigo, codigo == 200 ? "OK" : "Error", "text/plain; charset=windows-1252",
                                     rg::net::toWindows1252(corpo));
}

} // namespace rg::edoc
