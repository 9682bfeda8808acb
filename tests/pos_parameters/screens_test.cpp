// The parameter list and its editor on the demo database, offscreen: a new
// record's defaults, saving all 135 columns, the "Geral" page's dependent
// controls and lookups, and the default customer's export mark inside the
// save's transaction.
#include "fixture.h"

#include "pos_parameters/cores.h"
#include "pos_parameters/parametro_empresa.h"

#include "db/helpers.h"
#include "ui/dbcontrols.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace rg::pdv;

namespace {

class ParameterEditor : public rg::test::ParameterScreens {
protected:
    // The stored row's text of every column next to the record's.
    void expectStoredAsInRecord(int empresa, const char* salvo = nullptr)
    {
        for (const ColunaParametro& c : ColunasParametroEmpresa()) {
            const QString nome = QLatin1String(c.nome);
            if (salvo && nome == QLatin1String(salvo)) continue;
            const QVariant stored = one(QStringLiteral("SELECT %1 FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = %2").arg(nome).arg(empresa));
            const rg::data::Field& f = field(c.nome);
            if (f.DataType() == rg::data::FieldType::DateTime)
                EXPECT_EQ(f.AsDateTime(), stored.toDateTime()) << c.nome;
            else if (f.DataType() == rg::data::FieldType::Float || f.DataType() == rg::data::FieldType::Integer)
                EXPECT_EQ(f.IsNull() ? QVariant() : QVariant(f.AsFloat()), stored.isNull() ? QVariant() : QVariant(stored.toDouble())) << c.nome;
            else
                EXPECT_EQ(f.AsString(), stored.toString()) << c.nome;
        }
    }
    bool anyError() const
    {
        for (const rg::ui::Request& r : messages)
            if (r.kind == rg::ui::MessageKind::Error) return true;
        return false;
    }
};

TEST_F(ParameterEditor, NewRecordStartsWithItsDefaults)
{
    const qlonglong atual = rg::module::EmpresaAtual();
    const qlonglong proximo = one(QStringLiteral("SELECT VORTA_PDV.SQ_PARAMETRO_EMPRESA.NEXTVAL FROM DUAL")).toLongLong() + 1;
    onModal = [&](Editor* e) {
        EXPECT_EQ(rg::data::DataSetState::Insert, list->MainTable->State());
        EXPECT_EQ(proximo, field("ID_PARAMETRO_EMPRESA").AsInteger());
        EXPECT_EQ(atual, field("CODIGO_EMPRESA").AsInteger());
        const std::pair<const char*, QVariant> padroes[] = {
            {"TEF_TIPO", QStringLiteral("P")}, {"FORMA_INICIAR_VENDA", QStringLiteral("N")}, {"CONTABILIZAR_VALOR", QStringLiteral("L")},
            {"VALOR_OBRIGA_ENDERECO", 1000}, {"QUANTIDADE_SEQUENCE_CLIENTES", 100}, {"QUANTIDADE_FAIXA_NFE", 10},
            {"QUANTIDADE_CUPOM_WS", 5}, {"DIGITO_INICIAL_BALANCA", 2}, {"QUANTIDADE_CODIGO_BALANCA", 4},
            {"TEF_TIPO_COMPROVANTE", 2}, {"HABILITA_CUPOM_NFE", 1}, {"HABILITA_CUPOM_SAT", 1}, {"EXIBE_MOV_FIN_FECHAR_CAIXA", 1},
            {"PESQUISA_PRODUTO_ATIVO", 1}, {"SENHA_SUPERVISOR_FUNCOES_TEF", 1}, {"COR_RIBBON", 2}, {"UTILIZA_APRAZO", 0},
            {"COR_GRADE_CELULA_SEL_FONTE", QStringLiteral("clwhite")},
        };
        for (const auto& [coluna, valor] : padroes) EXPECT_EQ(valor.toString(), field(coluna).AsString()) << coluna;
        for (const char* nulo : {"CODIGO_CLIENTE_PADRAO", "ECAX_PERM_CENTRALIZADA", "ATIVA_CONTROLE_CUPOM_IGNORADO", "SENHA_SUPERVISOR"})
            EXPECT_TRUE(field(nulo).IsNull()) << nulo;
        // the editor for a new record
        EXPECT_TRUE(e->DBLCBoxEmpresa->isEnabled());
        EXPECT_FALSE(e->DBRGRibbon->isEnabled());
        EXPECT_FALSE(e->edtSenhaSupervisor->isReadOnly());
        EXPECT_TRUE(e->edtSenhaSupervisor->text().isEmpty());
        EXPECT_EQ(1, list->TabelaPrecoDescentralizada);
        EXPECT_EQ(e->TabGeral, e->PgeControlParametros->currentWidget());
        // the colour boxes hold the defaults: "clwhite" is white
        EXPECT_EQ(CorTerminal(0xFFFFFF), e->CaixasCores[6]->cor());
        EXPECT_EQ(CorTerminal(0xA45200), e->CaixasCores[0]->cor());
        return 0;
    };
    list->B_Novo->click();
    EXPECT_EQ(1, modals);
    EXPECT_EQ(rg::data::DataSetState::Browse, list->MainTable->State());
}

TEST_F(ParameterEditor, TwelvePagesInTheirOrder)
{
    Editor* e = list->Detalhe();
    const char* const paginas[][2] = {{"TabGeral", "Geral"},
                                      {"TabLayoutTela", "Layout Tela"},
                                      {"TabMovCaixa", "Movimentação Caixa"},
                                      {"TabExpImp", "Exportação/Importação"},
                                      {"tabGrupoFamiliaExportar", "Grupo de Família à Exportar"},
                                      {"tbLocalImpressao", "Comanda"},
                                      {"tsAtendenteFrenteLoja", "Atendente"},
                                      {"TabPontosVenda", "Pontos de Venda"},
                                      {"tabConfiguracaoEmail", "Configuração de E-Mail"},
                                      {"TabNFe", "NFe"},
                                      {"TabSheet3", "WebServices eCAX"},
                                      {"tbContabilidade", "Contabilidade"}};
    ASSERT_EQ(12, e->PgeControlParametros->count());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(QLatin1String(paginas[i][0]), e->PgeControlParametros->widget(i)->objectName());
        EXPECT_EQ(QString::fromUtf8(paginas[i][1]), e->PgeControlParametros->tabText(i));
    }
}

