/*
 * Runs the checks and fills that a point-of-sale terminal record needs when it is posted, and
 * blocks deleting a terminal that has already received data. Regras holds the record, the editor
 * view and the context for one post. Its aplica calls fifteen checks in a fixed order, and the
 * first refusal ends the post through rg::data::Abort. Along the way the checks write derived
 * columns: the contingency date, the document model id, account descriptions and sequences, the
 * encrypted passwords and the offline service names. LigaEventosPontoVenda hooks these into the
 * query's insert, post, after-post and delete events.
 */
#include "pos_parameters/regras_ponto_venda.h"
#include "pos_parameters/consulta.h"

#include "pos_parameters/ponto_venda.h"

#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/helpers.h"
#include "payment_forms/terminal_check.h"
#include "payment_forms/terminals/isdm.h"

namespace rg::pdv {

namespace {

// Reads the literal as UTF-8 so the accented Portuguese messages keep their characters.
QString u(const char* s) { return QString::fromUtf8(s); }


// Holds only references, so it lives just for the one call in AplicaRegrasPontoVenda.
class Regras {
public:
    Regras(rg::data::Query& t, VisaoPontoVenda& v, const ContextoRegrasPontoVenda& c) : t_(t), v_(v), c_(c) {}

    // Each refusal ends the run, so the order decides which message the user sees. With
    // TIPO_EMISSAO 9 and a 10-character motive, rule 1 refuses before motivo or sat are reached.
    void aplica()
    {
        contingencia();        // 1
        tipoLeitor();          // 2
        serieNFe();            // 3
        impressora();          // 4
        modeloDocumento();     // 5
        contaCaixa();          // 6
        senhas();              // 7
        contaFechamento();     // 8
        serieNota();           // 9
        intervalos();          // 10, 11
        motivo();              // 12
        sat();                 // 13, 14
        servicoOffline();      // 15
    }

private:
    rg::data::Field& f(const char* nome) const { return t_.FieldByName(QLatin1String(nome)); }
    QString texto(const char* nome) const { return f(nome).AsString(); }
    // Null and empty text both count as empty. Text made only of spaces does not.
    bool vazio(const char* nome) const { return f(nome).IsNull() || f(nome).AsString().isEmpty(); }
    // A null column reads as 0. So a blank TIPO_EMISSAO skips rule 1's contingency branch and also
    // passes motivo, because 0 > 1 is false.
    qlonglong inteiro(const char* nome) const { return f(nome).IsNull() ? 0 : f(nome).AsInteger(); }

    // The message is shown only when a display callback was given. The post is cancelled either
    // way.
    [[noreturn]] void recusa(Mensagem::Tipo tipo, const QString& mensagem)
    {
        if (c_.mostra) c_.mostra({tipo, mensagem});
        rg::data::Abort();
    }
    // Puts the focus on the named control and cancels without any message.
    [[noreturn]] void recusaEmSilencio(const char* controle)
    {
        v_.foca(controle);
        rg::data::Abort();
    }

