// The parameter editor's pages of the lists kept beside the record, on the
// demo database, offscreen: the exported groups and their print location, the
// company's print locations through their dialog and the printer chooser, the
// attendants and the check that a company using them has one, and the user's
// rights on the pages' own buttons. Every statement they send is a corpus case.
#include "fixture.h"

#include "pos_parameters/pagina_grupos_comanda_atendente.h"
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressao.h"
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressaofiltraimpressora.h"

#include "data/field.h"
#include "framework/tf_pesquisaglobal5.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace rg::pdv;

namespace {

using LocalDialogo = TF_ParametroPDVEmpresaDetalheLocalImpressao;
using Filtro = TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora;

class ListPages : public rg::test::ParameterScreens {
protected:
    // Looks the pages object up on editor e through de(); when none is found the current test
    // fails, but the null pointer is still returned to the caller.
    static PaginasGruposComandaAtendente* pages(Editor* e)
    {
        auto* p = PaginasGruposComandaAtendente::de(e);
        EXPECT_TRUE(p);
        return p;
    }

    // One LOCAL_IMPRESSAO row as the tests compare it; the defaulted operator== compares id,
    // description and path member by member, so whole before/after vectors can be checked with a
    // single EXPECT_EQ.
    struct Local {
        qlonglong id;
        QString descricao;
        QString caminho;
        bool operator==(const Local&) const = default;
    };
    // Rows come back ordered by ID_LOCAL_IMPRESSAO, so a location added from the sequence lands at
    // back(), which the add test relies on; the company number is formatted into the SQL with
    // arg().
    std::vector<Local> locations(int empresa)
    {
        std::vector<Local> out;
        auto r = conn->query(QStringLiteral("SELECT ID_LOCAL_IMPRESSAO, DESCRICAO, CAMINHO_IMPRESSORA FROM VORTA_PDV.LOCAL_IMPRESSAO "
                                            "WHERE CODIGO_EMPRESA = %1 ORDER BY ID_LOCAL_IMPRESSAO")
                                 .arg(empresa));
        for (const auto& row : r.rows) out.push_back({row[0].toLongLong(), row[1].toString(), row[2].toString()});
        return out;
    }
    // Names come from joining the attendant table to the entity table on ID_ENTIDADE and are
    // sorted by name, which is why the expected lists in the tests are written alphabetically.
    QStringList attendants(int empresa)
    {
        QStringList out;
        auto r = conn->query(QStringLiteral("SELECT E.NOME FROM VORTA_PDV.ATENDENTE_FRENTE_LOJA A, VORTA_VEN.ENTIDADE E "
                                            "WHERE A.ID_ENTIDADE = E.ID_ENTIDADE AND A.CODIGO_EMPRESA = %1 ORDER BY E.NOME")
                                 .arg(empresa));
        for (const auto& row : r.rows) out << row[0].toString();
        return out;
    }
    // The print-location dialog answered as a user fills it: a description
    // typed, a printer chosen in the chooser (empty: none), then "&Grava".
    void fillLocation(const QString& descricao, int impressora, bool grava = true)
    {
        // Installed as onDialog, it answers each modal dialog in the order they open: the location
        // dialog first, then the chooser opened from inside it, which re-enters this same handler
        // through the Filtro branch. A negative impressora cancels the chooser with
        // SpeedButton1Click; otherwise that row is made current and confirmed with
        // SpeedButton2Click.
        onDialog = [this, descricao, impressora, grava](QDialog* d) {
            if (auto* f = dynamic_cast<Filtro*>(d)) {
                if (impressora < 0) {
                    f->SpeedButton1Click();
                } else {
                    f->ListBoxImp->setCurrentRow(impressora);
                    f->SpeedButton2Click();
                }
                return f->result();
            }
            auto* l = dynamic_cast<LocalDialogo*>(d);
            EXPECT_TRUE(l);
            if (!l) return 0;
            // The dialog is made active before typing so focus moves behave as they do for a user.
            activate(l);
            if (!descricao.isEmpty()) {
                typeInto(l->dbeDescricao, descricao);
                l->dbeDescricao->clearFocus();   // the typed text goes into the row
                // Lets the focus-out be handled before the printer button is pressed.
                QApplication::processEvents();
            }
            // After the chooser returns, caminhoShown keeps what the path field shows, so the test
            // can compare the displayed form with the stored one.
            l->btnPesquisaImpressora->click();
            caminhoShown = l->dbeCaminho->text();
            // With grava false the dialog is left unsaved; stillOpen records whether Grava closed
            // it, and the dialog is then hidden so the test goes on whatever Grava did.
            if (grava) l->B_Grava->click();
            stillOpen = l->isVisible();
            l->hide();
            return l->result();
        };
    }
    // The station's printers are Cozinha_Epson and bar-elgin, with bar-elgin as the default; since
    // fillLocation picks by row, index 0 chooses Cozinha_Epson, not the default.
    static ImpressorasEstacao printers() { return {{QStringLiteral("Cozinha_Epson"), QStringLiteral("bar-elgin")}, QStringLiteral("bar-elgin")}; }
    // Collects the text of every captured message whose kind or icon is Error; tests expect none
    // and print the joined texts when there are some.
    QStringList errors() const
    {
        QStringList out;
        for (const rg::ui::Request& r : messages)
            if (r.kind == rg::ui::MessageKind::Error || r.icon == rg::ui::Icon::Error) out << r.text;
        return out;
    }
    // Logs in as RETAGUARDA and, for each of the two program numbers, inserts a
    // USUARIO_SISTEMA_PROGRAMA row for ID_USUARIO_SISTEMA 1 with NO_INSERT, NO_UPDATE and
    // NO_DELETE all set to 1.
    void denyEverything()
    {
        conn->setUser(QStringLiteral("RETAGUARDA"));
        for (int programa : {9072, 9073})
            conn->execute(QStringLiteral("INSERT INTO VORTA.USUARIO_SISTEMA_PROGRAMA (ID_USUARIO_SISTEMA, NUMERO_PROGRAMA, NO_INSERT, "
                                         "NO_UPDATE, NO_DELETE) VALUES (1, %1, 1, 1, 1)")
                              .arg(programa));
    }

