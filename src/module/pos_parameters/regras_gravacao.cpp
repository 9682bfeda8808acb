/*
 * Validates the company parameter record and fills its derived columns before a save. Regras wraps
 * the record, the editor view and the context, and aplica runs the rule steps in their numbered
 * order. Each step either returns, writes derived columns (sequentials looked up from typed
 * codes), or stops the save. falha stops it by focusing a control and throwing a
 * rg::module::Exception with the message; avisa shows its own message through the context and then
 * aborts silently. Columns written by earlier steps stay written when a later step stops. The free
 * functions at the end cover terminal colors, day-zero date arithmetic and the lookup statements
 * the rules open.
 */
#include "pos_parameters/regras_gravacao.h"
#include "pos_parameters/consulta.h"

#include "pos_parameters/parametro_empresa.h"

#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/exception.h"
#include "db/helpers.h"

#include <QDateTime>

namespace rg::pdv {

namespace {

// Holds references to the record, the editor and the context only for the duration of one aplica
// call.
class Regras {
public:
    Regras(rg::data::Query& t, VisaoEditor& v, const ContextoRegras& c) : t_(t), v_(v), c_(c) {}
    void aplica();

private:
    // Every rule reads the record through this, by column name.
    rg::data::Field& f(const char* nome) const { return t_.FieldByName(QLatin1String(nome)); }
    // numbers with null as 0; texts trimmed
    double numero(const char* nome) const { return f(nome).IsNull() ? 0.0 : f(nome).AsFloat(); }
    QString texto(const char* nome) const { return f(nome).AsString().trimmed(); }
    bool vazio(const char* nome) const { return texto(nome).isEmpty(); }
    qlonglong empresa() const { return f("CODIGO_EMPRESA").AsInteger(); }

    void foca(const char* controle) { v_.foca(controle); }
    // The control is optional; the exception's text is what the caller shows as the error.
    [[noreturn]] void falha(const char* controle, const QString& mensagem)
    {
        if (controle) foca(controle);
        throw rg::module::Exception(mensagem);
    }
    // the rule's own dialog, then the save stops silently
    [[noreturn]] void avisa(Mensagem::Tipo tipo, const QString& mensagem, const char* controle = nullptr)
    {
        if (c_.mostra) c_.mostra({tipo, mensagem});
        if (controle) foca(controle);
        rg::data::Abort();
    }

    void cores();
    void clientePadrao();
    void categorias();
    void tabelasPreco();
    void especies();
    void agenteVenda();
    void contaReceber();
    void historicos();
    void historicosDistintos();
    void copiasConvenio();
    void modeloSAT();
    void tipoMovimentacao();
    void gorjeta();
    void contabilizacaoBruta();
    void contasAcrescimoDesconto();
    void valorEndereco();
    void sequenciasClientes();
    void cuponsIgnorados();

