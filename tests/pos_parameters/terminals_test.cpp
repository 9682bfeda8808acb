// The editor's terminal pages and the terminal dialog on the demo database,
// offscreen, with a Manager eDoc of the tests: the list's buttons, the
// initial data, the NF-e status, the contingency reasons, what the dialog
// makes editable, its printer list and series proposal, and the Manager
// sequence that follows only a real change of the emission type.
#include "fixture.h"
#include "manager_peer.h"

#include "pos_parameters/paginas_terminais.h"
#include "pos_parameters/tf_alterarsenhapdv.h"
#include "pos_parameters/tf_capturateclado.h"
#include "pos_parameters/tf_parametropdvempresadetalhepontovenda.h"

#include "data/errors.h"
#include "data/field.h"
#include "db/helpers.h"
#include "ui/dbcontrols.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolBar>

using namespace rg::pdv;

namespace {

using Dialogo = TF_ParametroPDVEmpresaDetalhePontoVenda;

class TerminalPages : public rg::test::ParameterScreens {
protected:
    void SetUp() override
    {
        ParameterScreens::SetUp();
        ASSERT_TRUE(peer.listen());
        // the demo company 1 asks the Manager of the test
        conn->execute(QStringLiteral("UPDATE VORTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '%1' WHERE CODIGO_EMPRESA = 1")
                          .arg(peer.port()));
        // the terminal dialog to onTerminal, the windows it opens to onOtherModal
        onDialog = [this](QDialog* d) {
            if (auto* t = dynamic_cast<Dialogo*>(d)) return onTerminal ? onTerminal(t) : 0;
            return onOtherModal ? onOtherModal(d) : 0;
        };
    }

    // Opens the editor on the company, shows the page and runs the body.
    void onPage(int empresa, const char* pagina, std::function<void(Editor*, PaginasTerminais*)> body)
    {
        edit(empresa, [&](Editor* e) {
            PaginasTerminais* p = PaginasTerminais::de(e);
            ASSERT_NE(nullptr, p);
            p->Manager.configuracao.conexao = std::chrono::milliseconds(2000);
            p->Manager.configuracao.requisicao = std::chrono::milliseconds(3000);
            e->PgeControlParametros->setCurrentWidget(e->findChild<QWidget*>(QLatin1String(pagina)));
            QApplication::processEvents();
            body(e, p);
        });
    }
    // The terminal dialog on a terminal of the list (0: a new one).
    void onTerminalDialog(int empresa, int sequencial, std::function<void(Dialogo*, PaginasTerminais*)> body)
    {
        onPage(empresa, "TabPontosVenda", [&](Editor*, PaginasTerminais* p) {
            bool ran = false;
            onTerminal = [&](Dialogo* d) {
                ran = true;
                body(d, p);
                return 0;
            };
            if (sequencial == 0) {
                p->btnAdicionaPontoVenda->click();
            } else {
                ASSERT_TRUE(p->Q_PontoVenda->Locate(QStringLiteral("SEQUENCIAL_PDV"), sequencial)) << sequencial;
                p->btnModificaPontoVenda->click();
            }
            onTerminal = nullptr;
            EXPECT_TRUE(ran);
        });
    }
    static rg::data::Field& col(PaginasTerminais* p, const char* nome) { return p->Q_PontoVenda->FieldByName(QLatin1String(nome)); }

