// The page "Movimentação Caixa" of the parameter editor on the demo database,
// offscreen: the company's card networks and their one default network (also
// when a write fails half-way), the supervisor password, the TEF controls, the
// user's rights on the page's own buttons; the password dialog's checks and
// the key capture.
#include "fixture.h"

#include "pos_parameters/pagina_movimentacao_caixa.h"
#include "pos_parameters/tf_alterarsenhapdv.h"
#include "pos_parameters/tf_capturateclado.h"
#include "pos_parameters/tf_parametropdvempresaredecartaocreditodetalhe.h"

#include "db/helpers.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <map>

using namespace rg::pdv;

namespace {

using RedeDialogo = TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe;

// Test fixture with helpers that read the company's card networks straight from the table, read
// what the page's grid shows, script the network dialog and collect error messages; all of them
// use the fixture's shared conn and messages.
class TillPage : public rg::test::ParameterScreens {
protected:
    // One stored network row; the defaulted == lets whole vectors of rows be compared field by
    // field, so ids, names and flags must all match.
    struct Rede {
        qlonglong id;
        QString nome;
        int padrao;
        bool operator==(const Rede&) const = default;
    };
    // Reads one company's rows directly from the database, bypassing the page, so the tests check
    // what was really committed.
    std::vector<Rede> stored(int empresa)
    {
        std::vector<Rede> out;
        // Ordered by id, so the vector order is stable: front() is the lowest code and back() the
        // highest, which the tests rely on.
        auto r = conn->query(QStringLiteral("SELECT ID_REDE_CARTAO_CREDITO, DESCRICAO, PADRAO FROM VORTA_PDV.REDE_CARTAO_CREDITO "
                                            "WHERE CODIGO_EMPRESA = %1 ORDER BY ID_REDE_CARTAO_CREDITO")
                                 .arg(empresa));
        // Columns map by position: id, DESCRICAO, PADRAO, with PADRAO read as an int.
        for (const auto& row : r.rows) out.push_back({row[0].toLongLong(), row[1].toString(), row[2].toInt()});
        return out;
    }
    // Counts rows whose PADRAO is exactly 1; every test that checks it expects one default per
    // company.
    static int defaults(const std::vector<Rede>& redes)
    {
        return int(std::count_if(redes.begin(), redes.end(), [](const Rede& r) { return r.padrao == 1; }));
    }
    // What the grid shows: name -> "Sim"/"Não".
    static std::map<QString, QString> grid(Editor* e)
    {
        // Keyed by DESCRICAO, so two rows with the same name would collapse into one entry.
        std::map<QString, QString> out;
        // Walks the page's own grid query; this moves its cursor, which ends on Eof after the
        // loop.
        rg::data::Query* q = e->MovCaixa->qryRedeCartaoCredito;
        for (q->First(); !q->Eof(); q->Next())
            out[q->FieldByName(QStringLiteral("DESCRICAO")).AsString()] = q->FieldByName(QStringLiteral("DESCPADRAO")).AsString();
        return out;
    }
    // The network dialog answered as a user fills it: the network chosen in
    // the list, "Padrão" ticked or not, then "&Grava".
    void fillNetwork(const QString& nome, bool padrao)
    {
        // The handler is set before the button is clicked, because the click opens the dialog
        // modally and only this handler can answer it.
        onDialog = [nome, padrao](QDialog* d) {
            auto* rede = dynamic_cast<RedeDialogo*>(d);
            EXPECT_TRUE(rede);
            // 0 is QDialog::Rejected, so a wrong dialog type counts as cancelled.
            if (!rede) return 0;
            const int i = rede->dblpkCartaoRede->findText(nome);
            // For the empty name i stays -1 and no network is chosen, which is the case the
            // refusal test needs.
            EXPECT_TRUE(nome.isEmpty() || i >= 0) << nome.toStdString();
            rede->dblpkCartaoRede->setCurrentIndex(i);
            // setCurrentIndex alone does not emit activated, which fires only on user interaction,
            // so the signal is raised by hand to run the dialog's handler.
            emit rede->dblpkCartaoRede->activated(i);   // as a user's choice
            // Writes the chosen network into the dialog's record before saving; without it the
            // save would see the old value.
            rede->dblpkCartaoRede->UpdateRecord();
            // Clicked only when the box differs, so the tick ends equal to padrao whatever the
            // dialog preset it to.
            if (rede->chkPadrao->isChecked() != padrao) rede->chkPadrao->click();
            rede->chkPadrao->UpdateRecord();
            rede->B_Grava->click();
            // The dialog's result becomes the modal's return value, as exec would give it.
            return rede->result();
        };
    }
    // Keeps only Error messages; information notices and confirmations are left out, so tests that
    // expect those still pass this check.
    QStringList errors() const
    {
        QStringList out;
        for (const rg::ui::Request& r : messages)
            if (r.kind == rg::ui::MessageKind::Error) out << r.text;
        return out;
    }

};

// ---- card networks ---------------------------------------------------------------

// Company 1 of the demo: CIELO (1, default), REDE (2), STONE (3).
TEST_F(TillPage, ASecondDefaultTakesTheFlagOver)
{
    // edit opens the parameter editor on company 1 and runs the lambda inside it; the reads after
    // it see what was committed.
    edit(1, [&](Editor* e) {
        fillNetwork(QStringLiteral("GETNET"), true);
        e->MovCaixa->btnIncluirRede->click();
        // Ticking the new one clears the flag on all three older networks.
        const std::map<QString, QString> esperado = {{QStringLiteral("CIELO"), QStringLiteral("Não")},
                                                      {QStringLiteral("REDE"), QStringLiteral("Não")},
                                                      {QStringLiteral("STONE"), QStringLiteral("Não")},
                                                      {QStringLiteral("GETNET"), QStringLiteral("Sim")}};
        EXPECT_EQ(esperado, grid(e));
        // After the insert the main parameter record is back in Edit state, not Browse.
        EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State()) << "the record was stored and is in edit again";
    });
    const auto redes = stored(1);
    // Three demo networks plus GETNET give 4.
    ASSERT_EQ(4u, redes.size());
    EXPECT_EQ(1, defaults(redes));
    // back() is the highest id, so the new row drew a code above the existing ones.
    EXPECT_EQ(QStringLiteral("GETNET"), redes.back().nome);
    EXPECT_EQ(1, redes.back().padrao);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(TillPage, TheFirstNetworkOfACompanyIsItsDefaultEvenUnticked)
{
    // Removing every network of company 2 makes the insert below its first.
    conn->execute(QStringLiteral("DELETE FROM VORTA_PDV.REDE_CARTAO_CREDITO WHERE CODIGO_EMPRESA = 2"));
    edit(2, [&](Editor* e) {
        EXPECT_TRUE(grid(e).empty());
        fillNetwork(QStringLiteral("VERO"), false);
        e->MovCaixa->btnIncluirRede->click();
        // Shown as default although the box was left unticked.
        EXPECT_EQ((std::map<QString, QString>{{QStringLiteral("VERO"), QStringLiteral("Sim")}}), grid(e));
    });
    const auto redes = stored(2);
    ASSERT_EQ(1u, redes.size());
    EXPECT_EQ(1, redes[0].padrao);
}

// Each case is a refused insert paired with the notice it must raise.
TEST_F(TillPage, ANetworkWithoutNameOrWithATakenNameIsRefused)
{
    struct Caso {
        const char* nome;
        const char* mensagem;
    };
    // REDE is already among company 1's networks; the empty name leaves no network chosen.
    const Caso casos[] = {{"REDE", "Rede já cadastrada!"}, {"", "É necessário informar a rede!"}};
    for (const Caso& c : casos) {
        // Cleared per case so the single-message check counts only this case.
        messages.clear();
        const auto antes = stored(1);
        edit(1, [&](Editor* e) {
            fillNetwork(QString::fromUtf8(c.nome), true);
            e->MovCaixa->btnIncluirRede->click();
        });
        // Comparing whole rows shows both that nothing was inserted and that CIELO kept its flag.
        EXPECT_EQ(antes, stored(1)) << c.nome << ": nothing written, the default untouched";
        ASSERT_EQ(1u, messages.size()) << c.nome;
        EXPECT_EQ(QString::fromUtf8(c.mensagem), messages[0].text);
        // The refusal is a notice of kind Information, not an Error, so errors() would not see it.
        EXPECT_EQ(rg::ui::MessageKind::Information, messages[0].kind);
    }
}

TEST_F(TillPage, ExcludingTheDefaultHandsItToTheLowestCodeAndTheLastLeavesNone)
{
    // company 1: CIELO (1) is the default; REDE (2) is the lowest left
    edit(1, [&](Editor* e) {
        // Locate moves the grid to CIELO, id 1, so the exclusion acts on the current default.
        ASSERT_TRUE(e->MovCaixa->qryRedeCartaoCredito->Locate(QStringLiteral("ID_REDE_CARTAO_CREDITO"), 1));
        e->MovCaixa->btnExcluirRede->click();
        // REDE, id 2, is the lowest code left and takes the flag; STONE stays unflagged.
        EXPECT_EQ((std::map<QString, QString>{{QStringLiteral("REDE"), QStringLiteral("Sim")}, {QStringLiteral("STONE"), QStringLiteral("Não")}}),
                  grid(e));
    });
    EXPECT_EQ((std::vector<Rede>{{2, QStringLiteral("REDE"), 1}, {3, QStringLiteral("STONE"), 0}}), stored(1));
    // a company with one network: excluding it leaves an empty list, no error
    conn->execute(QStringLiteral("DELETE FROM VORTA_PDV.REDE_CARTAO_CREDITO WHERE CODIGO_EMPRESA = 2 AND PADRAO = 0"));
    edit(2, [&](Editor* e) {
        e->MovCaixa->btnExcluirRede->click();
        EXPECT_TRUE(grid(e).empty());
        // Clicked again with an empty grid: no confirmation and no error follow.
        e->MovCaixa->btnExcluirRede->click();   // nothing left: nothing asked
    });
    EXPECT_TRUE(stored(2).empty());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    int confirmacoes = 0;
    for (const rg::ui::Request& r : messages) confirmacoes += r.kind == rg::ui::MessageKind::Confirmation;
    // One confirmation for CIELO and one for company 2's last network; the click on the empty grid
    // adds none, so 1 + 1 + 0 = 2.
    EXPECT_EQ(2, confirmacoes);
}

// The flags of the other networks are committed before the new row is
// written; when writing it fails, the company still ends with one default.
TEST_F(TillPage, AFailedWriteAfterTheDefaultsWereClearedStillLeavesOneDefault)
{
    // the next network code is already taken (by another company's row)
    const qlonglong proximo = one(QStringLiteral("SELECT VORTA_PDV.SQ_REDE_CARTAO_CREDITO.NEXTVAL FROM DUAL")).toLongLong() + 1;
    // The blocking row belongs to company 2, so stored(1) never counts it; company 1 stays at
    // three rows when the insert fails.
    conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.REDE_CARTAO_CREDITO (ID_REDE_CARTAO_CREDITO, DESCRICAO, PADRAO, CODIGO_EMPRESA) "
                                 "VALUES (%1, 'SIPAG', 0, 2)")
                      .arg(proximo));
    edit(1, [&](Editor* e) {
        fillNetwork(QStringLiteral("GETNET"), true);
        e->MovCaixa->btnIncluirRede->click();
        const std::map<QString, QString> g = grid(e);
        // Even after the failed write the grid shows exactly one "Sim".
        EXPECT_EQ(1, std::count_if(g.begin(), g.end(), [](const auto& p) { return p.second == QStringLiteral("Sim"); }));
    });
    EXPECT_FALSE(errors().isEmpty()) << "the failed write reaches the error dialog";
    const auto redes = stored(1);
    // Only the three demo rows remain; the new one rolled back alone.
    EXPECT_EQ(3u, redes.size()) << "GETNET was not written";
    EXPECT_EQ(1, defaults(redes));
    EXPECT_EQ(1, redes.front().padrao) << "the lowest code is the default";
}