    rg::data::Query& t_;
    VisaoEditor& v_;
    const ContextoRegras& c_;
};

// The messages contain accented characters, so they are decoded from UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// The trailing numbers are the rule numbers. Some steps cover several, such as the five price
// tables. The first step that stops skips every step after it.
void Regras::aplica()
{
    cores();                     // 1
    clientePadrao();             // 2
    categorias();                // 3
    tabelasPreco();              // 4 to 8
    especies();                  // 9 to 12
    agenteVenda();               // 13
    contaReceber();              // 14
    historicos();                // 15
    historicosDistintos();       // 16
    copiasConvenio();            // 17
    modeloSAT();                 // 18
    tipoMovimentacao();          // 19
    gorjeta();                   // 20
    contabilizacaoBruta();       // 21
    contasAcrescimoDesconto();   // 22
    valorEndereco();             // 23
    sequenciasClientes();        // 24
    cuponsIgnorados();           // 25
}

void Regras::cores() { GravaCores(t_, v_.cores()); }

// A zero or absent client skips the rule, and an unknown client stops the save. A known client
// whose export flag is 0 gets EXPORTAR_MODULO_PDV = 1 right away, by its own UPDATE, before the
// later rules run.
void Regras::clientePadrao()
{
    if (numero("CODIGO_CLIENTE_PADRAO") == 0) return;
    const QVariant cliente = f("CODIGO_CLIENTE_PADRAO").Value();
    Consulta q(SQLClientePadrao());
    q.bind("CODIGO_CLIENTE", cliente).Open();
    if (q.IsEmpty()) falha("DBEdtClientePadrao", u("Cliente Padrão informado não encontrado."));
    if (q.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).AsInteger() != 0) return;
    Consulta marca(SQLMarcaClienteExportacao());
    marca.bind("EXPORTAR_MODULO_PDV", 1).bind("CODIGO_CLIENTE", cliente).ExecSQL();
}

// Both categories use the same lookup: active, operation 'V' or 'O', and permitted for the
// record's company. The NFe variant also selects CUPOM_FISCAL_REFERENCIADO, and that flag must be
// non-zero.
void Regras::categorias()
{
    if (numero("SEQUENCIAL_CATEGORIA_PEDIDO") != 0) {
        Consulta q(SQLCategoriaPedido(false));
        q.bind("SEQUENCIAL_CATEGORIA_PEDIDO", f("SEQUENCIAL_CATEGORIA_PEDIDO").Value()).bind("CODIGO_EMPRESA", empresa()).Open();
        if (q.IsEmpty())
            falha("edtCategoriaPedido", u("A operação da Categoria do Pedido informada deve ser do tipo \"Vendas\" ou \"Outras\"."));
    }
    if (numero("SEQUENCIAL_CATEGORIA_NFE") != 0) {
        Consulta q(SQLCategoriaPedido(true));
        q.bind("SEQUENCIAL_CATEGORIA_PEDIDO", f("SEQUENCIAL_CATEGORIA_NFE").Value()).bind("CODIGO_EMPRESA", empresa()).Open();
        if (q.IsEmpty())
            falha("edtCategoriaNFE", u("A operação da Categoria de NFe informada deve ser do tipo \"Vendas\" ou \"Outras\"."));
        if (q.FieldByName(QStringLiteral("CUPOM_FISCAL_REFERENCIADO")).AsInteger() == 0)
            falha("edtCategoriaNFE", u("A Categoria de NFe selecionada deve estar marcado o parâmetro \"Cupom Fiscal Referenciado\" "
                                       "no cadastro da Categoria."));
    }
}

// Each of the five tables is skipped when its number is blank. Otherwise it must name a
// non-cancelled price table, and its SEQUENCIAL_TABELA_PRECO is written to the destino column.
void Regras::tabelasPreco()
{
    struct Tabela {
        const char* numero;
        const char* destino;
        const char* edit;
        const char* falha;
    };
    static const Tabela tabelas[] = {
        {"NUM_TABELA_PRECO_AVISTA", "TABELA_PRECO_VISTA_EXP", "edtTabelaPrecoAVista",
         "Verifique se Tabela de Preço a Vista não está \"Cancelada\"."},
        {"NUM_TABELA_PRECO_APRAZO", "TABELA_PRECO_PRAZO_EXP", "edtTabelaPrecoAPrazo",
         "Verifique se Tabela de Preço a Prazo não está \"Cancelada\"."},
        {"NUM_TABELA_PRECO_LIMITE", "TABELA_PRECO_LIMITE_EXP", "edtTabelaPrecoLimite",
         "Verifique se Tabela de Preço a Limite não está \"Cancelada\"."},
        {"NUM_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_PROMOCAO_EXP", "edtTabelaPrecoPromocao",
         "Verifique se Tabela de Preço Promoção não está \"Cancelada\"."},
        {"NUM_TABELA_PRECO_PADRAO", "TABELA_PRECO_PADRAO", "DBEdtTabelaPrecoPadrao",
         "Verifique se Tabela de Preço Padrão não está \"Cancelada\"."},
    };
    // The four numbers are read once and trimmed, and both checks compare these texts. For
    // example, à vista "1" and promoção "1" stop at the promotion row. Padrão "7" with the others
    // "1", "2", "3" and "4" stops at the padrão row.
    const QString avista = texto("NUM_TABELA_PRECO_AVISTA"), aprazo = texto("NUM_TABELA_PRECO_APRAZO"),
                  limite = texto("NUM_TABELA_PRECO_LIMITE"), promocao = texto("NUM_TABELA_PRECO_PROMOCAO");
    for (const Tabela& tb : tabelas) {
        const QString numeroTabela = texto(tb.numero);
        if (numeroTabela.isEmpty()) continue;
        const bool ehPromocao = qstrcmp(tb.numero, "NUM_TABELA_PRECO_PROMOCAO") == 0;
        const bool ehPadrao = qstrcmp(tb.numero, "NUM_TABELA_PRECO_PADRAO") == 0;
        // This check runs before the lookup, so a repeated promotion number stops the save even
        // when that table would also be reported as cancelled.
        if (ehPromocao && (promocao == avista || promocao == aprazo || promocao == limite))
            avisa(Mensagem::Tipo::Atencao,
                  u("A Tabela de Preço Promoção deve ser diferente das tabelas de Preço à Vista, à Prazo e Limite!"), tb.edit);
        Consulta q(SQLTabelaPreco());
        q.bind("NUMERO_TABELA", f(tb.numero).AsString())
            .bind("CODIGO_EMPRESA", empresa())
            .bind("TABELA_PRECO_DESCENTRALIZADA", c_.tabelaPrecoDescentralizada)
            .Open();
        if (q.IsEmpty()) falha(tb.edit, u(tb.falha));
        // The padrão check comes after its lookup, so an unknown padrão reports the cancelled
        // message instead of this list.
        if (ehPadrao && numeroTabela != avista && numeroTabela != aprazo && numeroTabela != limite && numeroTabela != promocao)
            avisa(Mensagem::Tipo::Aviso,
                  u("A Tabela de Preço Padrão informada pode ser: \r\nTabela Preço à Vista (") + avista + u(") ou ") + u("\r\n")
                      + u("Tabela Preço à Prazo (") + aprazo + u(") ou ") + u("\r\n") + u("Tabela Preço Limite (") + limite
                      + u(") ou ") + u("\r\n") + u("Tabela Preço Promoção (") + promocao + u(")."),
                  tb.edit);
        f(tb.destino).setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
    }
}

// The three título species are required, and a blank code shows the obrigatória message and
// aborts. The cheque species is optional and is skipped when blank. Any code that is given must
// exist, and its sequential is copied to the destino column.
void Regras::especies()
{
    struct Especie {
        const char* codigo;
        const char* destino;
        const char* edit;
        const char* obrigatoria;   // null: optional
        const char* falha;
    };
    static const Especie especies[] = {
        {"CODIGO_ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "edtEspecieTitulo",
         "É obrigatório informar a Espécie Título NFCe!\rVerifique se o código foi digitado corretamente.",
         "Verifique se a Espécie do Contas Receber informada está cadastrada."},
        {"CODIGO_ESPECIE_TITULO_NFE", "SEQUENCIAL_ESPECIE_TITULO_NFE", "edtEspecieTituloNFe",
         "É obrigatório informar a Espécie Título NFe!\rVerifique se o código foi digitado corretamente.",
         "Verifique se a Espécie NFe do Contas Receber informada está cadastrada."},
        {"CODIGO_ESPECIE_TITULO_SAT", "SEQUENCIAL_ESPECIE_TITULO_SAT", "edtEspecieTituloSAT",
         "É obrigatório informar a Espécie Título SAT!\rVerifique se o código foi digitado corretamente.",
         "Verifique se a Espécie SAT do Contas Receber informada está cadastrada."},
        {"CODIGO_ESPECIE_CHEQUE", "SEQUENCIAL_ESPECIE_CHEQUE", "edtEspecieCheque", nullptr,
         "Verifique se a Espécie Cheque do Contas Receber informada está cadastrada."},
    };
    for (const Especie& e : especies) {
        if (vazio(e.codigo)) {
            if (e.obrigatoria) avisa(Mensagem::Tipo::Atencao, u(e.obrigatoria), e.edit);
            continue;
        }
        Consulta q(SQLEspecieTitulo());
        q.bind("CODIGO_ESPECIE", f(e.codigo).AsString()).Open();
        if (q.IsEmpty()) falha(e.edit, u(e.falha));
        f(e.destino).setValue(q.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value());
    }
}

// This rule only checks that the agent exists; it writes nothing.
void Regras::agenteVenda()
{
    if (numero("CODIGO_AGENTE_PADRAO") == 0) return;
    Consulta q(SQLAgenteVenda());
    q.bind("CODIGO_REPRESENTANTE", f("CODIGO_AGENTE_PADRAO").Value()).Open();
    if (q.IsEmpty()) falha("edtAgenteVendasPadrao", u("Verifique se o Agente de Vendas Padrão informado está cadastrado."));
}

// A zero or absent account aborts with a message. The lookup then needs an account of the record's
// company or of a company listed as its filial, one that has an empenho and no child accounts.
void Regras::contaReceber()
{
    if (numero("NUM_CONTA_CONTABIL") == 0)
        avisa(Mensagem::Tipo::Atencao, u("É obrigatório informar a Conta Contábil!\rVerifique se o código foi digitado corretamente."));
    Consulta q(SQLContaReceber());
    q.bind("CONTA", f("NUM_CONTA_CONTABIL").Value()).bind("CODIGO_EMPRESA", empresa()).Open();
    if (q.IsEmpty()) {
        // The dialog shows only when the edit can take the focus. The exception is thrown in
        // either case, so the save always stops here.
        if (v_.podeFocar("edtContaContabil")) {
            v_.foca("edtContaContabil");
            if (c_.mostra)
                c_.mostra({Mensagem::Tipo::Atencao, u("Conta Contábil não localizada!\rVerifique se o código foi digitado corretamente.")});
        }
        throw rg::module::Exception(u("Verifique se a Conta Contabil do Contas Receber informada está cadastrada."));
    }
    // These writes happen only once the account is found. The supervisor password is stored as the
    // result of CifraTexto with mode "C". RAZAO_SOCIAL_EMPRESA is filled from the editor's
    // selected company only when it is blank.
    f("CODIGO_EMPENHO").setValue(q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    f("SENHA_SUPERVISOR").setAsString(rg::module::CifraTexto(QStringLiteral("C"), v_.senhaSupervisor(), QString()));
    if (vazio("RAZAO_SOCIAL_EMPRESA")) f("RAZAO_SOCIAL_EMPRESA").setAsString(v_.empresaSelecionada());
}

// Each of the four movement histories is skipped when blank. An unknown history focuses its edit
// and aborts with no message. A known one must have the expected species, CR or DB, and all five
// listed flags must read "0". The history's own code is then written back.
void Regras::historicos()
{
    struct Movimento {
        const char* coluna;
        const char* edit;
        const char* especie;
        const char* nome;
    };
    static const Movimento movimentos[] = {
        {"SEQUENCIAL_HIST_ABERTURA", "edtSEQUENCIAL_HIST_ABERTURA", "CR", "a ABERTURA"},
        {"SEQUENCIAL_HIST_SANGRIA", "edtSEQUENCIAL_HIST_SANGRIA", "DB", "a SANGRIA"},
        {"SEQUENCIAL_HIST_SUPRIMENTOS", "edtSEQUENCIAL_HIST_SUPRIMENTOS", "CR", "o SUPRIMENTO"},
        {"SEQUENCIAL_HIST_FECHAMENTO", "edtSEQUENCIAL_HIST_FECHAMENTO", "DB", "o FECHAMENTO"},
    };
    struct Marca {
        const char* coluna;
        const char* texto;
    };
    static const Marca marcas[] = {
        {"TRANSFERENCIA", "O campo Transferência Manual no Cadastro de Histórico Bancário na aba Outras Operações deve estar "
                          "desmarcado para "},
        {"TRANSFERENCIA_AUTOMATICA", "O campo Transferência Automática no Cadastro de Histórico Bancário na aba Outras Operações "
                                     "deve estar desmarcado para "},
        {"GERA_MOVIMENTO_CONTRAPARTIDA", "O campo Gera Contra-Partida no Cadastro de Histórico Bancário na aba Outras Operações "
                                         "deve estar desmarcado para "},
        {"GERA_CREDITO_INDEFINIDO", "O campo Gera Crédito Indefinido no Cadastro de Histórico Bancário na aba Outras Operações "
                                    "deve estar desmarcado para "},
        {"GERAR_MOVIMENTO_BANCARIO", "O campo Gerar Movimento Bancário Correspondente no Cadastro de Histórico Bancário na aba "
                                     "Dados Gerais deve estar desmarcado para "},
    };
    for (const Movimento& m : movimentos) {
        // Every check below reads the history's row, so it runs only after the lookup has found
        // one.
        if (vazio(m.coluna)) continue;
        Consulta q(SQLHistoricoMovimento());
        q.bind("CODIGO_HISTORICO_BANCARIO", f(m.coluna).Value()).Open();
        if (q.IsEmpty()) {
            foca(m.edit);
            rg::data::Abort();
        }
        const QString nome = QLatin1String(m.nome);
        if (q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString() != QLatin1String(m.especie))
            avisa(Mensagem::Tipo::Atencao,
                  u("O campo Espécie no Cadastro de Histórico Bancário na aba Dados Gerais deve ser ") + QLatin1String(m.especie)
                      + u(" para ") + nome + u("!"),
                  m.edit);
        for (const Marca& mc : marcas)
            if (q.FieldByName(QLatin1String(mc.coluna)).AsString() != QLatin1String("0"))
                avisa(Mensagem::Tipo::Atencao, u(mc.texto) + nome + u("!"), m.edit);
        f(m.coluna).setValue(q.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).Value());
    }
}

// The four histories are compared as raw texts. Two blank ones are therefore equal too: abertura
// "" and fechamento "" stop the save just as "5" and "5" would.
void Regras::historicosDistintos()
{
    const QString abertura = f("SEQUENCIAL_HIST_ABERTURA").AsString(), fechamento = f("SEQUENCIAL_HIST_FECHAMENTO").AsString(),
                  sangria = f("SEQUENCIAL_HIST_SANGRIA").AsString(), suprimento = f("SEQUENCIAL_HIST_SUPRIMENTOS").AsString();
    if (abertura == fechamento || abertura == suprimento || abertura == sangria || fechamento == sangria
        || fechamento == suprimento || suprimento == sangria)
        avisa(Mensagem::Tipo::Atencao,
              u("Os Campos Referente ao Histórico Bancário das Movimentações na Aba Caixa Não Podem ser Repetidos!"));
    struct Uso {
        const char* coluna;
        const char* edit;
        const char* texto;
    };
    static const Uso usos[] = {
        {"SEQUENCIAL_HIST_FECHAMENTO", "edtSEQUENCIAL_HIST_FECHAMENTO",
         "O Histórico Informado Para o Fechamento já Existe no Cadastro de Forma de Pagamento para o Tipo: "},
        {"SEQUENCIAL_HIST_ABERTURA", "edtSEQUENCIAL_HIST_ABERTURA",
         "O Histórico Informado Para a Abertura já Existe no Cadastro de Forma de Pagamento para o Tipo: "},
        {"SEQUENCIAL_HIST_SANGRIA", "edtSEQUENCIAL_HIST_SANGRIA",
         "O Histórico Informado Para a Sangria já Existe no Cadastro de Forma de Pagamento para o Tipo: "},
        {"SEQUENCIAL_HIST_SUPRIMENTOS", "edtSEQUENCIAL_HIST_SUPRIMENTOS",
         "O Histórico Informado Para a Suprimento já Existe no Cadastro de Forma de Pagamento para o Tipo: "},
    };
    // Fechamento is checked first. A history already used by an active payment form stops the
    // save, and the message names that form's description.
    for (const Uso& uso : usos) {
        Consulta q(SQLHistoricoFormaPagamento());
        q.bind("PCODIGO", f(uso.coluna).Value()).Open();
        if (q.IsEmpty()) continue;
        const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        if (!descricao.isEmpty()) avisa(Mensagem::Tipo::Atencao, u(uso.texto) + descricao, uso.edit);
    }
}

// Applies only when convênio copies are printed; a copy count of 0 then stops the save.
void Regras::copiasConvenio()
{
    if (v_.imprimeCopiaConvenio() && v_.copiasConvenio() == 0)
        avisa(Mensagem::Tipo::Atencao, u("O número de cópias de comprovante de convênio deve ser maior que 0!"));
}

// With no SAT model code, the rule stops only when the context has a state query whose row says
// the company's state uses SAT. With a code, the matching ID_MODELO_DOCUMENTO_EFD is written, or
// null when none matches; an unmatched code writes null without a message.
void Regras::modeloSAT()
{
    rg::data::Field& codigo = f("SAT_CODIGO_MODELO_DOCUMENTO");
    if (codigo.IsNull()) {
        if (!c_.estado) return;
        rg::data::Query& estado = *c_.estado;
        // The query is closed first so that reopening it runs with the new company parameter
        // instead of keeping the old result.
        estado.Close();
        estado.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa());
        estado.Open();
        if (!estado.IsEmpty() && estado.FieldByName(QStringLiteral("SAT_UTILIZA")).AsInteger() == 1)
            avisa(Mensagem::Tipo::Erro,
                  u("A UF da Empresa selecionada está configurada para utilizar o SAT, e o campo Modelo Documento SAT não foi "
                    "devidamente preechido! Por favor, verifique!"));
        return;
    }
    const QVariant id = rg::module::BuscaValor(QStringLiteral("VORTA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ID_MODELO_DOCUMENTO_EFD"),
                                               QStringLiteral("CODIGO"), codigo.AsString());
    f("SAT_ID_MODELO_DOCUMENTO").setValue(id.isNull() ? QVariant() : QVariant(id.toString().toLongLong()));
}

