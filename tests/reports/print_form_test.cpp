// The report selection screen: the action wrapper (exit handlers first, one
// run at a time, the flag cleared after a failure), the Enter rule and the
// toolbar texts in the three languages.
#include "corpus_check.h"
#include "demo_database.h"
#include "framework/tf_print_form5.h"
#include "data/datasource.h"
#include "data/query.h"
#include "ui/apperrors.h"
#include "ui/dbgrid.h"
#include "ui/language.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using rg::framework::TF_Print_Form;
using rg::framework::TF_Print_Form5;

namespace {

// A selection screen with two filter fields and a memo.
template <typename Base>
struct Screen : Base {
    // Builds the four fields inside clientArea in the order codigo, nome, memo, fim. Qt's default
    // tab order follows creation order, so the Enter test relies on nome leading to memo and memo
    // leading to fim. Only codigo gets an object name.
    Screen()
    {
        auto* l = new QVBoxLayout(this->clientArea());
        codigo = new QLineEdit(this->clientArea());
        codigo->setObjectName(QStringLiteral("edtCodigo"));
        nome = new QLineEdit(this->clientArea());
        memo = new QPlainTextEdit(this->clientArea());
        fim = new QLineEdit(this->clientArea());
        l->addWidget(codigo);
        l->addWidget(nome);
        l->addWidget(memo);
        l->addWidget(fim);
    }
    // The focus and editingFinished checks need a shown and active window. The result of the wait
    // is ignored, so a window that never activates shows up later as failed focus assertions.
    void showActive()
    {
        this->show();
        QApplication::setActiveWindow(this);
        (void)QTest::qWaitForWindowActive(this);
    }
    QLineEdit* codigo;
    QLineEdit* nome;
    QPlainTextEdit* memo;
    QLineEdit* fim;
};

// Collects the what() text of every exception the forms pass to the global error handler, so tests
// can assert the exact messages. TearDown clears the handler so that no later code calls a lambda
// holding this destroyed fixture.
class PrintForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        rg::ui::setErrorHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { rg::ui::setErrorHandler(nullptr); }
    QStringList errors;
};

// Types 12 into the focused field and then clicks preview. The field's editingFinished must fire
// before the click handler, which gives the order "lookup 12" then "preview". The click handler
// must also get B_Visualiza as its sender.
TEST_F(PrintForm, ExitHandlerOfTheFieldRunsBeforeTheReport)
{
    Screen<TF_Print_Form5> s;
    QStringList order;
    // The text is read when editingFinished fires, so the entry shows what the field held at the
    // moment it was left.
    QObject::connect(s.codigo, &QLineEdit::editingFinished, [&] { order << QStringLiteral("lookup ") + s.codigo->text(); });
    s.B_VisualizaClick = [&](QToolButton* sender) {
        order << (sender == s.B_Visualiza ? QStringLiteral("preview") : QStringLiteral("wrong sender"));
    };
    s.showActive();
    s.codigo->setFocus();
    ASSERT_TRUE(s.codigo->hasFocus());
    QTest::keyClicks(s.codigo, QStringLiteral("12"));
    s.B_Visualiza->click();
    EXPECT_EQ(order, QStringList({QStringLiteral("lookup 12"), QStringLiteral("preview")}));
}

// While the preview handler runs, running() is true and both buttons are clicked again from inside
// it. Neither click reaches a handler: previews stays 1 and prints stays 0. Once the outer call
// returns, the flag is clear and print runs normally.
TEST_F(PrintForm, ASecondClickWhileAReportRunsIsIgnored)
{
    Screen<TF_Print_Form5> s;
    int previews = 0;
    int prints = 0;
    s.B_VisualizaClick = [&](QToolButton*) {
        ++previews;
        EXPECT_TRUE(s.running());
        // the user clicks again while the preview is being prepared
        s.B_Visualiza->click();
        s.B_Imprime->click();
    };
    s.B_ImprimeClick = [&](QToolButton* sender) {
        ++prints;
        EXPECT_EQ(sender, s.B_Imprime);
    };
    EXPECT_FALSE(s.running());
    s.B_Visualiza->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 0);
    EXPECT_FALSE(s.running());
    // once it ended both run again
    s.B_Imprime->click();
    EXPECT_EQ(prints, 1);
}

// Each click throws. The what() text reaches the error handler instead of escaping click(), and
// running() is false afterwards. This lets the second click run again, which gives runs == 2 and
// two identical entries in errors.
TEST_F(PrintForm, AFailedReportReachesTheErrorHandlerAndClearsTheFlag)
{
    Screen<TF_Print_Form5> s;
    int runs = 0;
    s.B_ImprimeClick = [&](QToolButton*) {
        ++runs;
        throw std::runtime_error("ORA-00942: table or view does not exist");
    };
    s.B_Imprime->click();
    EXPECT_FALSE(s.running());
    s.B_Imprime->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(errors, QStringList({QStringLiteral("ORA-00942: table or view does not exist"),
                                   QStringLiteral("ORA-00942: table or view does not exist")}));
}

