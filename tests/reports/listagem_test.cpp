// The listing of a list screen's grid: columns side by side in their screen
// widths, landscape when they need it, left out when even that is too narrow,
// number alignment, the title and the company logo.
#include "corpus_check.h"
#include "demo_database.h"
#include "pdf_check.h"

#include "data/datasource.h"
#include "data/query.h"
#include "framework/print_services.h"
#include "report/document.h"
#include "report/render.h"
#include "report/reportviewer.h"
#include "report/tf_preview.h"
#include "framework/tf_listagem5.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

using rg::framework::ListagemColumn;
using rg::framework::ListagemGrid;
using rg::framework::TF_Listagem5;

namespace {

// Fixture with a two-row, five-column query: A is numeric (101, 202) and B to E are texts, opened
// on the demo database named "Data_Base".
class Listagem : public rg::test::DemoDatabase {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        q = std::make_unique<rg::data::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(QStringLiteral(
            "SELECT 101 AS A, 'alfa' AS B, 'bravo' AS C, 'charlie' AS D, 'delta' AS E FROM DUAL "
            "UNION ALL SELECT 202, 'eco', 'foxtrote', 'golfe', 'hotel' FROM DUAL"));
        // Scoped to SetUp only, it covers the Open of the query.
        rg::test::OwnStatements own; // the listed query is the test's
        q->Open();
    }
    // The print hooks are emptied and the query destroyed before the base teardown.
    void TearDown() override
    {
        rg::framework::printServices() = {};
        q.reset();
        DemoDatabase::TearDown();
    }
    // Exports the listing's layout to a PDF in the scratch folder; an export error fails the test
    // with its message, but the path is still returned.
    QString exportPdf(TF_Listagem5& l, const QString& name)
    {
        const QString file = scratch(name);
        QString error;
        EXPECT_TRUE(rg::report::exportPdf(*l.Layout(), file, &error)) << error.toStdString();
        return file;
    }
    std::unique_ptr<rg::data::Query> q;
};

// Builds one column per width, named after fields A to E in order, so it takes at most five
// widths; the caption is "Coluna" plus the field letter and the last three members stay empty.
std::vector<ListagemColumn> columns(const std::vector<int>& widths)
{
    const char* fields[] = {"A", "B", "C", "D", "E"};
    std::vector<ListagemColumn> cols;
    for (size_t i = 0; i < widths.size(); ++i)
        cols.push_back({QStringLiteral("Coluna%1").arg(fields[i]), QString::fromLatin1(fields[i]), widths[i], {}, {}, {}});
    return cols;
}

// A portrait band is 190 mm (718 px), a landscape one 277 mm (1047 px); each
// column starts 10 px after the previous one, the first at 1.
struct FitCase {
    const char* name;
    std::vector<int> widths;
    bool landscape;
    QStringList printed;
};