// A null movement type is allowed. Otherwise it must pass SQLTipoMovimentacaoCancelamento, that
// is, an entrada operation whose species neither affects nor overrides the cost value. If it
// fails, an error dialog shows and the edit is focused when possible.
void Regras::tipoMovimentacao()
{
    if (f("CODIGO_TIPO_MOVIMENTACAO_CANC").IsNull()) return;
    if (!DescricaoTipoMovimentacaoCancelamento(f("CODIGO_TIPO_MOVIMENTACAO_CANC").Value()).isNull()) return;
    if (c_.mostra) c_.mostra({Mensagem::Tipo::Erro, u("Tipo Movimentação Cancelamento utilizado não é permitido.")});
    if (v_.podeFocar("edtTipoMovimentacaoCancelamento")) v_.foca("edtTipoMovimentacaoCancelamento");
    rg::data::Abort();
}

// Applies only when COBRAR_GORJETA is non-zero. The percentage must be present and inside the
// closed range 0 to 10, so 10 passes and 10.5 stops. Both tip products need text in their edit and
// a non-zero sequential.
void Regras::gorjeta()
{
    if (numero("COBRAR_GORJETA") == 0) return;
    if (f("PERCENTUAL_GORJETA").IsNull()) falha("edtPercGorjeta", u("É necessário informar a porcentagem de cobrança da gorjeta."));
    const double percentual = numero("PERCENTUAL_GORJETA");
    if (percentual < 0 || percentual > 10) falha("edtPercGorjeta", u("O valor de cobrança da gorjeta deve ser entre 0 e 10%."));
    if (v_.textoEdit("edtProdutoGorjetaSAT").trimmed().isEmpty() || numero("SEQ_PRODUTO_GORJETA_SAT") == 0)
        falha("edtProdutoGorjetaSAT", u("É necessário informar o produto SAT referente a gorjeta."));
    if (v_.textoEdit("edtProdutoGorjetaNFCeNFe").trimmed().isEmpty() || numero("SEQ_PRODUTO_GORJETA_NFCE_NFE") == 0)
        falha("edtProdutoGorjetaNFCeNFe", u("É necessário informar o produto NFCE-NFE referente a gorjeta."));
    struct Produto {
        const char* codigo;
        const char* edit;
    };
    static const Produto produtos[] = {{"COD_PRODUTO_GORJETA_SAT", "edtProdutoGorjetaSAT"},
                                       {"COD_PRODUTO_GORJETA_NFCE_NFE", "edtProdutoGorjetaNFCeNFe"}};
    // Each product's group must be active and flagged for export. A product with no matching row
    // also stops the save, and its message then shows an empty group name.
    for (const Produto& p : produtos) {
        Consulta q(SQLGrupoProdutoGorjeta());
        q.bind("CODIGO_PRODUTO", f(p.codigo).AsString()).Open();
        const bool exporta = !q.IsEmpty() && q.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).AsInteger() != 0;
        if (exporta) continue;
        const QString grupo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("GRUPO")).AsString();
        avisa(Mensagem::Tipo::Informacao, u("O grupo ") + grupo + u(" não está parametrizado para exportar para o PDV. Favor verificar!"),
              p.edit);
    }
}