    // Emission types 5 and 9 need a motive of at least 15 characters, so 14 characters refuses.
    // They also get the contingency date stamped from c_.agora when that is set, otherwise from
    // the clock. Any other type has its date cleared.
    void contingencia()
    {
        const qlonglong tipo = inteiro("TIPO_EMISSAO");
        if (tipo == 5 || tipo == 9) {
            if (texto("CONTINGENCIA_MOTIVO").size() < 15)
                recusa(Mensagem::Tipo::Atencao, u("O Campo Motivo da Contingência deve ter ao menos 15 caracteres."));
            f("CONTINGENCIA_DATA").setAsDateTime(c_.agora ? c_.agora() : QDateTime::currentDateTime());
        } else {
            f("CONTINGENCIA_DATA").Clear();
        }
    }
    void tipoLeitor()
    {
        if (vazio("ECAX_TIPO_LEITOR")) recusa(Mensagem::Tipo::Informacao, u("Informe o Tipo de Leitor do Ponto de Venda."));
    }
    // Refuses only when NFe coupons are enabled, the series is blank and integration is OFFLINE.
    // An ONLINE terminal with a blank series passes.
    void serieNFe()
    {
        if (inteiro("HABILITA_CUPOM_NFE") == 1 && vazio("SERIE_NFE") && texto("MODO_INTEGRACAO") == QLatin1String("OFFLINE"))
            recusa(Mensagem::Tipo::Informacao,
                   u("A Série NFe, utilizada para emitir Nota Fiscal Eletrônica no PDV não foi informada."));
    }
    // The default eDoc printer name is stored as empty text, so the column keeps only names other
    // than the default.
    void impressora()
    {
        if (texto("NFCE_IMPRESSORA") == ImpressoraPadraoEDoc()) f("NFCE_IMPRESSORA").setAsString(QString());
    }
    // A blank code clears the model id and passes. An unknown code clears the id and refuses
    // silently with the focus on the model edit. A known code copies its id.
    void modeloDocumento()
    {
        if (vazio("CODIGO_MODELO_EFD")) {
            f("ID_MODELO_DOCUMENTO_EFD").Clear();
            return;
        }
        Consulta q(SQLModeloDocumentoPontoVenda());
        q.bind("CODIGO", texto("CODIGO_MODELO_EFD")).Open();
        if (q.IsEmpty()) {
            f("ID_MODELO_DOCUMENTO_EFD").Clear();
            recusaEmSilencio("edtModeloDocumento");
        }
        f("ID_MODELO_DOCUMENTO_EFD").setValue(q.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).Value());
    }
    // The cash account must exist for the record's company, be active and join a ledger account.
    // If the lookup finds nothing, the post is refused silently. If the ledger account has no
    // number, the warning names the account. On success the name and sequence are copied into the
    // record.
    void contaCaixa()
    {
        if (f("NUMERO_CONTA").IsNull()) {
            f("DESCRICAO_CONTA_CAIXA").Clear();
            f("SEQUENCIAL_CONTA_CORRENTE").Clear();
            recusa(Mensagem::Tipo::Aviso, u("ATENÇÃO: É necessário configurar a Conta Caixa para continuar."));
        }
        Consulta q(SQLContaCaixaPontoVenda());
        q.bind("NUMERO_CONTA", f("NUMERO_CONTA").Value()).bind("CODIGO_EMPRESA", f("CODIGO_EMPRESA").Value()).Open();
        if (q.IsEmpty()) {
            f("DESCRICAO_CONTA_CAIXA").Clear();
            recusaEmSilencio("edtContaCaixa");
        }
        if (q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).IsNull())
            recusa(Mensagem::Tipo::Aviso, semEmpenho(texto("NUMERO_CONTA")));
        f("DESCRICAO_CONTA_CAIXA").setValue(q.FieldByName(QStringLiteral("NOME")).Value());
        f("SEQUENCIAL_CONTA_CORRENTE").setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
    }
    // A carriage return separates the warning from the account number that follows it.
    static QString semEmpenho(const QString& conta)
    {
        return u("ATENÇÃO: É necessário configurar o código do empenho na conta corrente para continuar.\rConta Corrente: ") + conta;
    }
    // Each post replaces both stored passwords with CifraTexto of the editor's current text.
    void senhas()
    {
        f("SENHA_ABERTURA_CAIXA").setAsString(rg::module::CifraTexto(QStringLiteral("C"), v_.senhaAberturaCaixa(), QString()));
        f("SENHA_BANCO").setAsString(rg::module::CifraTexto(QStringLiteral("C"), v_.senhaBanco(), QString()));
    }
    // Runs only when GERAR_MOV_CAIXA_FECHAMENTO is 1. Unlike the cash account, the lookup is not
    // filtered by company. The description receives the composed bank/agency/account - name text.
    void contaFechamento()
    {
        if (inteiro("GERAR_MOV_CAIXA_FECHAMENTO") != 1) return;
        if (f("NUMERO_CONTA_FECHAMENTO").IsNull()) {
            f("DESCRICAO_CONTA_FECHAMENTO").Clear();
            f("SEQUENCIAL_CONTA_CORRENTE_FECH").Clear();
            recusa(Mensagem::Tipo::Aviso, u("ATENÇÃO: É necessário configurar a Conta Corrente Fechamento para continuar."));
        }
        Consulta q(SQLContaFechamentoPontoVenda());
        q.bind("NUMERO_CONTA", f("NUMERO_CONTA_FECHAMENTO").Value()).Open();
        if (q.IsEmpty()) {
            f("DESCRICAO_CONTA_FECHAMENTO").Clear();
            recusaEmSilencio("edtSEQUENCIAL_CONTA_CORRENTE_FECH");
        }
        if (q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).IsNull())
            recusa(Mensagem::Tipo::Aviso, semEmpenho(texto("NUMERO_CONTA_FECHAMENTO")));
        f("DESCRICAO_CONTA_FECHAMENTO").setValue(q.FieldByName(QStringLiteral("CODIGO_CONTA")).Value());
        f("SEQUENCIAL_CONTA_CORRENTE_FECH").setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
    }
    // Any other terminal row with the same series refuses the post. On an insert with a null
    // SEQUENCIAL_PDV, the SQL comparison <> NULL is never true, so no row matches and the check
    // passes.
    void serieNota()
    {
        Consulta q(SQLSerieNotaPontoVenda());
        q.bind("SERIE_NOTA", texto("SERIE_NOTA")).bind("SEQUENCIAL_PDV", f("SEQUENCIAL_PDV").Value()).Open();
        if (!q.IsEmpty())
            recusa(Mensagem::Tipo::Aviso, u("ATENÇÃO: Já existe um Ponto de Venda configurado com a \"Série Nota\" informada.\r\n"
                                            "É necessário informar uma Série diferente para cada Ponto de Venda."));
    }
    // Automatic form "A" needs an interval of at least 1. A null interval reads as 0 and is
    // refused.
    void intervalos()
    {
        if (texto("CONTINGENCIA_FORMA") == QLatin1String("A") && inteiro("CONTINGENCIA_INTERVALO") < 1)
            recusa(Mensagem::Tipo::Aviso, u("ATENÇÃO: O Tempo Intervalo para Contingência Automática deve ser Maior que 0."));
        if (texto("TRANSMITE_CONTINGENCIA_FORMA") == QLatin1String("A") && inteiro("TRANSMITE_CONTINGENCIA_INT") < 1)
            recusa(Mensagem::Tipo::Aviso,
                   u("ATENÇÃO: O Tempo Intervalo para a Transmissão de Contingência Automática deve ser Maior que 0."));
    }
    // Any emission type above 1 needs a motive. Types 5 and 9 were already length-checked in rule
    // 1, so this catches the other types.
    void motivo()
    {
        if (vazio("CONTINGENCIA_MOTIVO") && inteiro("TIPO_EMISSAO") > 1)
            recusa(Mensagem::Tipo::Aviso, u("ATENÇÃO: Para essa Forma de Emissão é necessário informar o Motivo da Contingência."));
    }
    // Reads SAT_UTILIZA from the current row of the list screen's state query. A missing, closed
    // or empty query yields 0, which skips the SAT rules.
    int satUtiliza() const
    {
        rg::data::Query* e = c_.estado;
        if (!e || !e->Active() || e->IsEmpty()) return 0;
        return int(e->FieldByName(QStringLiteral("SAT_UTILIZA")).AsInteger());
    }
    // When SAT is in use, IP, port and series must all be filled in, and emission type 9 is
    // refused.
    void sat()
    {
        if (satUtiliza() != 1) return;
        if (f("SAT_IP").IsNull() || f("SAT_PORTA").IsNull() || f("SAT_SERIE").IsNull())
            recusa(Mensagem::Tipo::Erro,
                   u("A UF da Empresa selecionada está configurada para utilizar o SAT e os campos de configuração IP, Porta ou "
                     "Série não foram devidamente preenchidos na aba SAT! Por favor, verifique!"));
        if (inteiro("TIPO_EMISSAO") == 9)
            recusa(Mensagem::Tipo::Erro,
                   u("A UF da Empresa selecionada está configurada para utilizar o SAT. Desta forma, não é possível utilizar o "
                     "Tipo de Emissão \"Contingência Off-line da NFC-e\" na aba eCAX/Geral! Por favor, verifique!"));
    }
    // Applies only to OFFLINE integration. It fixes the port and service names, then probes the
    // service at the record's WSDL and URL.
    void servicoOffline()
    {
        if (texto("MODO_INTEGRACAO") != QLatin1String("OFFLINE")) return;
        f("WS_WSECAX_PORTA").setAsString(QStringLiteral("IsDMPort"));
        f("WS_WSECAX_SERVICO").setAsString(QStringLiteral("IsDMservice"));
        rg::pdv::TerminalCheckContext probe;
        probe.makeClient = c_.clienteIsDM;
        const QString wsdl = texto("WS_WSECAX_HOST"), url = texto("WS_WSECAX_URL");
        const QString invalida = u("A URL informada nos parâmetros do PDV OFFLINE é inválida ou WebService está inativo.");
        // without its own address the probe would ask another terminal's service
        if (wsdl.trimmed().isEmpty()) recusa(Mensagem::Tipo::Aviso, invalida);
        try {
            // The second call, with false, runs only when the first call's status is true. Any
            // std::exception from either call becomes the invalid-URL warning.
            if (ObtemIsDM(true, QString(), nullptr, 0, url, wsdl, probe)->statusWS())
                (void)ObtemIsDM(false, QString(), nullptr, 0, url, wsdl, probe)->statusWS();
        } catch (const std::exception&) {
            recusa(Mensagem::Tipo::Aviso, invalida);
        }
    }

    rg::data::Query& t_;
    VisaoPontoVenda& v_;
    const ContextoRegrasPontoVenda& c_;
};

} // namespace

