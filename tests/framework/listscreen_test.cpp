// The list screen and its detail editor on the demo card-network screen:
// rights, button refresh, saving and its failures, the read-only mode, the
// close question, the exit handler before saving, two screens of one class
// and the run-time language.
#include "demo_database.h"

#include "framework/demo_redecartao.h"
#include "framework/module_reference.h"
#include "framework/tf_erro.h"
#include "report/document.h"
#include "report/reportviewer.h"
#include "report/tf_preview.h"
#include "schema/erp.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/language.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using rg::framework::ModuleReference;
using rg::framework::TF_DemoRedeCartao;
using rg::framework::TF_DemoRedeCartaoDetalhe;
using rg::ui::Answer;
using rg::ui::Request;
using rg::ui::ScriptedDialogs;

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types text as the user would (every character a key press).
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) pressKey(w, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, Qt::NoModifier, QString(c));
}

// Replaces the text of an edit as the user would.
void retype(rg::ui::DBEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    pressKey(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// A modal step of the script: the editor shown, then the test's actions.
std::function<Answer(const Request&)> inEditor(std::function<void(TF_DemoRedeCartaoDetalhe*)> act)
{
    return [act](const Request& r) {
        EXPECT_EQ(Request::Type::Modal, r.type);
        auto* editor = qobject_cast<TF_DemoRedeCartaoDetalhe*>(r.dialog);
        if (!editor) return Answer::dialogResult(0);
        showActive(editor);
        act(editor);
        if (editor->isVisible()) editor->hide();   // a step never leaves a window behind
        return Answer::dialogResult(editor->result());
    };
}

std::function<Answer(const Request&)> press(int button, QString* askedText = nullptr)
{
    return [button, askedText](const Request& r) {
        EXPECT_EQ(Request::Type::Message, r.type) << r.text.toStdString();
        if (askedText) *askedText = r.text;
        return Answer::pressed(button);
    };
}

class ListScreenTest : public rg::test::DemoDatabase {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        conn->setUser(QStringLiteral("RETAGUARDA"));
        rg::erp::setProgram(*conn, QStringLiteral("9065"));
        rg::ui::setErrorHandler([this](const std::exception& e) { errors << rg::framework::TF_Erro::messageOf(e); });
    }
    void TearDown() override
    {
        screens.clear();
        rg::ui::setErrorHandler({});
        rg::ui::DialogService::instance().clearHistory();
        DemoDatabase::TearDown();
    }

    TF_DemoRedeCartao* open()
    {
        screens.emplace_back(TF_DemoRedeCartao::create(nullptr));
        TF_DemoRedeCartao* s = screens.back().get();
        showActive(s);
        return s;
    }
    QString descricao(int id) { return one(QStringLiteral("SELECT DESCRICAO FROM VORTA_PDV.CARTAO_REDE WHERE ID_CARTAO_REDE = %1").arg(id)); }
    int rows() { return one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.CARTAO_REDE")).toInt(); }

    std::vector<std::unique_ptr<TF_DemoRedeCartao>> screens;
    QStringList errors;
};

// ---- rights and buttons -------------------------------------------------------

struct RightsCase {
    const char* user;
    const char* program;
    bool novo;
    bool exclui;
};

TEST_F(ListScreenTest, RightsEnableAndDisableButtonsAndMenuItems)
{
    // CONSULTA may neither insert nor delete on program 9065, and may do
    // everything elsewhere
    const RightsCase cases[] = {
        {"RETAGUARDA", "9065", true, true},
        {"CONSULTA", "9065", false, false},
        {"CONSULTA", "9073", true, true},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.program);
        conn->setUser(QString::fromLatin1(c.user));
        rg::erp::setProgram(*conn, QString::fromLatin1(c.program));
        TF_DemoRedeCartao* s = open();
        EXPECT_EQ(c.novo, s->B_Novo->isEnabled());
        EXPECT_EQ(c.novo, s->Novo1->isEnabled());
        EXPECT_EQ(c.exclui, s->B_Exclui->isEnabled());
        EXPECT_EQ(c.exclui, s->Exclui1->isEnabled());
        EXPECT_TRUE(s->B_Altera->isEnabled());
        EXPECT_TRUE(s->Altera1->isEnabled());
        // the menu's key of a disabled item does nothing
        ScriptedDialogs script;
        pressKey(s->cxGrid1, Qt::Key_Insert);
        EXPECT_EQ(c.novo ? 1u : 0u, script.seen().size()) << "Insert opens the editor only when inserting is allowed";
        screens.clear();
        rg::ui::DialogService::instance().clearHistory();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

struct DeleteCase {
    int answer;
    int rowsAfter;
    bool buttonsAfter;
};

TEST_F(ListScreenTest, DeletingTheLastRowDisablesEditAndDelete)
{
    const DeleteCase cases[] = {
        {rg::ui::No, 1, true},    // answered No: nothing changes
        {rg::ui::Yes, 0, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.answer);
        conn->execute(QStringLiteral("DELETE FROM VORTA_PDV.CARTAO_REDE WHERE ID_CARTAO_REDE > 1"));
        TF_DemoRedeCartao* s = open();
        ASSERT_TRUE(s->B_Exclui->isEnabled());
        QString asked;
        ScriptedDialogs script({press(c.answer, &asked)});
        pressKey(s->cxGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(QStringLiteral("Deseja excluir registro?"), asked);
        EXPECT_EQ(c.rowsAfter, rows());
        EXPECT_EQ(c.buttonsAfter, s->B_Altera->isEnabled());
        EXPECT_EQ(c.buttonsAfter, s->B_Exclui->isEnabled());
        EXPECT_EQ(c.buttonsAfter, s->Altera1->isEnabled());
        EXPECT_EQ(c.buttonsAfter, s->Exclui1->isEnabled());
        EXPECT_TRUE(s->B_Novo->isEnabled());
        EXPECT_FALSE(db->InTransaction());
        screens.clear();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ---- saving ---------------------------------------------------------------------

TEST_F(ListScreenTest, FailedSaveRollsBackAndStaysInEditWithTheTypedValues)
{
    TF_DemoRedeCartao* s = open();
    const int before = rows();
    bool checked = false;
    ScriptedDialogs script({inEditor([&](TF_DemoRedeCartaoDetalhe* e) {
        retype(e->dbedtDescricao, QStringLiteral("STONE"));   // the description is unique
        e->B_Grava->click();
        ASSERT_EQ(1, errors.size()) << "the database's refusal reaches the error handler";
        EXPECT_TRUE(e->isVisible()) << "the editor stays open";
        EXPECT_FALSE(db->InTransaction()) << "rolled back";
        EXPECT_NE(rg::data::DataSetState::Browse, s->MainTable->State());
        EXPECT_EQ(QStringLiteral("STONE"), s->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        EXPECT_EQ(before, rows());
        // corrected, the same row saves
        retype(e->dbedtDescricao, QStringLiteral("REDE DEMONSTRACAO"));
        e->B_Grava->click();

        EXPECT_FALSE(e->isVisible());
        checked = true;
    })});
    s->B_Novo->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(before + 1, rows());
    EXPECT_EQ(QStringLiteral("1"), one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.CARTAO_REDE WHERE DESCRICAO = 'REDE DEMONSTRACAO'")));
    EXPECT_EQ(rg::data::DataSetState::Browse, s->MainTable->State());
    EXPECT_FALSE(s->MainTable->UpdatesPending());
    EXPECT_EQ(QStringLiteral("REDE DEMONSTRACAO"), s->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString()) << "the list shows the new row";
    EXPECT_EQ(1, errors.size()) << errors.join(u'\n').toStdString();
}

TEST_F(ListScreenTest, CtrlSInAnEditRunsItsExitHandlerOnceBeforeSaving)
{
    TF_DemoRedeCartao* s = open();
    s->MainTable->First();
    const int id = s->MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE")).AsInteger();
    int calls = 0;
    QString seenValue;
    rg::data::DataSetState seenState = rg::data::DataSetState::Inactive;
    s->Detalhe->dbedtDescricao->OnExit = [&](QWidget*) {
        ++calls;
        seenState = s->MainTable->State();
        seenValue = s->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString();
        s->Detalhe->dbedtDescricaoExit();
    };
    ScriptedDialogs script({inEditor([&](TF_DemoRedeCartaoDetalhe* e) {
        retype(e->dbedtDescricao, QStringLiteral("  CIELO LIO"));
        ASSERT_EQ(0, calls) << "still in the field";
        pressKey(e->dbedtDescricao, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e->isVisible()) << "saved and closed";
    })});
    s->B_Altera->click();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(rg::data::DataSetState::Edit, seenState) << "the handler runs before the row is posted";
    EXPECT_EQ(QStringLiteral("  CIELO LIO"), seenValue) << "with the typed text already in the field";
    EXPECT_EQ(QStringLiteral("CIELO LIO"), descricao(id)) << "what the handler completed is what was saved";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ---- read-only mode -------------------------------------------------------------

TEST_F(ListScreenTest, ReadOnlyModeLeavesOnlySairAndIsUndoneByNovoRegistro)
{
    conn->setUser(QStringLiteral("CONSULTA"));
    conn->execute(QStringLiteral("UPDATE VORTA.USUARIO_SISTEMA_PROGRAMA SET NO_UPDATE = 1 WHERE NUMERO_PROGRAMA = 9065"));
    TF_DemoRedeCartao* s = open();
    s->MainTable->First();
    const int id = s->MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE")).AsInteger();
    const QString original = descricao(id);
    TF_DemoRedeCartaoDetalhe* e = s->Detalhe;
    e->PopupMenu2->setEnabled(true);

    ScriptedDialogs script({inEditor([&](TF_DemoRedeCartaoDetalhe* ed) {
        EXPECT_TRUE(ed->ReadOnlyMode());
        for (QToolButton* b : {ed->B_Novo, ed->B_Grava}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(ed->B_Sair->isEnabled());
        for (QAction* a : {ed->Novo1, ed->Grava1, ed->N1, ed->Adiciona1, ed->Modifica1, ed->Exclui1})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(ed->Sair1->isEnabled());
        retype(ed->dbedtDescricao, QStringLiteral("NAO GRAVA"));
        // a save from anywhere (a subclass's own button, say) stores nothing
        EXPECT_THROW(ed->Grava(), rg::data::EAbort);
        EXPECT_EQ(original, descricao(id));
        ed->B_Sair->click();
        EXPECT_FALSE(ed->isVisible()) << "closes without a question";
    })});
    s->B_Altera->click();
    EXPECT_EQ(1u, script.seen().size()) << "no question on closing";
    EXPECT_EQ(rg::data::DataSetState::Browse, s->MainTable->State());
    EXPECT_EQ(original, s->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString()) << "the typing is discarded";
    EXPECT_EQ(original, descricao(id));

    // a new record gives the buttons back; CONSULTA still may not insert
    const int before = rows();
    ScriptedDialogs script2({inEditor([&](TF_DemoRedeCartaoDetalhe* ed) {
                                 EXPECT_FALSE(ed->ReadOnlyMode());
                                 for (QToolButton* b : {ed->B_Novo, ed->B_Grava, ed->B_Sair}) EXPECT_TRUE(b->isEnabled());
                                 for (QAction* a : {ed->Novo1, ed->Grava1, ed->N1, ed->Sair1, ed->Adiciona1})
                                     EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
                                 retype(ed->dbedtDescricao, QStringLiteral("SEM DIREITO"));
                                 EXPECT_THROW(ed->Grava(), rg::data::EAbort);
                                 ed->B_Sair->click();
                                 EXPECT_FALSE(ed->isVisible()) << "no question: nothing can be saved";
                             })});
    e->NovoRegistro(*s->MainTable);
    EXPECT_EQ(before, rows());
    EXPECT_EQ(rg::data::DataSetState::Browse, s->MainTable->State());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ---- the close question -----------------------------------------------------------

struct CloseCase {
    const char* name;
    bool novo;             // a new row (the key is filled on insert)
    const char* typed;     // nullptr: nothing typed
    std::vector<int> answers;
    bool saved;
};

TEST_F(ListScreenTest, TheCloseQuestionAppearsOnlyWhenSomethingChanged)
{
    const CloseCase cases[] = {
        {"edit untouched", false, nullptr, {}, false},
        {"edit typed, No", false, "MUDOU", {rg::ui::No}, false},
        {"edit typed, Yes", false, "MUDOU", {rg::ui::Yes}, true},
        {"edit typed, Cancel then No", false, "MUDOU", {rg::ui::Cancel, rg::ui::No}, false},
        {"new untouched, No", true, nullptr, {rg::ui::No}, false},
        {"new typed, Yes", true, "NOVA", {rg::ui::Yes}, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TF_DemoRedeCartao* s = open();
        s->MainTable->First();
        const int id = s->MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE")).AsInteger();
        const QString original = descricao(id);
        const int before = rows();
        std::vector<QString> asked;
        ScriptedDialogs script;
        script.then(inEditor([&](TF_DemoRedeCartaoDetalhe* e) {
            if (c.typed) retype(e->dbedtDescricao, QString::fromLatin1(c.typed));
            for (size_t i = 0; i < c.answers.size() + 1 && e->isVisible(); ++i) {
                e->B_Sair->click();
                if (i < c.answers.size() && c.answers[i] == rg::ui::Cancel) {
                    EXPECT_TRUE(e->isVisible()) << "Cancel keeps it open";
                }
            }
            EXPECT_FALSE(e->isVisible());
        }));
        for (int a : c.answers)
            script.then([&asked, a](const Request& r) {
                asked.push_back(r.text);
                return Answer::pressed(a);
            });
        (c.novo ? s->B_Novo : s->B_Altera)->click();
        EXPECT_EQ(c.answers.size(), asked.size());
        for (const QString& t : asked) EXPECT_EQ(QStringLiteral("Dados alterados. Deseja gravar o registro?"), t);
        EXPECT_EQ(rg::data::DataSetState::Browse, s->MainTable->State());
        if (c.novo) {
            EXPECT_EQ(before + (c.saved ? 1 : 0), rows());
        } else {
            EXPECT_EQ(c.saved ? QString::fromLatin1(c.typed) : original, descricao(id));
        }
        screens.clear();
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.CARTAO_REDE SET DESCRICAO = 'CIELO' WHERE ID_CARTAO_REDE = 1"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ---- two screens of one class -------------------------------------------------------

TEST_F(ListScreenTest, TwoScreensOfOneClassNeverWriteIntoEachOthersRecords)
{
    TF_DemoRedeCartao* a = open();
    TF_DemoRedeCartao* b = open();
    EXPECT_EQ(b, ModuleReference<TF_DemoRedeCartao>::get()) << "the module-wide reference names the newer screen";
    EXPECT_EQ(b->Detalhe, ModuleReference<TF_DemoRedeCartaoDetalhe>::get());
    EXPECT_EQ(a, a->Detalhe->ListScreen());
    a->MainTable->First();
    b->MainTable->First();
    b->MainTable->Next();
    const int idA = a->MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE")).AsInteger();
    const int idB = b->MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE")).AsInteger();
    ASSERT_NE(idA, idB);
    const QString originalB = descricao(idB);

    ScriptedDialogs script({inEditor([&](TF_DemoRedeCartaoDetalhe* e) {
        EXPECT_EQ(a->Detalhe, e);
        retype(e->dbedtDescricao, QStringLiteral("DA TELA A"));
        EXPECT_EQ(rg::data::DataSetState::Browse, b->MainTable->State()) << "the other screen's row is untouched";
        e->B_Grava->click();
    })});
    a->B_Altera->click();
    EXPECT_EQ(QStringLiteral("DA TELA A"), descricao(idA));
    EXPECT_EQ(originalB, descricao(idB));
    EXPECT_EQ(QStringLiteral("DA TELA A"), a->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    EXPECT_EQ(originalB, b->MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    EXPECT_FALSE(b->MainTable->UpdatesPending());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ---- language ---------------------------------------------------------------------

struct LanguageCase {
    int language;
    const char* novo;
    const char* altera;
    const char* sair;
    const char* adiciona;
};

TEST_F(ListScreenTest, SwitchingTheLanguageRetranslatesOpenScreens)
{
    TF_DemoRedeCartao* s = open();
    TF_DemoRedeCartaoDetalhe* e = s->Detalhe;
    const LanguageCase cases[] = {
        {rg::ui::LanguageDispatcher::English, "&New", "&Edit", "E&xit", "&Adds"},
        {rg::ui::LanguageDispatcher::Spanish, "&Nuevo", "&Edita", "&Salir", "&Añade"},
        {rg::ui::LanguageDispatcher::Portuguese, "&Novo", "&Altera", "&Sair", "&Adiciona"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        QApplication::processEvents();
        EXPECT_EQ(QString::fromUtf8(c.novo), s->B_Novo->text());
        EXPECT_EQ(QString::fromUtf8(c.novo), s->Novo1->text());
        EXPECT_EQ(QString::fromUtf8(c.altera), s->B_Altera->text());
        EXPECT_EQ(QString::fromUtf8(c.sair), s->B_Sair->text());
        EXPECT_EQ(QString::fromUtf8(c.novo), e->B_Novo->text());
        EXPECT_EQ(QString::fromUtf8(c.sair), e->B_Sair->text());
        EXPECT_EQ(QString::fromUtf8(c.adiciona), e->Adiciona1->text());
    }
    rg::ui::LanguageDispatcher::instance().setActiveLanguage(rg::ui::LanguageDispatcher::English);
    QApplication::processEvents();
    EXPECT_TRUE(s->listingTitle().startsWith(QStringLiteral("Report"))) << s->listingTitle().toStdString();
    rg::ui::LanguageDispatcher::instance().setActiveLanguage(rg::ui::LanguageDispatcher::Portuguese);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Listagem Redes de Cartão"), s->listingTitle());
}

// ---- ordering by a column ------------------------------------------------------------

struct OrderCase {
    const char* name;
    rg::framework::TitleClickVariant variant;
    QStringList before;
    QStringList after;
};

TEST(ListScreenOrdering, TitleClickRewritesTheOrderOfTheStatement)
{
    using V = rg::framework::TitleClickVariant;
    const QString w = QStringLiteral("/* Clausula WHERE */"), o = QStringLiteral("/* Clausula ORDER BY */");
    const QString sel = QStringLiteral("SELECT * FROM T");
    const OrderCase cases[] = {
        {"plain list", V::ListScreen, {sel}, {sel, w, o, "ORDER BY \"DESCRICAO\""}},
        {"list with an earlier order", V::ListScreen, {sel, w, o, "ORDER BY \"X\""}, {sel, w, o, "ORDER BY \"DESCRICAO\""}},
        {"plain editor", V::Editor, {sel}, {sel, w, o, "ORDER BY \"DESCRICAO\""}},
        {"editor with an earlier order", V::Editor, {sel, w, o, "ORDER BY \"X\""}, {sel, w, o, "ORDER BY \"DESCRICAO\""}},
        {"editor with only a WHERE marker", V::Editor, {sel, w}, {sel, w, w, o, "ORDER BY \"DESCRICAO\""}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        rg::data::DatabaseRegistry registry;
        rg::data::Query q(nullptr, &registry);
        q.SQL().setLines(c.before);
        // no database of that name: the rewrite is done, opening fails
        EXPECT_ANY_THROW(rg::framework::orderQueryByColumn(q, QStringLiteral("DESCRICAO"), c.variant));
        EXPECT_EQ(c.after, q.SQL().Lines());
    }
}

// ---- the listing ----------------------------------------------------------------

// "&Imprime" (and Ctrl+P through its menu item) previews the listing of the
// registered grid: its title, the captions of the columns in view and the rows.
TEST_F(ListScreenTest, PrintListsTheVisibleColumnsOfTheRegisteredGrid)
{
    struct Case {
        const char* name;
        bool hideCode;
        bool byMenu;
    } const cases[] = {
        {"both columns", false, false},
        {"the code column hidden", true, false},
        {"Ctrl+P", false, true},
    };
    const QString first = one(QStringLiteral("SELECT DESCRICAO FROM VORTA_PDV.CARTAO_REDE ORDER BY ID_CARTAO_REDE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_DemoRedeCartao* s = open();
        s->cxGrid1->setColumnHidden(0, c.hideCode);
        ASSERT_TRUE(s->B_Print->isEnabled());
        QStringList shown;
        ScriptedDialogs script({[&shown](const Request& r) {
            auto* preview = qobject_cast<rg::report::TF_Preview*>(r.dialog);
            EXPECT_NE(nullptr, preview);
            if (preview) {
                preview->show();   // the pages are produced as the window opens
                QApplication::processEvents();
                if (auto doc = preview->viewer()->document()) shown = doc->pageTexts(0);
                preview->hide();
            }
            return Answer::dialogResult(0);
        }});
        if (c.byMenu) s->Imprime1->trigger();
        else s->B_Print->click();
        ASSERT_EQ(1u, script.seen().size());
        EXPECT_TRUE(shown.contains(QStringLiteral("Listagem Redes de Cartão"))) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Descrição")));
        EXPECT_EQ(!c.hideCode, shown.contains(QStringLiteral("Código")));
        EXPECT_TRUE(shown.contains(first)) << first.toStdString();
        screens.clear();
    }
}

} // namespace