// Where Enter leaves the focus, from each control, on both forms.
TEST_F(PrintForm, EnterMovesToTheNextFieldMemosKeepItOnTheMainForm)
{
    // The cases hold twin through a TF_Print_Form5 pointer, so TF_Print_Form derives from
    // TF_Print_Form5. Only the memo row differs: on main Enter stays in the memo and inserts a
    // line break, while on twin it moves on to fim.
    Screen<TF_Print_Form5> main;
    Screen<TF_Print_Form> twin;
    struct Case {
        const char* name;
        TF_Print_Form5* form;
        QWidget* from;
        QWidget* to;
        bool newLine;   // the memo received the line break
    } const cases[] = {
        {"edit to edit", &main, main.codigo, main.nome, false},
        {"edit to memo", &main, main.nome, main.memo, false},
        {"memo keeps Enter", &main, main.memo, main.memo, true},
        {"twin: edit to edit", &twin, twin.codigo, twin.nome, false},
        {"twin: memo moves on", &twin, twin.memo, twin.fim, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.form->show();
        QApplication::setActiveWindow(c.form);
        (void)QTest::qWaitForWindowActive(c.form);
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        // Empties the memo first so that a newline found afterwards can only come from this Enter.
        if (auto* m = qobject_cast<QPlainTextEdit*>(c.from)) m->clear();
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_TRUE(c.to->hasFocus());
        if (auto* m = qobject_cast<QPlainTextEdit*>(c.from)) {
            EXPECT_EQ(m->toPlainText().contains(QLatin1Char('\n')), c.newLine);
        }
        // Hides the form so that the next case's form can become the active window.
        c.form->hide();
    }
}

class PrintFormGrid : public rg::test::DemoDatabase {};

TEST_F(PrintFormGrid, EnterInTheGridMovesToTheNextColumnAndWraps)
{
    rg::data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Opens a single row with three columns, so the selected column can only be 0, 1 or 2.
    q.SQL().setText(QStringLiteral("SELECT 1 AS A, 2 AS B, 3 AS C FROM DUAL"));
    {
        rg::test::OwnStatements own;
        q.Open();
    }
    rg::data::DataSource ds;
    ds.setDataSet(&q);
    TF_Print_Form5 f;
    auto* l = new QVBoxLayout(f.clientArea());
    auto* grid = new rg::ui::DBGrid(f.clientArea());
    grid->setDataSource(&ds);
    l->addWidget(grid);
    f.show();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    // Starts on column 1. Enter then goes to 2, wraps to 0 and comes back to 1, and the focus
    // stays on the grid instead of moving on as it does from a field.
    grid->setSelectedColumn(1);
    for (int expected : {2, 0, 1}) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->selectedColumn(), expected);
    }
}

// base keeps the default caption and own sets its own caption. Before any language change the
// default is "Relatorio", B_Exportar is hidden and B_Envia is not visible within the form.
TEST_F(PrintForm, ToolbarFollowsTheLanguageAScreenKeepsItsCaption)
{
    TF_Print_Form5 base;
    TF_Print_Form5 own;
    own.setWindowTitle(QStringLiteral("Vendas ECF por Forma de Pagamento"));
    EXPECT_EQ(base.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_TRUE(base.B_Exportar->isHidden() || !base.B_Exportar->isVisibleTo(&base));
    EXPECT_FALSE(base.B_Envia->isVisibleTo(&base));

    struct Case {
        int language;
        const char* caption;
        const char* visualiza;
        const char* visualizaHint;
        const char* sair;
    } const cases[] = {
        {rg::ui::LanguageDispatcher::Spanish, "Reporte", "&Ver", "Vea el informe en video", "&Salir"},
        {rg::ui::LanguageDispatcher::English, "Report", "&View", "View the report on video", "E&xit"},
        {rg::ui::LanguageDispatcher::Portuguese, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Sair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        QCoreApplication::processEvents();   // the language change is posted
        EXPECT_EQ(base.windowTitle(), QString::fromUtf8(c.caption));
        // A screen's own caption survives every language switch, but its toolbar is still
        // translated, as the B_Sair check on own shows.
        EXPECT_EQ(own.windowTitle(), QStringLiteral("Vendas ECF por Forma de Pagamento"));
        EXPECT_EQ(base.B_Visualiza->text(), QString::fromUtf8(c.visualiza));
        EXPECT_EQ(base.B_Visualiza->toolTip(), QString::fromUtf8(c.visualizaHint));
        EXPECT_EQ(own.B_Sair->text(), QString::fromUtf8(c.sair));
    }
}

} // namespace
