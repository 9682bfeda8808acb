// Start-up, attachment and the screens' server-clock check.
#include "data/database.h"
#include "data/errors.h"
#include "db/exception.h"
#include "entry/datamodule_library.h"
#include "entry/tooling.h"
#include "corpus_check.h"
#include "fixture.h"
#include "sql/connection.h"
#include "ui/apperrors.h"
#include "ui/language.h"
#include "ui/placement.h"

#include <QApplication>
#include <QPointer>

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace rg::module::test {

using rg::ui::Answer;
using rg::ui::Request;

using Entry = ModuleFixture;

// The screen's class: real screens are forms named F_..., screens not
// written yet are placeholders named after the class they stand for.
static QString screenClass(const QWidget* w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    return cls.startsWith(QLatin1String("TF_")) ? cls : w->objectName();
}

TEST_F(Entry, ClockCheck)
{
    const QDateTime local(QDate(2026, 10, 15), QTime(12, 0));
    struct Case { const char* what; qint64 serverOffsetSecs; bool modal; bool warns; bool shows; } cases[] = {
        {"2 h 59 min ahead, modal", (2 * 60 + 59) * 60, true, false, true},
        {"exactly 3 h ahead, modal", 3 * 3600, true, false, true},
        {"exactly 3 h behind, modal", -3 * 3600, true, false, true},
        {"3 h 1 min behind, modal", -(3 * 60 + 1) * 60, true, true, false},
        {"3 h 1 min ahead, modal", (3 * 60 + 1) * 60, true, true, false},
        {"a day apart, modeless", 24 * 3600, false, false, true},
    };
    auto& app = ModuleApplication::instance();
    for (const Case& c : cases) {
        int serverReads = 0, localReads = 0;
        app.setClocks({[&] { ++serverReads; return local.addSecs(c.serverOffsetSecs); }, [&] { ++localReads; return local; }});
        QString modalScreen;
        rg::ui::ScriptedDialogs dialogs({[&](const Request& r) {
            if (r.type == Request::Type::Modal) {
                modalScreen = screenClass(r.dialog);
                // the module-wide reference is set before the screen is shown
                EXPECT_EQ(app.screenReference(QStringLiteral("TF_FormaPagamentoPDV")), r.dialog) << c.what;
                return Answer::dialogResult(QDialog::Rejected);
            }
            EXPECT_EQ(r.text, QStringLiteral("Data/hora do servidor é muito diferente do computador local.")) << c.what;
            EXPECT_EQ(r.buttons, rg::ui::Ok) << c.what;
            return Answer::pressed(rg::ui::Ok);
        }});
        app.openScreen(QStringLiteral("TF_FormaPagamentoPDV"), c.modal ? ModuleApplication::Show::Modal : ModuleApplication::Show::Modeless);
        EXPECT_EQ(serverReads, 1) << c.what;
        EXPECT_EQ(localReads, 1) << c.what;
        const bool warned = !dialogs.seen().empty() && dialogs.seen()[0].type == Request::Type::Message;
        EXPECT_EQ(warned, c.warns) << c.what;
        if (c.modal) {
            EXPECT_EQ(modalScreen == QLatin1String("TF_FormaPagamentoPDV"), c.shows) << c.what;
            EXPECT_EQ(app.screenReference(QStringLiteral("TF_FormaPagamentoPDV")), nullptr) << c.what << ": destroyed afterwards";
        } else {
            EXPECT_TRUE(dialogs.seen().empty()) << c.what;
            QWidget* s = app.screenReference(QStringLiteral("TF_FormaPagamentoPDV"));
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->isVisible()) << c.what;
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Forma de Pagamento"));
            s->close();
            EXPECT_EQ(app.screenReference(QStringLiteral("TF_FormaPagamentoPDV")), s) << "closing only hides it";
        }
    }
}

TEST_F(Entry, ServerClockComesFromTheDatabase)
{
    auto& app = ModuleApplication::instance();
    // only the local clock is replaced: the server's comes from SYSDATE
    app.setClocks({nullptr, [] { return QDateTime::currentDateTime().addDays(-1); }});
    rg::ui::ScriptedDialogs dialogs({[](const Request&) { return Answer::pressed(rg::ui::Ok); }});
    app.openScreen(QStringLiteral("TF_ParametroPDVEmpresa"), ModuleApplication::Show::Modal);
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].text, ModuleApplication::clockWarning());
}