    // Written by fillLocation's handler while the dialog is open and read by the test body after
    // the click that opened the dialog has returned.
    QString caminhoShown;
    bool stillOpen = false;
};

// ---- print locations ---------------------------------------------------------------

// Company 1 of the demo: COZINHA (1), BAR (2), PADARIA (3).
TEST_F(ListPages, APrintLocationIsAddedWithThePrinterAsChosenAndOffersItToTheGroups)
{
    // Taken before the editor opens, so the count afterwards can be checked to have grown by
    // exactly one.
    const auto antes = locations(1);
    edit(1, [&](Editor* e) {
        PaginasGruposComandaAtendente* p = pages(e);
        // The chooser lists the fixed names from printers() rather than whatever the machine has
        // installed.
        p->Impressoras = printers;
        // a change of the record pending: stored before the location
        field("MENSAGEM_CUPOM").setAsString(QStringLiteral("Volte sempre"));
        // Row 0 is Cozinha_Epson: the dialog shows it upper-cased as COZINHA_EPSON, while the
        // table keeps the name unchanged, as checked after the edit.
        fillLocation(QStringLiteral("copa"), 0);
        p->B_Adiciona->click();
        EXPECT_EQ(QStringLiteral("COZINHA_EPSON"), caminhoShown) << "shown in capitals";
        EXPECT_FALSE(stillOpen);
        // Adding a location first stores the pending MENSAGEM_CUPOM change, then the main table
        // goes back to Edit.
        EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State()) << "the record was stored and is in edit again";
        // the groups' drop-down offers it, ordered by description
        const rg::ui::GridColumn& local = p->cxGridGrupoFamiliaExportarDBTableView1->column(4);
        EXPECT_EQ((QStringList{QString(), QStringLiteral("BAR"), QStringLiteral("COPA"), QStringLiteral("COZINHA"), QStringLiteral("PADARIA")}),
                  local.items);
        // The three demo locations plus the new one give 4.
        EXPECT_EQ(4, p->Q_LocalImpressao->RecordCount());
    });
    const auto depois = locations(1);
    ASSERT_EQ(antes.size() + 1, depois.size());
    EXPECT_EQ(QStringLiteral("COPA"), depois.back().descricao);
    EXPECT_EQ(QStringLiteral("Cozinha_Epson"), depois.back().caminho) << "stored as the print system names it";
    EXPECT_GE(depois.back().id, 100) << "from the sequence";
    EXPECT_EQ(QStringLiteral("Volte sempre"),
              one(QStringLiteral("SELECT MENSAGEM_CUPOM FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1")).toString());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(ListPages, APrintLocationNeedsADescriptionFirstThenAPrinter)
{
    // Each case gives a description and a chooser row, where -1 means the chooser is cancelled,
    // and the one warning that should appear.
    struct Caso {
        const char* descricao;
        int impressora;
        const char* mensagem;
    };
    // The blank description with no printer reports the description, so whitespace counts as empty
    // and the description is checked before the printer.
    const Caso casos[] = {
        {"", 0, "Descrição Não Informada!\rVerifique por favor."},
        {"   ", -1, "Descrição Não Informada!\rVerifique por favor."},
        {"COPA", -1, "Caminho de Local Impressão Não Informado!\rVerifique por favor."},
    };
    const auto antes = locations(1);
    for (const Caso& c : casos) {
        // Cleared on each pass so that exactly one warning per case can be asserted.
        messages.clear();
        edit(1, [&](Editor* e) {
            pages(e)->Impressoras = printers;
            fillLocation(QString::fromUtf8(c.descricao), c.impressora);
            pages(e)->B_Adiciona->click();
            // stillOpen shows that the save was refused and the dialog stayed on the new row.
            EXPECT_TRUE(stillOpen) << c.descricao << ": the dialog stays open on the row";
        });
        ASSERT_EQ(1u, messages.size()) << c.descricao;
        EXPECT_EQ(QString::fromUtf8(c.mensagem), messages[0].text);
        EXPECT_EQ(rg::ui::Icon::Warning, messages[0].icon);
        // A refused save stores nothing: the table matches its state before the loop.
        EXPECT_EQ(antes, locations(1)) << c.descricao;
    }
}

TEST_F(ListPages, ThePrinterChooserSelectsTheDefaultAndCancellingKeepsThePrinter)
{
    // Each case opens Altera on BAR with its own printer list, confirms or cancels the chooser,
    // and names the path BAR should have afterwards.
    struct Caso {
        const char* nome;
        ImpressorasEstacao impressoras;
        bool confirma;
        const char* esperado;   // CAMINHO_IMPRESSORA of BAR afterwards
    };
    // When the list is empty, or the default PDF is not in the list, nothing is preselected, and
    // confirming keeps the previous UNC path just as cancelling does.
    const Caso casos[] = {
        {"default, OK", {{QStringLiteral("Cozinha_Epson"), QStringLiteral("Bar_Elgin")}, QStringLiteral("Bar_Elgin")}, true, "Bar_Elgin"},
        {"cancel", {{QStringLiteral("Cozinha_Epson"), QStringLiteral("Bar_Elgin")}, QStringLiteral("Bar_Elgin")}, false,
         "\\\\SRV-MATRIZ\\EPSON-BAR"},
        {"no printer, OK", {{}, QString()}, true, "\\\\SRV-MATRIZ\\EPSON-BAR"},
        {"default not installed, OK", {{QStringLiteral("Cozinha_Epson")}, QStringLiteral("PDF")}, true, "\\\\SRV-MATRIZ\\EPSON-BAR"},
    };
    for (const Caso& c : casos) {
        // BAR's path is reset on every pass because the first case changes it to Bar_Elgin.
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.LOCAL_IMPRESSAO SET CAMINHO_IMPRESSORA = '\\\\SRV-MATRIZ\\EPSON-BAR' "
                                     "WHERE ID_LOCAL_IMPRESSAO = 2"));
        QString selecionada;
        edit(1, [&](Editor* e) {
            PaginasGruposComandaAtendente* p = pages(e);
            // Captures c by reference so the chooser sees this case's printers.
            p->Impressoras = [&] { return c.impressoras; };
            // Positions the location query on id 2, BAR, the row that Altera edits.
            ASSERT_TRUE(p->Q_LocalImpressao->Locate(QStringLiteral("ID_LOCAL_IMPRESSAO"), 2));
            onDialog = [&](QDialog* d) {
                if (auto* f = dynamic_cast<Filtro*>(d)) {
                    // An empty string stands for no current item, which is what the empty-list
                    // case produces.
                    selecionada = f->ListBoxImp->currentItem() ? f->ListBoxImp->currentItem()->text() : QString();
                    EXPECT_EQ(c.impressoras.nomes.size(), f->ListBoxImp->count());
                    c.confirma ? f->SpeedButton2Click() : f->SpeedButton1Click();
                    return f->result();
                }
                auto* l = dynamic_cast<LocalDialogo*>(d);
                EXPECT_TRUE(l);
                if (!l) return 0;
                l->btnPesquisaImpressora->click();
                l->B_Grava->click();
                return l->result();
            };
            p->B_Altera->click();
        });
        // The default should be preselected only when it is installed: in the first case that is
        // Bar_Elgin, and in the last case PDF is missing, so the expectation is empty.
        EXPECT_EQ(c.impressoras.nomes.contains(c.impressoras.padrao) ? c.impressoras.padrao : QString(), selecionada) << c.nome;
        EXPECT_EQ(QString::fromUtf8(c.esperado),
                  one(QStringLiteral("SELECT CAMINHO_IMPRESSORA FROM VORTA_PDV.LOCAL_IMPRESSAO WHERE ID_LOCAL_IMPRESSAO = 2")).toString())
            << c.nome;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// The grid's keys are the list's own: Insert adds a location and Enter
// changes one, where elsewhere in the editor Insert stores the record and
// starts a new one.
TEST_F(ListPages, InsertAndEnterOnThePrintLocationsActOnTheList)
{
    // novo says whether the dialog should open with the location query in Insert.
    struct Caso {
        Qt::Key tecla;
        bool novo;   // the dialog opened on a new row
    };
    // Insert should open the dialog on a new row and Return should open it on the current one.
    for (const Caso c : {Caso{Qt::Key_Insert, true}, Caso{Qt::Key_Return, false}}) {
        bool abriu = false, novo = false;
        edit(1, [&](Editor* e) {
            PaginasGruposComandaAtendente* p = pages(e);
            onDialog = [&](QDialog* d) {
                abriu = dynamic_cast<LocalDialogo*>(d) != nullptr;
                // Sampled inside the handler while the dialog is still open; the handler returns 0
                // without saving.
                novo = p->Q_LocalImpressao->State() == rg::data::DataSetState::Insert;
                return 0;
            };
            // The editor is activated and the print-location tab made current so the grid can
            // actually take focus; the ASSERT makes sure the key press goes to the grid.
            activate(e);
            e->PgeControlParametros->setCurrentWidget(e->tbLocalImpressao);
            p->cxGridDBTableView3->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(p->cxGridDBTableView3->hasFocus());
            QTest::keyClick(p->cxGridDBTableView3, c.tecla);
            // Confirms the editor's own Insert handling did not run: the main record stays in
            // Edit.
            EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State()) << "the record is not replaced by a new one";
            e->hide();
        });
        EXPECT_TRUE(abriu) << c.tecla;
        EXPECT_EQ(c.novo, novo) << c.tecla;
    }
}

