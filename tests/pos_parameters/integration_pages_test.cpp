// The parameter editor's pages "Layout Tela", "Exportação/Importação",
// "Configuração de E-Mail", "WebServices eCAX" and "Contabilidade" on the
// demo database, offscreen: colour texts read and written through the
// colour boxes, the menu position and the ribbon colour, the export price
// tables locked once a terminal received its initial data (F3 then does
// nothing), the e-mail controls following their check box, the lookups of
// the pages finding and refusing codes, and the columns the plain controls
// store. Every statement the screens send is a case of the SQL corpus, but
// for the lookups' descriptions, whose text carries the demo's companies.
#include "fixture.h"

#include "corpus_check.h"
#include "pos_parameters/cores.h"
#include "pos_parameters/paginas_integracao.h"
#include "pos_parameters/pesquisas.h"

#include "db/helpers.h"
#include "ui/dbcontrols.h"

#include <QColorDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace rg::pdv;

namespace {

class IntegrationPages : public rg::test::ParameterScreens {
protected:
    static PaginasIntegracao* paginas(Editor* e)
    {
        PaginasIntegracao* p = PaginasIntegracao::de(e);
        EXPECT_NE(nullptr, p);
        return p;
    }
    QVariant stored(int empresa, const char* coluna)
    {
        return one(QStringLiteral("SELECT %1 FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = %2").arg(QLatin1String(coluna)).arg(empresa));
    }
    void update(const QString& sql)
    {
        conn->execute(sql);
        list->B_Localiza->click();
    }
    // Types into the edit and leaves it (its exit runs).
    static void typeAndLeave(QLineEdit* w, const QString& text)
    {
        typeInto(w, text);
        w->clearFocus();
        QApplication::processEvents();
    }
    static bool grey(const QWidget* w) { return w->palette().color(QPalette::Base) == rg::module::readOnlyColour(); }
};

// Each colour box, by the position of its column in the record's colour
// columns (title font 0 ... form 14).
TEST_F(IntegrationPages, ColourTextsReadAndWrittenThroughTheBoxes)
{
    struct Caso {
        int caixa;
        const char* coluna;
        const char* texto;        // what the record holds
        CorTerminal lida;         // what the box shows
        std::optional<CorTerminal> escolhida;   // the colour picked, if any
        const char* gravado;      // what the save writes
    };
    const Caso casos[] = {
        {6, "COR_GRADE_CELULA_SEL_FONTE", "clwhite", 0xFFFFFF, std::nullopt, "clWhite"},
        {0, "COR_GRADE_TITULO_FONTE", "CLNAVY", 0x800000, std::nullopt, "clNavy"},
        {1, "COR_GRADE_TITULO_FUNDO", "$00ffc6c6", 0xFFC6C6, std::nullopt, "$00FFC6C6"},
        {11, "COR_EDIT_DESAB_FUNDO", "clBtnFace", 0xFF00000F, std::nullopt, "clBtnFace"},
        {14, "COR_FORMULARIO", "clMoneyGreen", 0xC0DCC0, CorDeRGB(0, 82, 164), "$00A45200"},
        {12, "COR_BUTTON_ACIMA", "$00FFEAEA", 0xFFEAEA, CorDeRGB(255, 255, 255), "clWhite"},
        {13, "COR_BUTTON_ABAIXO", "$00FFAEAE", 0xFFAEAE, CorDeRGB(128, 128, 128), "clGray"},
        // unreadable: the column's default for a new record
        {2, "COR_GRADE_CELULA1_FONTE", "azul claro", 0xA45200, std::nullopt, "$00A45200"},
        {10, "COR_EDIT_DESAB_FONTE", "$1FFFFFFFF", 0x713800, std::nullopt, "$00713800"},
    };
    for (const Caso& c : casos)
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET %1 = '%2' WHERE CODIGO_EMPRESA = 2")
                          .arg(QLatin1String(c.coluna), QLatin1String(c.texto)));
    list->B_Localiza->click();
    // the colour dialog answered as a user picks a colour in it
    QColor naTela;
    rg::ui::DialogService::instance().setResponder([&](const rg::ui::Request& r) {
        if (r.type == rg::ui::Request::Type::Modal) {
            if (auto* dialogo = qobject_cast<QColorDialog*>(r.dialog)) {
                dialogo->setCurrentColor(naTela);
                dialogo->accept();
                return rg::ui::Answer::dialogResult(QDialog::Accepted);
            }
            auto* e = dynamic_cast<Editor*>(r.dialog);
            return rg::ui::Answer::dialogResult(e && onModal ? onModal(e) : 0);
        }
        messages.push_back(r);
        return rg::ui::Answer::pressed(rg::ui::Ok);
    });
    edit(2, [&](Editor* e) {
        ASSERT_EQ(15u, e->CaixasCores.size());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            CaixaCor* caixa = e->CaixasCores[size_t(c.caixa)];
            EXPECT_EQ(c.lida, caixa->cor());
            if (!c.escolhida) continue;
            naTela = CorNaTela(*c.escolhida);
            caixa->findChild<QToolButton*>()->click();
            EXPECT_EQ(*c.escolhida, caixa->cor());
        }
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    for (const Caso& c : casos) EXPECT_EQ(QLatin1String(c.gravado), stored(2, c.coluna).toString()) << c.coluna;
    // a colour the demo keeps by name comes back by name
    EXPECT_EQ(QStringLiteral("clTeal"), stored(2, "COR_GRADE_CELULA_SEL_FUNDO").toString());
}

TEST_F(IntegrationPages, MenuPositionEnablesTheRibbonColour)
{
    // company 1 uses the ribbon menu, blue
    edit(1, [&](Editor* e) {
        activate(e);
        PaginasIntegracao* p = paginas(e);
        e->PgeControlParametros->setCurrentWidget(e->TabLayoutTela);
        EXPECT_TRUE(e->DBRGRibbon->isEnabled());
        EXPECT_EQ(2, p->DBRGPosicaoMenu->itemIndex());
        p->DBRGPosicaoMenu->button(1)->click();   // "Horizontal"
        EXPECT_FALSE(e->DBRGRibbon->isEnabled());
        EXPECT_EQ(1, field("POSICAO_MENU").AsInteger());
        EXPECT_EQ(0, field("COR_RIBBON").AsInteger());   // kept
        p->DBRGPosicaoMenu->button(0)->click();   // "Vertical"
        EXPECT_FALSE(e->DBRGRibbon->isEnabled());
        p->DBRGPosicaoMenu->button(2)->click();   // "Ribbon"
        EXPECT_TRUE(e->DBRGRibbon->isEnabled());
        // the background picture through the file dialog
        chosenFile = QStringLiteral("/srv/ecax/fundo.png");
        p->btnImagemFundo->click();
        EXPECT_EQ(chosenFile, field("ARQUIVO_IMAGEM_FUNDO").AsString());
    });
}

TEST_F(IntegrationPages, ExportPriceTablesLockedOnceATerminalHasItsInitialData)
{
    // the demo: company 1's terminals 1 to 3 and company 2's terminal 5
    // received their initial data, terminals 4 and 6 not
    const QString demo[] = {
        QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = 'RETAGUARDA', "
                       "DATA_ENVIO_DADOS = TO_DATE('2026-11-02 08:00:00', 'YYYY-MM-DD HH24:MI:SS') WHERE SEQUENCIAL_PDV IN (1, 2, 3, 5)"),
        QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = NULL, DATA_ENVIO_DADOS = NULL WHERE SEQUENCIAL_PDV IN (4, 6)"),
    };
    struct Caso {
        const char* passo;
        QString antes;   // run on the demo terminals before the editor opens
        int empresa;
        bool travadas;
    };
    const Caso casos[] = {
        {"company 1 as in the demo", QString(), 1, true},
        {"company 2 as in the demo", QString(), 2, true},
        {"a sending date without a user", QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = NULL WHERE CODIGO_EMPRESA = 2"), 2,
         false},
        {"a sending user without a date",
         QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = 'RETAGUARDA', DATA_ENVIO_DADOS = NULL WHERE CODIGO_EMPRESA = 2"), 2,
         false},
        {"only another company's terminal", QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = NULL WHERE CODIGO_EMPRESA = 1"),
         1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        for (const QString& sql : demo) conn->execute(sql);
        if (!c.antes.isEmpty()) conn->execute(c.antes);
        edit(c.empresa, [&](Editor* e) {
            activate(e);
            PaginasIntegracao* p = paginas(e);
            int pesquisas = 0;
            e->Pesquisar = [&](const QString&) {
                ++pesquisas;
                return QVariant();
            };
            e->PgeControlParametros->setCurrentWidget(e->TabExpImp);
            const std::pair<rg::ui::DBEdit*, QToolButton*> tabelas[] = {{p->edtTabelaPrecoAVista, p->btnTabelaPrecoAVista},
                                                                         {p->edtTabelaPrecoAPrazo, p->btnTabelaPrecoAPrazo},
                                                                         {p->edtTabelaPrecoLimite, p->btnTabelaPrecoLimite},
                                                                         {p->edtTabelaPrecoPromocao, p->btnTabelaPrecoPromocao}};
            {
                // leaving each edit reads its table's description, the demo's
                // company spliced in (the corpus holds that shape for its own)
                const rg::test::OwnStatements descricoes;
                for (const auto& [edit, botao] : tabelas) {
                    SCOPED_TRACE(edit->objectName().toStdString());
                    EXPECT_EQ(c.travadas, edit->isReadOnly());
                    EXPECT_EQ(c.travadas, grey(edit));
                    EXPECT_EQ(!c.travadas, botao->isEnabled());
                    // F3 searches only while unlocked
                    edit->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    const int antes = pesquisas;
                    QTest::keyClick(edit, Qt::Key_F3);
                    EXPECT_EQ(antes + (c.travadas ? 0 : 1), pesquisas);
                }
                e->PgeControlParametros->setFocus();
                QApplication::processEvents();
            }
            // the other codes of the page stay open
            EXPECT_FALSE(p->edtCategoriaPedido->isReadOnly());
            EXPECT_TRUE(e->lookup(7)->botao->isEnabled());
            // the lock is decided on entering the page: a terminal sent
            // meanwhile changes nothing until the page is entered again
            conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = 'X', DATA_ENVIO_DADOS = SYSDATE "
                                         "WHERE CODIGO_EMPRESA = %1")
                              .arg(c.empresa));
            EXPECT_EQ(!c.travadas, p->btnTabelaPrecoPromocao->isEnabled());
            e->PgeControlParametros->setCurrentWidget(e->TabGeral);
            e->PgeControlParametros->setCurrentWidget(e->TabExpImp);
            EXPECT_TRUE(p->edtTabelaPrecoPromocao->isReadOnly());
            EXPECT_FALSE(p->btnTabelaPrecoPromocao->isEnabled());
        });
    }
}

