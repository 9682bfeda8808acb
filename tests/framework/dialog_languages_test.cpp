// The framework's dialogs under a run-time language switch: the error
// dialog, the accounting inconsistency screen, the three search dialogs, the
// filter dialog and the small OK/Cancel base speak Spanish and English as the
// list screen and the print toolbar do, and Portuguese again afterwards. A
// text that goes blank or stays Portuguese (beyond the words both languages
// share) is a fault.
#include "demo_database.h"
#include "framework/tf_erro.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/tf_pesquisaglobal.h"
#include "framework/tf_pesquisaglobal5.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"
#include "ui/language.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace rg::framework;
using rg::ui::LanguageDispatcher;

namespace {

// One text of an open dialog: the object by objectName (empty: the window
// itself), the property that shows it, and its Portuguese text.
struct DialogText {
    const char* objectName;
    const char* property;   // "text", "toolTip" or "windowTitle"
    const char* portuguese;
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<DialogText> texts;
};

std::vector<DialogCase> dialogCases()
{
    return {
        {"TF_Erro", [] { return std::make_unique<TF_Erro>(); },
         {{"", "windowTitle", "Mensagem"},
          {"SpeedButton1", "text", "&OK"},
          {"Copiarinformaestcnicas1", "text", "Copiar informações técnicas"},
          {"Fechar1", "text", "Fechar"}}},
        {"TF_ProcessarContabilizacaoInconsistencia", [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); },
         {{"", "windowTitle", "Inconsistências Contábeis"},
          {"B_Imprime", "text", "&Imprime"},
          {"B_Sair", "text", "&Sair"},
          {"B_Sair", "toolTip", "Fechar a tela"},
          {"Sair1", "text", "&Sair"}}},
        {"TF_PesquisaGlobal5", [] { return std::make_unique<TF_PesquisaGlobal5>(); },
         {{"", "windowTitle", "Pesquisa "},
          {"RadioMaiuscula", "text", "&Maiúsculas"},
          {"RadioMinuscula", "text", "Mi&núsculas"},
          {"RadioIdentico", "text", "&Idêntico"},
          {"B_Localiza", "text", "&Localizar"},
          {"B_Localiza", "toolTip", "Localiza um registro"},
          {"B_OK", "text", "&OK"},
          {"B_Cancela", "text", "&Cancela"},
          {"Localizar1", "text", "&Localizar"},
          {"OK1", "text", "OK"},
          {"Cancela1", "text", "Cancela"}}},
        {"TF_PesquisaGlobal2", [] { return std::make_unique<TF_PesquisaGlobal2>(); },
         {{"", "windowTitle", "Pesquisa "},
          {"B_Pesquisa", "text", "&Pesquisar"},
          {"RadioMinuscula", "text", "Mi&núsculas"},
          {"B_Cancela", "text", "&Cancela"}}},
        {"TF_PesquisaGlobal", [] { return std::make_unique<TF_PesquisaGlobal>(); },
         {{"", "windowTitle", "Pesquisa "},
          {"RadioConteudo", "text", "Conteúdo"},
          {"RadioConteudo", "toolTip", "Considera o conteúdo do campo para executar a pesquisa"},
          {"RadioIniciado", "text", "Iniciado por"},
          {"RadioFinalizado", "text", "Finalizado por"},
          {"B_Localiza", "text", "&Localizar"},
          {"B_OK", "text", "&OK"}}},
        {"TF_FiltroGlobal2", [] { return std::make_unique<TF_FiltroGlobal2>(); },
         {{"", "windowTitle", "Filtro"},
          {"B_OK", "text", "&OK"},
          {"B_Cancela", "text", "&Cancela"}}},
        {"TFilter5", [] { return std::make_unique<TFilter5>(); },
         {{"SpeedButton2", "text", "&OK"},
          {"SpeedButton1", "text", "&Cancela"}}},
    };
}

QString shownText(QWidget* dialog, const DialogText& t)
{
    QObject* target = *t.objectName ? dialog->findChild<QObject*>(QString::fromLatin1(t.objectName)) : dialog;
    if (!target) {
        ADD_FAILURE() << "no object named " << t.objectName;
        return QString();
    }
    return target->property(t.property).toString();
}

class DialogLanguages : public rg::test::DemoDatabase {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        // every catalogue of the framework loaded, so a shared source text
        // ("&OK", "&Sair", "&Imprime") could only stay Portuguese here by
        // being looked up under its own dialog
        LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_listscreen"));
        LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_print"));
        LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_screens"));
    }
    void TearDown() override
    {
        LanguageDispatcher::instance().setActiveLanguage(LanguageDispatcher::Portuguese);
        QApplication::processEvents();
        DemoDatabase::TearDown();
    }
};

} // namespace

// Written the same in the language as in Portuguese.
bool sameInLanguage(const std::string& portuguese, int language)
{
    static const std::vector<std::string> every = {"&OK", "OK"};
    static const std::vector<std::string> spanish = {"&Cancela", "Cancela", "Filtro", "Mi&núsculas", "&Imprime"};
    auto in = [&](const std::vector<std::string>& l) { return std::find(l.begin(), l.end(), portuguese) != l.end(); };
    return in(every) || (language == LanguageDispatcher::Spanish && in(spanish));
}

TEST_F(DialogLanguages, DialogsSpeakEveryLanguage)
{
    // what a screen with its own translation shows for "&Sair" in each
    // language: proof that the switch reached the catalogues
    struct Language {
        int number;
        const char* translatedSair;
    };
    const Language languages[] = {
        {LanguageDispatcher::Spanish, "&Salir"},
        {LanguageDispatcher::English, "E&xit"},
        {LanguageDispatcher::Portuguese, "&Sair"},
    };

    for (const DialogCase& d : dialogCases()) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QWidget> dialog = d.make();
        dialog->show();   // shown without a modal loop
        QApplication::processEvents();
        for (const Language& lang : languages) {
            SCOPED_TRACE(LanguageDispatcher::languageName(lang.number).toStdString());
            LanguageDispatcher::instance().setActiveLanguage(lang.number);
            QApplication::processEvents();   // LanguageChange is posted
            ASSERT_EQ(std::string(lang.translatedSair), rg::ui::translated("TF_EntryGrid5", "&Sair").toStdString());
            for (const DialogText& t : d.texts) {
                SCOPED_TRACE(std::string(t.objectName) + "." + t.property);
                const std::string shown = shownText(dialog.get(), t).toStdString();
                EXPECT_FALSE(shown.empty());
                if (lang.number == LanguageDispatcher::Portuguese || sameInLanguage(t.portuguese, lang.number))
                    EXPECT_EQ(std::string(t.portuguese), shown);
                else
                    EXPECT_NE(std::string(t.portuguese), shown);
            }
        }
        dialog->close();
    }
}
