// Every window of the module in Spanish and in English: a text the clerk
// sees that stays as it is in Portuguese is a text nobody translated. Codes
// and proper names are the same in every language (the allow-list).
#include "corpus_check.h"
#include "entry/tooling.h"
#include "fixture.h"
#include "ui/datacontrol.h"
#include "ui/language.h"
#include "ui/retranslate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>

#include <map>
#include <memory>

namespace rg::module::test {

namespace {

using rg::ui::LanguageDispatcher;

// Seen by the clerk: not hidden, or on a page of a tab widget not in front.
bool shown(const QWidget* w, const QWidget* window)
{
    // Walks from the widget up to the window. A hidden ancestor hides the widget unless that
    // ancestor is a page of a QStackedWidget, because tab pages that are not in front are hidden
    // but still belong to the window's text.
    for (; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    return true;
}

// True when the widget or any ancestor up to its window is marked rg_data, or is a label bound to
// data; such text comes from the database and is not translated.
bool isData(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property("rg_data").toBool() || (dynamic_cast<const rg::ui::DataControl*>(w) && qobject_cast<const QLabel*>(w)))
            return true;
        // Stops at the window so that a mark on an enclosing window does not count for a dialog.
        if (w->isWindow()) break;
    }
    return false;
}

// Every fixed text of a window, by where it is shown.
std::map<QString, QString> texts(QWidget* window)
{
    std::map<QString, QString> out;
    // The window title is always compared, under the key "title".
    out[QStringLiteral("title")] = window->windowTitle();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Skipped: widgets that belong to a nested window, widgets not shown, and data text.
        if (w->window() != window || !shown(w, window) || isData(w)) continue;
        // The pointer value in the key keeps unnamed widgets of the same class apart. Because the
        // same window is read before and after the switch, each widget keeps its key.
        const QString at = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + QString::number(quintptr(w))
                                                     : w->objectName() + QString::number(quintptr(w));
        // Tooltips get their own key, so a widget can report both its caption and its tip.
        if (!w->toolTip().isEmpty()) out[at + QStringLiteral(".tip")] = w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w)) out[at] = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) out[at] = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) out[at] = g->title();
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) out[at + QStringLiteral(".tab") + QString::number(i)] = t->tabText(i);
        // Header texts of every item view with a model, one key per column.
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                out[at + QStringLiteral(".col") + QString::number(c)] = v->model()->headerData(c, Qt::Horizontal).toString();
        }
        // the group rows of a grouped grid name their column
        if (auto* t = qobject_cast<QTreeView*>(w); t && t->model())
            for (int r = 0; r < t->model()->rowCount(); ++r)
                if (const QModelIndex g = t->model()->index(r, 0); t->model()->hasChildren(g))
                    out[at + QStringLiteral(".group") + QString::number(r)] = g.data().toString();
    }
    // Menu actions are keyed by the menu's and the action's object names, not by pointer;
    // separators and hidden actions are left out.
    for (QMenu* m : window->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (!a->isSeparator() && a->isVisible()) out[m->objectName() + u'.' + a->objectName()] = a->text();
    return out;
}