// Company 2 has a single location. "no" must keep it, so the "yes" pass still finds it; after that
// the list is empty for the menu-item check.
TEST_F(ListPages, APrintLocationIsRemovedAfterTheQuestionAndAnEmptyListAsksNothing)
{
    struct Caso {
        const char* nome;
        int resposta;
        bool removida;
    };
    for (const Caso& c : {Caso{"no", rg::ui::No, false}, Caso{"yes", rg::ui::Yes, true}}) {
        messages.clear();
        // answerYes is the answer given to the confirmation question.
        answerYes = c.resposta;
        edit(2, [&](Editor* e) {
            PaginasGruposComandaAtendente* p = pages(e);
            ASSERT_EQ(1, p->Q_LocalImpressao->RecordCount());
            p->B_Exclui->click();
            // The location query's count after the question: 0 once removed, otherwise 1.
            EXPECT_EQ(c.removida ? 0 : 1, p->q_BuscaLocalImpressao->RecordCount()) << c.nome;
        });
        ASSERT_EQ(1u, messages.size()) << c.nome;
        EXPECT_EQ(rg::ui::MessageKind::Confirmation, messages[0].kind);
        EXPECT_EQ(c.removida ? 0u : 1u, locations(2).size()) << c.nome;
    }
    // nothing left: the menu item asks nothing and removes nothing
    messages.clear();
    // modals counts modal dialogs. Only the editor opening adds one, so the menu item asked no
    // question and opened nothing.
    const int antes = modals;
    edit(2, [&](Editor* e) { pages(e)->MenuItem3->trigger(); });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(antes + 1, modals) << "only the editor opened";
}