// Applies only when CONTABILIZAR_VALOR is "B". Acréscimo is checked before desconto.
void Regras::contabilizacaoBruta()
{
    if (texto("CONTABILIZAR_VALOR") != QLatin1String("B")) return;
    if (f("CONTA_ACRESCIMO").IsNull()) avisa(Mensagem::Tipo::Erro, u("É necessário informar a conta contábil de acrescimo"));
    if (f("CONTA_DESCONTO").IsNull()) avisa(Mensagem::Tipo::Erro, u("É necessário informar a conta contábil de desconto"));
}

// Both accounts are looked up among the accounts of the head company of the record's company. A
// null account clears its key column. An account that is not found writes null silently, and a
// code that is not a number converts to 0.
void Regras::contasAcrescimoDesconto()
{
    const QString condicao = QStringLiteral("codigo_empresa = ") + QString::number(rg::module::EmpresaPrincipal(empresa()));
    for (const auto& [conta, chave] : {std::pair{"CONTA_DESCONTO", "CONTA_CONTABIL_DESCONTO"},
                                       std::pair{"CONTA_ACRESCIMO", "CONTA_CONTABIL_ACRESCIMO"}}) {
        if (f(conta).IsNull()) {
            f(chave).Clear();
            continue;
        }
        const QVariant codigo = rg::module::BuscaValor(QStringLiteral("vorta_fis.conta_contabil"),
                                                       QStringLiteral("codigo_conta_contabil"), QStringLiteral("conta"),
                                                       f(conta).Value(), condicao);
        f(chave).setValue(codigo.isNull() ? QVariant() : QVariant(codigo.toString().toLongLong()));
    }
}