TEST_F(ParameterEditor, NewRecordIsInsertedWithAllColumns)
{
    // company 3 has no record yet
    ASSERT_EQ(0, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 3")).toInt());
    select(2);
    // what the pages not built yet would hold, from company 2's record
    QHash<QString, QVariant> copia;
    for (const char* c : {"NUM_CONTA_CONTABIL", "CODIGO_ESPECIE_TITULO", "CODIGO_ESPECIE_TITULO_NFE", "CODIGO_ESPECIE_TITULO_SAT",
                          "SEQUENCIAL_HIST_ABERTURA", "SEQUENCIAL_HIST_FECHAMENTO", "SEQUENCIAL_HIST_SANGRIA",
                          "SEQUENCIAL_HIST_SUPRIMENTOS", "SAT_CODIGO_MODELO_DOCUMENTO"})
        copia.insert(QLatin1String(c), field(c).Value());
    const QVariant modelo = one(QStringLiteral("SELECT MIN(CODIGO) FROM VORTA_FIS.MODELO_DOCUMENTO_EFD"));
    onModal = [&](Editor* e) {
        activate(e);
        const int i = e->DBLCBoxEmpresa->findText(QStringLiteral("( 03)"), Qt::MatchStartsWith);
        EXPECT_GE(i, 0);
        e->DBLCBoxEmpresa->setCurrentIndex(i);
        emit e->DBLCBoxEmpresa->activated(i);
        EXPECT_EQ(3, field("CODIGO_EMPRESA").AsInteger());
        // company 3 keeps its own price tables
        EXPECT_EQ(1, list->TabelaPrecoDescentralizada);
        for (auto it = copia.cbegin(); it != copia.cend(); ++it) field(it.key().toLatin1().constData()).setValue(it.value());
        field("SAT_CODIGO_MODELO_DOCUMENTO").setValue(modelo);
        field("UTILIZA_APRAZO").Clear();
        typeInto(e->edtSenhaSupervisor, QStringLiteral("4321"));
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
        return 1;
    };
    list->B_Novo->click();
    ASSERT_EQ(1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 3")).toInt());
    EXPECT_EQ(0, one(QStringLiteral("SELECT UTILIZA_APRAZO FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 3")).toInt());
    EXPECT_EQ(QStringLiteral("4321"),
              rg::module::CifraTexto(QStringLiteral("D"),
                                     one(QStringLiteral("SELECT SENHA_SUPERVISOR FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 3"))
                                         .toString(),
                                     QString()));
    // the list reads the new row back in its place, named as the list names every row; the box is now locked
    EXPECT_EQ(3, field("CODIGO_EMPRESA").AsInteger());
    EXPECT_EQ(one(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3")).toString(),
              field("RAZAO_SOCIAL_EMPRESA").AsString());
    EXPECT_FALSE(list->Detalhe()->DBLCBoxEmpresa->isEnabled());
    // the record keeps the null the user left; the table its 0 (checked above)
    expectStoredAsInRecord(3, "UTILIZA_APRAZO");
}

TEST_F(ParameterEditor, SavedRecordRoundTripsEveryColumn)
{
    edit(1, [&](Editor* e) {
        field("MENSAGEM_CUPOM").setValue(QStringLiteral("VOLTE SEMPRE, ÓTIMA COMPRA"));
        field("PERC_DESCONTO_MAXIMO_VENDA").setValue(12.75);
        field("INICIO_CONTROLE_CUPOM_IGNORADO").setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        field("INTERVALO_CONT_CUPOM_IGNORADO").setValue(QDateTime(QDate(1899, 12, 30), QTime(3, 15)));
        field("CASAS_DECIMAIS_PRECO").setValue(4);
        e->CaixasCores[14]->setCor(CorDeRGB(0, 82, 164));
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    select(1);
    EXPECT_EQ(QStringLiteral("$00A45200"), field("COR_FORMULARIO").AsString());
    expectStoredAsInRecord(1);
    // and read back as the list reads it
    list->B_Localiza->click();
    select(1);
    EXPECT_EQ(QStringLiteral("VOLTE SEMPRE, ÓTIMA COMPRA"), field("MENSAGEM_CUPOM").AsString());
    EXPECT_EQ(12.75, field("PERC_DESCONTO_MAXIMO_VENDA").AsFloat());
    EXPECT_EQ(QTime(3, 15), field("INTERVALO_CONT_CUPOM_IGNORADO").AsDateTime().time());
}

TEST_F(ParameterEditor, DemoRecordsAreSavedAsTheyAre)
{
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        messages.clear();
        edit(empresa, [&](Editor* e) {
            EXPECT_FALSE(e->DBLCBoxEmpresa->isEnabled());
            EXPECT_TRUE(e->edtSenhaSupervisor->isReadOnly());
            e->B_Grava->click();
            EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
            EXPECT_EQ(rg::data::DataSetState::Browse, list->MainTable->State());
        });
    }
}

TEST_F(ParameterEditor, UnknownDefaultCustomer)
{
    edit(1, [&](Editor* e) {
        activate(e);
        typeInto(e->DBEdtClientePadrao, QStringLiteral("987654"), e->DBEdtMensagemCupom);
        EXPECT_EQ(QStringList{QStringLiteral("Cliente não localizado!\rVerifique se o código foi digitado corretamente.")}, texts());
        EXPECT_EQ(QStringLiteral(" Atenção "), messages.empty() ? QString() : messages[0].title);
        EXPECT_TRUE(e->DBEdtClientePadrao->hasFocus());
        EXPECT_EQ(QStringLiteral("<Nome Cliente Padrão>"), e->DBTxtClientePadrao->text());
        EXPECT_EQ(QStringLiteral("987654"), field("CODIGO_CLIENTE_PADRAO").AsString());   // the code stays
        // emptied: the placeholder, no message
        messages.clear();
        typeInto(e->DBEdtClientePadrao, QString(), e->DBEdtMensagemCupom);
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
        EXPECT_EQ(QStringLiteral("<Nome Cliente Padrão>"), e->DBTxtClientePadrao->text());
        // a customer found by the search button
        e->Pesquisar = [](const QString& sql) {
            EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT /*PRG#9073*/ C.CODIGO_CLIENTE \"Código\"")));
            return QVariant(1);
        };
        e->btnClientePadrao->click();
        EXPECT_EQ(one(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1")).toString(),
                  e->DBTxtClientePadrao->text());
        EXPECT_TRUE(e->DBEdtClientePadrao->hasFocus());
    });
}

TEST_F(ParameterEditor, NoneForCustomerDataClearsTheAddressFlag)
{
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SOLICITA_CPF_ECF = 1, OBRIGATORIO_INFORMAR_ENDERECO = 1 "
                                 "WHERE CODIGO_EMPRESA = 2"));
    list->B_Localiza->click();
    edit(2, [&](Editor* e) {
        activate(e);
        EXPECT_TRUE(e->CHK_ObrigaEndereco->isEnabled());
        EXPECT_TRUE(e->CHK_ObrigaEndereco->isChecked());
        EXPECT_TRUE(e->DBE_ValorObrigatorio->isEnabled());
        e->DBRGDadosCliente->button(2)->click();   // "Nenhum"
        EXPECT_FALSE(e->CHK_ObrigaEndereco->isEnabled());
        EXPECT_FALSE(e->CHK_ObrigaEndereco->isChecked());
        EXPECT_FALSE(e->DBE_ValorObrigatorio->isEnabled());
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    EXPECT_EQ(QStringLiteral("2|0"), one(QStringLiteral("SELECT SOLICITA_CPF_ECF || '|' || OBRIGATORIO_INFORMAR_ENDERECO FROM "
                                                        "VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2"))
                                         .toString());
}

TEST_F(ParameterEditor, DependentControlsOfTheGeneralPage)
{
    edit(2, [&](Editor* e) {
        activate(e);
        struct Caso {
            rg::ui::DBCheckBox* caixa;
            std::vector<QWidget*> seguem;
        };
        const Caso casos[] = {
            {e->ckbAtivaControleCuponsIgnorados, {e->dteDataInicioCuponIgnorados, e->dteIntervaloCuponsIgnorados}},
            {e->DBCheckBoxImprimirComprovanteConvenio, {e->cxDBSpinEditQuantidadeComprovanteConvenio}},
            {e->cbUtilizaGorjetaComanda, {e->pnlGorjetaComanda, e->btnProdutoGorjetaSAT, e->btnProdutoGorjetaNFCeNFe}},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caixa->objectName().toStdString());
            for (int vez = 0; vez < 2; ++vez) {
                c.caixa->click();
                for (QWidget* w : c.seguem) EXPECT_EQ(c.caixa->isChecked(), w->isEnabled()) << w->objectName().toStdString();
            }
        }
        // the tip edits become read-only and grey, not disabled
        if (e->cbUtilizaGorjetaComanda->isChecked()) e->cbUtilizaGorjetaComanda->click();
        EXPECT_TRUE(e->edtPercGorjeta->isReadOnly());
        EXPECT_TRUE(e->edtProdutoGorjetaSAT->isReadOnly());
        // the help file chosen becomes the path
        chosenFile = QStringLiteral("/opt/ecax/ajuda.chm");
        e->btnCaminhoHelp->click();
        EXPECT_EQ(chosenFile, field("CAMINHO_HELP").AsString());
    });
}

TEST_F(ParameterEditor, DefaultCustomerMarkedForExportInsideTheSave)
{
    const int cliente = one(QStringLiteral("SELECT CODIGO_CLIENTE_PADRAO FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1")).toInt();
    const QString marca = QStringLiteral("SELECT NVL(EXPORTAR_MODULO_PDV, -1) FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1").arg(cliente);
    // a later rule refuses: the mark goes back with the rest
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.CLIENTE SET EXPORTAR_MODULO_PDV = NULL WHERE CODIGO_CLIENTE = %1").arg(cliente));
    edit(1, [&](Editor* e) {
        field("PERCENTUAL_GORJETA").setValue(10.5);
        e->B_Grava->click();
        EXPECT_EQ(QStringList{QStringLiteral("O valor de cobrança da gorjeta deve ser entre 0 e 10%.")}, texts());
        EXPECT_TRUE(anyError());
        EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State());
        EXPECT_EQ(-1, one(marca).toInt());
        // corrected: saved, the customer marked
        messages.clear();
        field("PERCENTUAL_GORJETA").setValue(10);
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    EXPECT_EQ(1, one(marca).toInt());
    EXPECT_EQ(10, one(QStringLiteral("SELECT PERCENTUAL_GORJETA FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1")).toInt());
}

TEST_F(ParameterEditor, ExistingRecordShowsItsPasswordHidden)
{
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SENHA_SUPERVISOR = '%1' WHERE CODIGO_EMPRESA = 2")
                      .arg(rg::module::CifraTexto(QStringLiteral("C"), QStringLiteral("segredo"), QString())));
    list->B_Localiza->click();
    edit(2, [&](Editor* e) {
        EXPECT_EQ(QStringLiteral("segredo"), e->edtSenhaSupervisor->text());
        EXPECT_EQ(QLineEdit::Password, e->edtSenhaSupervisor->echoMode());
        EXPECT_TRUE(e->edtSenhaSupervisor->isReadOnly());
        EXPECT_FALSE(e->DBLCBoxEmpresa->isEnabled());
        EXPECT_EQ(0, list->TabelaPrecoDescentralizada);
    });
}

TEST_F(ParameterEditor, LocateReopensTheListAlsoFromTheMenu)
{
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET MENSAGEM_CUPOM = 'NOVA' WHERE CODIGO_EMPRESA = 2"));
    EXPECT_EQ(QStringLiteral("&Localiza"), list->Imprime1->text());
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_L), list->Imprime1->shortcut());
    EXPECT_TRUE(list->Imprime1->isEnabled());
    list->Imprime1->trigger();
    select(2);
    EXPECT_EQ(QStringLiteral("NOVA"), field("MENSAGEM_CUPOM").AsString());
    EXPECT_FALSE(list->buttonVisible(list->B_Print));
}

} // namespace