// ---- exported groups ----------------------------------------------------------------

// The demo's "2 - BEBIDAS" / 2 CERVEJAS is exported and prints at BAR (2);
// "4 - LANCHONETE" / 3 PORÇÕES is not exported.
TEST_F(ListPages, TheExportCheckIsStoredAtOnceAndAGroupNotExportedKeepsNoPrintLocation)
{
    // Returns the pair (EXPORTAR_MODULO_PDV, location), with -1 when the location is NULL; it
    // reads rows[0], so the group must exist.
    auto grupo = [this](int familia, int codigo) {
        auto r = conn->query(QStringLiteral("SELECT EXPORTAR_MODULO_PDV, ID_LOCAL_IMPRESSAO FROM VORTA_MAT.GRUPO WHERE CODIGO_FAMILIA = %1 "
                                            "AND CODIGO_GRUPO = %2")
                                 .arg(familia)
                                 .arg(codigo));
        // the location as a number, -1 when there is none
        return std::make_pair(r.rows[0][0].toInt(), r.rows[0][1].isNull() ? -1LL : r.rows[0][1].toLongLong());
    };
    edit(1, [&](Editor* e) {
        PaginasGruposComandaAtendente* p = pages(e);
        // The grid, its model and the query behind it: edits go through the model, and the query
        // state shows whether they were posted.
        rg::ui::DBGrid* grid = p->cxGridGrupoFamiliaExportarDBTableView1;
        rg::ui::QueryModel* m = grid->queryModel();
        rg::data::Query* q = p->qryGrupoFamilia;
        // a group's position in the list, by family and code
        auto registro = [&](int familia, int codigo) {
            for (int i = 0; i < m->recordCount(); ++i)
                if (m->value(i, 0).toString().startsWith(QString::number(familia) + QStringLiteral(" - ")) && m->value(i, 1).toInt() == codigo)
                    return i;
            return -1;
        };
        // every active group of every family, grouped by family
        EXPECT_EQ(int(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_MAT.GRUPO WHERE ATIVO = 1")).toInt()), m->recordCount());
        // The model groups rows by family, so its group count equals the number of distinct
        // families among the active groups.
        EXPECT_EQ(int(one(QStringLiteral("SELECT COUNT(DISTINCT G.CODIGO_FAMILIA) FROM VORTA_MAT.GRUPO G WHERE G.ATIVO = 1")).toInt()),
                  m->groupCount());

        // unticking: stored at once, the print location gone
        const int cervejas = registro(2, 2);
        ASSERT_GE(cervejas, 0);
        // Column 3 is the export check. Unticking posts at once, so the query is back in Browse
        // and the location has been cleared to NULL.
        ASSERT_TRUE(m->setData(m->indexOfRecord(cervejas, 3), Qt::Unchecked, Qt::CheckStateRole));
        EXPECT_EQ(rg::data::DataSetState::Browse, q->State());
        EXPECT_EQ(std::make_pair(0, -1LL), grupo(2, 2));

        // a print location for a group not exported is dropped when posted
        const int porcoes = registro(4, 3);
        ASSERT_GE(porcoes, 0);
        // Location 1 is set on a group that is not exported; after Post the group's location is
        // still NULL.
        ASSERT_TRUE(m->setData(m->indexOfRecord(porcoes, 4), QStringLiteral("1"), Qt::EditRole));
        q->Post();
        EXPECT_EQ(std::make_pair(0, -1LL), grupo(4, 3));

        // ticking again and choosing a location: both kept
        ASSERT_TRUE(m->setData(m->indexOfRecord(porcoes, 3), Qt::Checked, Qt::CheckStateRole));
        ASSERT_TRUE(m->setData(m->indexOfRecord(porcoes, 4), QStringLiteral("3"), Qt::EditRole));
        EXPECT_EQ(std::make_pair(1, -1LL), grupo(4, 3)) << "the location waits for the row to be left";
        q->First();   // leaving the row posts it
        EXPECT_EQ(std::make_pair(1, 3LL), grupo(4, 3));

        // a location chosen on a row never left is written when the editor closes
        ASSERT_TRUE(m->setData(m->indexOfRecord(porcoes, 4), QStringLiteral("1"), Qt::EditRole));
        EXPECT_EQ(rg::data::DataSetState::Edit, q->State());
        e->B_Sair->click();
        EXPECT_EQ(std::make_pair(1, 1LL), grupo(4, 3));
    });
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(ListPages, TheDropDownOffersOnlyTheEditedCompanysLocations)
{
    edit(2, [&](Editor* e) {
        // Company 2 has only COZINHA, whose id is 4: items hold the descriptions and values the
        // ids as text, each list led by the empty entry.
        EXPECT_EQ((QStringList{QString(), QStringLiteral("COZINHA")}), pages(e)->cxGridGrupoFamiliaExportarDBTableView1->column(4).items);
        EXPECT_EQ((QStringList{QString(), QStringLiteral("4")}), pages(e)->cxGridGrupoFamiliaExportarDBTableView1->column(4).values);
    });
}

// ---- attendants ---------------------------------------------------------------------

// Demo attendants: ANA PAULA and BRUNO (company 1), CAMILA (company 2);
// DIEGO is an attendant agent of no company yet.
TEST_F(ListPages, AnAttendantIsAddedFromTheAgentsNoCompanyHasYet)
{
    // Filled by the Pesquisar stub with the SQL it was given and the ids that SQL returns at that
    // moment.
    QString pesquisa;
    std::vector<int> oferecidos;
    edit(1, [&](Editor* e) {
        // Clicked only when unticked, so the box ends up ticked whatever was stored.
        if (!pages(e)->chkUtilizaAtendente->isChecked()) pages(e)->chkUtilizaAtendente->click();
        // The stub runs the search SQL itself to record what is offered, then returns 6 as the
        // chosen id.
        e->Pesquisar = [&](const QString& sql) {
            // what the search offers at this moment
            pesquisa = sql;
            for (const auto& row : conn->query(sql).rows) oferecidos.push_back(row[0].toInt());
            return QVariant(6);
        };
        pages(e)->btnNovoAtendente->click();
        // The two existing attendants plus the one added.
        EXPECT_EQ(3, pages(e)->qryAtendente->RecordCount());
    });
    EXPECT_EQ((QStringList{QStringLiteral("ANA PAULA RIBEIRO"), QStringLiteral("BRUNO HENRIQUE COSTA"), QStringLiteral("DIEGO MARTINS ROCHA")}),
              attendants(1));
    // only the free attendant agent: CAMILA is company 2's, the sellers and
    // the representative are no attendants
    EXPECT_EQ(std::vector<int>{6}, oferecidos);
    EXPECT_FALSE(pesquisa.contains(u'\n')) << "one line";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

// Through the shared search dialog as the user sees it: its one row is the
// free agent, and OK adds him.
TEST_F(ListPages, TheSearchDialogOffersTheFreeAgent)
{
    // Stays -1 when the dialog has no table view or its view has no model.
    int linhas = -1;
    edit(1, [&](Editor* e) {
        onDialog = [&](QDialog* d) {
            auto* s = dynamic_cast<rg::framework::TF_PesquisaGlobal5*>(d);
            EXPECT_TRUE(s);
            if (!s) return 0;
            // Counts the rows of the first QTableView's model in the search dialog.
            linhas = s->findChild<QTableView*>() && s->findChild<QTableView*>()->model() ? s->findChild<QTableView*>()->model()->rowCount() : -1;
            // B_OKClick accepts the current row, the only one offered.
            s->B_OKClick();
            return s->result();
        };
        pages(e)->btnNovoAtendente->click();
    });
    EXPECT_EQ(1, linhas);
    EXPECT_EQ((QStringList{QStringLiteral("ANA PAULA RIBEIRO"), QStringLiteral("BRUNO HENRIQUE COSTA"), QStringLiteral("DIEGO MARTINS ROCHA")}),
              attendants(1));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(ListPages, ACancelledSearchStillStoresTheRecordAndAddsNobody)
{
    edit(2, [&](Editor* e) {
        if (!pages(e)->chkUtilizaAtendente->isChecked()) pages(e)->chkUtilizaAtendente->click();
        field("MENSAGEM_CUPOM").setAsString(QStringLiteral("Obrigado"));
        // The search returns a null QVariant, so nobody is chosen; the record was already stored
        // before the search opened.
        e->Pesquisar = [](const QString&) { return QVariant(); };
        pages(e)->btnNovoAtendente->click();
    });
    EXPECT_EQ(QStringList{QStringLiteral("CAMILA FERREIRA ALVES")}, attendants(2));
    EXPECT_EQ(QStringLiteral("Obrigado"),
              one(QStringLiteral("SELECT MENSAGEM_CUPOM FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")).toString());
    // UTILIZA_ATENDENTE stays 1 although no attendant was added.
    EXPECT_EQ(1, one(QStringLiteral("SELECT UTILIZA_ATENDENTE FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")).toInt());
}

TEST_F(ListPages, UntickingAttendantsGreysTheListAndRemovesNobody)
{
    edit(1, [&](Editor* e) {
        PaginasGruposComandaAtendente* p = pages(e);
        if (!p->chkUtilizaAtendente->isChecked()) p->chkUtilizaAtendente->click();
        EXPECT_TRUE(p->btnNovoAtendente->isEnabled());
        EXPECT_FALSE(p->cxGridDBTableAtendente->greyed());
        // Unticking disables the add and remove buttons and the panel and greys the grid, yet the
        // two rows stay.
        p->chkUtilizaAtendente->click();
        EXPECT_FALSE(p->btnNovoAtendente->isEnabled());
        EXPECT_FALSE(p->btnExcluiAtendente->isEnabled());
        EXPECT_FALSE(p->pnlAtendente->isEnabled());
        EXPECT_TRUE(p->cxGridDBTableAtendente->greyed());
        EXPECT_EQ(2, p->qryAtendente->RecordCount());
        // Calls the handler directly; with attendants off it removes nobody.
        rg::ui::runGuarded([p] { p->btnExcluiAtendenteClick(); });   // reached some other way: nothing
        e->B_Grava->click();
    });
    EXPECT_EQ(2, attendants(1).size());
    // The save stores the untick as 0, while both attendants stay in the table.
    EXPECT_EQ(0, one(QStringLiteral("SELECT UTILIZA_ATENDENTE FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1")).toInt());
}

TEST_F(ListPages, AnAttendantIsRemovedOnlyAfterYes)
{
    // No comes first, so BRUNO is still there when the Yes pass looks him up.
    for (int resposta : {int(rg::ui::No), int(rg::ui::Yes)}) {
        answerYes = resposta;
        edit(1, [&](Editor* e) {
            PaginasGruposComandaAtendente* p = pages(e);
            if (!p->chkUtilizaAtendente->isChecked()) p->chkUtilizaAtendente->click();
            // Positions the attendant query on BRUNO, the row the remove button acts on.
            ASSERT_TRUE(p->qryAtendente->Locate(QStringLiteral("NOME"), QStringLiteral("BRUNO HENRIQUE COSTA")));
            p->btnExcluiAtendente->click();
        });
        EXPECT_EQ(resposta == rg::ui::Yes ? QStringList{QStringLiteral("ANA PAULA RIBEIRO")}
                                          : (QStringList{QStringLiteral("ANA PAULA RIBEIRO"), QStringLiteral("BRUNO HENRIQUE COSTA")}),
                  attendants(1));
    }
}

// With attendants switched on and none registered, saving, "&Novo", "&Sair"
// and closing the window all say so and leave the editor open.
TEST_F(ListPages, AttendantsSwitchedOnWithoutAnyKeepTheEditorOpen)
{
    const QString aviso = QStringLiteral("O campo Utiliza Atendente Comanda/Cupom está marcado, é necessário cadastrar um atendente!");
    enum class Acao { Grava, Novo, Sair, Fecha };
    struct Caso {
        const char* nome;
        Acao acao;
    };
    const Caso casos[] = {{"grava", Acao::Grava}, {"novo", Acao::Novo}, {"sair", Acao::Sair}, {"fecha", Acao::Fecha}};
    // Company 2's attendants are deleted once before the loop; nothing in the loop adds one back,
    // so every action finds the list empty.
    conn->execute(QStringLiteral("DELETE FROM VORTA_PDV.ATENDENTE_FRENTE_LOJA WHERE CODIGO_EMPRESA = 2"));
    for (const Caso& c : casos) {
        messages.clear();
        edit(2, [&](Editor* e) {
            PaginasGruposComandaAtendente* p = pages(e);
            if (!p->chkUtilizaAtendente->isChecked()) p->chkUtilizaAtendente->click();
            // A pending change that must not reach the database when the action is refused.
            field("MENSAGEM_CUPOM").setAsString(QStringLiteral("nao gravar"));
            activate(e);
            switch (c.acao) {
            case Acao::Grava: e->B_Grava->click(); break;
            case Acao::Novo: e->B_Novo->click(); break;
            case Acao::Sair: e->B_Sair->click(); break;
            case Acao::Fecha: e->close(); break;
            }
            // The editor stays visible with the record still in Edit, so the change can still be
            // saved later.
            EXPECT_TRUE(e->isVisible()) << c.nome;
            EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State()) << c.nome;
            e->hide();
        });
        ASSERT_EQ(1u, messages.size()) << c.nome;
        EXPECT_EQ(aviso, messages[0].text) << c.nome;
        EXPECT_EQ(rg::ui::MessageKind::Information, messages[0].kind) << c.nome;
        // The refused action stored nothing, so the column does not hold the pending text.
        EXPECT_NE(QStringLiteral("nao gravar"),
                  one(QStringLiteral("SELECT MENSAGEM_CUPOM FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")).toString())
            << c.nome;
    }
    // with an attendant the save goes through
    messages.clear();
    edit(2, [&](Editor* e) {
        if (!pages(e)->chkUtilizaAtendente->isChecked()) pages(e)->chkUtilizaAtendente->click();
        // The stub returns 6, adding one attendant, after which the save goes through without any
        // message.
        e->Pesquisar = [](const QString&) { return QVariant(6); };
        pages(e)->btnNovoAtendente->click();
        field("MENSAGEM_CUPOM").setAsString(QStringLiteral("gravar"));
        e->B_Grava->click();
    });
    EXPECT_TRUE(messages.empty()) << texts().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("gravar"),
              one(QStringLiteral("SELECT MENSAGEM_CUPOM FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")).toString());
}

// ---- the user's rights --------------------------------------------------------------

TEST_F(ListPages, AUserWithoutRightsCannotWriteThroughThePagesButtons)
{
    denyEverything();
    // Turns attendants on for company 1, so the attendant buttons and the close check would
    // otherwise apply.
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET UTILIZA_ATENDENTE = 1 WHERE CODIGO_EMPRESA = 1"));
    const auto locais = locations(1);
    const QStringList atendentes = attendants(1);
    edit(1, [&](Editor* e) {
        PaginasGruposComandaAtendente* p = pages(e);
        // Each button the pages write through is disabled for this user.
        for (QPushButton* b : {p->B_Adiciona, p->B_Altera, p->B_Exclui, p->btnNovoAtendente, p->btnExcluiAtendente})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(p->cxGridGrupoFamiliaExportarDBTableView1->ReadOnly());
        // nor when the handlers are reached some other way
        const int antes = modals;
        p->Impressoras = printers;
        fillLocation(QStringLiteral("INVASOR"), 0);
        e->Pesquisar = [](const QString&) { return QVariant(6); };
        answerYes = rg::ui::Yes;
        // Pointers to the five handlers, each called directly through runGuarded.
        for (auto h : {&PaginasGruposComandaAtendente::B_AdicionaClick, &PaginasGruposComandaAtendente::B_AlteraClick,
                       &PaginasGruposComandaAtendente::B_ExcluiClick, &PaginasGruposComandaAtendente::btnNovoAtendenteClick,
                       &PaginasGruposComandaAtendente::btnExcluiAtendenteClick})
            rg::ui::runGuarded([p, h] { (p->*h)(); });
        // modals unchanged: none of the handlers opened a dialog.
        EXPECT_EQ(antes, modals) << "no dialog opened";
        EXPECT_EQ(locais, locations(1));
        EXPECT_EQ(atendentes, attendants(1));
        // a user who may not save is not held by the attendant check: with
        // attendants on and none left, the editor still closes
        conn->execute(QStringLiteral("DELETE FROM VORTA_PDV.ATENDENTE_FRENTE_LOJA WHERE CODIGO_EMPRESA = 1"));
        activate(e);
        // close() returns true: the editor closes without the attendant warning.
        EXPECT_TRUE(e->close());
    });
    EXPECT_TRUE(texts().filter(QStringLiteral("Utiliza Atendente")).isEmpty()) << texts().join(u'\n').toStdString();
}

} // namespace