// Only an address-required flag of exactly 1 triggers this. A null value counts as 0 and stops.
void Regras::valorEndereco()
{
    if (numero("OBRIGATORIO_INFORMAR_ENDERECO") == 1 && numero("VALOR_OBRIGA_ENDERECO") == 0)
        avisa(Mensagem::Tipo::Erro, u("É necessário informar o valor obrigatório! Por Favor, Verifique!"));
}

// Under the same flag, the count must be strictly positive, so null and 0 both stop.
void Regras::sequenciasClientes()
{
    if (numero("OBRIGATORIO_INFORMAR_ENDERECO") == 1 && !(numero("QUANTIDADE_SEQUENCE_CLIENTES") > 0))
        avisa(Mensagem::Tipo::Erro, u("Atenção! É necessário preencher o campo Quantidade de Sequencias para Clientes, na aba "
                                      "Exportação/Importação. Por favor, verifique!"));
}

// Needs an activation date later than day zero. It also needs an interval of more than one minute:
// 00:01 gives 1 and stops, 00:02 gives 2 and passes.
void Regras::cuponsIgnorados()
{
    if (numero("ATIVA_CONTROLE_CUPOM_IGNORADO") != 1) return;
    const rg::data::Field& inicio = f("INICIO_CONTROLE_CUPOM_IGNORADO");
    if (inicio.IsNull() || !(ValorData(inicio.AsDateTime()) > 0))
        avisa(Mensagem::Tipo::Erro, u("Atenção! É necessário preencher o campo Data da Ativação Controle de Cupons Ignorados, na aba "
                                      "Geral. Por favor, verifique!"));
    const rg::data::Field& intervalo = f("INTERVALO_CONT_CUPOM_IGNORADO");
    if (intervalo.IsNull() || !(ValorIntervalo(intervalo.AsDateTime()) > 1))
        avisa(Mensagem::Tipo::Erro, u("Atenção! É necessário preencher o campo Intervalo Ativação Controle de Cupons Ignorados, na "
                                      "aba Geral. Por favor, verifique!"));
}

