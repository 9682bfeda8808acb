#pragma once
// A stand-in for the Manager eDoc, for demonstrations: an HTTP server on the
// loopback interface that answers the NF-e status and switches the NF-e and
// NFC-e modes, keeping them in memory for each company (the CNPJ of the
// cookie), as a company's Manager would. With a
// database it serves only requests whose cookie carries the group, user and
// password of a company's Manager parameters; the password is never printed.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QTcpSocket;
namespace rg::net { class LoopbackServer; struct ServedRequest; }

namespace rg::edoc {

class ManagerService : public QObject {
public:
    struct Credencial {
        QString grupo, usuario, senha;
    };

    explicit ManagerService(QObject* parent = nullptr);
    ~ManagerService() override;

    bool listen(quint16 port = 0);
    QString errorString() const;
    quint16 port() const;

    // Accepted cookies; empty: any request that carries a Manager cookie.
    void setCredenciais(const std::vector<Credencial>& c) { credenciais_ = c; }

    // The company's modes (Normal and 1 until switched).
    QString modoNFe(const QString& cnpj) const { return modoNFe_.value(cnpj, QStringLiteral("Normal")); }
    QString modoNFCe(const QString& cnpj) const { return modoNFCe_.value(cnpj, QStringLiteral("1")); }
    // The status reply, in the Manager's layout, for the company's NF-e mode.
    QString status(const QString& cnpj) const;
    // One line per request served (method, path, mode asked, answer code),
    // the cookie left out.
    QStringList registro;

private:
    void serve(QTcpSocket* socket, const rg::net::ServedRequest& request);
    bool autorizado(const QByteArray& cookie) const;

    rg::net::LoopbackServer* server_;
    std::vector<Credencial> credenciais_;
    QHash<QString, QString> modoNFe_, modoNFCe_;   // by CNPJ
};

} // namespace rg::edoc