TEST_F(Entry, EveryExportedScreenHasItsCaption)
{
    const std::pair<const char*, const char*> screens[] = {
        {"TF_Relatorio_Movimento_Caixa_Retaguarda", "Relatório de Movimento de Caixa"},
        {"TF_RAnaliseVenda", "Relatório de Analise de Venda"},
        {"TF_RVendasECFFormaPagamento", "Relação de Vendas de ECF por Forma de Pagamento"},
        {"TF_ParametroPDVEmpresa", "Parâmetros PDV por Empresa"},
        {"TF_FormaPagamentoPDV", "Forma de Pagamento"},
    };
    auto& app = ModuleApplication::instance();
    for (const auto& [cls, caption] : screens) {
        app.openScreen(QLatin1String(cls), ModuleApplication::Show::Modeless);
        QWidget* s = app.screenReference(QLatin1String(cls));
        ASSERT_NE(s, nullptr) << cls;
        EXPECT_EQ(screenClass(s), QLatin1String(cls));
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(caption));
        s->close();
    }
}

TEST_F(Entry, TheSameScreenOpenedTwiceCascades)
{
    // a second and a third payment-form list opened modelessly: each one
    // moves down and right of the one before instead of covering it
    auto& app = ModuleApplication::instance();
    std::vector<QPoint> at;
    std::vector<QPointer<QWidget>> opened;
    for (int i = 0; i < 3; ++i) {
        app.openScreen(QStringLiteral("TF_FormaPagamentoPDV"), ModuleApplication::Show::Modeless);
        QWidget* s = app.screenReference(QStringLiteral("TF_FormaPagamentoPDV"));
        ASSERT_NE(s, nullptr);
        QApplication::processEvents();
        at.push_back(s->pos());
        opened.emplace_back(s);
    }
    EXPECT_GT(at[1].x(), at[0].x());
    EXPECT_GT(at[1].y(), at[0].y());
    EXPECT_NE(at[2], at[0]);
    EXPECT_NE(at[2], at[1]);
    // another screen is not moved for them
    app.openScreen(QStringLiteral("TF_ParametroPDVEmpresa"), ModuleApplication::Show::Modeless);
    QWidget* other = app.screenReference(QStringLiteral("TF_ParametroPDVEmpresa"));
    ASSERT_NE(other, nullptr);
    const QPoint placed = other->pos();
    rg::ui::cascadeOverSameKind(other);
    EXPECT_EQ(other->pos(), placed);
    other->close();
    for (auto& w : opened)
        if (w) w->close();
}

TEST_F(Entry, ScreenWithoutDatabaseReportsTheError)
{
    auto& app = ModuleApplication::instance();
    app.LibExit();
    app.ModuleInit(); // loaded again, never attached
    rg::ui::ScriptedDialogs dialogs({[](const Request&) { return Answer::pressed(rg::ui::Ok); }});
    runGuarded([&] { app.openScreen(QStringLiteral("TF_FormaPagamentoPDV"), ModuleApplication::Show::Modal); });
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen()[0].kind, rg::ui::MessageKind::Error);
    EXPECT_EQ(app.screenReference(QStringLiteral("TF_FormaPagamentoPDV")), nullptr);
}