    rg::test::ManagerPeer peer;
    std::function<int(Dialogo*)> onTerminal;
    std::function<int(QDialog*)> onOtherModal;
};

TEST_F(TerminalPages, NewTerminalStartsWithItsDefaultsAndIsStored)
{
    const qlonglong antes = one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1")).toLongLong();
    onTerminalDialog(1, 0, [&](Dialogo* d, PaginasTerminais* p) {
        EXPECT_EQ(rg::data::DataSetState::Insert, p->Q_PontoVenda->State());
        const std::pair<const char*, QVariant> padroes[] = {
            {"TIPO_BANCO_DADOS", QStringLiteral("INTERBASE")}, {"CODIGO_EMPRESA", 1}, {"ATIVO", 0}, {"FORMA_IMPRESSAO", QStringLiteral("E")},
            {"CONTINGENCIA_FORMA", QStringLiteral("M")}, {"TRANSMITE_CONTINGENCIA_FORMA", QStringLiteral("M")}, {"TIPO_EMISSAO", 1},
            {"ECAX_TIPO_LEITOR", QStringLiteral("U")}, {"GERAR_MOV_FECHA_RETAGUARDA", 1}, {"GERAR_MOV_CAIXA_FECHAMENTO", 0}};
        for (const auto& [nome, valor] : padroes) EXPECT_EQ(valor.toString(), col(p, nome).AsString()) << nome;
        // a new terminal: medium, series and passwords typed here, no password buttons
        EXPECT_FALSE(d->edtSerieNota->isReadOnly());
        EXPECT_FALSE(d->edtSenhaAberturaCaixa->isReadOnly());
        EXPECT_FALSE(d->btnSenhaAbertura->isEnabled());
        EXPECT_TRUE(d->cbMODO->isEnabled());
        // one row is stored and the dialog closes: no "Novo"
        for (QAction* a : d->ToolBar1->actions())
            if (d->ToolBar1->widgetForAction(a) == d->B_Novo) EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(d->Novo1->isEnabled());
        // the reader type "U" leaves the serial settings closed
        for (QWidget* w : std::initializer_list<QWidget*>{d->cmbPorta, d->cmbBitsPorSegundo, d->cmbBitsDeDados, d->cmbParidade,
                                                          d->cmbBitsDeParada, d->cmbControleFluxo, d->edtTamanhoString,
                                                          d->edtInicioString, d->edtFimString, d->b_Psq_IniLeitorString,
                                                          d->b_Psq_FimLeitorString})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

        col(p, "CODIGO_PDV").setAsString(QStringLiteral("9"));
        col(p, "NOME_PDV").setAsString(QStringLiteral("CAIXA 09"));
        col(p, "SERIE_NOTA").setAsString(QStringLiteral("909"));
        col(p, "MODO_INTEGRACAO").setAsString(QStringLiteral("ONLINE"));
        col(p, "NUMERO_CONTA").setValue(one(QStringLiteral("SELECT NUMERO_CONTA FROM VORTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1")));
        d->edtSenhaAberturaCaixa->setText(QStringLiteral("1234"));
        d->B_GravaClick();
    });
    EXPECT_EQ(antes + 1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1")).toLongLong()) << texts().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("CAIXA 09"), one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SERIE_NOTA = '909'")).toString());
    // a new terminal never asks the Manager
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

TEST_F(TerminalPages, OnlyARealChangeOfTheEmissionTypeSwitchesTheManager)
{
    peer.modo = QStringLiteral("OK");
    // leaving the emission type unchanged: the row is stored, nothing more
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        EXPECT_FALSE(p->TipoEmissaoAlterado);
        col(p, "NOME_PDV").setAsString(QStringLiteral("CAIXA 04 RESERVA"));
        d->cbTipoEmissaoExit();
        EXPECT_FALSE(p->TipoEmissaoAlterado);
        d->B_GravaClick();
        EXPECT_FALSE(p->UltimoTipoEmissao.has_value());
    });
    EXPECT_EQ(QStringLiteral("CAIXA 04 RESERVA"), one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 4")).toString())
        << texts().join(u'\n').toStdString();
    EXPECT_TRUE(peer.pedidos.isEmpty());

    // type 5 with its reason: the Manager's NFC-e mode, every active terminal, the log
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        p->Agora = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 45, 10)); };
        col(p, "TIPO_EMISSAO").setAsInteger(5);
        col(p, "CONTINGENCIA_MOTIVO").setAsString(QStringLiteral("QUEDA DO LINK DA LOJA"));
        d->cbTipoEmissaoExit();
        EXPECT_TRUE(p->TipoEmissaoAlterado);
        d->B_GravaClick();
        ASSERT_TRUE(p->UltimoTipoEmissao.has_value()) << texts().join(u'\n').toStdString();
        EXPECT_EQ(rg::edoc::ResultadoTipoEmissao::Completo, *p->UltimoTipoEmissao);
    });
    ASSERT_FALSE(peer.pedidos.isEmpty());
    EXPECT_EQ(5, one(QStringLiteral("SELECT TIPO_EMISSAO FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 4")).toInt());
    EXPECT_EQ(0, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 AND ATIVO = 1 AND NVL(TIPO_EMISSAO, 0) <> 5")).toInt());
}