// The shared day-zero base for ValorData and ValorIntervalo, built once on first use.
const QDateTime& origem()
{
    static const QDateTime o(QDate(1899, 12, 30), QTime(0, 0));
    return o;
}

} // namespace

// The public entry point. It either returns with the record adjusted or leaves by an exception or
// an abort.
void AplicaRegrasGravacao(rg::data::Query& registro, VisaoEditor& editor, const ContextoRegras& ctx)
{
    Regras(registro, editor, ctx).aplica();
}

// Writes pairs in order up to the shorter of the two lists. For example, three colors for five
// columns fill only the first three columns.
void GravaCores(rg::data::Query& registro, const std::vector<CorTerminal>& cores)
{
    const QStringList& colunas = ColunasCores();
    for (int i = 0; i < colunas.size() && i < int(cores.size()); ++i)
        registro.FieldByName(colunas[i]).setAsString(TextoCor(cores[size_t(i)]));
}

// Always returns exactly one color per column, in the same order GravaCores writes them. A field
// that is missing or unreadable falls back to that column's default in ColunasParametroEmpresa,
// and then to 0.
std::vector<CorTerminal> CarregaCores(const rg::data::Query& registro)
{
    std::vector<CorTerminal> cores;
    for (const QString& coluna : ColunasCores()) {
        rg::data::Field* f = registro.FindField(coluna);
        std::optional<CorTerminal> cor = f ? LeCor(f->AsString()) : std::nullopt;
        if (!cor)
            for (const ColunaParametro& c : ColunasParametroEmpresa())
                if (coluna == QLatin1String(c.nome)) cor = LeCor(c.padrao.toString());
        cores.push_back(cor.value_or(0));
    }
    return cores;
}