// The same in every language: codes, acronyms, proper names, numbers.
bool allowed(const QString& text, int language)
{
    // Texts that may stay the same in both target languages.
    static const QStringList every = {
        QStringLiteral("OK"), QStringLiteral("&OK"), QStringLiteral("PIX"), QStringLiteral("SEFAZ"), QStringLiteral("NFe"),
        QStringLiteral("NFCe"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Ticket"), QStringLiteral("Voucher"),
        QStringLiteral("Ribbon"), QStringLiteral("WebServices eCAX"), QStringLiteral("eCAX"), QStringLiteral("Zoom"), QStringLiteral("TEF"),
        QStringLiteral("Total"), QStringLiteral("E-mail"), QStringLiteral("Boleto"), QStringLiteral("Hora/Min"),
        QStringLiteral("Cheque"), QStringLiteral("SAT"), QStringLiteral("Vertical"), QStringLiteral("Horizontal"),
        // data: the card-network list's statement marks the default network with this word
        QStringLiteral("Padrão"),
    };
    // Texts that may stay the same in Spanish only; English has no list of its own.
    static const QStringList spanish = {
        QStringLiteral("&Filtro"), QStringLiteral("&Imprime"), QStringLiteral("Cancela"), QStringLiteral("&Envia"),
        QStringLiteral("Error"), QStringLiteral("General"), QStringLiteral("Cliente"), QStringLiteral("Voucher"),
        // words Spanish writes as Portuguese does
        QStringLiteral("&Modifica"), QStringLiteral("Código"), QStringLiteral("Campo"), QStringLiteral("Filtro"),
        QStringLiteral("Operador"), QStringLiteral("Valor"), QStringLiteral("Empresa"), QStringLiteral("Azul"),
        QStringLiteral("Comanda"), QStringLiteral("Objeto"), QStringLiteral("Mi&núsculas"), QStringLiteral("&Cancela"),
        QStringLiteral("Página anterior"), QStringLiteral("Última página"), QStringLiteral("< Todos >"),
        QStringLiteral("Operadora"), QStringLiteral("Período"), QStringLiteral("a"), QStringLiteral("<Todos>"),
        QStringLiteral("<Todas>"), QStringLiteral("< Todas >"), QStringLiteral("Grupo"), QStringLiteral("Exportar"),
    };
    const QString t = text.trimmed();
    // A text with no Latin letter, accented ones included, carries no words: "12,50", "..." and
    // "%" pass.
    static const QRegularExpression noWords(QStringLiteral("^[^A-Za-zÀ-ÿ]*$"));
    if (t.isEmpty() || noWords.match(t).hasMatch()) return true;   // numbers, marks, "..."
    if (every.contains(t)) return true;
    // The page counter "Página 3 de 10" reads the same in Spanish.
    static const QRegularExpression pageOf(QStringLiteral("^Página \\d+ de \\d+$"));
    if (language == LanguageDispatcher::Spanish && pageOf.match(t).hasMatch()) return true;
    // For English, only the shared list and the no-words rule can excuse an unchanged text.
    return language == LanguageDispatcher::Spanish && spanish.contains(t);
}

} // namespace

class LanguageWalk : public ModuleFixture {
protected:
    void TearDown() override
    {
        // Portuguese is restored and its events are run before the module is released, so the next
        // test starts in Portuguese.
        LanguageDispatcher::instance().setActiveLanguage(LanguageDispatcher::Portuguese);
        QApplication::processEvents();
        ModuleFixture::TearDown();
    }
};

TEST_F(LanguageWalk, EveryWindowSpeaksSpanishAndEnglish)
{
    auto& app = ModuleApplication::instance();
    QStringList untranslated;
    for (const QString& target : screenshotTargets()) {
        for (int language : {int(LanguageDispatcher::Spanish), int(LanguageDispatcher::English)}) {
            // Each window is built in Portuguese so that the first reading is the Portuguese
            // baseline.
            LanguageDispatcher::instance().setActiveLanguage(LanguageDispatcher::Portuguese);
            QApplication::processEvents();
            std::unique_ptr<QDialog> w;
            {
                // the pictures' own set-up (the closing a preview shows) is
                // the tooling's query, not a screen's
                rg::test::OwnStatements picture;
                // Created inside the OwnStatements scope, so the queries run while the window is
                // built count as the test's own.
                w.reset(app.screen(target)->create(app.mainWindow()));
            }
            w->show();
            QApplication::processEvents();
            const std::map<QString, QString> portuguese = texts(w.get());
            LanguageDispatcher::instance().setActiveLanguage(language);
            // Events are processed twice, so that events posted while the first pass runs are also
            // handled before the texts are read again.
            QApplication::processEvents();
            QApplication::processEvents();
            const std::map<QString, QString> now = texts(w.get());
            for (const auto& [at, text] : portuguese) {
                const auto it = now.find(at);
                // Only a place present in both readings with identical text counts, and allowed
                // texts are excused; a widget that vanished or changed is not reported.
                if (it == now.end() || it->second != text || allowed(text, language)) continue;
                const QString ctx = QString::fromLatin1(rg::ui::windowTextContext(w.get()));
                // Each finding is "language|target|context|text", one line per untranslated text.
                untranslated << QStringLiteral("%1|%2|%3|%4").arg(language == 2 ? QStringLiteral("es") : QStringLiteral("en"),
                                                                   target, ctx, text);
            }
            // a window opened in the language speaks it from the start
            w.reset();
        }
    }
    // The same text found at several places of one window is reported once.
    untranslated.removeDuplicates();
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " texts left in Portuguese:\n"
                                        << untranslated.join(u'\n').toStdString();
}

} // namespace rg::module::test