// The name impressora compares against and stores as empty text.
QString ImpressoraPadraoEDoc() { return QStringLiteral("Padrão eDoc"); }

QStringList SQLModeloDocumentoPontoVenda()
{
    // Looks up the model id by the code the user typed.
    return {QStringLiteral("SELECT /*PRG# 9073*/ MD.ID_MODELO_DOCUMENTO_EFD"), QStringLiteral("  FROM VORTA_FIS.MODELO_DOCUMENTO_EFD MD"),
            QStringLiteral(" WHERE MD.CODIGO = :CODIGO")};
}

QStringList SQLContaCaixaPontoVenda()
{
    // The inner join with CONTA_CONTABIL drops accounts that have no ledger link, so those count
    // as not found.
    return {QStringLiteral("SELECT /*PRG# 9073*/ CC.SEQUENCIAL_CONTA_CORRENTE,"),
            QStringLiteral("       CO.CONTA CODIGO_EMPENHO,"),
            QStringLiteral("       CC.NUMERO_CONTA,"),
            QStringLiteral("       CC.NOME"),
            QStringLiteral("  FROM VORTA_FIN.CONTA_CORRENTE CC, VORTA_FIS.CONTA_CONTABIL CO"),
            QStringLiteral(" WHERE CC.NUMERO_CONTA = :NUMERO_CONTA"),
            QStringLiteral("   AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND CC.ATIVA = 'S'"),
            QStringLiteral("   AND CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL")};
}