TEST_F(TerminalPages, ATerminalThatReceivedItsDataIsNotDeleted)
{
    const int enviado = one(QStringLiteral("SELECT MIN(SEQUENCIAL_PDV) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 AND DATA_ENVIO_DADOS IS NOT NULL")).toInt();
    ASSERT_GT(enviado, 0);
    onPage(1, "TabPontosVenda", [&](Editor*, PaginasTerminais* p) {
        ASSERT_TRUE(p->Q_PontoVenda->Locate(QStringLiteral("SEQUENCIAL_PDV"), enviado));
        p->btnExcluiPontoVenda->click();
    });
    EXPECT_TRUE(texts().join(u'\n').contains(QStringLiteral("só será possível desativá-lo"))) << texts().join(u'\n').toStdString();
    EXPECT_EQ(1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = %1").arg(enviado)).toInt());
}

TEST_F(TerminalPages, InitialDataGoOnlyWhileATerminalWaitsForThem)
{
    // every active terminal already received them: only the information
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET DATA_ENVIO_DADOS = SYSDATE, USUARIO_ENVIO_DADOS = 'SUPERVISOR' WHERE CODIGO_EMPRESA = 1 AND ATIVO = 1"));
    onPage(1, "TabPontosVenda", [&](Editor*, PaginasTerminais* p) { p->btnEnviarDadosIniciais->click(); });
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(rg::ui::MessageKind::Information, messages[0].kind);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Todos os pontos de venda ativos")));

    // an active terminal waits: asked, sent, the list shows who and when
    messages.clear();
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET DATA_ENVIO_DADOS = NULL, USUARIO_ENVIO_DADOS = NULL, ATIVO = 1 WHERE SEQUENCIAL_PDV = 4"));
    onPage(1, "TabPontosVenda", [&](Editor*, PaginasTerminais* p) {
        p->btnEnviarDadosIniciais->click();
        ASSERT_TRUE(p->Q_PontoVenda->Locate(QStringLiteral("SEQUENCIAL_PDV"), 4));
        EXPECT_FALSE(col(p, "DATA_ENVIO_DADOS").IsNull());
        EXPECT_EQ(0, col(p, "PDV_PENDENTES").AsInteger());
    });
    ASSERT_EQ(2u, messages.size()) << texts().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("Processamento Concluído."), messages[1].text);
}

TEST_F(TerminalPages, NFePageShowsTheManagersStatusOrItsFailure)
{
    peer.status = rg::test::ManagerPeer::respostaStatus(QStringLiteral("2 - Homologação"), QStringLiteral("FS"), QStringLiteral("Inativo"),
                                                         QStringLiteral("Em operação"));
    onPage(1, "TabNFe", [&](Editor*, PaginasTerminais* p) {
        EXPECT_EQ(QStringLiteral("2 - Homologação"), p->lblAmbienteNFe->text()) << texts().join(u'\n').toStdString();
        EXPECT_EQ(QStringLiteral("Em operação"), p->lblSEFAZ->text());
        EXPECT_EQ(QStringLiteral("Inativo"), p->lblSCAN->text());
        EXPECT_EQ(QStringLiteral("FS-DA"), p->cbxModo->currentText());
    });
    EXPECT_FALSE(peer.pedidos.isEmpty());

    // the Manager refuses: the warning, nothing shown
    messages.clear();
    peer.codigoHttp = 500;
    onPage(1, "TabNFe", [&](Editor*, PaginasTerminais* p) {
        EXPECT_TRUE(p->lblAmbienteNFe->text().isEmpty());
        EXPECT_EQ(-1, p->cbxModo->currentIndex());
    });
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Falha de Comunicação com o Manager eDoc."))) << messages[0].text.toStdString();
}