TEST_F(Entry, StartUpAndRelease)
{
    auto& app = ModuleApplication::instance();
    EXPECT_EQ(app.globalObjectNames(), (QStringList{"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                                                    "TF_Erro", "TDataModule_Library"}));
    EXPECT_EQ(app.shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    // an error from a control's event handler ends in the installed handler
    // the error dialog shows the message (no database attached: the raw text)
    rg::ui::ScriptedDialogs dialogs({[](const Request& r) {
        EXPECT_EQ(r.type, Request::Type::Modal);
        EXPECT_EQ(r.dialog ? r.dialog->objectName() : QString(), QStringLiteral("F_Erro"));
        auto* memo = r.dialog ? r.dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")) : nullptr;
        auto* memoRich = r.dialog ? r.dialog->findChild<QTextEdit*>(QStringLiteral("Memo1")) : nullptr;
        const QString shown = memo ? memo->toPlainText() : memoRich ? memoRich->toPlainText() : QString();
        EXPECT_TRUE(shown.contains(QStringLiteral("falhou"))) << shown.toStdString();
        return Answer::dialogResult(0);
    }});
    rg::ui::runGuarded([] { throw Exception(QStringLiteral("falhou")); });
    rg::ui::runGuarded([] { rg::data::Abort(); }); // silent
    EXPECT_EQ(dialogs.seen().size(), 1u);

    app.LibExit();
    EXPECT_TRUE(app.globalObjectNames().isEmpty());
    // the host's connection is still open and usable
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.EMPRESA")).rows[0][0].toInt(), 3);
}

TEST_F(Entry, DBSyncCopiesParametersAndLanguage)
{
    auto& app = ModuleApplication::instance();
    struct Case { QStringList host; QStringList present; QStringList absent; int language; } cases[] = {
        {{"USER NAME=RETAGUARDA", "LANGUAGE=2", "DEFAULT COMPANY=5", "MAX ROWS=", "object mode=TRUE"},
         {"USER NAME=RETAGUARDA", "DEFAULT COMPANY=1", "OBJECT MODE=TRUE"}, {"PASSWORD", "MAX ROWS", "NET PROTOCOL"}, 2},
        {{"LANGUAGE=abc", "PASSWORD=x", "NET PROTOCOL=TCP"}, {"PASSWORD=x", "NET PROTOCOL=TCP", "DEFAULT COMPANY=1"}, {"USER NAME"}, 1},
        {{"LANGUAGE=3"}, {"DEFAULT COMPANY=1"}, {"SCHEMA CACHE DIR", "OPEN MODE"}, 3},
        {{}, {"DEFAULT COMPANY=1"}, {"LANGDRIVER"}, 1},
    };
    for (const Case& c : cases) {
        app.DBSync(conn.get(), c.host);
        const rg::data::Database& db = app.dataModule()->Database1();
        for (const QString& line : c.present) EXPECT_TRUE(db.Params().contains(line)) << line.toStdString();
        for (const QString& name : c.absent) EXPECT_FALSE(db.HasParam(name)) << name.toStdString();
        EXPECT_EQ(rg::ui::LanguageDispatcher::instance().activeLanguage(), c.language) << c.host.join(u',').toStdString();
        EXPECT_EQ(db.connection(), conn.get());
    }
    EXPECT_THROW(app.DBSync(nullptr, {}), std::invalid_argument);
}

TEST_F(Entry, ToolingPicturesEveryWindowAndTellsTheState)
{
    const QStringList targets = screenshotTargets();
    for (const char* t : {"TF_FormaPagamentoPDV", "TF_Relatorio_Movimento_Caixa_Retaguarda", "TF_FormaPagamentoPDVDetalhe",
                          "TF_Erro", "TF_PesquisaGlobal5", "TF_FiltroGlobal2", "TF_DemoRedeCartao"})
        EXPECT_TRUE(targets.contains(QLatin1String(t))) << t;
    const QString png = QDir(rg::test::scratchDir()).filePath(QStringLiteral("shot.png"));
    QString why;
    EXPECT_TRUE(screenshot(QStringLiteral("TF_RAnaliseVenda"), png, &why)) << why.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    EXPECT_FALSE(screenshot(QStringLiteral("TF_NaoExiste"), png, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("TF_NaoExiste")));

    EXPECT_EQ(diagnostics(QStringLiteral("connected")), QStringLiteral("1"));
    EXPECT_EQ(diagnostics(QStringLiteral("globals")).split(u'\n'),
              (QStringList{"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_Erro", "TDataModule_Library"}));
    // a dataset open on the shared connection is closed by the next DBSync
    {
        rg::test::OwnStatements probe;   // the tooling's own query, not a screen's
        EXPECT_EQ(diagnostics(QStringLiteral("open-probe")), QStringLiteral("1"));
    }
    ModuleApplication::instance().DBSync(conn.get(), {QStringLiteral("PASSWORD=segredo")});
    EXPECT_EQ(diagnostics(QStringLiteral("open-datasets")), QStringLiteral("0"));
    EXPECT_TRUE(diagnostics(QStringLiteral("params")).split(u'\n').contains(QStringLiteral("PASSWORD=***")));
    EXPECT_EQ(diagnostics(QStringLiteral("what")), QString());
}

} // namespace rg::module::test
