/*
 * Describes the company parameter record of the point-of-sale module and builds the SQL that reads
 * and stores it. ColunasParametroEmpresa is the single list of column names and defaults: the
 * insert and update statements are generated from it in its order, and PreencheNovoParametro fills
 * a new record from it. PreparaAtualizacaoParametro hands the generated insert, update and delete
 * statements to an UpdateSql, while SQLParametroEmpresa reads the rows back with the descriptions
 * of the records they point to. The remaining functions return small lookup queries, each taking
 * the company code as a bind.
 */
#include "pos_parameters/parametro_empresa.h"

#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/helpers.h"

namespace rg::pdv {

namespace {

// Wraps a Latin-1 literal as a string QVariant, giving the text defaults (colours, single-letter
// codes) a non-null value so PreencheNovoParametro writes them.
QVariant texto(const char* s) { return QVariant(QString::fromLatin1(s)); }
// Wraps an int as a QVariant; a zero made this way is still non-null, so a default of 0 is written
// to new records, unlike QVariant().
QVariant numero(int n) { return QVariant(n); }

} // namespace

// Each entry pairs a PARAMETRO_EMPRESA column with the value a new record gets; QVariant() means
// no default. The order is significant: it becomes the column order of the generated insert and
// update, and the last entry (UTILIZA_APRAZO) is the one those statements wrap in NVL(...,0). A
// column added here appears in both statements, so it must exist in the table.
const std::vector<ColunaParametro>& ColunasParametroEmpresa()
{
    // A function-local static is built once, on the first call, and C++ guarantees that
    // initialisation runs only once even with concurrent callers.
    static const std::vector<ColunaParametro> colunas = {
        {"ID_PARAMETRO_EMPRESA", QVariant()},
        {"MODELO_PESQUISA_PRODUTO", numero(0)},
        {"PESQUISA_PRODUTO_ATIVO", numero(1)},
        {"CODIGO_CLIENTE_PADRAO", QVariant()},
        {"CAMINHO_HELP", QVariant()},
        {"CODIGO_EMPRESA", QVariant()},
        {"CASAS_DECIMAIS_PRECO", numero(2)},
        {"CASAS_DECIMAIS_QUANTIDADE", numero(3)},
        {"SOLICITA_SENHA_SANGRIA", numero(0)},
        {"SOLICITA_SENHA_SUPRIMENTO", numero(0)},
        {"SOLICITA_SENHA_FECHA_CAIXA", numero(0)},
        {"SOLICITA_SENHA_ABRE_CAIXA", numero(0)},
        {"ARREDONDAR_VALOR_PARCELA", numero(0)},
        {"SENHA_SUPERVISOR", QVariant()},
        {"HABILITA_PESQUISA_PRODUTO", numero(0)},
        {"HABILITA_QUANTIDADE", numero(0)},
        {"HABILITA_VALOR", numero(0)},
        {"HABILITA_DESCONTO_ACRESCIMO", numero(0)},
        {"TABELA_PRECO_PADRAO", QVariant()},
        {"SENHA_EXCLUIR_SUPERVISOR", numero(0)},
        {"ARQUIVO_IMAGEM_FUNDO", QVariant()},
        {"PERC_DESCONTO_MAXIMO_VENDA", numero(0)},
        {"TELA_CADASTRO_CHEQUE", numero(0)},
        {"TELA_CADASTRO_CARTAO", numero(0)},
        {"SENHA_VENDA_MENOR_LIMITE", numero(1)},
        {"SOLICITA_CPF_ECF", numero(0)},
        {"IMPRIME_PARCELAMENTO_ECF", numero(0)},
        {"MENSAGEM_CUPOM", QVariant()},
        {"SENHA_SUPERVISOR_FUNCOES_TEF", numero(1)},
        {"SENHA_ABRIR_GAVETA", numero(0)},
        {"COR_GRADE_TITULO_FONTE", texto("$00A45200")},
        {"COR_GRADE_TITULO_FUNDO", texto("$00FFC6C6")},
        {"COR_GRADE_CELULA1_FONTE", texto("$00A45200")},
        {"COR_GRADE_CELULA1_FUNDO", texto("$00E4E4E4")},
        {"COR_GRADE_CELULA2_FONTE", texto("$00A45200")},
        {"COR_GRADE_CELULA2_FUNDO", texto("$00CCFFFF")},
        {"COR_GRADE_CELULA_SEL_FONTE", texto("clwhite")},
        {"COR_GRADE_CELULA_SEL_FUNDO", texto("$00CC9797")},
        {"COR_EDIT_FOCADO_FONTE", texto("$00713800")},
        {"COR_EDIT_FOCADO_FUNDO", texto("$00A4FFFF")},
        {"COR_EDIT_DESAB_FONTE", texto("$00713800")},
        {"COR_EDIT_DESAB_FUNDO", texto("clGray")},
        {"COR_BUTTON_ACIMA", texto("$00FFEAEA")},
        {"COR_BUTTON_ABAIXO", texto("$00FFAEAE")},
        {"COR_FORMULARIO", texto("$00FFD9D9")},
        {"BORDA_EDIT", numero(0)},
        {"POSICAO_MENU", numero(0)},
        {"COR_RIBBON", numero(2)},
        {"TABELA_PRECO_PRAZO_EXP", QVariant()},
        {"TABELA_PRECO_VISTA_EXP", QVariant()},
        {"TABELA_PRECO_LIMITE_EXP", QVariant()},
        {"TABELA_PRECO_PROMOCAO_EXP", QVariant()},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", QVariant()},
        {"ESPECIE_NOTA", QVariant()},
        {"SEQUENCIAL_ESPECIE_TITULO", QVariant()},
        {"SEQUENCIAL_ESPECIE_CHEQUE", QVariant()},
        {"CODIGO_AGENTE_PADRAO", QVariant()},
        {"CODIGO_EMPENHO", QVariant()},
        {"TEMPO_INTERVALO_INTEGRACAO", QVariant()},
        {"CODIGO_ALMOXARIFADO_ESTOQUE", QVariant()},
        {"SEQUENCIAL_CATEGORIA_NFE", QVariant()},
        {"TEMPO_INTERVALO_NOTIFICACAO", QVariant()},
        {"ATIVAR_ENVIO_EMAIL_NOTIFICACAO", numero(0)},
        {"EMAIL_DESTINATARIO", QVariant()},
        {"EMAIL_ASSUNTO", QVariant()},
        {"EMAIL_MENSAGEM", QVariant()},
        {"LIBERAR_VENDA_SEM_LIMITE_SENHA", numero(0)},
        {"DIGITO_INICIAL_BALANCA", numero(2)},
        {"QUANTIDADE_CODIGO_BALANCA", numero(4)},
        {"IMPRIMIR_IMPOSTO_CUPOM", numero(0)},
        {"CURSOR_FINALIZAR_VENDA", numero(0)},
        {"SEQUENCIAL_HIST_ABERTURA", QVariant()},
        {"SEQUENCIAL_HIST_FECHAMENTO", QVariant()},
        {"SEQUENCIAL_HIST_SANGRIA", QVariant()},
        {"SEQUENCIAL_HIST_SUPRIMENTOS", QVariant()},
        {"ECAX_PERM_CENTRALIZADA", QVariant()},
        {"SOLICITA_TIPO_DOCUMENTO", numero(0)},
        {"QUANTIDADE_CUPOM_WS", numero(5)},
        {"QUANTIDADE_CARGA_INTEGRACAO", numero(0)},
        {"QUANTIDADE_FAIXA_NFE", numero(10)},
        {"ATUALIZA_SINCRONISMO", numero(0)},
        {"TEF_UTILIZAR_INTREGRACAO", numero(0)},
        {"TEF_TIPO", texto("P")},
        {"TEF_CAMINHO_RETORNO", QVariant()},
        {"TEF_CAMINHO_RESPOSTA", QVariant()},
        {"UTILIZA_PIN_PAD", numero(0)},
        {"TEF_TIPO_COMPROVANTE", numero(2)},
        {"ECAX_IMPRIMIR_COPIA_CONVENIO", numero(0)},
        {"ECAX_QTD_COPIA_CONVENIO", QVariant()},
        {"TRANSMITE_CUPOM_OFF_APOS_VENDA", numero(0)},
        {"FORMA_INICIAR_VENDA", texto("N")},
        {"SAT_ID_MODELO_DOCUMENTO", QVariant()},
        {"CODIGO_EMPRESA_LOCAL", QVariant()},
        {"CODIGO_TIPO_MOVIMENTACAO_CANC", QVariant()},
        {"EXIBE_MOV_FIN_FECHAR_CAIXA", numero(1)},
        {"SEQUENCIAL_ESPECIE_TITULO_SAT", QVariant()},
        {"SEQUENCIAL_ESPECIE_TITULO_NFE", QVariant()},
        {"INFORMAR_CPF", numero(0)},
        {"COMANDA_FORMA_IMPRIMIR_ITEM", numero(0)},
        {"COMANDA_REIMPRIMIR_ITEM", numero(0)},
        {"ECAX_PERM_ANULAR_CUPOM", numero(0)},
        {"ECAX_IMPRIME_CUPOM_CANCELADO", numero(0)},
        {"HABILITA_CUPOM_NFE", numero(1)},
        {"ECAX_PERM_LIMITE_CREDITO", numero(0)},
        {"HABILITA_CUPOM_SAT", numero(1)},
        {"ECAX_PERM_ALTERAR_MODO_ENVIO", numero(0)},
        {"BLOQUEAR_DIGITACAO_COD_BARRAS", numero(0)},
        {"ECAX_PERM_DIGITAR_COD_BARRAS", numero(0)},
        {"UTILIZA_TICKET", numero(0)},
        {"UTILIZA_ATENDENTE", numero(0)},
        {"ECAX_PERM_VER_VALORES_EDOC", numero(0)},
        {"UTILIZA_VOUCHER", numero(0)},
        {"COBRAR_GORJETA", numero(0)},
        {"PERCENTUAL_GORJETA", QVariant()},
        {"SEQ_PRODUTO_GORJETA_SAT", QVariant()},
        {"SEQ_PRODUTO_GORJETA_NFCE_NFE", QVariant()},
        {"NAO_VALIDAR_LIMITE_CREDITO", numero(0)},
        {"INTERVALO_COMUNICACAO_OFFLINE", QVariant()},
        {"CONTABILIZAR_VALOR", texto("L")},
        {"CONTA_CONTABIL_ACRESCIMO", QVariant()},
        {"CONTA_CONTABIL_DESCONTO", QVariant()},
        {"SOLICITA_MOTIVO_DESC_ACRES", numero(0)},
        {"IMPRIMIR_VALOR_PESSOA", numero(0)},
        {"NAO_GERA_MOV_BANC_ABERTURA", numero(0)},
        {"NAO_GERA_MOV_BANC_FECHAMENTO", numero(0)},
        {"UTILIZA_VR_BRUTO_PROMOCIONAL", numero(0)},
        {"OBRIGATORIO_INFORMAR_ENDERECO", numero(0)},
        {"VALOR_OBRIGA_ENDERECO", numero(1000)},
        {"QUANTIDADE_SEQUENCE_CLIENTES", numero(100)},
        {"UTILIZA_PIX", numero(0)},
        {"UTILIZA_BOLETO", numero(0)},
        {"ATIVA_CONTROLE_CUPOM_IGNORADO", QVariant()},
        {"INICIO_CONTROLE_CUPOM_IGNORADO", QVariant()},
        {"INTERVALO_CONT_CUPOM_IGNORADO", QVariant()},
        {"UTILIZA_APRAZO", numero(0)},
    };
    // The reference stays valid for the rest of the program because it refers to the static.
    return colunas;
}

// The fifteen colour columns, in the same text form as their defaults in ColunasParametroEmpresa;
// COR_RIBBON has a numeric default there and is not part of this list.
const QStringList& ColunasCores()
{
    // Static as well, so callers may keep the returned reference.
    static const QStringList cores = {
        QStringLiteral("COR_GRADE_TITULO_FONTE"),     QStringLiteral("COR_GRADE_TITULO_FUNDO"),
        QStringLiteral("COR_GRADE_CELULA1_FONTE"),    QStringLiteral("COR_GRADE_CELULA1_FUNDO"),
        QStringLiteral("COR_GRADE_CELULA2_FONTE"),    QStringLiteral("COR_GRADE_CELULA2_FUNDO"),
        QStringLiteral("COR_GRADE_CELULA_SEL_FONTE"), QStringLiteral("COR_GRADE_CELULA_SEL_FUNDO"),
        QStringLiteral("COR_EDIT_FOCADO_FONTE"),      QStringLiteral("COR_EDIT_FOCADO_FUNDO"),
        QStringLiteral("COR_EDIT_DESAB_FONTE"),       QStringLiteral("COR_EDIT_DESAB_FUNDO"),
        QStringLiteral("COR_BUTTON_ACIMA"),           QStringLiteral("COR_BUTTON_ABAIXO"),
        QStringLiteral("COR_FORMULARIO"),
    };
    return cores;
}

// Reads every company's parameter row together with the number, code or description of each record
// it refers to. Every join except the company one uses Oracle's (+) outer-join marker, so a null
// or unmatched code still returns the row with a null description; a parameter row whose company
// is missing is not returned. The accounting account CL is reached through the commitment EP, not
// through a column of PAR. Rows are ordered by company code.
QStringList SQLParametroEmpresa()
{
    return {
        QStringLiteral("SELECT /*PRG#9072*/ * FROM("),
        QStringLiteral("  SELECT PAR.*,"),
        QStringLiteral("         EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"),
        QStringLiteral("         CLI.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"),
        QStringLiteral("         TPP.NUMERO_TABELA NUM_TABELA_PRECO_PADRAO,"),
        QStringLiteral("         TPAV.NUMERO_TABELA NUM_TABELA_PRECO_AVISTA,"),
        QStringLiteral("         TPAP.NUMERO_TABELA NUM_TABELA_PRECO_APRAZO,"),
        QStringLiteral("         TPL.NUMERO_TABELA NUM_TABELA_PRECO_LIMITE,"),
        QStringLiteral("         TPPR.NUMERO_TABELA NUM_TABELA_PRECO_PROMOCAO,"),
        QStringLiteral("         TPP.DESCRICAO DESC_TABELA_PRECO_PADRAO,"),
        QStringLiteral("         TPAV.DESCRICAO DESC_TABELA_PRECO_AVISTA,"),
        QStringLiteral("         TPAP.DESCRICAO DESC_TABELA_PRECO_APRAZO,"),
        QStringLiteral("         TPL.DESCRICAO DESC_TABELA_PRECO_LIMITE,"),
        QStringLiteral("         TPPR.DESCRICAO DESC_TABELA_PRECO_PROMOCAO,"),
        QStringLiteral("         CP.DESCRICAO DESC_CATEGORIA_PEDIDO,"),
        QStringLiteral("         CPNFE.DESCRICAO DESC_CATEGORIA_NFE,"),
        QStringLiteral("         ET.CODIGO_ESPECIE CODIGO_ESPECIE_TITULO,"),
        QStringLiteral("         ET.DESCRICAO DESC_ESPECIE_TITULO,"),
        QStringLiteral("         EN.CODIGO_ESPECIE CODIGO_ESPECIE_TITULO_NFE,"),
        QStringLiteral("         EN.DESCRICAO DESC_ESPECIE_TITULO_NFE,"),
        QStringLiteral("         ES.CODIGO_ESPECIE CODIGO_ESPECIE_TITULO_SAT,"),
        QStringLiteral("         ES.DESCRICAO DESC_ESPECIE_TITULO_SAT,"),
        QStringLiteral("         EC.CODIGO_ESPECIE CODIGO_ESPECIE_CHEQUE,"),
        QStringLiteral("         EC.DESCRICAO DESC_ESPECIE_CHEQUE,"),
        QStringLiteral("         RP.NOME_FANTASIA DESC_AGENTE_VENDA_PADRAO,"),
        QStringLiteral("         CL.CONTA NUM_CONTA_CONTABIL,"),
        QStringLiteral("         CL.DESCRICAO DESC_CONTA_CONTABIL ,"),
        QStringLiteral("         AL.NOME DESCRICAO_ALMOXARIFADO,"),
        QStringLiteral("         HBA.DESCRICAO DESC_HISTORICO_ABERTURA,"),
        QStringLiteral("         HBF.DESCRICAO DESC_HISTORICO_FECHAMENTO,"),
        QStringLiteral("         HBSA.DESCRICAO DESC_HISTORICO_SANGRIA,"),
        QStringLiteral("         HBSU.DESCRICAO DESC_HISTORICO_SUPRIMENTOS,"),
        QStringLiteral("         MD.CODIGO SAT_CODIGO_MODELO_DOCUMENTO,"),
        QStringLiteral("         MD.DESCRICAO SAT_DESCRICAO_MODELO_DOCUMENTO,"),
        QStringLiteral("         EL.RAZAO_SOCIAL RAZAO_EMPREA_LOCAL,"),
        QStringLiteral("         TM.DESCRICAO DESCRICAO_TIPO_MOVIMENTACAO,"),
        QStringLiteral("         PRO.CODIGO_PRODUTO COD_PRODUTO_GORJETA_SAT,"),
        QStringLiteral("         PRO.DESCRICAO DESC_PRODUTO_GORJETA_SAT,"),
        QStringLiteral("         PRO2.CODIGO_PRODUTO COD_PRODUTO_GORJETA_NFCE_NFE,"),
        QStringLiteral("         PRO2.DESCRICAO DESC_PRODUTO_GORJETA_NFCE_NFE,"),
        QStringLiteral("         CCA.CONTA CONTA_ACRESCIMO,"),
        QStringLiteral("         CCA.DESCRICAO  DESCRICAO_CONTA_ACRESCIMO,"),
        QStringLiteral("         CCD.CONTA CONTA_DESCONTO,"),
        QStringLiteral("         CCD.DESCRICAO  DESCRICAO_CONTA_DESCONTO"),
        QStringLiteral("    FROM VORTA_PDV.PARAMETRO_EMPRESA PAR,"),
        QStringLiteral("         VORTA_FIS.EMPRESA EMP,"),
        QStringLiteral("         VORTA_FIN.CLIENTE CLI,"),
        QStringLiteral("         VORTA_VEN.TABELA_PRECO TPP,  -- Tabela Preco Padrao"),
        QStringLiteral("         VORTA_VEN.TABELA_PRECO TPAV, -- Tabela Preco a Vista"),
        QStringLiteral("         VORTA_VEN.TABELA_PRECO TPAP, -- Tabela Preco a Prazo"),
        QStringLiteral("         VORTA_VEN.TABELA_PRECO TPL,  -- Tabela Preco Limite"),
        QStringLiteral("         VORTA_VEN.TABELA_PRECO TPPR, -- Tabela Preco Promocao"),
        QStringLiteral("         VORTA_VEN.CATEGORIA_PEDIDO CP,"),
        QStringLiteral("         VORTA_VEN.CATEGORIA_PEDIDO CPNFE,"),
        QStringLiteral("         VORTA_FIN.ESPECIE_TITULO ET, -- Especie Titulo NFCe"),
        QStringLiteral("         VORTA_FIN.ESPECIE_TITULO EN, -- Especie Titulo NFe"),
        QStringLiteral("         VORTA_FIN.ESPECIE_TITULO ES, -- Especie Titulo SAT"),
        QStringLiteral("         VORTA_FIN.ESPECIE_TITULO EC, -- Especie Cheque"),
        QStringLiteral("         VORTA_FIN.REPRESENTANTE RP,"),
        QStringLiteral("         VORTA_GER.EMPENHO EP,"),
        QStringLiteral("         VORTA_FIS.CONTA_CONTABIL CL  ,"),
        QStringLiteral("         VORTA_MAT.ALMOXARIFADO AL,"),
        QStringLiteral("         VORTA_FIN.HISTORICO_BANCARIO HBA,   -- Historico Bancario Abertura"),
        QStringLiteral("         VORTA_FIN.HISTORICO_BANCARIO HBSA,  -- Historico Bancario Sangria"),
        QStringLiteral("         VORTA_FIN.HISTORICO_BANCARIO HBSU,  -- Historico Bancario Suprimentos"),
        QStringLiteral("         VORTA_FIN.HISTORICO_BANCARIO HBF,   -- Historico Bancario Fechamento"),
        QStringLiteral("         VORTA_FIS.MODELO_DOCUMENTO_EFD MD,"),
        QStringLiteral("         VORTA_FIS.EMPRESA EL,"),
        QStringLiteral("         VORTA_MAT.TIPO_MOVIMENTACAO TM,"),
        QStringLiteral("         VORTA_VEN.PRODUTO PRO,"),
        QStringLiteral("         VORTA_VEN.PRODUTO PRO2,"),
        QStringLiteral("         VORTA_FIS.CONTA_CONTABIL CCA,"),
        QStringLiteral("         VORTA_FIS.CONTA_CONTABIL CCD"),
        QStringLiteral("   WHERE PAR.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA"),
        QStringLiteral("     AND PAR.CODIGO_CLIENTE_PADRAO = CLI.CODIGO_CLIENTE(+)"),
        QStringLiteral("     AND PAR.TABELA_PRECO_PADRAO   = TPP.SEQUENCIAL_TABELA_PRECO(+)"),
        QStringLiteral("     AND PAR.TABELA_PRECO_VISTA_EXP = TPAV.SEQUENCIAL_TABELA_PRECO(+)"),
        QStringLiteral("     AND PAR.TABELA_PRECO_PRAZO_EXP = TPAP.SEQUENCIAL_TABELA_PRECO(+)"),
        QStringLiteral("     AND PAR.TABELA_PRECO_LIMITE_EXP = TPL.SEQUENCIAL_TABELA_PRECO(+)"),
        QStringLiteral("     AND PAR.TABELA_PRECO_PROMOCAO_EXP = TPPR.SEQUENCIAL_TABELA_PRECO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_CATEGORIA_NFE = CPNFE.SEQUENCIAL_CATEGORIA_PEDIDO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_ESPECIE_TITULO = ET.SEQUENCIAL_ESPECIE_TITULO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_ESPECIE_TITULO_NFE = EN.SEQUENCIAL_ESPECIE_TITULO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_ESPECIE_TITULO_SAT = ES.SEQUENCIAL_ESPECIE_TITULO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_ESPECIE_CHEQUE = EC.SEQUENCIAL_ESPECIE_TITULO(+)"),
        QStringLiteral("     AND PAR.CODIGO_AGENTE_PADRAO = RP.CODIGO_REPRESENTANTE(+)"),
        QStringLiteral("     AND PAR.CODIGO_EMPENHO = EP.CODIGO_EMPENHO(+)"),
        QStringLiteral("     AND EP.CODIGO_CONTA_CONTABIL = CL.CODIGO_CONTA_CONTABIL(+)"),
        QStringLiteral("     AND PAR.CODIGO_ALMOXARIFADO_ESTOQUE = AL.CODIGO_ALMOXARIFADO(+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_HIST_ABERTURA = HBA.CODIGO_HISTORICO_BANCARIO (+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_HIST_SANGRIA  = HBSA.CODIGO_HISTORICO_BANCARIO (+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_HIST_SUPRIMENTOS = HBSU.CODIGO_HISTORICO_BANCARIO (+)"),
        QStringLiteral("     AND PAR.SEQUENCIAL_HIST_FECHAMENTO = HBF.CODIGO_HISTORICO_BANCARIO (+)"),
        QStringLiteral("     AND PAR.SAT_ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO_EFD (+)"),
        QStringLiteral("     AND PAR.CODIGO_EMPRESA_LOCAL = EL.CODIGO_EMPRESA (+)"),
        QStringLiteral("     AND PAR.CODIGO_TIPO_MOVIMENTACAO_CANC   = TM.CODIGO_TIPO_MOVIMENTACAO(+)"),
        QStringLiteral("     AND PAR.SEQ_PRODUTO_GORJETA_SAT = PRO.SEQUENCIAL_PRODUTO(+)"),
        QStringLiteral("     AND PAR.SEQ_PRODUTO_GORJETA_NFCE_NFE = PRO2.SEQUENCIAL_PRODUTO(+)"),
        QStringLiteral("     AND PAR.CONTA_CONTABIL_ACRESCIMO = CCA.CODIGO_CONTA_CONTABIL (+)"),
        QStringLiteral("     AND PAR.CONTA_CONTABIL_DESCONTO  = CCD.CODIGO_CONTA_CONTABIL (+)"),
        QStringLiteral("order by EMP.CODIGO_EMPRESA"),
        QStringLiteral(")"),
    };
}

// Builds the insert from the column list, one column or bind per line. With columns A, B, C the
// lines are "INSERT INTO VORTA_PDV.PARAMETRO_EMPRESA", "  (A,", "   B,", "   C)", "VALUES", "
// (:A,", "   :B,", "   NVL(:C,0))". Every bind is named after its column.
QStringList SQLInsereParametroEmpresa()
{
    const auto& colunas = ColunasParametroEmpresa();
    const int n = int(colunas.size());
    QStringList sql{QStringLiteral("INSERT INTO VORTA_PDV.PARAMETRO_EMPRESA")};
    // The first column opens the parenthesis, every other line is indented by three spaces, and
    // only the last closes it instead of adding a comma.
    for (int i = 0; i < n; ++i)
        sql << QStringLiteral("%1%2%3").arg(i == 0 ? QStringLiteral("  (") : QStringLiteral("   "),
                                          QLatin1String(colunas[size_t(i)].nome), i + 1 < n ? QStringLiteral(",") : QStringLiteral(")"));
    sql << QStringLiteral("VALUES");
    for (int i = 0; i < n; ++i) {
        const QString nome = QLatin1String(colunas[size_t(i)].nome);
        // Only the last column is bound through NVL, so a null there is stored as 0; the same
        // string also closes the VALUES parenthesis.
        const QString valor = i + 1 < n ? QStringLiteral(":") + nome + QStringLiteral(",")
                                        : QStringLiteral("NVL(:%1,0))").arg(nome);
        sql << (i == 0 ? QStringLiteral("  (") : QStringLiteral("   ")) + valor;
    }
    return sql;
}

// Builds the update as one "COLUMN = :COLUMN," line per column, ID_PARAMETRO_EMPRESA included.
// With columns A, B, C the lines are "  A = :A,", "  B = :B," and "  C = NVL(:C,0)", so as in the
// insert only the last column turns null into 0.
QStringList SQLAlteraParametroEmpresa()
{
    const auto& colunas = ColunasParametroEmpresa();
    const int n = int(colunas.size());
    QStringList sql{QStringLiteral("update VORTA_PDV.PARAMETRO_EMPRESA"), QStringLiteral("set")};
    for (int i = 0; i < n; ++i) {
        const QString nome = QLatin1String(colunas[size_t(i)].nome);
        sql << (i + 1 < n ? QStringLiteral("  %1 = :%1,").arg(nome) : QStringLiteral("  %1 = NVL(:%1,0)").arg(nome));
    }
    // The row is chosen by the OLD_ID_PARAMETRO_EMPRESA bind rather than by the ID value being
    // written in the set list.
    sql << QStringLiteral("where") << QStringLiteral("  ID_PARAMETRO_EMPRESA = :OLD_ID_PARAMETRO_EMPRESA");
    return sql;
}

// Deletes the single row chosen by the same OLD_ID_PARAMETRO_EMPRESA bind the update uses.
QStringList SQLExcluiParametroEmpresa()
{
    return {QStringLiteral("delete from VORTA_PDV.PARAMETRO_EMPRESA"), QStringLiteral("where"),
            QStringLiteral("  ID_PARAMETRO_EMPRESA = :OLD_ID_PARAMETRO_EMPRESA")};
}

// Each call regenerates the statements from ColunasParametroEmpresa, so insert and update always
// list the same columns in the same order.
void PreparaAtualizacaoParametro(rg::data::UpdateSql& update)
{
    update.setModifySQL(SQLAlteraParametroEmpresa());
    update.setInsertSQL(SQLInsereParametroEmpresa());
    update.setDeleteSQL(SQLExcluiParametroEmpresa());
}

// Returns sat_utiliza of the state whose uf matches that of the company bound to :codigo_empresa.
// Both joins are inner joins, so there is no row when the company is unknown or its uf has no row
// in vorta_mat.estado.
QStringList SQLEstado()
{
    return {QStringLiteral("select uf.sat_utiliza"), QStringLiteral("  from vorta_mat.estado uf,"),
            QStringLiteral("       vorta_fis.empresa e"), QStringLiteral(" where uf.uf = e.uf"),
            QStringLiteral("   and e.codigo_empresa = :codigo_empresa")};
}

// Lists the companies for which VORTA.PERMISSAO_EMPRESA returns 1, labelled "(code) name". With
// Oracle's TO_CHAR and the '09' mask the code keeps a leading sign blank and two digits, so
// company 5 reads "( 05) " followed by its name. The outer ORDER BY uses the label alias
// RAZAO_SOCIAL, which starts with the code.
QStringList SQLEmpresasPermitidas()
{
    return {QStringLiteral("SELECT /*PRG# 9073*/ * FROM ("), QStringLiteral("SELECT CODIGO_EMPRESA,"),
            QStringLiteral("       '(' ||  TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL"),
            QStringLiteral("       FROM VORTA_FIS.EMPRESA"),
            QStringLiteral("         WHERE VORTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1"),
            QStringLiteral(") ORDER BY RAZAO_SOCIAL")};
}

// Reads TABELA_PRECO_DESCENTRALIZADA from VORTA_VEN.PARAMETROS for the company bound to
// :CODIGO_EMPRESA; there is no row when that company has no sales parameters.
QStringList SQLTabelaPrecoDescentralizada()
{
    return {QStringLiteral("SELECT P.TABELA_PRECO_DESCENTRALIZADA"), QStringLiteral("   FROM VORTA_VEN.PARAMETROS P"),
            QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")};
}

// Prepares a record just inserted into t. It takes the next value of the parameter sequence as the
// key, writes each non-null default and then sets the current company. The query must already hold
// a field for every name in ColunasParametroEmpresa, since each default goes through FieldByName.
void PreencheNovoParametro(rg::data::Query& t)
{
    t.FieldByName(QStringLiteral("ID_PARAMETRO_EMPRESA")).setAsInteger(rg::module::ProximoSequence(QLatin1String(kSequenceParametro)));
    // Columns without a default, ID_PARAMETRO_EMPRESA and CODIGO_EMPRESA among them, are skipped,
    // so this loop never overwrites the key set just above and leaves those fields as the query
    // holds them.
    for (const ColunaParametro& c : ColunasParametroEmpresa())
        if (!c.padrao.isNull()) t.FieldByName(QLatin1String(c.nome)).setValue(c.padrao);
    // The company is set after the loop, so it is always the current company rather than a value
    // from the column list.
    t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(rg::module::EmpresaAtual());
}

} // namespace rg::pdv