TEST_F(IntegrationPages, EmailControlsFollowTheirCheckBox)
{
    const int limite[] = {254, 500};
    edit(1, [&](Editor* e) {
        activate(e);
        PaginasIntegracao* p = paginas(e);
        e->PgeControlParametros->setCurrentWidget(e->tabConfiguracaoEmail);
        const QString destinatarios = field("EMAIL_DESTINATARIO").AsString();
        auto estado = [&](bool ativo) {
            EXPECT_EQ(ativo, p->cbAtivarEnvioEmail->isChecked());
            EXPECT_EQ(ativo, p->edtIntervaloNotificacaoEmail->isEnabled());
            for (QWidget* w : {static_cast<QWidget*>(p->mmEmailDestinatario), static_cast<QWidget*>(p->edtAssuntoEmailNotificacao),
                               static_cast<QWidget*>(p->mmMensagemEmailNotificacao)}) {
                SCOPED_TRACE(w->objectName().toStdString());
                EXPECT_TRUE(w->isEnabled());
                EXPECT_EQ(!ativo, w->property("readOnly").toBool());
                EXPECT_EQ(!ativo, grey(w));
            }
        };
        estado(true);
        p->cbAtivarEnvioEmail->click();
        estado(false);
        EXPECT_EQ(0, field("ATIVAR_ENVIO_EMAIL_NOTIFICACAO").AsInteger());
        // the values stay
        EXPECT_EQ(destinatarios, field("EMAIL_DESTINATARIO").AsString());
        EXPECT_EQ(destinatarios, p->mmEmailDestinatario->toPlainText());
        EXPECT_FALSE(field("EMAIL_ASSUNTO").IsNull());
        p->cbAtivarEnvioEmail->click();
        estado(true);

        // recipients and message hold at most their columns' characters
        int i = 0;
        for (rg::ui::DBMemo* memo : {p->mmEmailDestinatario, p->mmMensagemEmailNotificacao}) {
            SCOPED_TRACE(memo->objectName().toStdString());
            memo->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClicks(memo, QString(limite[i] + 20, u'a'));
            EXPECT_EQ(limite[i], memo->toPlainText().size());
            ++i;
        }
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    EXPECT_EQ(QString(254, u'a'), stored(1, "EMAIL_DESTINATARIO").toString());
    EXPECT_EQ(QString(500, u'a'), stored(1, "EMAIL_MENSAGEM").toString());

    // company 2 keeps its e-mail switched off: shown, not editable; a new
    // record after "&Novo" starts switched off too
    edit(2, [&](Editor* e) {
        PaginasIntegracao* p = paginas(e);
        EXPECT_FALSE(p->cbAtivarEnvioEmail->isChecked());
        EXPECT_FALSE(p->edtIntervaloNotificacaoEmail->isEnabled());
        EXPECT_TRUE(p->mmEmailDestinatario->isReadOnly());
        EXPECT_FALSE(p->mmEmailDestinatario->toPlainText().isEmpty());
        p->cbAtivarEnvioEmail->click();
        EXPECT_FALSE(p->mmEmailDestinatario->isReadOnly());
        e->B_Novo->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
        EXPECT_EQ(rg::data::DataSetState::Insert, list->MainTable->State());
        EXPECT_FALSE(p->cbAtivarEnvioEmail->isChecked());
        EXPECT_FALSE(p->edtIntervaloNotificacaoEmail->isEnabled());
        EXPECT_TRUE(p->mmEmailDestinatario->isReadOnly());
        EXPECT_TRUE(p->edtAssuntoEmailNotificacao->isReadOnly());
    });
    EXPECT_EQ(1, stored(2, "ATIVAR_ENVIO_EMAIL_NOTIFICACAO").toInt());
}

TEST_F(IntegrationPages, LookupsOfThePagesFindAndRefuseCodes)
{
    const qlonglong principal = rg::module::EmpresaPrincipal(2);
    // an account only another company has
    const QString contaOutraEmpresa =
        one(QStringLiteral("SELECT MIN(CONTA) FROM VORTA_FIS.CONTA_CONTABIL WHERE CONTA NOT IN "
                           "(SELECT CONTA FROM VORTA_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = %1)")
                .arg(principal))
            .toString();
    const QString almoxarifadoOutraEmpresa =
        one(QStringLiteral("SELECT MIN(CODIGO_ALMOXARIFADO) FROM VORTA_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA <> 2")).toString();
    ASSERT_FALSE(almoxarifadoOutraEmpresa.isEmpty());
    struct Caso {
        const char* edit;
        QString codigo;
        QString descricao;   // found; empty: the box below
        QString caixa;
    };
    auto nome = [&](const QString& sql) { return one(sql).toString(); };
    const Caso casos[] = {
        {"edtEmpresaLocal", QStringLiteral("2"), nome(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2")),
         QString()},
        {"edtEmpresaLocal", QStringLiteral("987"), QString(),
         QStringLiteral("Empresa não localizada!\rVerifique se o código foi digitado corretamente.")},
        {"edtAlmoxarifado", almoxarifadoOutraEmpresa, QString(),
         QStringLiteral("Almoxarifado não Localizado!\rVerifique se o código foi digitado corretamente.")},
        {"edtCategoriaNFE", QStringLiteral("987"), QString(),
         QStringLiteral("Categoria da Nota Fiscal Eletrônica não localizada!\rVerifique se o código foi digitado corretamente.")},
        {"edtEspecieTituloSAT", QStringLiteral("ZZZ"), QString(),
         QStringLiteral("Espécie Título não localizada!\rVerifique se o código foi digitado corretamente.")},
        {"edtTabelaPrecoLimite", QStringLiteral("999"), QString(),
         QStringLiteral("Tabela de Preço não localizada!\rVerifique se o código foi digitado corretamente.")},
        {"edtModeloDocSAT", QStringLiteral("ZZ"), QString(),
         QStringLiteral("Modelo de Documento não localizado!\rVerifique se o código foi digitado corretamente.")},
        {"edtAcrescimo", QStringLiteral("987654"), QString(), QStringLiteral("A conta contábil informada não é válida")},
    };
    // the price tables of company 2 are not locked once its terminals are cleared
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = NULL WHERE CODIGO_EMPRESA = 2"));
    // the lookups splice the demo's companies into their statements; the
    // corpus holds each shape once, for its own companies
    const rg::test::OwnStatements empresasDaDemo;
    edit(2, [&](Editor* e) {
        activate(e);
        PaginasIntegracao* p = paginas(e);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.edit + std::string(" ") + c.codigo.toStdString());
            const DefinicaoPesquisa* d = PesquisaDoEdit(QLatin1String(c.edit));
            ASSERT_NE(nullptr, d);
            const Editor::Lookup* l = e->lookup(d->numero);
            ASSERT_NE(nullptr, l);
            e->PgeControlParametros->setCurrentWidget(
                e->findChild<QWidget*>(QLatin1String(d->pagina)));
            messages.clear();
            typeAndLeave(l->edit, c.codigo);
            if (c.caixa.isEmpty()) {
                EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
                EXPECT_EQ(c.descricao, l->descricao->text());
            } else {
                EXPECT_EQ(QStringList{c.caixa}, texts());
                EXPECT_TRUE(l->edit->hasFocus());
                EXPECT_TRUE(field(d->colunaDescricaoRegistro).IsNull());
                // the focus stays until the code is corrected: emptied, no box
                messages.clear();
                typeAndLeave(l->edit, QString());
                EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
            }
        }
        // an unknown surcharge account is cleared, the other company's too
        EXPECT_TRUE(field("CONTA_ACRESCIMO").IsNull());
        if (!contaOutraEmpresa.isEmpty()) {
            messages.clear();
            typeAndLeave(p->edtAcrescimo, contaOutraEmpresa);
            EXPECT_EQ(QStringList{QStringLiteral("A conta contábil informada não é válida")}, texts());
            EXPECT_TRUE(field("CONTA_ACRESCIMO").IsNull());
        }
        // an account of the head company chosen by the search button
        const QVariant conta = one(QStringLiteral("SELECT MIN(CONTA) FROM VORTA_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = %1")
                                       
                          .arg(principal));
        ASSERT_FALSE(conta.isNull());
        QString pesquisa;
        e->Pesquisar = [&](const QString& sql) {
            pesquisa = sql;
            return conta;
        };
        messages.clear();
        e->lookup(26)->botao->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
        EXPECT_TRUE(pesquisa.contains(QStringLiteral("FROM VORTA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = %1")
                                          
                          .arg(principal)));
        EXPECT_EQ(conta.toString(), field("CONTA_DESCONTO").AsString());
        EXPECT_EQ(one(QStringLiteral("SELECT DESCRICAO FROM VORTA_FIS.CONTA_CONTABIL WHERE CONTA = %1 AND CODIGO_EMPRESA = %2")
                          .arg(conta.toString())
                          
                          .arg(principal)),
                  field("DESCRICAO_CONTA_DESCONTO").Value());
        // a cancelled search clears the description and keeps the account
        e->Pesquisar = [](const QString&) { return QVariant(); };
        e->lookup(26)->botao->click();
        EXPECT_EQ(conta.toString(), field("CONTA_DESCONTO").AsString());
        EXPECT_TRUE(field("DESCRICAO_CONTA_DESCONTO").IsNull());
    });
}

TEST_F(IntegrationPages, GrossAccountingWithoutSurchargeAccountStopsTheSave)
{
    // company 2 books net values and has no accounts
    edit(2, [&](Editor* e) {
        activate(e);
        PaginasIntegracao* p = paginas(e);
        e->PgeControlParametros->setCurrentWidget(e->tbContabilidade);
        EXPECT_EQ(0, p->rdgContabilizar->itemIndex());
        p->rdgContabilizar->button(1)->click();   // "Contabilizar Valor Bruto da Venda"
        e->B_Grava->click();
        EXPECT_EQ(QStringList{QStringLiteral("É necessário informar a conta contábil de acrescimo")}, texts());
        EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State());
        EXPECT_EQ(QStringLiteral("B"), field("CONTABILIZAR_VALOR").AsString());
    });
    EXPECT_EQ(QStringLiteral("L"), stored(2, "CONTABILIZAR_VALOR").toString());
}