TEST_F(Listagem, ColumnsTurnThePageOrAreLeftOut)
{
    // "fits portrait": columns end at 101, 261, 471 and 681, all within 718. "needs landscape":
    // the third starts at 621 and ends at 821, beyond 718 but within 1047. "a single column wider
    // than landscape": A's 1100 exceeds 1047, so only B prints.
    const FitCase cases[] = {
        {"fits portrait", {100, 150, 200, 200}, false, {"A", "B", "C", "D"}},
        // 1 + 650 = 651; the next starts at 661 and may end at 718
        {"exactly portrait", {650, 57}, false, {"A", "B"}},
        {"one column too many for portrait", {650, 58}, true, {"A", "B"}},
        {"needs landscape", {300, 300, 200}, true, {"A", "B", "C"}},
        // the third would end at 1221; the fourth, narrower, still fits after the second
        {"too wide even for landscape", {400, 400, 400, 100}, true, {"A", "B", "D"}},
        {"a single column wider than landscape", {1100, 50}, true, {"B"}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 l;
        // Returns true on an open query; orientation and printed fields are known right after it,
        // before any layout.
        ASSERT_TRUE(l.BuildColumns(q.get(), columns(c.widths), ListagemGrid::PlainGrid));
        l.setTitle(QStringLiteral("Listagem Teste"));
        EXPECT_EQ(l.landscape(), c.landscape);
        EXPECT_EQ(l.printedFields(), c.printed);

        const QString file = exportPdf(l, QStringLiteral("fit.pdf"));
        const QSizeF size = rg::test::pdfPageSize(file);
        ASSERT_TRUE(size.isValid());
        // The orientation is checked on the exported page itself, not only on the flag.
        EXPECT_EQ(size.width() > size.height(), c.landscape);
        const QString text = rg::test::pdfText(file);
        // A caption appears in the PDF exactly when its field is among the printed ones.
        for (size_t i = 0; i < c.widths.size(); ++i) {
            const QString field = QString(QChar('A' + int(i)));
            EXPECT_EQ(text.contains(QStringLiteral("Coluna") + field), c.printed.contains(field)) << field.toStdString();
        }
        // the footer's right-hand texts stay on the page after the turn
        EXPECT_TRUE(text.contains(QStringLiteral("Página:")));
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
    }
}

// Two 400-px columns need the landscape page: the first ends at 401, the second starts at 411 and
// ends at 811, past 718.
TEST_F(Listagem, FooterTextsStayInsideTheTurnedPage)
{
    TF_Listagem5 l;
    l.BuildColumns(q.get(), columns({400, 400}), ListagemGrid::PlainGrid);
    ASSERT_TRUE(l.landscape());
    const auto doc = l.Layout();
    // Both rows fit on one page.
    ASSERT_EQ(doc->pageCount(), 1);
    bool seen = false;
    for (const auto& item : doc->pages[0].items) {
        const auto* t = std::get_if<rg::report::TextItem>(&item);
        // Only text items starting with "Página" are checked, in millimetres: the left edge past
        // 148.5 of the 297 mm page, the right edge no further than 288, the 10 mm margin with 1 mm
        // tolerance.
        if (!t || !t->text.startsWith(QStringLiteral("Página"))) continue;
        seen = true;
        // moved with the page: in the right half of a 297 mm page, not past it
        EXPECT_GT(t->rect.left(), 297.0 / 2);
        EXPECT_LE(t->rect.right(), 297.0 - 10.0 + 1.0);
    }
    EXPECT_TRUE(seen);
}

struct AlignCase {
    const char* name;
    ListagemGrid kind;
    const char* value;   // a value of the column as printed
    bool right;
};

TEST_F(Listagem, NumbersAlignRightTheGridComponentAlsoTexts)
{
    // The plain grid aligns by field type, numbers right and text left; the grid view kind
    // right-aligns text too.
    const AlignCase cases[] = {
        {"plain grid, number", ListagemGrid::PlainGrid, "202", true},
        {"plain grid, text", ListagemGrid::PlainGrid, "eco", false},
        {"grid view, number", ListagemGrid::GridView, "202", true},
        {"grid view, text", ListagemGrid::GridView, "eco", true},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 l;
        l.BuildColumns(q.get(), columns({80, 80}), c.kind);
        const auto doc = l.Layout();
        bool found = false;
        for (const auto& item : doc->pages[0].items) {
            const auto* t = std::get_if<rg::report::TextItem>(&item);
            if (!t || t->text != QLatin1String(c.value)) continue;
            found = true;
            // Alignment is read from the item's flag bits.
            EXPECT_EQ(bool(t->flags & Qt::AlignRight), c.right);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(Listagem, RowsPrintAndTheQueryKeepsItsRow)
{
    // Moves the query to its second and last record before the listing.
    q->Last();
    TF_Listagem5 l;
    l.BuildColumns(q.get(), columns({80, 80, 80}), ListagemGrid::PlainGrid);
    const QString text = rg::test::pdfText(exportPdf(l, QStringLiteral("rows.pdf")));
    for (const char* v : {"101", "alfa", "bravo", "202", "eco", "foxtrote"}) EXPECT_TRUE(text.contains(QLatin1String(v))) << v;
    // The listing reads the same query, and afterwards the query must be back on record 2 with its
    // controls enabled again.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->ControlsDisabled());
}

TEST_F(Listagem, NothingIsBuiltWithoutAnOpenQuery)
{
    // A closed query and a null one are both refused, and nothing is recorded as printed.
    q->Close();
    TF_Listagem5 l;
    EXPECT_FALSE(l.BuildColumns(q.get(), columns({80}), ListagemGrid::PlainGrid));
    EXPECT_FALSE(l.BuildColumns(nullptr, columns({80}), ListagemGrid::PlainGrid));
    EXPECT_TRUE(l.printedFields().isEmpty());
}

TEST_F(Listagem, TitleIsTheTranslatedListagemAndTheCaption)
{
    struct Case {
        int language;
        const char* title;
    } const cases[] = {
        {rg::ui::LanguageDispatcher::Portuguese, "Listagem Forma de Pagamento"},
        {rg::ui::LanguageDispatcher::Spanish, "Listado Forma de Pagamento"},
        {rg::ui::LanguageDispatcher::English, "Report Forma de Pagamento"},
    };
    for (const Case& c : cases) {
        // The language dispatcher is one shared instance: each case switches it, and it is reset
        // to Portuguese afterwards so later code sees the default.
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        EXPECT_EQ(TF_Listagem5::TituloListagem(QStringLiteral("Forma de Pagamento")), QString::fromUtf8(c.title));
    }
    rg::ui::LanguageDispatcher::instance().setActiveLanguage(rg::ui::LanguageDispatcher::Portuguese);

    TF_Listagem5 l;
    // Before setTitle, a listing carries the default title.
    EXPECT_EQ(l.title(), QStringLiteral("Título do Relatório"));
    l.BuildColumns(q.get(), columns({80}), ListagemGrid::PlainGrid);
    l.setTitle(TF_Listagem5::TituloListagem(QStringLiteral("Forma de Pagamento")));
    EXPECT_TRUE(rg::test::pdfText(exportPdf(l, QStringLiteral("title.pdf"))).contains(QStringLiteral("Listagem Forma de Pagamento")));
}

TEST_F(Listagem, LogoLoadsOnceAndAFailureNeverStopsTheListing)
{
    int calls = 0;
    rg::framework::printServices().logotipoEmpresa = [&calls]() -> std::optional<QImage> {
        ++calls;
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    };
    TF_Listagem5 l;
    l.BuildColumns(q.get(), columns({80}), ListagemGrid::PlainGrid);
    // Two layouts of the same listing each carry the image, while the counting hook is called only
    // once.
    EXPECT_EQ(l.Layout()->images.size(), 1u);
    EXPECT_EQ(l.Layout()->images.size(), 1u);
    EXPECT_EQ(calls, 1);

    // An empty result, a throwing hook and no hook at all must each leave the layout without an
    // image while still printing the rows.
    struct Case {
        const char* name;
        std::function<std::optional<QImage>()> logo;
    } const failing[] = {
        {"no logo", [] { return std::optional<QImage>(); }},
        {"logo fails", []() -> std::optional<QImage> { throw std::runtime_error("ORA-01403"); }},
        {"no routine", nullptr},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.name);
        rg::framework::printServices().logotipoEmpresa = c.logo;
        TF_Listagem5 other;
        other.BuildColumns(q.get(), columns({80}), ListagemGrid::PlainGrid);
        std::shared_ptr<rg::report::Document> doc;
        // Layout must not let the hook's exception out.
        ASSERT_NO_THROW(doc = other.Layout());
        EXPECT_TRUE(doc->images.empty());
        EXPECT_TRUE(doc->pageTexts(0).contains(QStringLiteral("101"))) << doc->pageTexts(0).join(QStringLiteral("|")).toStdString();
    }
}

// Amounts print with their column's format, check boxes as words, and the
// footer counts the pages, in the language of the session.
class ListagemValues : public Listagem {
protected:
    // Adds a table of 130 rows: rows 1 to 3 carry the values under test, including NULLs in row 3,
    // and rows 4 to 130 are filler so the listing spans three pages.
    void SetUp() override
    {
        Listagem::SetUp();
        rg::test::OwnStatements own;
        conn->execute(QStringLiteral("CREATE TABLE VORTA_PDV.LISTAGEM_TESTE (ID NUMBER(5), VALOR NUMBER(15,2), "
                                     "TAXA NUMBER(7,3), ATIVO NUMBER(1), QTDE NUMBER(6))"));
        conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.LISTAGEM_TESTE VALUES (1, 217.1, 0.5, 1, 7)"));
        conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.LISTAGEM_TESTE VALUES (2, 1234.5, 12, 0, 8)"));
        conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.LISTAGEM_TESTE VALUES (3, -3, NULL, NULL, 9)"));
        for (int i = 4; i <= 130; ++i)
            conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.LISTAGEM_TESTE VALUES (%1, 10, 1, 1, 1)").arg(i));
        // Ordered by ID so rows 1 to 3 come first, on page one.
        t = std::make_unique<rg::data::Query>();
        t->setDatabaseName(QStringLiteral("Data_Base"));
        t->SQL().setText(QStringLiteral("SELECT * FROM VORTA_PDV.LISTAGEM_TESTE ORDER BY ID"));
        t->Open();
    }
    // The language is reset because the check-box test changes it.
    void TearDown() override
    {
        t.reset();
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(rg::ui::LanguageDispatcher::Portuguese);
        Listagem::TearDown();
    }
    // Builds a listing of t with the given columns, exports it to the same scratch file each time,
    // and returns the extracted text.
    QString listed(const std::vector<ListagemColumn>& cols)
    {
        TF_Listagem5 l;
        EXPECT_TRUE(l.BuildColumns(t.get(), cols, ListagemGrid::PlainGrid));
        const QString file = scratch(QStringLiteral("valores.pdf"));
        QString error;
        EXPECT_TRUE(rg::report::exportPdf(*l.Layout(), file, &error)) << error.toStdString();
        return rg::test::pdfText(file);
    }
    std::unique_ptr<rg::data::Query> t;
};

TEST_F(ListagemValues, AmountsPrintInTheirColumnsFormat)
{
    // Decimals use a comma and thousands a period: VALOR's declared two decimals give 217,10 and
    // 1.234,50, the mask "0.0 %" gives 0,5 % and 12,0 %, and QTDE prints 7 with no decimals.
    const std::vector<ListagemColumn> cols = {
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), 100, {}, {}, {}},                   // declared with two decimals
        {QStringLiteral("Taxa"), QStringLiteral("TAXA"), 100, QStringLiteral("0.0 %"), {}, {}},   // the grid's own mask
        {QStringLiteral("Qtde"), QStringLiteral("QTDE"), 100, {}, {}, {}},                     // a whole number stays whole
    };
    const QString text = listed(cols);
    for (const char* v : {"217,10", "1.234,50", "-3,00", "0,5 %", "12,0 %", "7"}) EXPECT_TRUE(text.contains(QString::fromUtf8(v))) << v;
    // Patterns that must not occur: the one-decimal 217,1 at a line end, the ungrouped 1234,5, and
    // decimals on a whole number.
    for (const char* v : {"217,1\n", "1234,5", "7,00"})
        EXPECT_FALSE(text.contains(QRegularExpression(QString::fromUtf8(v)))) << v;

    // the field's own display format wins over the declared decimals
    t->FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,0.000"));
    // With "#,0.000", 217.1 prints as 217,100 although the column is declared with two decimals.
    EXPECT_TRUE(listed({cols[0]}).contains(QStringLiteral("217,100")));
}

TEST_F(ListagemValues, CheckBoxesPrintAsWordsAndTheFooterCountsThePages)
{
    struct Case {
        int language;
        const char* yes;
        const char* no;
        const char* page;   // the footer of the first of three pages
        const char* last;
    } const cases[] = {
        {rg::ui::LanguageDispatcher::Portuguese, "Sim", "Não", "Página: 1 de 3", "Página: 3 de 3"},
        {rg::ui::LanguageDispatcher::Spanish, "Sí", "No", "Página: 1 de 3", "Página: 3 de 3"},
        {rg::ui::LanguageDispatcher::English, "Yes", "No", "Page: 1 of 3", "Page: 3 of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        rg::ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        // The last two column members give the stored values for checked and unchecked.
        const QString text = listed({{QStringLiteral("Ativa"), QStringLiteral("ATIVO"), 80, {}, QStringLiteral("1"), QStringLiteral("0")}});
        // The extracted text separates pages with form feeds; the 130 rows make three pages.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 3);
        // rows 1 to 3: checked, unchecked, null (prints nothing); no bare 1 or 0 left
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.yes)));
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.no)));
        EXPECT_FALSE(pages[0].contains(QRegularExpression(QStringLiteral("^[01]$"), QRegularExpression::MultilineOption)))
            << pages[0].toStdString();
        // simplified joins a footer split across lines into one string.
        EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(c.page))) << pages[0].toStdString();
        EXPECT_TRUE(pages[2].simplified().contains(QString::fromUtf8(c.last))) << pages[2].toStdString();
    }
}

