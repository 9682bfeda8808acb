/*
 * Builds the statements and starting values for a company's point-of-sale terminals. SQLPontoVenda
 * is the list query, and it adds read-only display columns taken from joined tables. The update
 * object gets its modify, insert and delete statements from PreparaAtualizacaoPontoVenda. The
 * modify and insert statements both come from one shared column list, ColunasGravadasPontoVenda,
 * so their column sets always match. PreencheNovoPontoVenda fills the defaults of a freshly
 * inserted row, and SQLEnviaDadosIniciais is a separate block the editor runs on its own.
 */
#include "pos_parameters/ponto_venda.h"

#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/helpers.h"

#include <QDateTime>

namespace rg::pdv {

// The list query filters on :CODIGO_EMPRESA. It uses Oracle outer joins (+) to the EFD document
// model, the cash account, the closing account and that account's agency. A terminal that lacks
// any of these still appears, with the joined columns null.
QStringList SQLPontoVenda()
{
    // PDV_PENDENTES is a window sum over the whole result, so every row carries the same total.
    // For example, with three active terminals of which two have no DATA_ENVIO_DADOS, each row
    // shows 2. A null ATIVO counts as inactive.
    return {
        QStringLiteral("SELECT /*PRG# 9073*/ P.SEQUENCIAL_PDV,"),
        QStringLiteral("       P.CODIGO_PDV,"),
        QStringLiteral("       P.NOME_PDV,"),
        QStringLiteral("       P.CODIGO_EMPRESA,"),
        QStringLiteral("       P.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("       P.MODELO,"),
        QStringLiteral("       P.NUMERO_SERIE,"),
        QStringLiteral("       P.SERIE_NOTA,"),
        QStringLiteral("       P.ID_MODELO_DOCUMENTO_EFD,"),
        QStringLiteral("       P.SENHA_ABERTURA_CAIXA,"),
        QStringLiteral("       P.TIPO_BANCO_DADOS,"),
        QStringLiteral("       P.HOST,"),
        QStringLiteral("       P.USUARIO_BANCO,"),
        QStringLiteral("       P.SENHA_BANCO,"),
        QStringLiteral("       P.HOST_PDV,"),
        QStringLiteral("       P.PORTA_PDV,"),
        QStringLiteral("       P.ATIVO,"),
        QStringLiteral("       P.DATA_ENVIO_DADOS,"),
        QStringLiteral("       P.USUARIO_ENVIO_DADOS,"),
        QStringLiteral("       P.MIDIA,"),
        QStringLiteral("       P.MODO_INTEGRACAO,"),
        QStringLiteral("       P.NFCE_IMPRESSORA,"),
        QStringLiteral("       P.SEQUENCIAL_CONTA_CORRENTE_FECH,"),
        QStringLiteral("       P.GERAR_MOV_CAIXA_FECHAMENTO,"),
        QStringLiteral("       MD.CODIGO CODIGO_MODELO_EFD,"),
        QStringLiteral("       MD.DESCRICAO DESCRICAO_MODELO_EFD,"),
        QStringLiteral("       CC.NUMERO_CONTA,"),
        QStringLiteral("       CC.NOME DESCRICAO_CONTA_CAIXA,"),
        QStringLiteral("       CCF.NUMERO_CONTA NUMERO_CONTA_FECHAMENTO,"),
        QStringLiteral("       A.CODIGO_BANCO || '/' || A.CODIGO_AGENCIA || '/' || CCF.NUMERO_CONTA || ' - ' || CCF.NOME  DESCRICAO_CONTA_FECHAMENTO,"),
        QStringLiteral("       SUM(CASE WHEN (P.DATA_ENVIO_DADOS IS NULL) AND NVL(P.ATIVO, 0) = 1 THEN 1"),
        QStringLiteral("                ELSE 0 END ) OVER () PDV_PENDENTES,"),
        QStringLiteral("       P.ECAX_TIPO_LEITOR,"),
        QStringLiteral("       P.ECAX_LEITOR_PORTA,"),
        QStringLiteral("       P.ECAX_LEITOR_BITS_SEGUNDO,"),
        QStringLiteral("       P.ECAX_LEITOR_BITS_DADOS,"),
        QStringLiteral("       P.ECAX_LEITOR_PARIDADE,"),
        QStringLiteral("       P.ECAX_LEITOR_BITS_PARADA,"),
        QStringLiteral("       P.ECAX_LEITOR_CONTROLE_FLUXO,"),
        QStringLiteral("       P.ECAX_LEITOR_TAMANHO_STRING,"),
        QStringLiteral("       P.ECAX_LEITOR_TAMANHO_INI,"),
        QStringLiteral("       P.ECAX_LEITOR_TAMANHO_FIM,"),
        QStringLiteral("       P.FORMA_IMPRESSAO,"),
        QStringLiteral("       P.TIPO_EMISSAO,"),
        QStringLiteral("       P.CONTINGENCIA_DATA,"),
        QStringLiteral("       P.CONTINGENCIA_MOTIVO,"),
        QStringLiteral("       P.CONTINGENCIA_FORMA,"),
        QStringLiteral("       P.CONTINGENCIA_INTERVALO,"),
        QStringLiteral("       P.TRANSMITE_CONTINGENCIA_FORMA,"),
        QStringLiteral("       P.TRANSMITE_CONTINGENCIA_INT,"),
        QStringLiteral("       P.TIPO_EMISSAO_CONTINGENCIA,"),
        QStringLiteral("       p.ws_wsecax_host,"),
        QStringLiteral("       p.ws_wsecax_porta,"),
        QStringLiteral("       p.ws_wsecax_servico,"),
        QStringLiteral("       p.ws_wsecax_url,"),
        QStringLiteral("       P.TEF_CAMINHO_RETORNO,"),
        QStringLiteral("       P.TEF_CAMINHO_RESPOSTA,"),
        QStringLiteral("       P.SAT_IP,"),
        QStringLiteral("       P.SAT_PORTA,"),
        QStringLiteral("       P.SAT_SERIE,"),
        QStringLiteral("       P.GERAR_MOV_FECHA_RETAGUARDA,"),
        QStringLiteral("       P.SAT_SIGN_AC,"),
        QStringLiteral("       P.SAT_VERSAO,"),
        QStringLiteral("       P.SAT_NUMERO_SERIE_EQUIPAMENTO,"),
        QStringLiteral("       P.FINAL_EXPEDIENTE,"),
        QStringLiteral("       P.HABILITA_CUPOM_NFE,"),
        QStringLiteral("       P.SERIE_NFE,"),
        QStringLiteral("       P.CONTROLE_CONTINGENCIA_INTERVA,"),
        QStringLiteral("       P.CONTROLE_CONTINGENCIA_AUTOMAT"),
        QStringLiteral("  FROM VORTA_FIN.PDV                  P,"),
        QStringLiteral("       VORTA_FIS.MODELO_DOCUMENTO_EFD MD,"),
        QStringLiteral("       VORTA_FIN.CONTA_CORRENTE       CC,"),
        QStringLiteral("       VORTA_FIN.CONTA_CORRENTE       CCF,"),
        QStringLiteral("       VORTA_FIN.AGENCIA              A"),
        QStringLiteral(" WHERE P.ID_MODELO_DOCUMENTO_EFD = MD.ID_MODELO_DOCUMENTO_EFD(+)"),
        QStringLiteral("   AND P.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE(+)"),
        QStringLiteral("   AND P.SEQUENCIAL_CONTA_CORRENTE_FECH = CCF.SEQUENCIAL_CONTA_CORRENTE (+)"),
        QStringLiteral("   AND CCF.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA (+)"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    };
}

// This one static list drives both the modify and the insert statement. Adding or removing a name
// here changes both, and each name must match a field of the list query because parameters bind by
// column name. SEQUENCIAL_PDV and the joined display columns (CODIGO_MODELO_EFD, NUMERO_CONTA,
// DESCRICAO_CONTA_*, PDV_PENDENTES) are left out, so they are never written.
const QStringList& ColunasGravadasPontoVenda()
{
    // HOST_PDV and PORTA_PDV, the terminal agent's address edited in the
    // terminal dialog, are stored with the rest.
    static const QStringList colunas{
        QStringLiteral("CODIGO_PDV"),
        QStringLiteral("NOME_PDV"),
        QStringLiteral("CODIGO_EMPRESA"),
        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("MODELO"),
        QStringLiteral("NUMERO_SERIE"),
        QStringLiteral("SERIE_NOTA"),
        QStringLiteral("ID_MODELO_DOCUMENTO_EFD"),
        QStringLiteral("SENHA_ABERTURA_CAIXA"),
        QStringLiteral("TIPO_BANCO_DADOS"),
        QStringLiteral("HOST"),
        QStringLiteral("USUARIO_BANCO"),
        QStringLiteral("SENHA_BANCO"),
        QStringLiteral("HOST_PDV"),
        QStringLiteral("PORTA_PDV"),
        QStringLiteral("ATIVO"),
        QStringLiteral("DATA_ENVIO_DADOS"),
        QStringLiteral("USUARIO_ENVIO_DADOS"),
        QStringLiteral("MIDIA"),
        QStringLiteral("MODO_INTEGRACAO"),
        QStringLiteral("NFCE_IMPRESSORA"),
        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE_FECH"),
        QStringLiteral("GERAR_MOV_CAIXA_FECHAMENTO"),
        QStringLiteral("ECAX_TIPO_LEITOR"),
        QStringLiteral("ECAX_LEITOR_PORTA"),
        QStringLiteral("ECAX_LEITOR_BITS_SEGUNDO"),
        QStringLiteral("ECAX_LEITOR_BITS_DADOS"),
        QStringLiteral("ECAX_LEITOR_PARIDADE"),
        QStringLiteral("ECAX_LEITOR_BITS_PARADA"),
        QStringLiteral("ECAX_LEITOR_CONTROLE_FLUXO"),
        QStringLiteral("ECAX_LEITOR_TAMANHO_STRING"),
        QStringLiteral("ECAX_LEITOR_TAMANHO_INI"),
        QStringLiteral("ECAX_LEITOR_TAMANHO_FIM"),
        QStringLiteral("FORMA_IMPRESSAO"),
        QStringLiteral("TIPO_EMISSAO"),
        QStringLiteral("CONTINGENCIA_DATA"),
        QStringLiteral("CONTINGENCIA_MOTIVO"),
        QStringLiteral("CONTINGENCIA_FORMA"),
        QStringLiteral("CONTINGENCIA_INTERVALO"),
        QStringLiteral("TRANSMITE_CONTINGENCIA_FORMA"),
        QStringLiteral("TRANSMITE_CONTINGENCIA_INT"),
        QStringLiteral("TIPO_EMISSAO_CONTINGENCIA"),
        QStringLiteral("WS_WSeCAX_HOST"),
        QStringLiteral("WS_WSeCAX_PORTA"),
        QStringLiteral("WS_WSeCAX_SERVICO"),
        QStringLiteral("WS_WSeCAX_URL"),
        QStringLiteral("TEF_CAMINHO_RETORNO"),
        QStringLiteral("TEF_CAMINHO_RESPOSTA"),
        QStringLiteral("SAT_IP"),
        QStringLiteral("SAT_PORTA"),
        QStringLiteral("SAT_SERIE"),
        QStringLiteral("GERAR_MOV_FECHA_RETAGUARDA"),
        QStringLiteral("SAT_SIGN_AC"),
        QStringLiteral("SAT_VERSAO"),
        QStringLiteral("SAT_NUMERO_SERIE_EQUIPAMENTO"),
        QStringLiteral("FINAL_EXPEDIENTE"),
        QStringLiteral("HABILITA_CUPOM_NFE"),
        QStringLiteral("SERIE_NFE"),
        QStringLiteral("CONTROLE_CONTINGENCIA_AUTOMAT"),
        QStringLiteral("CONTROLE_CONTINGENCIA_INTERVA"),
    };
    // Returns the same instance on every call, built once on first use.
    return colunas;
}

// Emits one "COL = :COL" line per column, with a comma after every line but the last. For example,
// the first line is "  CODIGO_PDV = :CODIGO_PDV," and the final CONTROLE_CONTINGENCIA_INTERVA line
// has no comma.
QStringList SQLAlteraPontoVenda()
{
    QStringList sql{QStringLiteral("update VORTA_FIN.PDV"), QStringLiteral("set")};
    const QStringList& colunas = ColunasGravadasPontoVenda();
    for (qsizetype i = 0; i < colunas.size(); ++i)
        sql << QStringLiteral("  %1 = :%1%2").arg(colunas[i], i + 1 < colunas.size() ? QStringLiteral(",") : QString());
    // The row is located by the OLD_ value of the key, which is the key as it was loaded, not as
    // it is now.
    sql << QStringLiteral("where") << QStringLiteral("  SEQUENCIAL_PDV = :OLD_SEQUENCIAL_PDV");
    return sql;
}

// Joining with ", " and ", :" yields the column list "(CODIGO_PDV, NOME_PDV, ...)" and the
// matching parameter list "(:CODIGO_PDV, :NOME_PDV, ...)". These stay aligned because both come
// from the same list in the same order.
QStringList SQLInserePontoVenda()
{
    const QStringList& colunas = ColunasGravadasPontoVenda();
    return {QStringLiteral("insert into VORTA_FIN.PDV"), QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + u')',
            QStringLiteral("values"), QStringLiteral("  (:") + colunas.join(QStringLiteral(", :")) + u')'};
}

// Deletes the single terminal whose original key is :OLD_SEQUENCIAL_PDV.
QStringList SQLExcluiPontoVenda()
{
    return {QStringLiteral("delete from VORTA_FIN.PDV"), QStringLiteral("where"), QStringLiteral("  SEQUENCIAL_PDV = :OLD_SEQUENCIAL_PDV")};
}

// All three statements are set together, so the update object handles edit, insert and delete of
// the list from one source.
void PreparaAtualizacaoPontoVenda(rg::data::UpdateSql& update)
{
    update.setModifySQL(SQLAlteraPontoVenda());
    update.setInsertSQL(SQLInserePontoVenda());
    update.setDeleteSQL(SQLExcluiPontoVenda());
}

// Reads the owning company of one terminal by its key. The result is empty when no terminal has
// that key.
QStringList SQLEmpresaPontoVenda()
{
    return {QStringLiteral("SELECT /*PRG# 9073*/ P.CODIGO_EMPRESA"), QStringLiteral("  FROM VORTA_FIN.PDV P"),
            QStringLiteral(" WHERE P.SEQUENCIAL_PDV = :SEQUENCIAL_PDV")};
}

// The lambda only shortens the FieldByName calls. Each default is written through the typed setter
// that matches its column: integers for flags, strings for codes, a date-time for the end of day.
void PreencheNovoPontoVenda(rg::data::Query& t, qlonglong codigoEmpresa)
{
    auto f = [&](const char* nome) -> rg::data::Field& { return t.FieldByName(QLatin1String(nome)); };
    // The key is drawn from the VORTA_FIN.SQ_PDV sequence on every new row.
    f("SEQUENCIAL_PDV").setAsInteger(rg::module::ProximoSequence(QLatin1String(kSequencePontoVenda)));
    f("TIPO_BANCO_DADOS").setAsString(QStringLiteral("INTERBASE"));
    f("CODIGO_EMPRESA").setAsInteger(codigoEmpresa);
    f("ATIVO").setAsInteger(0);
    f("FORMA_IMPRESSAO").setAsString(QStringLiteral("E"));
    f("CONTINGENCIA_FORMA").setAsString(QStringLiteral("M"));
    f("TRANSMITE_CONTINGENCIA_FORMA").setAsString(QStringLiteral("M"));
    f("GERAR_MOV_CAIXA_FECHAMENTO").setAsInteger(0);
    f("TIPO_EMISSAO").setAsInteger(1);
    f("ECAX_TIPO_LEITOR").setAsString(QStringLiteral("U"));
    f("GERAR_MOV_FECHA_RETAGUARDA").setAsInteger(1);
    // a time of day is kept on day zero of the workstation's date-times
    f("FINAL_EXPEDIENTE").setAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    f("HABILITA_CUPOM_NFE").setAsInteger(0);
    f("CONTROLE_CONTINGENCIA_INTERVA").setAsInteger(0);
    f("CONTROLE_CONTINGENCIA_AUTOMAT").setAsInteger(0);
}

// This is an anonymous PL/SQL block with its own COMMIT. Running it commits the work done in its
// session when the package call returns.
QStringList SQLEnviaDadosIniciais()
{
    return {QStringLiteral("BEGIN"), QStringLiteral("   VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS(:ID_PARAMETRO_EMPRESA);"),
            QStringLiteral("   COMMIT;"), QStringLiteral("END;")};
}

} // namespace rg::pdv