// ---- the user's rights ------------------------------------------------------------

TEST_F(TillPage, AUserWithoutRightsCannotWriteThroughThePageButtons)
{
    // The session user whose rights rows are inserted just below.
    conn->setUser(QStringLiteral("RETAGUARDA"));
    // the parameter screens' two program tags
    for (int programa : {9072, 9073})
        conn->execute(QStringLiteral("INSERT INTO VORTA.USUARIO_SISTEMA_PROGRAMA (ID_USUARIO_SISTEMA, NUMERO_PROGRAMA, NO_INSERT, "
                                     "NO_UPDATE, NO_DELETE) VALUES (1, %1, 1, 1, 1)")
                          .arg(programa));
    // Snapshots of the networks and the stored password, compared after the editor closes.
    const auto redes = stored(1);
    const QVariant senha = one(QStringLiteral("SELECT SENHA_SUPERVISOR FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1"));
    edit(1, [&](Editor* e) {
        PaginaMovimentacaoCaixa* p = e->MovCaixa;
        // All four buttons that write on this page are disabled for this user.
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{p->btnSenhaSupervisor, p->btnIncluirRede, p->btnAlterarRede,
                                                                          p->btnExcluirRede})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // nor when the handlers are reached some other way
        const int antes = modals;
        // Should a password dialog open anyway, this handler would type and confirm a new
        // password, so an unchanged column proves none was written.
        onDialog = [](QDialog* d) {
            if (auto* s = dynamic_cast<TF_AlterarSenhaPDV*>(d)) {
                s->edtNovaSenha->setText(QStringLiteral("invasor"));
                s->edtConfirmarSenha->setText(QStringLiteral("invasor"));
                s->SpeedButton2Click();
                return s->result();
            }
            return 0;
        };
        // The click handlers are called directly, since a disabled button cannot be clicked.
        rg::ui::runGuarded([p] { p->btnSenhaSupervisorClick(); });
        fillNetwork(QStringLiteral("GETNET"), true);
        rg::ui::runGuarded([p] { p->btnIncluirRedeClick(); });
        rg::ui::runGuarded([p] { p->btnExcluirRedeClick(); });
        // Zero new modals: neither the password dialog nor the network dialog opened.
        EXPECT_EQ(antes, modals) << "no dialog opened";
    });
    EXPECT_EQ(redes, stored(1));
    // The supervisor password column is unchanged.
    EXPECT_EQ(senha, one(QStringLiteral("SELECT SENHA_SUPERVISOR FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1")));
}