TEST_F(IntegrationPages, PlainControlsStoreTheirColumns)
{
    struct Caso {
        const char* controle;
        QString digitado;
        const char* coluna;
        QString gravado;   // the stored value as text (times as hh:mm)
    };
    const Caso casos[] = {
        {"edtIntervaloTempoParaIntegracao", QStringLiteral("0045"), "TEMPO_INTERVALO_INTEGRACAO", QStringLiteral("00:45")},
        {"edtINTERVALO_COMUNICACAO_OFFLINE", QStringLiteral("0120"), "INTERVALO_COMUNICACAO_OFFLINE", QStringLiteral("01:20")},
        {"edtQtdeCuponsIntegracao", QStringLiteral("12"), "QUANTIDADE_CUPOM_WS", QStringLiteral("12")},
        {"DBE_QtdSequencesCliente", QStringLiteral("250"), "QUANTIDADE_SEQUENCE_CLIENTES", QStringLiteral("250")},
        {"edtEspecieNota", QStringLiteral("NFX"), "ESPECIE_NOTA", QStringLiteral("NFX")},
        {"edtIntervaloNotificacaoEmail", QStringLiteral("0230"), "TEMPO_INTERVALO_NOTIFICACAO", QStringLiteral("02:30")},
        {"edtAssuntoEmailNotificacao", QStringLiteral("LOGS DO ECAX"), "EMAIL_ASSUNTO", QStringLiteral("LOGS DO ECAX")},
        {"edtQtdeCarga", QStringLiteral("750"), "QUANTIDADE_CARGA_INTEGRACAO", QStringLiteral("750")},
        {"DBEdtImagemFundo", QStringLiteral("C:\\ECAX\\FUNDO2.JPG"), "ARQUIVO_IMAGEM_FUNDO", QStringLiteral("C:\\ECAX\\FUNDO2.JPG")},
    };
    edit(1, [&](Editor* e) {
        activate(e);
        PaginasIntegracao* p = paginas(e);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.controle);
            auto* w = e->findChild<QLineEdit*>(QLatin1String(c.controle));
            ASSERT_NE(nullptr, w);
            for (QWidget* pg = w; pg; pg = pg->parentWidget())
                if (e->PgeControlParametros->indexOf(pg) >= 0) e->PgeControlParametros->setCurrentWidget(pg);
            typeAndLeave(w, c.digitado);
        }
        // the check boxes of the pages store "1" and "0"
        for (rg::ui::DBCheckBox* c : {p->DBCheckBox1, p->DBCBoxHabCupomNFe, p->DBCBoxHabCupomSAT}) c->click();
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(u'|').toStdString();
    });
    for (const Caso& c : casos) {
        const QVariant v = stored(1, c.coluna);
        QString texto = v.toString();
        if (v.metaType().id() == QMetaType::QDateTime) texto = v.toDateTime().toString(QStringLiteral("hh:mm"));
        else if (texto.startsWith(QLatin1String("1899-12-30"))) texto = texto.mid(11, 5);
        EXPECT_EQ(c.gravado, texto) << c.coluna;
    }
    // demo: offline sending on, NF-e receipts on, SAT receipts off; each flipped
    EXPECT_EQ(QStringLiteral("0|0|1"), one(QStringLiteral("SELECT TRANSMITE_CUPOM_OFF_APOS_VENDA || '|' || HABILITA_CUPOM_NFE || '|' || "
                                                          "HABILITA_CUPOM_SAT FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1"))
                                           .toString());
}

} // namespace
