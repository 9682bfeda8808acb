// The launcher window of the back office, offscreen, over the built plug-in
// and a demo database: its buttons and menu entries open the module's
// screens, the language menu turns every text of the window at once, a
// session started in Spanish or English shows the window in that language
// from the start, and the status bar names the database, user and company.
#include "host_params.h"
#include "main_window.h"
#include "module_loader.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using rg::host::HostMainWindow;
using rg::host::ModuleLoader;
using rg::host::SessionInfo;

class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = rg::test::openFreshDemo();
        module.load(QStringLiteral(RG_MODULE_PATH));
        const QByteArray params = rg::host::parameterText(*conn, 1).join(u'\n').toUtf8();
        module.DBSync(nullptr, conn.get(), params.constData());
    }
    void TearDown() override
    {
        closeScreens(nullptr);
        module.LibExit();
        module.unload();
    }
    std::unique_ptr<HostMainWindow> window(int language)
    {
        auto w = std::make_unique<HostMainWindow>(
            module, SessionInfo{conn->path(), conn->user(), rg::host::companyOf(*conn), language});
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The module's windows now visible, by class.
    static QStringList openScreens(const QWidget* host)
    {
        QStringList names;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != host && t->isVisible() && !qobject_cast<QMenu*>(t))
                names << QString::fromLatin1(t->metaObject()->className()).section(QStringLiteral("::"), -1);
        return names;
    }
    static void closeScreens(const QWidget* host)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != host && t->isVisible() && !qobject_cast<QMenu*>(t)) t->close();
        QApplication::processEvents();
    }

    std::unique_ptr<rg::sql::Connection> conn;
    ModuleLoader module;
};

// Every text the launcher shows, by where it is shown; the language entries
// are left out (each is written in its own language).
std::map<QString, QString> texts(HostMainWindow& w)
{
    std::map<QString, QString> out;
    out[QStringLiteral("title")] = w.windowTitle();
    for (QMenu* m : w.menuBar()->findChildren<QMenu*>()) {
        out[m->objectName()] = m->title();
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->objectName().startsWith(QLatin1String("actIdioma"))) out[a->objectName()] = a->text();
    }
    for (QToolButton* b : w.centralWidget()->findChildren<QToolButton*>()) {
        out[b->objectName()] = b->text();
        out[b->objectName() + QStringLiteral(".tip")] = b->toolTip();
    }
    for (QLabel* l : w.findChildren<QLabel*>())
        if (!l->objectName().isEmpty()) out[l->objectName()] = l->text();
    return out;
}

TEST_F(Launcher, ButtonsAndMenuEntriesOpenTheScreensThroughThePlugIn)
{
    auto w = window(1);
    w->modalAction()->setChecked(false);   // modeless: the test goes on while the screen is open
    struct Case {
        const char* button;
        const char* action;
        const char* screen;
    } const cases[] = {
        {"btnFormaPagamentoPDV", "actFormaPagamentoPDV", "TF_FormaPagamentoPDV"},
        {"btnParametroPDVEmpresa", "actParametroPDVEmpresa", "TF_ParametroPDVEmpresa"},
        {"btnRVendasECFFormaPagamento", "actRVendasECFFormaPagamento", "TF_RVendasECFFormaPagamento"},
        {"btnRelatorioMovimentoCaixa", "actRelatorioMovimentoCaixa", "TF_Relatorio_Movimento_Caixa_Retaguarda"},
        {"btnRAnaliseVenda", "actRAnaliseVenda", "TF_RAnaliseVenda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto* b = w->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_NE(b, nullptr);
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(openScreens(w.get()), QStringList{QLatin1String(c.screen)});
        closeScreens(w.get());

        auto* a = w->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->shortcut().isEmpty());
        a->trigger();
        QApplication::processEvents();
        EXPECT_EQ(openScreens(w.get()), QStringList{QLatin1String(c.screen)});
        closeScreens(w.get());
    }
}

TEST_F(Launcher, LanguageMenuTurnsEveryTextAtOnce)
{
    auto w = window(1);
    const std::map<QString, QString> portuguese = texts(*w);
    ASSERT_GE(portuguese.size(), 20u);
    struct Case {
        int language;
        const char* entry;
        const char* title;
        QStringList same;   // written alike in Portuguese and this language
    } const cases[] = {
        {3, "actIdioma3", "Back Office - POS", {}},
        {2, "actIdioma2", "Back Office - TPV", {QStringLiteral("mnuIdioma"), QStringLiteral("lblEmpresa")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        w->findChild<QAction*>(QLatin1String(c.entry))->trigger();   // no event loop turn: at once
        EXPECT_EQ(w->language(), c.language);
        EXPECT_EQ(w->windowTitle(), QLatin1String(c.title));
        const std::map<QString, QString> now = texts(*w);
        for (const auto& [at, text] : portuguese) {
            const QString shown = now.count(at) ? now.at(at) : QString();
            if (c.same.contains(at)) EXPECT_EQ(shown, text) << at.toStdString();
            else EXPECT_NE(shown, text) << at.toStdString() << " still reads " << text.toStdString();
        }
        // texts the window sets by its own rule survive the posted language change
        QApplication::processEvents();
        EXPECT_EQ(texts(*w), now);
    }
    w->findChild<QAction*>(QStringLiteral("actIdioma1"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(texts(*w), portuguese);
}

TEST_F(Launcher, SessionStartedInALanguageShowsItFromTheStart)
{
    std::map<QString, QString> portuguese;
    {
        auto pt = window(1);
        portuguese = texts(*pt);
    }
    for (int language : {2, 3}) {
        SCOPED_TRACE(language);
        auto w = window(language);
        EXPECT_TRUE(w->findChild<QAction*>(QStringLiteral("actIdioma%1").arg(language))->isChecked());
        const std::map<QString, QString> now = texts(*w);
        EXPECT_NE(now.at(QStringLiteral("btnFormaPagamentoPDV")), portuguese.at(QStringLiteral("btnFormaPagamentoPDV")));
        EXPECT_NE(now.at(QStringLiteral("mnuPDV")), portuguese.at(QStringLiteral("mnuPDV")));
        EXPECT_NE(now.at(QStringLiteral("lblBanco")), portuguese.at(QStringLiteral("lblBanco")));
    }
}

TEST_F(Launcher, StatusBarNamesDatabaseUserAndCompany)
{
    auto w = window(3);
    auto label = [&w](const char* name) {
        auto* l = w->statusBar()->findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(label("lblBanco"), QStringLiteral("Database: ") + conn->path());
    EXPECT_EQ(label("lblUsuario"), QStringLiteral("User: ") + conn->user());
    const QString company = rg::host::companyOf(*conn);
    ASSERT_TRUE(company.startsWith(QStringLiteral("1 - "))) << company.toStdString();   // the session's default company
    EXPECT_EQ(label("lblEmpresa"), QStringLiteral("Company: ") + company);

    // a database that cannot name the company
    HostMainWindow unknown(module, SessionInfo{conn->path(), conn->user(), QString(), 2});
    EXPECT_EQ(unknown.statusBar()->findChild<QLabel*>(QStringLiteral("lblEmpresa"))->text(),
              QStringLiteral("Empresa: (no informada)"));
}

} // namespace
