#pragma once
// The Manager eDoc client: the company's connection to TecnoSpeed's Manager
// eDoc (the HTTP service that transmits its NF-e and NFC-e), the status,
// NF-e and NFC-e mode requests, and the two blocks that record a terminal's
// emission type on every active terminal of the company and log it.
//
// A non-visual object: the parameter editor owns one, the support command
// makes its own. Messages to the user go through the sink it is given (the
// dialog service by default), so nothing here needs a window.
//
// Every request is a GET on plain HTTP to the company's Manager, carrying one
// cookie line with the company's CNPJ, group, user and password. Cookies the
// Manager sets are kept for the life of the object and go back to the host
// that set them. Requests wait at most the bounds of ConfiguracaoHttp.
#include "ui/dialogs.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace rg::data { class Query; }

namespace rg::edoc {

// Bounds of a Manager request. The Manager is another program on the
// network: a switched-off or hung Manager must never hold the back office
// for longer than this.
struct ConfiguracaoHttp {
    std::chrono::milliseconds conexao{5000};     // to open the connection and send the request
    std::chrono::milliseconds requisicao{15000}; // the whole request, answer included
    qint64 maxBytesResposta = 1024 * 1024;       // largest reply accepted
};

// The NF-e service status as the Manager reports it.
struct TStatusNFCe {
    QString Ambiente;       // environment; its first character is the environment's code
    QString SituacaoSCAN;   // the SCAN contingency service
    QString SituacaoSEFAZ;  // the normal SEFAZ service
    int IndiceModo = -1;    // index into ModosNFe(); -1 while no known mode was read
};

// The communication warning of the Manager's status panel.
struct TAvisoComunicacao {
    QString Texto;
    bool Visivel = false;
};

// The NF-e modes in the order of the editor's mode list ("Normal", "FS-DA",
// "DPEC", "SCAN", "SVCAN", "SVCRS").
const QStringList& ModosNFe();

// How the client speaks to the user (information and error boxes with OK).
using MostraMensagem = std::function<void(rg::ui::MessageKind tipo, const QString& texto)>;

class TF_eDoc : public QObject {
    Q_OBJECT
public:
    explicit TF_eDoc(QObject* owner = nullptr, ConfiguracaoHttp configuracao = {});
    ~TF_eDoc() override;

    void setMostraMensagem(MostraMensagem mostra) { mostra_ = std::move(mostra); }
    const ConfiguracaoHttp& configuracao() const { return configuracao_; }
    void setConfiguracao(const ConfiguracaoHttp& c) { configuracao_ = c; }

    // Reads the company's Manager parameters (Q_Parametros) and configures
    // the connection. A company without parameters configures nothing and
    // raises nothing, but the client then sends no request until a company
    // with parameters is loaded. Raises "Atenção! Host não configurado!"
    // (and the port, group, user, password and delimiter messages, in that
    // order of checking), a conversion error for a port that is no number,
    // and refuses a group, user or password holding a line break; after any
    // of these the client is left without a connection.
    void CarregaParametrosEDoc(int codigoEmpresa);
    bool configurado() const { return configurado_; }
    QString host() const { return host_; }
    int porta() const { return porta_; }
    QString delimitador() const { return delimitador_; }

    // One GET of the path and query on the configured Manager; the reply as
    // Windows-1252 text. Raises on a failed request, an unsuccessful HTTP
    // status, a time-out, or when no company is configured.
    QString Get(const QString& caminho);

    // The value for a query string: letters, digits and ! $ ' ( ) * - . @ _
    // as they are, a blank as "+", every other byte of its Windows-1252 text
    // as "%" and two lower-case hexadecimal digits.
    static QString CodificaURL(const QString& valor);

    // Raises the Manager's exception (its name, a blank and its message) when
    // the reply is an "EXCEPTION" reply, in any case.
    void VerificaRetornoExcecao(const QString& resposta) const;

    // True when the reply reports an expired certificate; sets the warning.
    bool VerificaCertificadoVencido(const QString& resposta);
    const TAvisoComunicacao& AvisoComunicacao() const { return aviso_; }

    // ---- Operations -----------------------------------------------------

    // The NF-e status reply. `resposta` receives the reply received so far
    // also when an error is raised (empty when nothing came, and empty for an
    // expired certificate, which raises nothing).
    void ConsultaStatusNFe(QString& resposta);

    // Switches the NF-e mode; tells the user the outcome itself (the success
    // message, or "Problemas ao alterar Modo!" and the reason, also for an
    // "EXCEPTION" reply) and raises nothing. True when switched; an empty
    // mode sends nothing and is false.
    bool AlteraModoNFe(const QString& modo);
    // The information text AlteraModoNFe shows on success.
    static QString MensagemModoAlterado(const QString& modo);

    // Switches the NFC-e mode for a terminal emission type ("1", "5", "9");
    // shows a failure and raises nothing. True when switched.
    bool AlteraModoNFCe(const QString& tipoEmissao);
    // The NFC-e mode sent for an emission type ("1", "FSDA", "10", or empty).
    static QString ModoNFCe(const QString& tipoEmissao);

    // The emission type, contingency start and reason on every active
    // terminal of the company; commits. An invalid or zero start stores null.
    void AtualizaTipoEmissaoPDV(const QString& tipoEmissao, qlonglong codigoEmpresa, const QString& motivo,
                                const QDateTime& contingenciaData);
    // One log row per active ONLINE terminal of the company; commits.
    void GravaLogTipoEmissao(const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                             qlonglong codigoEmpresa, qlonglong idUsuario, qlonglong tipoEmissao, qlonglong sequencialPdv);

    // The blocks as sent (the literals quoted, quotes doubled).
    static QString SQLAtualizaTipoEmissaoPDV(const QString& tipoEmissao, qlonglong codigoEmpresa, const QString& motivo,
                                             const QDateTime& contingenciaData);
    static QString SQLGravaLogTipoEmissao(const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                                          qlonglong codigoEmpresa, qlonglong idUsuario, qlonglong tipoEmissao,
                                          qlonglong sequencialPdv);
    // The contingency start as its text for the database ("dd/mm/yyyy hh:mm:ss",
    // the date alone at midnight); empty for no start.
    static QString TextoDataContingencia(const QDateTime& data);

    // The statement of Q_Parametros.
    static QStringList SQLParametros();

private:
    void desconfigura();
    void mostra(rg::ui::MessageKind tipo, const QString& texto) const;

    ConfiguracaoHttp configuracao_;
    MostraMensagem mostra_;
    rg::data::Query* Q_Parametros;
    std::unique_ptr<QNetworkAccessManager> http_;
    std::unique_ptr<QNetworkCookieJar> cookies_;
    bool configurado_ = false;
    QString host_;
    int porta_ = 0;
    QString cookie_;        // the value of the cookie line
    QString delimitador_;
    TAvisoComunicacao aviso_;
};

// Parses a status reply into the record; a mode the reply does not name
// leaves IndiceModo as it was.
void LeStatusNFe(const QString& resposta, TStatusNFCe& status);

} // namespace rg::edoc
