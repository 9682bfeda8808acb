#include "payment_forms/terminal_check.h"

#include "db/database_name.h"

#include "data/query.h"
#include "payment_forms/terminals/isdm.h"
#include "net/soap_error.h"
#include "ui/dialogs.h"

#include <QUrl>

namespace rg::pdv {

namespace {

std::unique_ptr<rg::data::Query> query(const TerminalCheckContext& ctx, const QStringList& lines)
{
    auto q = std::make_unique<rg::data::Query>(nullptr, ctx.registry);
    q->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q->SQL().setLines(lines);
    return q;
}

// The refusal as the screen shows it, once; its cause in the box's details
// or wherever the context sends causes.
void warn(const TerminalCheckContext& ctx, const QString& message, const QString& cause)
{
    if (ctx.warn) ctx.warn(message);
    else rg::ui::DialogService::instance().messageDlg(message, ctx.cause ? QString() : cause, rg::ui::MessageKind::Warning, rg::ui::Ok);
    if (ctx.cause && !cause.isEmpty()) ctx.cause(cause);
}

} // namespace

bool CaixaAbertoOnline(qlonglong sequencialPdv, const TerminalCheckContext& ctx)
{
    auto q = query(ctx, {QStringLiteral(" SELECT COUNT(1) \"QTDE\""), QStringLiteral("FROM VORTA_PDV.ABERTURA"),
                         QStringLiteral("WHERE SITUACAO = 'A'"), QStringLiteral("AND SEQUENCIAL_PDV = :P_SEQUENCIAL_PDV")});
    q->ParamByName(QStringLiteral("P_SEQUENCIAL_PDV")).setAsInteger(sequencialPdv);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

bool CupomOfflinePendente(qlonglong sequencialPdv, const TerminalCheckContext& ctx)
{
    auto q = query(ctx, {
        QStringLiteral("SELECT COUNT(1) QTDE"),
        QStringLiteral("FROM VORTA_PDV.CUPOM C"),
        QStringLiteral("WHERE C.SEQUENCIAL_PDV = :P_SEQUENCIAL_PDV"),
        QStringLiteral("AND C.ID_FECHAMENTO IS NULL"),
        QStringLiteral("AND C.ID_FECHAMENTO_OFFLINE IS NULL"),
        QStringLiteral("AND C.ID_CUPOM_OFFLINE IS NOT NULL"),
        QStringLiteral("AND C.CRIACAO_DATA >= TO_DATE('01/01/2021', 'DD/MM/YYYY')"),
        QStringLiteral("AND NOT EXISTS (SELECT 1"),
        QStringLiteral("FROM VORTA_PDV.FECHAMENTO F"),
        QStringLiteral("WHERE F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV"),
        QStringLiteral("AND F.DATA_FECHAMENTO > C.CRIACAO_DATA"),
        QStringLiteral("AND F.DATA_ABERTURA <= C.CRIACAO_DATA)"),
        QStringLiteral("AND NOT EXISTS"),
        QStringLiteral("(SELECT 1"),
        QStringLiteral("FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FF"),
        QStringLiteral("WHERE FF.SEQUENCIAL_PONTO_VENDA = C.SEQUENCIAL_PDV"),
        QStringLiteral("AND FF.DATA > TRUNC(C.CRIACAO_DATA)"),
        QStringLiteral("AND NOT EXISTS"),
        QStringLiteral("(SELECT 1"),
        QStringLiteral("FROM VORTA_PDV.FECHAMENTO F"),
        QStringLiteral("WHERE FF.ID_FECHAMENTO_OFFLINE = F.ID_FECHAMENTO_OFFLINE"),
        QStringLiteral("AND FF.SEQUENCIAL_PONTO_VENDA = F.SEQUENCIAL_PDV))"),
    });
    q->ParamByName(QStringLiteral("P_SEQUENCIAL_PDV")).setAsInteger(sequencialPdv);
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

TParametroWebService ParametrosServicoTerminal(qlonglong sequencialPdv, const TerminalCheckContext& ctx)
{
    auto q = query(ctx, {
        QStringLiteral("select q.*"),
        QStringLiteral("from (select count(p.SEQUENCIAL_PDV) qtde,"),
        QStringLiteral("p.WS_WSECAX_HOST,"),
        QStringLiteral("p.WS_WSECAX_URL,"),
        QStringLiteral("p.WS_WSECAX_PORTA,"),
        QStringLiteral("p.WS_WSECAX_SERVICO"),
        QStringLiteral("from vorta_pdv.pdv p"),
        QStringLiteral("where p.MODO_INTEGRACAO = 'OFFLINE'"),
        QStringLiteral("and p.WS_WSECAX_HOST is not null"),
        QStringLiteral("and p.WS_WSECAX_URL is not null"),
        QStringLiteral("and p.WS_WSECAX_PORTA is not null"),
        QStringLiteral("and p.WS_WSECAX_SERVICO is not null"),
        QStringLiteral("and nvl(p.ATIVO,0) = 1"),
        QStringLiteral("and p.sequencial_pdv ="),
        QStringLiteral("decode(:pSequencialPDV, 0, p.sequencial_pdv, :pSequencialPDV)"),
        QStringLiteral("group by p.WS_WSECAX_HOST,"),
        QStringLiteral("p.WS_WSECAX_URL,"),
        QStringLiteral("p.WS_WSECAX_PORTA,"),
        QStringLiteral("p.WS_WSECAX_SERVICO"),
        QStringLiteral("order by qtde desc) q"),
        QStringLiteral("where rownum = 1"),
    });
    q->ParamByName(QStringLiteral("pSequencialPDV")).setAsInteger(sequencialPdv);
    q->Open();
    TParametroWebService p;
    if (q->IsEmpty()) return p;
    p.Servico = q->FieldByName(QStringLiteral("WS_WSECAX_SERVICO")).AsString();
    p.URL = q->FieldByName(QStringLiteral("WS_WSECAX_URL")).AsString();
    p.Host = q->FieldByName(QStringLiteral("WS_WSECAX_HOST")).AsString();
    p.Porta = q->FieldByName(QStringLiteral("WS_WSECAX_PORTA")).AsString();
    return p;
}

std::unique_ptr<rg::terminals::IsDM> ObtemIsDM(bool useWsdl, const QString& addressIn, std::unique_ptr<rg::terminals::IsDM> proxy,
                                         qlonglong sequencialPdv, const QString& explicitUrl, const QString& explicitWsdl,
                                         const TerminalCheckContext& ctx)
{
    QString wsdl, url, service, port;
    if (!explicitWsdl.isEmpty()) {
        wsdl = explicitWsdl;
        url = explicitUrl;
        service = rg::terminals::isdm::defaultService;
        port = rg::terminals::isdm::defaultPort;
    } else {
        const TParametroWebService p = ParametrosServicoTerminal(sequencialPdv, ctx);
        wsdl = p.Host;
        url = p.URL;
        service = p.Servico;
        port = p.Porta;
    }
    QString address = addressIn;
    if (address.isEmpty()) address = useWsdl ? wsdl : url;
    if (!proxy) proxy = ctx.makeClient ? ctx.makeClient() : std::make_unique<rg::terminals::IsDM>();
    if (useWsdl) proxy->useWsdl(QUrl(address), service, port);
    else proxy->useEndpoint(QUrl(address));
    return proxy;
}

bool ServicoTerminalAtivo(qlonglong sequencialPdv, const TerminalCheckContext& ctx)
{
    return ServicoTerminalAtivo(sequencialPdv, ctx, nullptr);
}

bool ServicoTerminalAtivo(qlonglong sequencialPdv, const TerminalCheckContext& ctx, QString* cause)
{
    try {
        auto service = ObtemIsDM(true, QString(), nullptr, sequencialPdv, QString(), QString(), ctx);
        if (service->statusWS()) return true;
        if (cause) *cause = QStringLiteral("statusWS: the terminal's service answered false");
        return false;
    } catch (const rg::net::SoapError& e) {
        // unreachable, no parameters, fault: the service is out of operation
        if (cause) *cause = rg::net::soapErrorKindName(e.kind()) + QStringLiteral(": ") + e.message();
        return false;
    }
}

bool PDVEmOperacao(int codigoEmpresa, const TerminalCheckContext& ctx)
{
    QString message, cause;
    bool stopped = false;
    try {
        auto q = query(ctx, {
            QStringLiteral(" select p.codigo_empresa, pd.sequencial_pdv, pd.modo_integracao, pd.codigo_pdv"),
            QStringLiteral("from vorta_pdv.parametro_empresa p,"),
            QStringLiteral("vorta_pdv.pdv pd"),
            QStringLiteral("where p.codigo_empresa = pd.codigo_empresa"),
            QStringLiteral("and nvl(pd.ativo,0) = 1"),
            QStringLiteral("and p.codigo_empresa = decode(:p_codigo_empresa ,0, p.codigo_empresa,:p_codigo_empresa)"),
            QStringLiteral("and pd.modo_integracao in ('ONLINE','OFFLINE')"),
            QStringLiteral("and exists (select 1"),
            QStringLiteral("from vorta_pdv.cupom c"),
            QStringLiteral("where c.sequencial_pdv = pd.sequencial_pdv)"),
            QStringLiteral("order by p.codigo_empresa"),
        });
        q->ParamByName(QStringLiteral("p_codigo_empresa")).setAsInteger(codigoEmpresa);
        q->Open();
        for (q->First(); !q->Eof() && !stopped; q->Next()) {
            const qlonglong terminal = q->FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsInteger();
            const QString where = QStringLiteral("\rPDV: ") + q->FieldByName(QStringLiteral("CODIGO_PDV")).AsString() +
                                  QStringLiteral(" Empresa:") + q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString();
            if (q->FieldByName(QStringLiteral("MODO_INTEGRACAO")).AsString() == QLatin1String("ONLINE")) {
                if (CaixaAbertoOnline(terminal, ctx)) {
                    message = QStringLiteral("Operação não permitida! Já existe Caixa Aberto no PDV Online! Para alterar os dados é "
                                             "necessário que todos os \"Caixas\" estejam fechados!") + where;
                    stopped = true;
                }
            } else if (!ServicoTerminalAtivo(terminal, ctx, &cause)) {
                message = QStringLiteral("Operação não permitida! Webservice do PDV fora de operação! Para alterar os dados é "
                                         "necessário que o WebServie esteja Ativo!") + where;
                stopped = true;
            } else if (CupomOfflinePendente(terminal, ctx)) {
                message = QStringLiteral("Operação não permitida! Já existe Caixa Aberto no PDV Offline! Para alterar os dados é "
                                         "necessário que todos os \"Caixas\" estejam fechados!") + where;
                stopped = true;
            }
        }
    } catch (...) {
        // a message already prepared is still shown before the error goes on
        if (!message.isEmpty()) warn(ctx, message, cause);
        throw;
    }
    if (!message.isEmpty()) warn(ctx, message, cause);
    return stopped;
}

} // namespace rg::pdv