TEST_F(TerminalPages, ContingencyReasonsSkipBlankPieces)
{
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET CONTINGENCIA_MOTIVO = 'A; ;B;' WHERE CODIGO_EMPRESA = 1"));
    onPage(1, "TabNFe", [&](Editor*, PaginasTerminais* p) {
        p->cbxModoCloseUp();
        QStringList itens;
        for (int i = 0; i < p->cbxMotivoContingencia->count(); ++i) itens << p->cbxMotivoContingencia->itemText(i);
        EXPECT_EQ((QStringList{QStringLiteral("A"), QStringLiteral("B")}), itens);
        EXPECT_EQ(-1, p->cbxMotivoContingencia->currentIndex());
    });
}

TEST_F(TerminalPages, PrinterListOfTheCompanysManager)
{
    conn->execute(QStringLiteral("UPDATE VORTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'A; ;B' WHERE CODIGO_EMPRESA = 1"));
    struct Caso {
        const char* atual;
        const char* escolhida;
    };
    const Caso casos[] = {{"B", "B"}, {"C", "Padrão eDoc"}, {"", "Padrão eDoc"}};
    for (const Caso& c : casos) {
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET NFCE_IMPRESSORA = '%1' WHERE SEQUENCIAL_PDV = 4").arg(QLatin1String(c.atual)));
        onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais*) {
            QStringList itens;
            for (int i = 0; i < d->cmbImpressoras->count(); ++i) itens << d->cmbImpressoras->itemText(i);
            EXPECT_EQ((QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Padrão eDoc")}), itens);
            EXPECT_EQ(QString::fromUtf8(c.escolhida), d->cmbImpressoras->currentText()) << c.atual;
        });
    }
}

TEST_F(TerminalPages, StateWithSatOffersNoOfflineContingency)
{
    // the demo company 1 moves to a state that uses SAT
    conn->execute(QStringLiteral("UPDATE VORTA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1"));
    conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET CONTINGENCIA_FORMA = 'A' WHERE SEQUENCIAL_PDV = 4"));
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        QStringList tipos;
        for (d->Q_TipoEmissao->First(); !d->Q_TipoEmissao->Eof(); d->Q_TipoEmissao->Next())
            tipos << d->Q_TipoEmissao->FieldByName(QStringLiteral("TIPO_EMISSAO")).AsString();
        EXPECT_EQ((QStringList{QStringLiteral("1"), QStringLiteral("5")}), tipos);
        EXPECT_FALSE(d->grpFormaContingenciaAutomatica->isEnabled());
        EXPECT_EQ(QStringLiteral("M"), col(p, "CONTINGENCIA_FORMA").AsString());
    });
}

TEST_F(TerminalPages, NewOfflineTerminalGetsTheNextNFeSeries)
{
    struct Caso {
        const char* series;   // SERIE_NFE of the company's other terminals using NF-e
        QVariant esperada;
    };
    const Caso casos[] = {{"", QVariant()}, {"3,5", 6}};
    for (const Caso& c : casos) {
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET HABILITA_CUPOM_NFE = 0, SERIE_NFE = NULL WHERE CODIGO_EMPRESA = 1"));
        const QStringList series = QString::fromLatin1(c.series).split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < series.size(); ++i)
            conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET HABILITA_CUPOM_NFE = 1, SERIE_NFE = %1 WHERE SEQUENCIAL_PDV = %2")
                              .arg(series[i])
                              .arg(i + 1));
        onTerminalDialog(1, 0, [&](Dialogo* d, PaginasTerminais* p) {
            d->cbMODO->setCurrentText(QStringLiteral("OFFLINE"));
            d->cbMODO->UpdateRecord();
            d->cbMODOChange();
            EXPECT_EQ(c.esperada.isNull(), col(p, "SERIE_NFE").IsNull()) << c.series;
            if (!c.esperada.isNull()) {
                EXPECT_EQ(c.esperada.toLongLong(), col(p, "SERIE_NFE").AsInteger());
            }
        });
    }
}

