// The search and filter dialogs on the demo database, answered by script.
#include "corpus_check.h"
#include "data/query.h"
#include "demo_database.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/tf_pesquisaglobal5.h"
#include "ui/dialogs.h"
#include "ui/language.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace rg::framework;
using rg::ui::Answer;
using rg::ui::Request;
using rg::ui::ScriptedDialogs;

namespace {

const QString kLookup = QStringLiteral("SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                                       "FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO");

class Dialogs : public rg::test::DemoDatabase {};

} // namespace


namespace {

// The criteria the filter dialog keeps between runs: the kept statement with
// its cached updates, open.
struct KeptCriteria {
    std::unique_ptr<rg::data::UpdateSql> update = criteriaUpdate();
    rg::data::Query query;
    KeptCriteria()
    {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().setLines(criteriaStatement());
        query.setCachedUpdates(true);
        query.setUpdateObject(update.get());
        query.Open();
    }
};

} // namespace

TEST_F(Dialogs, SearchWithOneMatchReturnsAtOnce)
{
    conn->execute(QStringLiteral("INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (77, 'VALE xabcx')"));
    TF_PesquisaGlobal5 dlg;
    QStringList lines;
    ScriptedDialogs script({[&](const Request&) {
        rg::test::OwnStatements typed; // the search carries the text the test typed
        dlg.Word_Search->setText(QStringLiteral("abc"));
        EXPECT_TRUE(dlg.B_Localiza->isEnabled());
        EXPECT_TRUE(dlg.RadioMaiuscula->isChecked());
        EXPECT_EQ(QStringLiteral("Contendo"), dlg.ComboBox2->currentText());
        EXPECT_EQ(QStringLiteral("Descrição"), dlg.ComboBox1->currentText());
        dlg.B_Localiza->click();
        lines = dlg.statementLines();
        return Answer::dialogResult(dlg.result());
    }});
    EXPECT_EQ(QVariant(77), dlg.Open(kLookup, 1, QString(), true, 3, 2));
    EXPECT_TRUE(lines.contains(QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%ABC%' ")));
}

// The dialog as a clerk reads it: its title names what is searched, each
// column is as wide as its texts, a title click orders (again: the other way
// round) with the arrow, Down leaves the search text for the list, and an
// empty result says so.
TEST_F(Dialogs, SearchDialogSizesSortsAndSaysWhenEmpty)
{
    conn->execute(QStringLiteral("INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) "
                                 "VALUES (79, 'CARTEIRA DE COBRANCA SIMPLES COM REGISTRO NO BANCO DO BRASIL')"));
    TF_PesquisaGlobal5 dlg;
    dlg.setSubject(QStringLiteral("Espécie de Cobrança"));
    ScriptedDialogs script({[&](const Request&) {
        EXPECT_EQ(QStringLiteral("Pesquisa - Espécie de Cobrança"), dlg.windowTitle());
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QHeaderView* header = dlg.DBGrid1->horizontalHeader();
        // the longest description is not cut
        const int longest = dlg.DBGrid1->fontMetrics().horizontalAdvance(
            QStringLiteral("CARTEIRA DE COBRANCA SIMPLES COM REGISTRO NO BANCO DO BRASIL"));
        EXPECT_GE(header->sectionSize(1), longest);
        EXPECT_LT(header->sectionSize(0), longest / 2) << "the code column stays narrow";
        EXPECT_FALSE(dlg.lblVazio->isVisible());

        // Down in the search text: into the list
        dlg.Word_Search->setFocus();
        QTest::keyClick(dlg.Word_Search, Qt::Key_Down);
        EXPECT_TRUE(dlg.DBGrid1->hasFocus());

        // the code's title twice: up, then down
        emit header->sectionClicked(0);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(Qt::AscendingOrder, header->sortIndicatorOrder());
        dlg.Query->First();
        const int lowest = int(dlg.Query->Fields(0).AsInteger());
        emit header->sectionClicked(0);
        EXPECT_EQ(Qt::DescendingOrder, header->sortIndicatorOrder());
        EXPECT_EQ(QStringLiteral("ORDER BY \"Código\" DESC"), dlg.statementLines().last());
        dlg.Query->First();
        EXPECT_GT(dlg.Query->Fields(0).AsInteger(), lowest);

        // nothing found: the grid says so
        {
            rg::test::OwnStatements typed;
            dlg.Word_Search->setText(QStringLiteral("nada assim"));
            dlg.B_Localiza->click();
        }
        EXPECT_TRUE(dlg.lblVazio->isVisible());
        EXPECT_EQ(QStringLiteral("Nenhum registro encontrado"), dlg.lblVazio->text());
        dlg.hide();
        return Answer::dialogResult(QDialog::Rejected);
    }});
    EXPECT_TRUE(dlg.Open(kLookup, 1, QString(), true, 3, 2).isNull());
}

TEST_F(Dialogs, TypedQuoteFindsItsRow)
{
    conn->execute(QStringLiteral("INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (78, 'CHEQUE D''ÁVILA')"));
    TF_PesquisaGlobal5 dlg;
    ScriptedDialogs script({[&](const Request&) {
        rg::test::OwnStatements typed; // the search carries the text the test typed
        dlg.Word_Search->setText(QStringLiteral("d'á"));
        dlg.B_Localiza->click();
        return Answer::dialogResult(dlg.result());
    }});
    EXPECT_EQ(QVariant(78), dlg.Open(kLookup, 1, QString(), true, 3, 2));
    EXPECT_EQ(1u, script.seen().size()) << "no error message";
}

TEST_F(Dialogs, SeveralMatchesStayOpenAndRowidIsHiddenButCounted)
{
    TF_PesquisaGlobal5 dlg;
    int rows = 0;
    bool rowidOffered = true, rowidVisible = true;
    ScriptedDialogs script({[&](const Request&) {
        rowidOffered = dlg.ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString) >= 0;
        rowidVisible = !dlg.DBGrid1->isColumnHidden(0);
        dlg.Word_Search->setText(QStringLiteral("cart"));
        dlg.B_Localiza->click();
        rows = dlg.DBGrid1->model()->rowCount();
        dlg.DBGrid1->setCurrentIndex(dlg.DBGrid1->model()->index(1, 1));
        dlg.B_OK->click();
        return Answer::dialogResult(dlg.result());
    }});
    rg::test::OwnStatements own; // a lookup statement of the test's own
    const QVariant v = dlg.Open(QStringLiteral("SELECT ROWID, ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                                               "FROM VORTA_FIN.ESPECIE_COBRANCA"),
                                2, QStringLiteral("Código"), true, 3, 3);
    EXPECT_FALSE(rowidOffered);
    EXPECT_FALSE(rowidVisible);
    EXPECT_EQ(3, rows) << "CARTEIRA, CARTÃO DE CRÉDITO and CARTÃO DE DÉBITO";
    EXPECT_EQ(QVariant(3), v) << "the second row in code order, the result column counted with ROWID";
}

TEST_F(Dialogs, ValueUnfitForItsColumnIsRefusedWithAMessage)
{
    TF_PesquisaGlobal5 dlg;
    QStringList before, after;
    ScriptedDialogs script({[&](const Request&) {
        before = dlg.statementLines();
        dlg.ComboBox1->setCurrentIndex(0);   // Código
        dlg.ComboBox2->setCurrentText(QStringLiteral("="));
        dlg.Word_Search->setText(QStringLiteral("1 OR 1=1"));
        dlg.B_Localiza->click();
        after = dlg.statementLines();
        return Answer::dialogResult(QDialog::Rejected);
    }});
    script.pressForEveryMessage(rg::ui::Ok);
    EXPECT_FALSE(dlg.Open(kLookup, 1, QString(), true, 3, 2).isValid());
    ASSERT_EQ(2u, script.seen().size());
    EXPECT_EQ(QStringLiteral("'1 OR 1=1' não é um valor numérico válido"), script.seen()[1].text);
    EXPECT_EQ(before, after);
}

TEST_F(Dialogs, FilterAppliesCriteriaAndASecondRunReplacesTheFirst)
{
    // the filtered statement is the test's own, with the criteria it types
    rg::test::OwnStatements own;
    rg::data::Query main;
    main.setDatabaseName(QStringLiteral("Data_Base"));
    main.SQL().setLines({QStringLiteral("SELECT /*PRG# 9065*/ * FROM( "),
                         QStringLiteral("SELECT ID_ESPECIE_COBRANCA, DESCRICAO FROM VORTA_FIN.ESPECIE_COBRANCA"), QStringLiteral(")"),
                         QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"ID_ESPECIE_COBRANCA\"")});
    main.Open();
    const int all = main.RecordCount();
    KeptCriteria criteria;
    rg::data::Query& kept = criteria.query;

    // first run: DESCRICAO CONTENDO CART OU ID = 1
    ScriptedDialogs first({[&](const Request& r) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
        d->addCriterion();
        d->rows()[0].DBComboBox1->setCurrentText(QStringLiteral("DESCRICAO"));
        d->rows()[0].DBComboBox2->setCurrentText(QStringLiteral("CONTENDO"));
        d->rows()[0].DBEdit1->setText(QStringLiteral("CART"));
        d->addCriterion();
        d->rows()[1].DBComboBox3->setCurrentText(QStringLiteral("OU"));
        d->rows()[1].DBEdit1->setText(QStringLiteral("1"));
        return Answer::dialogResult(QDialog::Accepted);
    }});
    ASSERT_TRUE(runFilter(nullptr, main, kept));
    EXPECT_EQ(3, main.RecordCount());
    EXPECT_TRUE(main.SQL().Lines().contains(QStringLiteral("OR  \"ID_ESPECIE_COBRANCA\" = 1")));
    EXPECT_EQ(2, kept.RecordCount()) << "the criteria come back to the list";

    // second run shows the kept criteria; dropping the first leaves one condition
    ScriptedDialogs second({[&](const Request& r) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
        EXPECT_EQ(2u, d->rows().size());
        EXPECT_EQ(QStringLiteral("CART"), d->rows()[0].DBEdit1->text());
        d->deleteCriterion(0);
        return Answer::dialogResult(QDialog::Accepted);
    }});
    ASSERT_TRUE(runFilter(nullptr, main, kept));
    EXPECT_EQ(1, main.RecordCount());
    EXPECT_EQ(1, main.SQL().Lines().count(QStringLiteral("/* Clausula WHERE */")));
    EXPECT_EQ(QStringLiteral("ORDER BY \"ID_ESPECIE_COBRANCA\""), main.SQL().Lines().last());

