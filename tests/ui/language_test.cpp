// Switching the language at run time: the platform's catalogue is embedded and
// open windows take the new texts.
#include "data/errors.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace rg::ui;

namespace {

// The destructor returns to Portuguese and handles the posted LanguageChange events, so the next
// test starts in the default language even when an expectation here fails.
struct Restore {
    ~Restore()
    {
        LanguageDispatcher::instance().setActiveLanguage(LanguageDispatcher::Portuguese);
        QApplication::processEvents();
    }
};

} // namespace

TEST(Language, DialogTextsInEachLanguage)
{
    Restore restore;
    // Code 1 and the unknown code 7 give the same texts, so an unknown code falls back. In code 2
    // the test expects Spanish titles.
    struct {
        int language;
        QString yes, no, cancel, confirm, warning, error, information;
    } cases[] = {
        {1, "&Sim", "&Não", "Cancela", "Confirmação", "Advertência", "Erro", "Informação"},
        {2, "&Si", "&No", "Cancela", "Confirmación", "Advertencia", "Error", "Informacíon"},   // the titles the table leaves blank, in Spanish
        {3, "&Yes", "&No", "Cancel", "Confirm", "Warning", "Error", "Information"},
        {7, "&Sim", "&Não", "Cancela", "Confirmação", "Advertência", "Erro", "Informação"},   // unknown: Portuguese
    };
    // buttonText and kindTitle are static and read the active language on every call, so each
    // switch shows at once.
    for (const auto& c : cases) {
        LanguageDispatcher::instance().setActiveLanguage(c.language);
        EXPECT_EQ(c.yes, DialogService::buttonText(Yes)) << c.language;
        EXPECT_EQ(c.no, DialogService::buttonText(No)) << c.language;
        EXPECT_EQ(c.cancel, DialogService::buttonText(Cancel)) << c.language;
        EXPECT_EQ(c.confirm, DialogService::kindTitle(MessageKind::Confirmation)) << c.language;
        EXPECT_EQ(c.warning, DialogService::kindTitle(MessageKind::Warning)) << c.language;
        EXPECT_EQ(c.error, DialogService::kindTitle(MessageKind::Error)) << c.language;
        EXPECT_EQ(c.information, DialogService::kindTitle(MessageKind::Information)) << c.language;
    }
}

// A save refused because of another workstation speaks the session's language.
TEST(Language, RefusedSaveInEachLanguage)
{
    using rg::data::EUpdateConflict;
    // message() is built in the active language when it is called, not when the exception is made.
    Restore restore;
    struct {
        int language;
        QString changed, removed, locked;
    } cases[] = {
        {1, "O registro foi alterado por outro usuário. Recarregue os dados e tente de novo.",
         "O registro foi excluído por outro usuário. Recarregue os dados.",
         "O registro está em uso por outro usuário. Aguarde alguns instantes e tente de novo."},
        {2, "El registro fue modificado por otro usuario. Recargue los datos e intente de nuevo.",
         "El registro fue borrado por otro usuario. Recargue los datos.",
         "El registro está en uso por otro usuario. Espere unos instantes e intente de nuevo."},
        {3, "The record was changed by another user. Reload the data and try again.", "The record was deleted by another user. Reload the data.",
         "The record is in use by another user. Wait a moment and try again."},
    };
    for (const auto& c : cases) {
        LanguageDispatcher::instance().setActiveLanguage(c.language);
        // Each Reason has its own text: changed, deleted or in use by another user.
        EXPECT_EQ(c.changed, EUpdateConflict(EUpdateConflict::Reason::Changed).message()) << c.language;
        EXPECT_EQ(c.removed, EUpdateConflict(EUpdateConflict::Reason::Removed).message()) << c.language;
        EXPECT_EQ(c.locked, EUpdateConflict(EUpdateConflict::Reason::Locked).message()) << c.language;
    }
}

TEST(Language, OpenWindowsTakeTheNewTexts)
{
    Restore restore;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* yes = new QPushButton(&window);
    auto* cancel = new QPushButton(&window);
    layout->addWidget(yes);
    layout->addWidget(cancel);
    // Each widget is registered with a context and a source text. caption sets a button's text or,
    // for the window itself, its title, and hint sets the tooltip. Using the DialogService context
    // reuses the dialog texts' translations.
    Retranslator::of(&window).caption(yes, "DialogService", "&Sim");
    Retranslator::of(&window).hint(yes, "DialogService", "Confirmação");
    Retranslator::of(&window).caption(cancel, "DialogService", "Cancela");
    Retranslator::of(&window).caption(&window, "DialogService", "Informação");
    window.show();
    // Registering sets the text right away, before any switch.
    EXPECT_EQ(QStringLiteral("&Sim"), yes->text());

    struct {
        int language;
        QString yes, hint, cancel, title;
    } steps[] = {
        {3, "&Yes", "Confirm", "Cancel", "Information"},
        {2, "&Si", "Confirmación", "Cancela", "Informacíon"},
        {1, "&Sim", "Confirmação", "Cancela", "Informação"},
    };
    // The steps go English, then Spanish, then back to Portuguese, and every registered text
    // follows each switch.
    for (const auto& s : steps) {
        LanguageDispatcher::instance().setActiveLanguage(s.language);
        QApplication::processEvents();   // LanguageChange is posted
        EXPECT_EQ(s.yes, yes->text()) << s.language;
        EXPECT_EQ(s.hint, yes->toolTip()) << s.language;
        EXPECT_EQ(s.cancel, cancel->text()) << s.language;
        EXPECT_EQ(s.title, window.windowTitle()) << s.language;
    }
}