TEST_F(TerminalPages, DialogRulesOfAnExistingTerminal)
{
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        // existing: medium, series and passwords closed, password buttons open, mode fixed
        EXPECT_TRUE(d->edtSerieNota->isReadOnly());
        EXPECT_TRUE(d->edtSenhaAberturaCaixa->isReadOnly());
        EXPECT_TRUE(d->btnSenhaAbertura->isEnabled());
        EXPECT_FALSE(d->cbMODO->isEnabled());
        EXPECT_EQ(d->tbsConexao, d->pdcParametros->currentWidget());
        // medium EDOC empties model and serial number
        EXPECT_FALSE(col(p, "MODELO").IsNull());
        d->cbMidia->setCurrentText(QStringLiteral("EDOC"));
        d->cbMidia->UpdateRecord();
        d->cbMidiaChange();
        EXPECT_TRUE(col(p, "MODELO").IsNull());
        EXPECT_TRUE(col(p, "NUMERO_SERIE").IsNull());
        EXPECT_TRUE(d->edtModelo->isReadOnly());
        // the closing account switched off empties the account
        col(p, "GERAR_MOV_CAIXA_FECHAMENTO").setAsInteger(1);
        col(p, "NUMERO_CONTA_FECHAMENTO").setAsInteger(123);
        col(p, "GERAR_MOV_CAIXA_FECHAMENTO").setAsInteger(0);
        d->chkGERAR_MOV_CAIXA_FECHAMENTOClick();
        EXPECT_TRUE(col(p, "NUMERO_CONTA_FECHAMENTO").IsNull());
        EXPECT_FALSE(d->edtSEQUENCIAL_CONTA_CORRENTE_FECH->isEnabled());
        // the reader "S" opens the serial settings
        col(p, "ECAX_TIPO_LEITOR").setAsString(QStringLiteral("S"));
        d->rgpTipoLeitorPropertiesChange();
        EXPECT_TRUE(d->cmbPorta->isEnabled());
        // an active cash account of another company is refused by the check
        const QVariant outra = one(QStringLiteral("SELECT MIN(NUMERO_CONTA) FROM VORTA_FIN.CONTA_CORRENTE WHERE CODIGO_EMPRESA <> 1 AND ATIVA = 'S' "
                                                  "AND NUMERO_CONTA NOT IN (SELECT NUMERO_CONTA FROM VORTA_FIN.CONTA_CORRENTE WHERE CODIGO_EMPRESA = 1)"));
        ASSERT_FALSE(outra.isNull());
        col(p, "NUMERO_CONTA").setValue(outra);
        messages.clear();
        EXPECT_THROW(d->edtContaCaixaExit(), rg::data::EAbort);
        ASSERT_EQ(1u, messages.size());
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Conta Caixa não localizado!")));
        EXPECT_TRUE(col(p, "DESCRICAO_CONTA_CAIXA").IsNull());
    });
}

} // namespace

