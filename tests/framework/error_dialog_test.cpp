// The error dialog on the demo database: translated message, technical copy,
// the accounting path and a translation that cannot run.
#include "data/errors.h"
#include "data/query.h"
#include "demo_database.h"
#include "framework/tf_erro.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"
#include "ui/dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

using namespace rg::framework;
using rg::ui::Answer;
using rg::ui::Request;
using rg::ui::ScriptedDialogs;

namespace {

class ErrorDialog : public rg::test::DemoDatabase {
protected:
    // a raw error the database function translates (from its message table)
    QString rawUniqueError()
    {
        try {
            conn->execute(QStringLiteral("INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'X')"));
        } catch (const rg::sql::Error& e) {
            return e.message();
        }
        ADD_FAILURE() << "the duplicate key was accepted";
        return QString();
    }
    void queueInconsistency(const QString& text)
    {
        conn->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(5, 'NS 10', 'NFCE', '10', :1); END;"),
                      {{QStringLiteral("1"), text}});
    }
    // rows left in the package's queue: stored by a fresh call, then counted
    QString queuedRows()
    {
        conn->execute(QStringLiteral("BEGIN  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
        return one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    }
    TF_Erro dialog;
};

} // namespace

TEST_F(ErrorDialog, ShowsTheDatabaseMessageAndCopiesBothTexts)
{
    const QString raw = rawUniqueError();
    const QString expected = one(QStringLiteral("select vorta.pkg_erro.mensagem_erro('%1') from dual").arg(QString(raw).replace(u'\'', QStringLiteral("''"))));
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_NE(raw, expected) << "the demo translates this error";
    QString shown;
    ScriptedDialogs script({[&](const Request& r) {
        EXPECT_EQ(Request::Type::Modal, r.type);
        shown = dialog.Memo1->toPlainText();
        dialog.Copiarinformaestcnicas1->trigger();
        return Answer::dialogResult(QDialog::Accepted);
    }});
    dialog.HandleException(std::make_exception_ptr(rg::sql::Error(1, raw)));
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(raw, dialog.TechnicalMessage());
    EXPECT_EQ(QStringLiteral("****** Mensagem Exibida ******\n") + expected + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + raw
                  + u'\n',
              QGuiApplication::clipboard()->text());
}

TEST_F(ErrorDialog, SilentCancellationShowsNothing)
{
    ScriptedDialogs script;
    dialog.HandleException(std::make_exception_ptr(rg::data::EAbort()));
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(ErrorDialog, LostConnectionShowsTheRawText)
{
    db->setConnection(nullptr);
    QString shown;
    ScriptedDialogs script({[&](const Request&) {
        shown = dialog.Memo1->toPlainText();
        return Answer::dialogResult(QDialog::Accepted);
    }});
    const QString raw = QStringLiteral("ORA-03113: end-of-file on communication channel");
    EXPECT_NO_THROW(dialog.HandleException(std::make_exception_ptr(rg::sql::Error(3113, raw))));
    EXPECT_EQ(raw, shown);
    EXPECT_EQ(1u, script.seen().size());
}

TEST_F(ErrorDialog, EnterClosesLikeOk)
{
    int result = -1;
    ScriptedDialogs script({[&](const Request&) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        result = dialog.result();
        return Answer::dialogResult(dialog.result());
    }});
    dialog.Translate(nullptr, QStringLiteral("Tipo de dado inválido!"));
    EXPECT_EQ(QDialog::Accepted, result);
}

TEST_F(ErrorDialog, AccountingErrorsShowTheRecordedRowsAndAlwaysClearThem)
{
    struct Case {
        const char* name;
        bool queued;
        bool screenFails;
    };
    for (const Case c : {Case{"no rows", false, false}, Case{"one row", true, false}, Case{"screen fails", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.queued) queueInconsistency(QStringLiteral("Conta contábil não parametrizada"));
        int gridRows = -1;
        QString footer;
        ScriptedDialogs script({[&](const Request& r) {
            auto* screen = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(r.dialog);
            EXPECT_TRUE(screen);
            if (screen) {
                gridRows = screen->cxGrid1->model()->rowCount();
                footer = screen->footerCount->text();
                EXPECT_EQ(QStringLiteral("Conta contábil não parametrizada"),
                          screen->cxGrid1->model()->index(0, 5).data().toString());
            }
            if (c.screenFails) throw rg::sql::Error(3113, QStringLiteral("ORA-03113: end-of-file on communication channel"));
            return Answer::dialogResult(QDialog::Accepted);
        }});
        const QString error = QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem contrapartida");
        if (c.screenFails)
            EXPECT_THROW(dialog.Translate(nullptr, error), rg::sql::Error);
        else
            dialog.Translate(nullptr, error);
        EXPECT_EQ(c.queued ? 1u : 0u, script.seen().size()) << "only recorded rows show a screen, never a message";
        if (c.queued) {
            EXPECT_EQ(1, gridRows);
            EXPECT_EQ(QStringLiteral("Total:1"), footer);
        }
        EXPECT_EQ(QStringLiteral("0"), one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO")));
        EXPECT_EQ(QStringLiteral("0"), queuedRows()) << "the package's queue was emptied";
    }
}

TEST_F(ErrorDialog, FailureOfTheAccountingPathIsShownNotRaised)
{
    queueInconsistency(QStringLiteral("x"));
    QString shown;
    ScriptedDialogs script({[&](const Request&) -> Answer { throw rg::sql::Error(3113, QStringLiteral("ORA-03113: perdido")); },
                            [&](const Request&) {
                                shown = dialog.Memo1->toPlainText();
                                return Answer::dialogResult(QDialog::Accepted);
                            }});
    EXPECT_NO_THROW(dialog.HandleException(std::make_exception_ptr(rg::sql::Error(20100, QStringLiteral("CTB_ONLINE")))));
    EXPECT_EQ(QStringLiteral("ORA-03113: perdido"), shown);
    EXPECT_EQ(QStringLiteral("0"), queuedRows());
}