QStringList SQLContaFechamentoPontoVenda()
{
    // The (+) outer join keeps accounts without a ledger link. They come back with a null
    // CODIGO_EMPENHO and get the warning instead of the silent refusal.
    return {QStringLiteral("SELECT C.NOME,"),
            QStringLiteral("       CO.CONTA CODIGO_EMPENHO,"),
            QStringLiteral("       A.CODIGO_BANCO ||'/'||  A.CODIGO_AGENCIA || '/' || C.NUMERO_CONTA ||' - '|| C.NOME AS CODIGO_CONTA,"),
            QStringLiteral("       C.SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("  FROM VORTA_FIN.CONTA_CORRENTE C,"),
            QStringLiteral("       VORTA_FIN.AGENCIA A, VORTA_FIS.CONTA_CONTABIL CO"),
            QStringLiteral(" WHERE C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA"),
            QStringLiteral("   AND C.NUMERO_CONTA = :NUMERO_CONTA"),
            QStringLiteral("   AND C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL(+)"),
            QStringLiteral("   AND C.ATIVA = 'S'")};
}

QStringList SQLSerieNotaPontoVenda()
{
    // Finds another terminal that already uses the series, leaving the row being posted out.
    return {QStringLiteral("SELECT 1"), QStringLiteral("  FROM VORTA_FIN.PDV"), QStringLiteral(" WHERE SERIE_NOTA     = :SERIE_NOTA"),
            QStringLiteral("   AND SEQUENCIAL_PDV <> :SEQUENCIAL_PDV")};
}

void AplicaRegrasPontoVenda(rg::data::Query& t, VisaoPontoVenda& visao, const ContextoRegrasPontoVenda& ctx)
{
    // A fresh Regras for each post, so no state is carried between posts.
    Regras(t, visao, ctx).aplica();
}

void VerificaExclusaoPontoVenda(rg::data::Query& t, const ContextoRegrasPontoVenda& ctx)
{
    // Deleting is allowed only while DATA_ENVIO_DADOS is null. Once data were sent, the user gets
    // the warning and the delete is cancelled.
    if (t.FieldByName(QStringLiteral("DATA_ENVIO_DADOS")).IsNull()) return;
    if (ctx.mostra)
        ctx.mostra({Mensagem::Tipo::Aviso, u("ATENÇÃO: Este ponto de venda não poderá ser excluído pois já foi enviado os dados para "
                                             "o mesmo, só será possível desativá-lo.")});
    rg::data::Abort();
}

void LigaEventosPontoVenda(rg::data::Query& q, EventosPontoVenda e)
{
    // The events move into one shared copy that all four handlers capture, so it lives as long as
    // any handler does.
    auto ev = std::make_shared<EventosPontoVenda>(std::move(e));
    // A new row is filled with the company from the callback, or 0 when no callback is set.
    q.AfterInsert = [ev](rg::data::Query& t) { PreencheNovoPontoVenda(t, ev->empresa ? ev->empresa() : 0); };
    // ev->visao is dereferenced without a check, so it must be set before any post.
    q.BeforePost = [ev](rg::data::Query& t) { AplicaRegrasPontoVenda(t, *ev->visao, ev->contexto); };
    q.AfterPost = [ev](rg::data::Query& t) {
        // The emission-type update runs only when the flag pointer exists, points to true and a
        // manager is set.
        if (!ev->marcaTipoEmissao || !*ev->marcaTipoEmissao || !ev->manager) return;
        const auto r = rg::edoc::AlteraTipoEmissao(*ev->manager, rg::edoc::TerminalEmissaoDaLinha(t));
        // the company's active terminals, this one among them, now hold the
        // type in the database: the row's save compares with that
        t.RereadStoredValues({QStringLiteral("TIPO_EMISSAO"), QStringLiteral("CONTINGENCIA_DATA"), QStringLiteral("CONTINGENCIA_MOTIVO")});
        // The caller's callback receives the result of the update.
        if (ev->aposTipoEmissao) ev->aposTipoEmissao(r);
    };
    q.BeforeDelete = [ev](rg::data::Query& t) { VerificaExclusaoPontoVenda(t, ev->contexto); };
}

} // namespace rg::pdv