// Both password buttons store the new password scrambled at once and leave
// the dialog on the row in edit; a cancel stores nothing.
TEST_F(TerminalPages, TerminalPasswordsChangeThroughThePasswordDialog)
{
    struct Caso {
        const char* nome;
        bool abertura;   // the cash-opening button, else the database one
        bool confirma;
    };
    const Caso casos[] = {{"opening, OK", true, true}, {"opening, cancel", true, false},
                          {"database, OK", false, true}, {"database, cancel", false, false}};
    for (const Caso& c : casos) {
        messages.clear();
        const QString coluna = c.abertura ? QStringLiteral("SENHA_ABERTURA_CAIXA") : QStringLiteral("SENHA_BANCO");
        const QString consulta = QStringLiteral("SELECT %1 FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 4").arg(coluna);
        const QVariant antes = one(consulta);
        const QString nova = QStringLiteral("Nova %1").arg(c.abertura ? 1 : 2);
        onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
            QString titulo;
            onOtherModal = [&](QDialog* dlg) {
                auto* s = dynamic_cast<TF_AlterarSenhaPDV*>(dlg);
                EXPECT_NE(nullptr, s) << c.nome;
                if (!s) return 0;
                titulo = s->windowTitle();
                s->edtNovaSenha->setText(nova + QStringLiteral("   "));
                s->edtConfirmarSenha->setText(nova);
                c.confirma ? s->SpeedButton2Click() : s->SpeedButton1Click();
                return s->result();
            };
            QLineEdit* edit = c.abertura ? d->edtSenhaAberturaCaixa : d->edtSenhaBanco;
            const QString naTela = edit->text();
            messages.clear();
            (c.abertura ? d->btnSenhaAbertura : d->btnSenhaConexao)->click();
            onOtherModal = nullptr;
            EXPECT_EQ(c.abertura ? QStringLiteral("Alterar Senha Caixa...") : QStringLiteral("Alterar Senha Conexão Banco..."), titulo) << c.nome;
            EXPECT_EQ(c.confirma ? nova : naTela, edit->text()) << c.nome;
            EXPECT_EQ(QLineEdit::Password, edit->echoMode()) << c.nome;
            if (c.confirma) EXPECT_EQ(rg::data::DataSetState::Edit, p->Q_PontoVenda->State()) << c.nome;
            EXPECT_EQ(4, col(p, "SEQUENCIAL_PDV").AsInteger()) << c.nome;
            // stored before the dialog's own OK or cancel
            if (c.confirma) EXPECT_EQ(rg::module::CifraTexto(QStringLiteral("C"), nova, QString()), one(consulta).toString()) << c.nome;
        });
        const QVariant depois = one(consulta);
        if (c.confirma) {
            EXPECT_EQ(rg::module::CifraTexto(QStringLiteral("C"), nova, QString()), depois.toString()) << c.nome;
            EXPECT_FALSE(depois.toString().contains(QStringLiteral("Nova"))) << "never stored in clear";
        } else {
            EXPECT_EQ(antes, depois) << c.nome;
        }
    }
    EXPECT_TRUE(messages.empty()) << texts().join(u'\n').toStdString();
}

// The reader's start and end strings come from the key capture; a capture
// left without OK changes nothing.
TEST_F(TerminalPages, ReaderStringsComeFromTheKeyCapture)
{
    struct Caso {
        const char* nome;
        bool inicio;
        bool confirma;
    };
    const Caso casos[] = {{"start, OK", true, true}, {"end, OK", false, true}, {"start, left", true, false}};
    for (const Caso& c : casos) {
        onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
            rg::data::Field& campo = col(p, c.inicio ? "ECAX_LEITOR_TAMANHO_INI" : "ECAX_LEITOR_TAMANHO_FIM");
            const QString antes = campo.AsString();
            onOtherModal = [&](QDialog* dlg) {
                auto* k = dynamic_cast<TF_CapturaTeclado*>(dlg);
                EXPECT_NE(nullptr, k) << c.nome;
                if (!k) return 0;
                k->FormKeyPress(QLatin1Char('%'));
                k->FormKeyPress(QLatin1Char('B'));
                k->btnPadraoEnterClick();
                c.confirma ? k->B_OkClick() : k->B_SairClick();
                return k->result();
            };
            // the buttons open with a serial reader
            col(p, "ECAX_TIPO_LEITOR").setAsString(QStringLiteral("S"));
            d->rgpTipoLeitorPropertiesChange();
            (c.inicio ? d->b_Psq_IniLeitorString : d->b_Psq_FimLeitorString)->click();
            onOtherModal = nullptr;
            EXPECT_EQ(c.confirma ? QStringLiteral("%B\r\n") : antes, campo.AsString()) << c.nome;
            EXPECT_EQ(rg::data::DataSetState::Edit, p->Q_PontoVenda->State()) << c.nome;
        });
    }
}

