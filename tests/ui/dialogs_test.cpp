// Message boxes, modal windows and file choices answered by script.
#include "ui/dialogs.h"

#include <QDialog>
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rg::ui;

TEST(DialogService, ScriptAnswersMessagesInOrderAndRecordsThem)
{
    // The responders are used in order, one per request: the first answers No and the second
    // answers Yes. Any request after the second finds the script used up.
    ScriptedDialogs script({[](const Request&) { return Answer::pressed(No); },
                            [](const Request&) { return Answer::pressed(Yes); }});
    auto& d = DialogService::instance();
    // The Confirmation kind supplies the title that is checked below, and the Yes | No | Cancel
    // mask is recorded exactly as it was passed.
    EXPECT_EQ(No, d.messageDlg(QStringLiteral("Grava?"), MessageKind::Confirmation, Yes | No | Cancel));
    EXPECT_EQ(Yes, d.messageDlg(QStringLiteral("Exclui?"), MessageKind::Confirmation, Yes | No));
    // attention passes only the text. The test expects it to be recorded with the padded title and
    // a Warning icon. As the third request it finds no responder left.
    d.attention(QStringLiteral("Descrição Não Informada!"));
    // seen() records every request, answered or not, so the two answered messages and the
    // unanswered attention make three entries.
    ASSERT_EQ(3u, script.seen().size());
    EXPECT_EQ(QStringLiteral("Confirmação"), script.seen()[0].title);
    EXPECT_EQ(Yes | No | Cancel, script.seen()[0].buttons);
    EXPECT_EQ(QStringLiteral(" Atenção "), script.seen()[2].title);
    EXPECT_EQ(Icon::Warning, script.seen()[2].icon);
    EXPECT_EQ(1, script.unanswered()) << "a message beyond the script is counted, never shown";
}

TEST(DialogService, ModalWindowsAndFilesGoThroughTheResponder)
{
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Pesquisa "));
    // The responder gets the real dialog in Request::dialog, accepts it itself and returns
    // Accepted, which execModal passes back unchanged.
    ScriptedDialogs script({[](const Request& r) {
                                r.dialog->accept();
                                return Answer::dialogResult(QDialog::Accepted);
                            },
                            [](const Request& r) {
                                // The filter reaches the responder in the pipe-separated form it
                                // was given, not in the form qtFilter produces.
                                EXPECT_EQ(QStringLiteral("Excel|*.xls"), r.filter);
                                return Answer::chosen(QStringLiteral("/tmp/x.xls"));
                            }});
    EXPECT_EQ(QDialog::Accepted, DialogService::instance().execModal(&dlg));
    // A modal request is recorded with the dialog's own window title, trailing space included.
    EXPECT_EQ(QStringLiteral("Pesquisa "), script.seen()[0].title);
    EXPECT_EQ(QStringLiteral("/tmp/x.xls"), DialogService::instance().saveFileName(QStringLiteral("Exportar dados do grid"),
                                                                                   QStringLiteral("Excel|*.xls"), QStringLiteral("Null")));
}

// With no ScriptedDialogs alive, messageDlg shows a real box. The zero-delay timer fires once that
// box's event loop runs. It finds the visible dialog and clicks the button captioned with the
// translated No, so the call must map that button back to No.
TEST(DialogService, RealBoxShowsTranslatedButtonsAndReturnsThePressedOne)
{
    // no responder: a real box; answered from the event loop
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible())
                for (auto* b : box->findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("&Não")) b->click();
    });
    EXPECT_EQ(No, DialogService::instance().messageDlg(QStringLiteral("Salva?"), MessageKind::Confirmation, Yes | No | Cancel));
}

TEST(DialogService, DelphiFiltersBecomeQtFilters)
{
    EXPECT_EQ(QStringLiteral("Excel (*.xls)"), qtFilter(QStringLiteral("Excel|*.xls")));
    EXPECT_EQ(QStringLiteral("PDF (*.pdf);;Todos (*.*)"), qtFilter(QStringLiteral("PDF|*.pdf|Todos|*.*")));
}