TEST_F(Listagem, PrintCommandOfAListScreenPreviewsTheGrid)
{
    // The grid shows the fixture's query through a data source, with column C hidden.
    rg::data::DataSource ds;
    ds.setDataSet(q.get());
    rg::ui::DBGrid grid;
    grid.setDataSource(&ds);
    std::vector<rg::ui::GridColumn> cols(3);
    cols[0].field = QStringLiteral("A"); cols[0].caption = QStringLiteral("Código"); cols[0].width = 60;
    cols[1].field = QStringLiteral("B"); cols[1].caption = QStringLiteral("Nome"); cols[1].width = 120;
    cols[2].field = QStringLiteral("C"); cols[2].caption = QStringLiteral("Oculta"); cols[2].visible = false;
    grid.setColumns(cols);
    grid.resize(600, 300);

    QStringList shown;
    // Every dialog request reaches this handler; for the preview it shows the window, lets events
    // run so the pages are produced, keeps the first page's texts, hides the window again, then
    // answers 0.
    rg::ui::ScriptedDialogs script({[&shown](const rg::ui::Request& r) {
        auto* preview = qobject_cast<rg::report::TF_Preview*>(r.dialog);
        if (preview) {
            preview->show();   // the pages are produced as the window opens
            QCoreApplication::processEvents();
            if (auto doc = preview->viewer()->document()) shown = doc->pageTexts(0);
            preview->hide();
        }
        return rg::ui::Answer::dialogResult(0);
    }});
    // Expects one modal preview whose first page holds the title and the visible captions and
    // values, but not the hidden column's caption or values.
    TF_Listagem5::Imprime(QStringLiteral("Formas"), &grid);
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].type, rg::ui::Request::Type::Modal);
    EXPECT_TRUE(shown.contains(QStringLiteral("Listagem Formas")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Código")));
    EXPECT_TRUE(shown.contains(QStringLiteral("alfa")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Oculta")));
    EXPECT_FALSE(shown.contains(QStringLiteral("bravo")));
    // No preview is current once Imprime returns.
    EXPECT_EQ(rg::framework::currentPreview(), nullptr);   // released after the preview

    // a grid without data: nothing happens
    rg::ui::DBGrid empty;
    // A grid without a data source opens no dialog: the request count stays at 1, although the
    // handler set with then would answer one.
    script.then([](const rg::ui::Request&) { return rg::ui::Answer::dialogResult(0); });
    TF_Listagem5::Imprime(QStringLiteral("Formas"), &empty);
    EXPECT_EQ(script.seen().size(), 1u);
}

} // namespace