// "Alterar" on the NFe page sends the chosen mode (FS-DA as FSDA) and tells
// the outcome; an "EXCEPTION" reply is a failure.
TEST_F(TerminalPages, AlterarSendsTheChosenModeAndTellsTheOutcome)
{
    struct Caso {
        const char* modo;
        const char* enviado;
        const char* resposta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"FS-DA", "FSDA", "OK", "Modo de Emissão alterado com sucesso para Contingência FS-DA\r"},
        {"Normal", "Normal", "OK", "Modo de Emissão alterado com sucesso para Normal"},
        {"SCAN", "SCAN", "EXCEPTION: modo indisponível", "Problemas ao alterar Modo!\r"},
    };
    peer.status = rg::test::ManagerPeer::respostaStatus(QStringLiteral("2"), QStringLiteral("Normal"), QStringLiteral("x"), QStringLiteral("y"));
    for (const Caso& c : casos) {
        peer.modo = QString::fromUtf8(c.resposta);
        onPage(1, "TabNFe", [&](Editor*, PaginasTerminais* p) {
            peer.pedidos.clear();
            messages.clear();
            p->cbxModo->setCurrentText(QString::fromUtf8(c.modo));
            p->btnAlterarModo->click();
            ASSERT_EQ(1, peer.pedidos.size()) << c.modo;
            EXPECT_EQ(QStringLiteral("/ManagerAPIWeb/nfe/modo"), peer.pedidos[0].caminho());
            EXPECT_EQ(QString::fromUtf8(c.enviado), peer.pedidos[0].valorModo());
            ASSERT_EQ(1u, messages.size()) << c.modo;
            EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8(c.mensagem))) << messages[0].text.toStdString();
        });
    }
}

// The TEF folders come from the folder chooser; a cancelled choice keeps
// the folder.
TEST_F(TerminalPages, TefFoldersComeFromTheFolderChooser)
{
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        struct Caso {
            QToolButton* botao;
            const char* coluna;
            const char* escolhida;
        };
        const Caso casos[] = {{d->btnRequisicaoTEF, "TEF_CAMINHO_RETORNO", "/srv/tef/req"},
                              {d->btnRespostaTEF, "TEF_CAMINHO_RESPOSTA", "/srv/tef/resp"},
                              {d->btnRequisicaoTEF, "TEF_CAMINHO_RETORNO", ""}};
        QString inicial;
        for (const Caso& c : casos) {
            const QString antes = col(p, c.coluna).AsString();
            d->EscolhePasta = [&](const QString& atual) {
                inicial = atual;
                return QString::fromUtf8(c.escolhida);
            };
            c.botao->click();
            EXPECT_EQ(antes, inicial) << c.coluna << " the chooser starts at the folder set";
            EXPECT_EQ(*c.escolhida ? QString::fromUtf8(c.escolhida) : antes, col(p, c.coluna).AsString()) << c.coluna;
        }
    });
}

// The cash-account lookup searches the company's active accounts; the
// chosen code brings its name, a cancelled search changes nothing.
TEST_F(TerminalPages, CashAccountLookupSearchesTheCompanysAccounts)
{
    const auto conta = conn->query(QStringLiteral("SELECT NUMERO_CONTA, NOME FROM VORTA_FIN.CONTA_CORRENTE WHERE CODIGO_EMPRESA = 1 AND ATIVA = 'S' "
                                                  "ORDER BY SEQUENCIAL_CONTA_CORRENTE DESC"));
    ASSERT_FALSE(conta.rows.empty());
    onTerminalDialog(1, 4, [&](Dialogo* d, PaginasTerminais* p) {
        QString sql;
        d->Pesquisar = [&](const QString& s, int) {
            sql = s;
            return QVariant();
        };
        const QString antes = col(p, "NUMERO_CONTA").AsString();
        d->btnContaCaixa->click();
        EXPECT_TRUE(sql.contains(QStringLiteral("CC.CODIGO_EMPRESA = 1"))) << sql.toStdString();
        EXPECT_EQ(antes, col(p, "NUMERO_CONTA").AsString());

        d->Pesquisar = [&](const QString&, int) { return conta.rows[0][0]; };
        d->btnContaCaixa->click();
        EXPECT_EQ(conta.rows[0][0].toString(), col(p, "NUMERO_CONTA").AsString());
        EXPECT_EQ(conta.rows[0][1].toString(), col(p, "DESCRICAO_CONTA_CAIXA").AsString());
    });
}