// Gives days since day zero, with the time as a fraction: noon of the following day gives 1.5. An
// invalid date gives 0.
double ValorData(const QDateTime& data)
{
    if (!data.isValid()) return 0;
    return double(origem().msecsTo(data)) / 86400000.0;
}

// Gives minutes since day zero: 01:30 on day zero gives 90. An invalid value gives 0.
double ValorIntervalo(const QDateTime& tempo)
{
    if (!tempo.isValid()) return 0;
    return double(origem().msecsTo(tempo)) / 60000.0;
}

// Returns null when the code does not pass the cancellation rule; otherwise it returns the
// description as text. Both tipoMovimentacao and the lookup exit rely on that null.
QVariant DescricaoTipoMovimentacaoCancelamento(const QVariant& codigo)
{
    Consulta q(SQLTipoMovimentacaoCancelamento());
    q.bind("CODIGO_TIPO_MOVIMENTACAO", codigo).Open();
    if (q.IsEmpty()) return QVariant();
    return QVariant(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

// NVL makes a null export flag read as 0, so clientePadrao then marks the client.
QStringList SQLClientePadrao()
{
    return {QStringLiteral("SELECT /*PRG#9072*/ CL.CODIGO_CLIENTE,"), QStringLiteral("       NVL(CL.EXPORTAR_MODULO_PDV,0) EXPORTAR_MODULO_PDV"),
            QStringLiteral("  FROM VORTA_FIN.CLIENTE CL"), QStringLiteral(" WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE")};
}

QStringList SQLMarcaClienteExportacao()
{
    return {QStringLiteral("UPDATE /*PRG#9072*/ VORTA_FIN.CLIENTE SET"), QStringLiteral("       EXPORTAR_MODULO_PDV = :EXPORTAR_MODULO_PDV"),
            QStringLiteral(" WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE")};
}

// The EXISTS branches cover both permission modes. With PERMISSAO_EMPRESA = 1, a row for
// :CODIGO_EMPRESA is required; with 0, any company matches. Any other value matches nothing.
QStringList SQLCategoriaPedido(bool nfe)
{
    return {nfe ? QStringLiteral("SELECT /*PRG#9072*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.CUPOM_FISCAL_REFERENCIADO")
                : QStringLiteral("SELECT /*PRG#9072*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO"),
            QStringLiteral("  FROM VORTA_VEN.CATEGORIA_PEDIDO CP"),
            QStringLiteral(" WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
            QStringLiteral("   AND CP.ATIVA = 1"),
            QStringLiteral("   AND CP.OPERACAO IN ('V', 'O')"),
            QStringLiteral("   AND EXISTS (SELECT 1"),
            QStringLiteral("                 FROM VORTA_VEN.CATEGORIA_PEDIDO_EMPRESA C"),
            QStringLiteral("                WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"),
            QStringLiteral("                  AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("                  AND CP.PERMISSAO_EMPRESA = 1"),
            QStringLiteral("               UNION ALL"),
            QStringLiteral("               SELECT 1 FROM DUAL WHERE CP.PERMISSAO_EMPRESA = 0)")};
}

// Cancelled tables never match, and that is why the failure messages ask the user to check for
// "Cancelada".
QStringList SQLTabelaPreco()
{
    return {QStringLiteral("SELECT /*PRG#9072*/ TP.SEQUENCIAL_TABELA_PRECO"), QStringLiteral("  FROM VORTA_VEN.TABELA_PRECO TP"),
            QStringLiteral(" WHERE TP.NUMERO_TABELA = :NUMERO_TABELA"),
            QStringLiteral("   AND TP.CODIGO_EMPRESA = DECODE(:TABELA_PRECO_DESCENTRALIZADA, 1, :CODIGO_EMPRESA, TP.CODIGO_EMPRESA)"),
            QStringLiteral("   AND TP.CANCELADO = 0")};
}

QStringList SQLEspecieTitulo()
{
    return {QStringLiteral("SELECT /*PRG#9072*/ ET.SEQUENCIAL_ESPECIE_TITULO,"), QStringLiteral("       ET.CODIGO_ESPECIE,"),
            QStringLiteral("       ET.DESCRICAO"), QStringLiteral("  FROM VORTA_FIN.ESPECIE_TITULO ET"),
            QStringLiteral(" WHERE ET.CODIGO_ESPECIE = :CODIGO_ESPECIE")};
}

QStringList SQLAgenteVenda()
{
    return {QStringLiteral("SELECT /*PRG#9072*/ RP.CODIGO_REPRESENTANTE,"), QStringLiteral("       RP.RAZAO_SOCIAL"),
            QStringLiteral("  FROM VORTA_FIN.REPRESENTANTE RP"), QStringLiteral(" WHERE RP.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE")};
}

// The subquery binds :CODIGO_EMPRESA twice: once as the company itself and once to collect the
// companies whose filial row points at it.
QStringList SQLContaReceber()
{
    return {QStringLiteral("SELECT /*PRG#9072*/ E.CODIGO_EMPENHO,"),
            QStringLiteral("       CC.CONTA,"),
            QStringLiteral("       CC.DESCRICAO"),
            QStringLiteral("  FROM VORTA_FIS.CONTA_CONTABIL CC,"),
            QStringLiteral("       VORTA_GER.EMPENHO E"),
            QStringLiteral(" WHERE CC.CONTA  = :CONTA"),
            QStringLiteral("   AND CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL"),
            QStringLiteral("   AND CC.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA"),
            QStringLiteral("                               FROM DUAL"),
            QStringLiteral("                              UNION ALL"),
            QStringLiteral("                             SELECT E.CODIGO_EMPRESA"),
            QStringLiteral("                               FROM VORTA_FIS.FILIAL E"),
            QStringLiteral("                              WHERE E.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA"),
            QStringLiteral("                            )"),
            QStringLiteral("   AND VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")};
}

// Returns the species and the five flag columns that historicos checks, all by name.
QStringList SQLHistoricoMovimento()
{
    return {QStringLiteral("SELECT VORTA_FIN.HISTORICO_BANCARIO.CODIGO_HISTORICO_BANCARIO,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.DESCRICAO,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.CODIGO_ESPECIE_MOVIMENTO,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.TRANSFERENCIA,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.TRANSFERENCIA_AUTOMATICA,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.GERA_MOVIMENTO_CONTRAPARTIDA,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.GERA_CREDITO_INDEFINIDO,"),
            QStringLiteral("       VORTA_FIN.HISTORICO_BANCARIO.GERAR_MOVIMENTO_BANCARIO"),
            QStringLiteral("  FROM VORTA_FIN.HISTORICO_BANCARIO"),
            QStringLiteral(" WHERE VORTA_FIN.HISTORICO_BANCARIO.CODIGO_HISTORICO_BANCARIO    = :CODIGO_HISTORICO_BANCARIO")};
}

// Only active payment forms with a non-null history count as uses of a history.
QStringList SQLHistoricoFormaPagamento()
{
    return {QStringLiteral("SELECT VORTA_PDV.FORMA_PAGAMENTO.DESCRICAO"), QStringLiteral("  FROM VORTA_PDV.FORMA_PAGAMENTO"),
            QStringLiteral(" WHERE VORTA_PDV.FORMA_PAGAMENTO.ATIVO = 1"),
            QStringLiteral("   AND VORTA_PDV.FORMA_PAGAMENTO.CODIGO_HISTORICO_BANCARIO IS NOT NULL"),
            QStringLiteral("   AND VORTA_PDV.FORMA_PAGAMENTO.CODIGO_HISTORICO_BANCARIO = :PCODIGO")};
}

// Returns a row only for an entrada operation ('E') whose species has both cost flags at 0.
QStringList SQLTipoMovimentacaoCancelamento()
{
    return {QStringLiteral("  SELECT T.CODIGO_TIPO_MOVIMENTACAO"), QStringLiteral("        ,T.DESCRICAO"),
            QStringLiteral("    FROM VORTA_MAT.TIPO_MOVIMENTACAO T"), QStringLiteral("        ,VORTA_MAT.ESPECIE E"),
            QStringLiteral("WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE"),
            QStringLiteral("  AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO"), QStringLiteral("  AND T.OPERACAO = 'E'"),
            QStringLiteral(" AND E.INCIDE_VALOR_CUSTO = 0"), QStringLiteral("  AND E.SOBREPOR_VALOR_CUSTO = 0")};
}

// GRUPO is "code - name", for use in the message. The join matches both group and family, and an
// inactive group returns no row.
QStringList SQLGrupoProdutoGorjeta()
{
    return {QStringLiteral("SELECT G.CODIGO_GRUPO || ' - ' || G.NOME GRUPO,"),
            QStringLiteral("       NVL(G.EXPORTAR_MODULO_PDV, 0) EXPORTAR_MODULO_PDV"),
            QStringLiteral(" FROM VORTA_MAT.MATERIAL M,"),
            QStringLiteral("      VORTA_MAT.GRUPO G"),
            QStringLiteral("WHERE M.CODIGO_GRUPO   = G.CODIGO_GRUPO"),
            QStringLiteral("  AND M.CODIGO_FAMILIA = G.CODIGO_FAMILIA"),
            QStringLiteral("  AND M.CODIGO_MATERIAL =:CODIGO_PRODUTO"),
            QStringLiteral("  AND G.ATIVO          = 1")};
}

} // namespace rg::pdv