    // a statement that does not open changes nothing and keeps the criteria
    const QStringList before = main.SQL().Lines();
    ScriptedDialogs broken({[&](const Request& r) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
        d->rows()[0].DBComboBox2->setCurrentText(QStringLiteral("ENTRE"));
        d->rows()[0].DBEdit2->setText(QStringLiteral("x"));
        return Answer::dialogResult(QDialog::Accepted);
    }});
    broken.pressForEveryMessage(rg::ui::Ok);
    EXPECT_FALSE(runFilter(nullptr, main, kept));
    EXPECT_EQ(before, main.SQL().Lines());
    EXPECT_EQ(QStringLiteral("'x' não é um valor numérico válido"), broken.seen().back().text);

    // no criteria: every row again
    ScriptedDialogs clear({[&](const Request& r) {
        auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
        d->deleteCriterion(0);
        return Answer::dialogResult(QDialog::Accepted);
    }});
    ASSERT_TRUE(runFilter(nullptr, main, kept));
    EXPECT_EQ(all, main.RecordCount());
}

// Under Spanish and English the comparisons, operators and joiners read in
// that language, and the statement is the one the Portuguese choice writes.
TEST_F(Dialogs, ComparisonsAndOperatorsSpeakTheClerksLanguageAndWriteTheSameStatement)
{
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_screens"));
    struct Case {
        int language;
        const char* contains;   // "Contendo" of the search
        const char* operador;   // "CONTENDO" of the filter
        const char* joiner;     // "OU"
    } const cases[] = {
        {rg::ui::LanguageDispatcher::Portuguese, "Contendo", "CONTENDO", "OU"},
        {rg::ui::LanguageDispatcher::Spanish, "Contiene", "CONTIENE", "O"},
        {rg::ui::LanguageDispatcher::English, "Contains", "CONTAINS", "OR"},
    };
    struct Restore {
        ~Restore() { rg::ui::LanguageDispatcher::instance().setActiveLanguage(rg::ui::LanguageDispatcher::Portuguese); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        QApplication::processEvents();

        // the search: the shown comparison, and the condition it writes
        TF_PesquisaGlobal5 dlg;
        QStringList lines, shown;
        ScriptedDialogs search({[&](const Request&) {
            rg::test::OwnStatements typed;
            for (int i = 0; i < dlg.ComboBox2->count(); ++i) shown << dlg.ComboBox2->itemText(i);
            EXPECT_EQ(QString::fromUtf8(c.contains), dlg.ComboBox2->currentText());
            dlg.Word_Search->setText(QStringLiteral("cart"));
            dlg.B_Localiza->click();
            lines = dlg.statementLines();
            return Answer::dialogResult(QDialog::Rejected);
        }});
        dlg.Open(kLookup, 1, QString(), true, 3, 2);
        EXPECT_TRUE(lines.contains(QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%CART%' ")));
        if (c.language != rg::ui::LanguageDispatcher::Portuguese)
            for (const char* pt : {"Iniciado", "Finalizado", "Contendo"}) EXPECT_FALSE(shown.contains(QLatin1String(pt))) << pt;

        // the filter: DESCRICAO contains CART, or ID = 1
        rg::test::OwnStatements own;
        rg::data::Query main;
        main.setDatabaseName(QStringLiteral("Data_Base"));
        main.SQL().setLines({QStringLiteral("SELECT /*PRG# 9065*/ * FROM( "),
                             QStringLiteral("SELECT ID_ESPECIE_COBRANCA, DESCRICAO FROM VORTA_FIN.ESPECIE_COBRANCA"), QStringLiteral(")"),
                             QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"ID_ESPECIE_COBRANCA\"")});
        main.Open();
        KeptCriteria criteria;
        rg::data::Query& kept = criteria.query;
        QStringList operators;
        ScriptedDialogs filter({[&](const Request& r) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
            d->addCriterion();
            d->rows()[0].DBComboBox1->setCurrentText(QStringLiteral("DESCRICAO"));
            for (int i = 0; i < d->rows()[0].DBComboBox2->count(); ++i) operators << d->rows()[0].DBComboBox2->itemText(i);
            d->rows()[0].DBComboBox2->setCurrentText(QString::fromUtf8(c.operador));   // chosen as the clerk reads it
            d->rows()[0].DBEdit1->setText(QStringLiteral("CART"));
            d->addCriterion();
            d->rows()[1].DBComboBox3->setCurrentText(QString::fromUtf8(c.joiner));
            d->rows()[1].DBEdit1->setText(QStringLiteral("1"));
            return Answer::dialogResult(QDialog::Accepted);
        }});
        ASSERT_TRUE(runFilter(nullptr, main, kept));
        const QStringList sql = main.SQL().Lines();
        EXPECT_TRUE(sql.contains(QStringLiteral("OR  \"ID_ESPECIE_COBRANCA\" = 1"))) << sql.join(u'\n').toStdString();
        EXPECT_TRUE(sql.join(u'\n').contains(QStringLiteral("\"DESCRICAO\" LIKE '%CART%'"))) << sql.join(u'\n').toStdString();
        EXPECT_EQ(3, main.RecordCount());
        if (c.language != rg::ui::LanguageDispatcher::Portuguese)
            for (const char* pt : {"CONTENDO", "DENTRO", "DIFERENTE", "MAIOR IGUAL", "NULO"})
                EXPECT_FALSE(operators.contains(QLatin1String(pt))) << pt;
    }
}

// "-" deletes the criterion the clerk last clicked or entered, whichever
// control of its row it was, not the one typed or added last.
TEST_F(Dialogs, FilterMinusDeletesTheClickedCriterion)
{
    rg::test::OwnStatements own;
    rg::data::Query main;
    main.setDatabaseName(QStringLiteral("Data_Base"));
    main.SQL().setLines({QStringLiteral("SELECT ID_ESPECIE_COBRANCA, DESCRICAO FROM VORTA_FIN.ESPECIE_COBRANCA")});
    main.Open();
    enum class How { ClickValue, ClickOperator, TabIntoField, ClickJoiner };
    struct Case {
        const char* name;
        int row;   // the row the clerk goes to after typing the third value
        How how;
        QStringList left;
    } const cases[] = {
        {"click into the first value", 0, How::ClickValue, {"B", "C"}},
        {"click the second operator", 1, How::ClickOperator, {"A", "C"}},
        {"tab into the first field", 0, How::TabIntoField, {"B", "C"}},
        {"click the second joiner", 1, How::ClickJoiner, {"A", "C"}},
        {"stay in the third row", 2, How::ClickValue, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptCriteria criteria;
        rg::data::Query& kept = criteria.query;
        QStringList left;
        ScriptedDialogs script({[&](const Request& r) {
            auto* d = qobject_cast<TF_FiltroGlobal2*>(r.dialog);
            d->show();
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            for (const char* v : {"A", "B", "C"}) {
                d->addCriterion();
                QLineEdit* value = d->rows().back().DBEdit1;
                value->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(value, QString::fromLatin1(v));
            }
            const TF_FiltroGlobal2::CriterionRow& row = d->rows()[size_t(c.row)];
            switch (c.how) {
            case How::ClickValue: QTest::mouseClick(row.DBEdit1, Qt::LeftButton); break;
            case How::ClickOperator:
                QTest::mouseClick(row.DBComboBox2, Qt::LeftButton);
                row.DBComboBox2->hidePopup();
                break;
            case How::TabIntoField: row.DBComboBox1->setFocus(Qt::TabFocusReason); break;
            case How::ClickJoiner:
                QTest::mouseClick(row.DBComboBox3, Qt::LeftButton);
                row.DBComboBox3->hidePopup();
                break;
            }
            QApplication::processEvents();
            EXPECT_EQ(c.row, d->currentRow());
            d->navDelete->click();
            for (const TF_FiltroGlobal2::CriterionRow& rest : d->rows()) left << rest.DBEdit1->text();
            d->hide();
            return Answer::dialogResult(QDialog::Rejected);
        }});
        EXPECT_FALSE(runFilter(nullptr, main, kept));
        EXPECT_EQ(c.left, left);
    }
}