// ---- supervisor password ----------------------------------------------------------

TEST_F(TillPage, ChangingTheSupervisorPasswordStoresItScrambledAtOnce)
{
    struct Caso {
        const char* nome;
        bool confirma;
    };
    // The same steps run twice: once confirmed, once cancelled.
    for (const Caso c : {Caso{"ok", true}, Caso{"cancel", false}}) {
        // Read before the editor opens, to compare with the cancelled case.
        const QVariant antes = one(QStringLiteral("SELECT SENHA_SUPERVISOR FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2"));
        edit(2, [&](Editor* e) {
            onDialog = [&](QDialog* d) {
                auto* s = dynamic_cast<TF_AlterarSenhaPDV*>(d);
                EXPECT_TRUE(s);
                if (!s) return 0;
                // The new password has two trailing spaces and the confirmation none; the pair is
                // still accepted and stored without the spaces.
                s->edtNovaSenha->setText(QStringLiteral("Caixa 42 do supervisor  "));
                s->edtConfirmarSenha->setText(QStringLiteral("Caixa 42 do supervisor"));
                // SpeedButton2Click confirms and SpeedButton1Click cancels.
                c.confirma ? s->SpeedButton2Click() : s->SpeedButton1Click();
                return s->result();
            };
            // The field's text before the dialog, which the cancelled case must leave on screen.
            const QString naTela = e->edtSenhaSupervisor->text();
            e->MovCaixa->btnSenhaSupervisor->click();
            // The record is still in Edit after the dialog, whichever button closed it.
            EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State()) << c.nome;
            EXPECT_EQ(c.confirma ? QStringLiteral("Caixa 42 do supervisor") : naTela, e->edtSenhaSupervisor->text()) << c.nome;
            // Whatever was typed, the field stays masked and read-only, so it changes only through
            // the dialog.
            EXPECT_EQ(QLineEdit::Password, e->edtSenhaSupervisor->echoMode());
            EXPECT_TRUE(e->edtSenhaSupervisor->isReadOnly());
        });
        // Read after the editor closed, from the database rather than the screen.
        const QVariant depois = one(QStringLiteral("SELECT SENHA_SUPERVISOR FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2"));
        if (c.confirma) {
            // The stored value equals CifraTexto's output for the trimmed password.
            EXPECT_EQ(rg::module::CifraTexto(QStringLiteral("C"), QStringLiteral("Caixa 42 do supervisor"), QString()), depois.toString());
            EXPECT_FALSE(depois.toString().contains(QStringLiteral("Caixa"))) << "never stored in clear";
        } else {
            // A cancel writes nothing at all.
            EXPECT_EQ(antes, depois);
        }
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(TillPage, ThePasswordDialogChecksInOrder)
{
    struct Caso {
        const char* nova;
        const char* confirmacao;
        const char* mensagem;   // nullptr: accepted
        const char* foco;
        const char* aceita;
    };
    // The checks run in this order: new password empty or blank, then confirmation blank, then a
    // case-sensitive mismatch; trailing spaces are trimmed, and 30 characters are accepted.
    const Caso casos[] = {
        {"", "abc", "É necessário informar uma nova senha. Por favor verifique!", "edtNovaSenha", nullptr},
        {"   ", "abc", "É necessário informar uma nova senha. Por favor verifique!", "edtNovaSenha", nullptr},
        {"abc", " ", "É necessário informar a confirmação da nova senha. Por favor verifique!", "edtConfirmarSenha", nullptr},
        {"abc", "abC", "A Confirmação da Nova Senha não confere com a senha digitada. Por favor verifique!", "edtConfirmarSenha", nullptr},
        {"abc  ", "abc", nullptr, nullptr, "abc"},
        {"123456789012345678901234567890", "123456789012345678901234567890", nullptr, nullptr, "123456789012345678901234567890"},
    };
    for (const Caso& c : casos) {
        messages.clear();
        // A fresh dialog per case, so no text or result carries over.
        TF_AlterarSenhaPDV d;
        d.show();
        d.edtNovaSenha->setText(QString::fromUtf8(c.nova));
        d.edtConfirmarSenha->setText(QString::fromUtf8(c.confirmacao));
        // Focus starts on the new-password field, so focus found on edtConfirmarSenha can only
        // have been moved there by the dialog.
        d.edtNovaSenha->setFocus();
        d.SpeedButton2Click();
        if (c.mensagem) {
            ASSERT_EQ(1u, messages.size()) << c.nova << "|" << c.confirmacao;
            EXPECT_EQ(QString::fromUtf8(c.mensagem), messages[0].text);
            EXPECT_EQ(rg::ui::MessageKind::Error, messages[0].kind);
            EXPECT_TRUE(d.isVisible()) << "stays open";
            // Each refusal moves focus to the field that caused it.
            EXPECT_EQ(QLatin1String(c.foco), d.focusWidget() ? d.focusWidget()->objectName() : QString());
            // A refused attempt leaves no password to read back.
            EXPECT_TRUE(d.NovaSenha().isEmpty());
        } else {
            EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
            // Accepted is set only when every check passes.
            EXPECT_EQ(QDialog::Accepted, d.result());
            EXPECT_EQ(QLatin1String(c.aceita), d.NovaSenha());
        }
        // no text the user sees carries the password
        for (const rg::ui::Request& r : messages) EXPECT_FALSE(r.text.contains(QLatin1String("abc")));
    }
    // at most 30 characters, scrambled as 2 + 2n hexadecimal digits
    TF_AlterarSenhaPDV d;
    EXPECT_EQ(30, d.edtNovaSenha->maxLength());
    // For n = 30 the scrambled text is 2 + 2 × 30 = 62 characters.
    EXPECT_EQ(62, rg::module::CifraTexto(QStringLiteral("C"), QString(30, u'x'), QString()).size());
}

// ---- TEF --------------------------------------------------------------------------

TEST_F(TillPage, TEFControlsFollowTheirSwitchAndFoldersComeFromTheChooser)
{
    edit(1, [&](Editor* e) {
        PaginaMovimentacaoCaixa* p = e->MovCaixa;
        // A return folder is set first, to show that switching TEF off keeps it.
        field("TEF_CAMINHO_RETORNO").setAsString(QStringLiteral("/srv/tef/req"));
        // Ensures TEF starts on, so the next click always switches it off.
        if (!p->chkUtilizarTEF->isChecked()) p->chkUtilizarTEF->click();
        EXPECT_TRUE(p->cmbRequisicaoTEF->isEnabled());
        p->chkUtilizarTEF->click();
        for (QWidget* w : std::initializer_list<QWidget*>{p->cmbTipoTEF, p->cmbRequisicaoTEF, p->cmbRespostaTEF, p->rdgComprovanteTEF})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The switch column holds "0" while TEF is off.
        EXPECT_EQ(QStringLiteral("0"), field("TEF_UTILIZAR_INTREGRACAO").AsString());
        EXPECT_EQ(QStringLiteral("/srv/tef/req"), field("TEF_CAMINHO_RETORNO").AsString()) << "kept while disabled";
        // Switched back on, so the folder buttons below work.
        p->chkUtilizarTEF->click();

        // the chooser opens on the column's folder; a cancel keeps it
        chosenFile.clear();
        p->btnRequisicaoTEF->click();
        // The chooser opened on the folder already stored in the return column.
        EXPECT_EQ(QStringLiteral("/srv/tef/req"), folderAskedFrom);
        EXPECT_EQ(QStringLiteral("/srv/tef/req"), field("TEF_CAMINHO_RETORNO").AsString());
        chosenFile = QStringLiteral("/srv/tef/resp");
        p->btnRespostaTEF->click();
        EXPECT_EQ(QStringLiteral("/srv/tef/resp"), field("TEF_CAMINHO_RESPOSTA").AsString());
        // Choosing the response folder leaves the return folder alone.
        EXPECT_EQ(QStringLiteral("/srv/tef/req"), field("TEF_CAMINHO_RETORNO").AsString());
    });
}

TEST_F(TillPage, EnteringThePageShowsTheTillFirst)
{
    edit(1, [&](Editor* e) {
        // Opens the till page and leaves it on its TEF tab, then goes to another page and comes
        // back.
        e->PgeControlParametros->setCurrentWidget(e->TabMovCaixa);
        e->MovCaixa->PageControlMovimentacao->setCurrentWidget(e->MovCaixa->tbTEF);
        e->PgeControlParametros->setCurrentWidget(e->TabGeral);
        e->PgeControlParametros->setCurrentWidget(e->TabMovCaixa);
        // Re-entering resets the inner tabs to TabSheet1, not the TEF tab left open.
        EXPECT_EQ(e->MovCaixa->TabSheet1, e->MovCaixa->PageControlMovimentacao->currentWidget());
        // the four history lookups are on the page
        for (int n : {19, 20, 21, 22}) EXPECT_TRUE(e->lookup(n)) << n;
    });
}

// ---- key capture -------------------------------------------------------------------

TEST(KeyCapture, TypedKeysAndTheDefaultEnding)
{
    // Each case is a scripted run of the capture dialog with the expected Confirmado flag and key
    // string.
    struct Caso {
        const char* nome;
        std::function<void(TF_CapturaTeclado&)> passos;
        bool confirmado;
        QString teclas;
    };
    const Caso casos[] = {
        {"typed and Enter",
         [](TF_CapturaTeclado& d) {
             // Return is captured as a key ("\r") rather than closing the dialog; only B_Ok
             // confirms.
             QTest::keyClicks(&d, QStringLiteral("ABC"));
             QTest::keyClick(&d, Qt::Key_Return);
             d.B_Ok->click();
         },
         true, QStringLiteral("ABC\r")},
        {"default ending",
         [](TF_CapturaTeclado& d) {
             QTest::keyClicks(&d, QStringLiteral("ABC"));
             // The default-ending button appends "\r\n" after the typed keys.
             d.btnPadraoEnter->click();
             d.B_Ok->click();
         },
         true, QStringLiteral("ABC\r\n")},
        {"second of three removed",
         [](TF_CapturaTeclado& d) {
             QTest::keyClicks(&d, QStringLiteral("xyz"));
             // Row 1 is the second key, 'y', so "xyz" becomes "xz".
             d.ListBoxTeclas->setCurrentRow(1);
             d.btnExcluiItem->click();
             d.B_Ok->click();
         },
         true, QStringLiteral("xz")},
        {"nothing selected, nothing removed",
         [](TF_CapturaTeclado& d) {
             QTest::keyClicks(&d, QStringLiteral("xy"));
             // With no row selected the remove button removes nothing.
             d.ListBoxTeclas->clearSelection();
             d.btnExcluiItem->click();
             d.B_Ok->click();
         },
         true, QStringLiteral("xy")},
        {"left with Sair",
         [](TF_CapturaTeclado& d) {
             QTest::keyClicks(&d, QStringLiteral("AB"));
             // Sair leaves Confirmado false but keeps the keys captured so far.
             d.B_Sair->click();
         },
         false, QStringLiteral("AB")},
    };
    for (const Caso& c : casos) {
        // A shown, fresh dialog per case, so the typed key events reach it and no keys carry over.
        TF_CapturaTeclado d;
        d.show();
        c.passos(d);
        EXPECT_EQ(c.confirmado, d.Confirmado()) << c.nome;
        EXPECT_EQ(c.teclas, d.Teclas()) << c.nome;
    }
}

} // namespace
