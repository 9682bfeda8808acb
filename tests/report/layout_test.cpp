// Layout of banded reports: page breaks, groups, sums, growing rows, sub-reports.
#include "sample_report.h"

#include "report/datapipeline.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportdef.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace rg::report;
using sample::Line;

namespace {

const QDateTime kNow(QDate(2026, 2, 1), QTime(10, 30));

// Lays out a report with only the print time set, so every footer that prints the emission stamp
// gets the same fixed time and can be compared as literal text. All other LayoutOptions members
// keep their defaults.
std::shared_ptr<Document> layoutAt(const Report& r)
{
    LayoutOptions o;
    o.printDateTime = kNow;
    return layoutReport(r, o);
}

// Body lines of a page: without the two lines of the page header and the footer.
std::vector<Line> bodyLines(const Document& doc, int page)
{
    std::vector<Line> lines = sample::pageLines(doc, page);
    // A page with fewer than three lines records a failure here but does not stop the test. The
    // guard below then returns an empty body, so the slice is never built from iterators that pass
    // each other.
    EXPECT_GE(lines.size(), 3u) << "page " << page + 1;
    if (lines.size() < 3)
        return {};
    // Drops the first two lines, the title and the column header, and the last one, the footer. A
    // page of exactly three lines gives an empty body.
    return std::vector<Line>(lines.begin() + 2, lines.end() - 1);
}

// Group headers capture their code and their name. The tests check the name against
// sample::pdvName or sample::formaName for that code.
const QRegularExpression kPdvHeader(QStringLiteral("^Ponto de Venda: (\\d+) - (.+)$"));
const QRegularExpression kFormaHeader(QStringLiteral("^Forma de Pagamento: (\\d+) - (.+)$"));
// Coupon, free text, then an amount with dot thousands and a decimal comma. For example, "17 Ana
// Souza 1.234,50" captures 17, "Ana Souza" and "1.234,50". The greedy middle group keeps spaces in
// the name because the amount is anchored to the end of the line.
const QRegularExpression kDetail(QStringLiteral("^(\\d+) (.+) (-?[\\d.]+,\\d\\d)$"));
// The form total has a colon after its label, but the point of sale subtotal and the grand total
// do not. Each pattern must match its label exactly.
const QRegularExpression kFormaTotal(QStringLiteral("^Total Forma: (-?[\\d.]+,\\d\\d)$"));
const QRegularExpression kPdvTotal(QStringLiteral("^SubTotal Ponto de Venda (-?[\\d.]+,\\d\\d)$"));
const QRegularExpression kGrandTotal(QStringLiteral("^Total Geral (-?[\\d.]+,\\d\\d)$"));

// Builds one sales data set, its report and its laid-out document before each test. byCupom maps a
// printed coupon number back to the row it came from.
class SalesReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        sales = sample::makeSales(3, 3, 30);
        report = sample::makeSalesReport(*sales);
        doc = layoutAt(*report);
        // The map stores pointers into sales->rows. These stay valid because the fixture keeps
        // sales alive and unchanged for the whole test. If two rows shared a coupon, the later row
        // would win.
        for (const sample::SaleRow& r : sales->rows)
            byCupom[r.cupom] = &r;
    }

    std::unique_ptr<sample::Sales> sales;
    std::shared_ptr<Report> report;
    std::shared_ptr<Document> doc;
    std::map<int, const sample::SaleRow*> byCupom;
};

TEST_F(SalesReport, EveryPageCarriesHeaderAndFooterWithPageOfPages)
{
    const int n = doc->pageCount();
    ASSERT_GE(n, 6) << "three points of sale of 90 rows each need at least two pages each";
    for (int p = 0; p < n; ++p) {
        const std::vector<Line> lines = sample::pageLines(*doc, p);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front().text, QString::fromUtf8(sample::kTitle)) << "page " << p + 1;
        EXPECT_EQ(lines[1].text, QStringLiteral("Cupom Cliente Valor")) << "page " << p + 1;
        // The footer shows "page N of total" with the final page count, so the layout must know
        // the full count before it writes any footer.
        EXPECT_EQ(lines.back().text, QStringLiteral("KESTRANI - Software Emissão: 01/02/2026 10:30 "
                                                    "Página %1 de %2").arg(p + 1).arg(n));
        // The footer's first line sits 1.5 below sample::kFooterTop. The 0.01 tolerance absorbs
        // floating-point layout error.
        EXPECT_NEAR(lines.back().top, sample::kFooterTop + 1.5, 0.01) << "footer sits at the foot";
        // Stops before the last line, the footer itself. Every other line must end at or above the
        // footer's top.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_LE(lines[i].bottom, sample::kFooterTop + 0.01)
                << "page " << p + 1 << " body runs into the footer: " << lines[i].text.toStdString();
        }
    }
}

// Tracks the group headers seen so far on each page, so every detail line is checked against the
// headers printed above it on that same page.
TEST_F(SalesReport, GroupsBreakPagesAndRepeatTheirHeaders)
{
    std::vector<int> cupons;
    // Starts below any real point of sale code, so the first page always passes the ordering
    // check.
    int lastPdvOnPriorPage = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        const std::vector<Line> body = bodyLines(*doc, p);
        // Reset on every page. A continuation page that did not repeat its headers would leave
        // these at 0, and its first detail would fail both header checks.
        int pdv = 0;
        int forma = 0;
        std::set<int> pdvsWithRows;
        bool firstDetail = true;
        for (std::size_t i = 0; i < body.size(); ++i) {
            const QString& t = body[i].text;
            if (auto m = kPdvHeader.match(t); m.hasMatch()) {
                pdv = m.captured(1).toInt();
                EXPECT_EQ(m.captured(2), sample::pdvName(pdv));
                continue;
            }
            if (auto m = kFormaHeader.match(t); m.hasMatch()) {
                forma = m.captured(1).toInt();
                EXPECT_EQ(m.captured(2), sample::formaName(forma));
                continue;
            }
            // Lines that match neither a header nor a detail, such as totals or wrapped name text,
            // are skipped. Totals are checked in their own test.
            const auto m = kDetail.match(t);
            if (!m.hasMatch())
                continue;
            const int cupom = m.captured(1).toInt();
            // Stops the test before the map lookup below could dereference an entry for an unknown
            // coupon.
            ASSERT_TRUE(byCupom.count(cupom)) << t.toStdString();
            const sample::SaleRow& row = *byCupom[cupom];
            if (firstDetail) {
                // Both group headers open the page, repeated on a continuation page.
                ASSERT_GE(i, 2u) << "page " << p + 1;
                EXPECT_TRUE(kPdvHeader.match(body[0].text).hasMatch()) << "page " << p + 1;
                EXPECT_TRUE(kFormaHeader.match(body[1].text).hasMatch()) << "page " << p + 1;
                firstDetail = false;
            }
            // pdf and forma hold the last headers seen on this page. A row printed under another
            // group's header fails here.
            EXPECT_EQ(pdv, row.pdv) << "cupom " << cupom << " under the wrong point of sale header";
            EXPECT_EQ(forma, row.forma) << "cupom " << cupom << " under the wrong payment form header";
            EXPECT_EQ(m.captured(3), sample::money(row.valor));
            cupons.push_back(cupom);
            pdvsWithRows.insert(row.pdv);
        }
        // A page break must separate points of sale, so at most one point of sale may have detail
        // rows on any page.
        EXPECT_LE(pdvsWithRows.size(), 1u) << "page " << p + 1 << " mixes points of sale";
        if (!pdvsWithRows.empty()) {
            // Points of sale may repeat across pages but never go back to a lower code.
            EXPECT_GE(*pdvsWithRows.begin(), lastPdvOnPriorPage);
            lastPdvOnPriorPage = *pdvsWithRows.begin();
        }
    }
    std::vector<int> expected;
    for (const sample::SaleRow& r : sales->rows)
        expected.push_back(r.cupom);
    // The coupon order collected across all pages must equal the order of sales->rows. Each row
    // prints exactly once, and the data is already in print order.
    EXPECT_EQ(cupons, expected) << "every row prints once, in order";
}

// Computes each expected sum from the data. Each printed total is then attributed to the group of
// the last detail line printed before it, and each group must show its total exactly once.
TEST_F(SalesReport, SumsCloseEachGroupAndTheReport)
{
    std::map<std::pair<int, int>, double> formaSum;
    std::map<int, double> pdvSum;
    double total = 0;
    for (const sample::SaleRow& r : sales->rows) {
        formaSum[{r.pdv, r.forma}] += r.valor;
        pdvSum[r.pdv] += r.valor;
        total += r.valor;
    }
    std::map<std::pair<int, int>, int> formaSeen;
    std::map<int, int> pdvSeen;
    int totalSeen = 0;
    // Carried across pages, because a total can open a continuation page before any detail line on
    // that page.
    const sample::SaleRow* last = nullptr;
    for (int p = 0; p < doc->pageCount(); ++p) {
        for (const Line& l : bodyLines(*doc, p)) {
            if (auto m = kDetail.match(l.text); m.hasMatch()) {
                // operator[] gives a null pointer for an unknown coupon. The ASSERT_NE checks
                // below catch that before any total is attributed to it.
                last = byCupom[m.captured(1).toInt()];
            } else if (auto m = kFormaTotal.match(l.text); m.hasMatch()) {
                ASSERT_NE(last, nullptr);
                // Compares formatted strings, not doubles, so rounding of the running sum only
                // matters if it changes the printed cents.
                EXPECT_EQ(m.captured(1), sample::money(formaSum[{last->pdv, last->forma}]))
                    << "point of sale " << last->pdv << ", form " << last->forma;
                ++formaSeen[{last->pdv, last->forma}];
            } else if (auto m = kPdvTotal.match(l.text); m.hasMatch()) {
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(m.captured(1), sample::money(pdvSum[last->pdv])) << "point of sale " << last->pdv;
                ++pdvSeen[last->pdv];
            } else if (auto m = kGrandTotal.match(l.text); m.hasMatch()) {
                EXPECT_EQ(m.captured(1), sample::money(total));
                ++totalSeen;
            }
        }
    }
    // A total that never printed reads as 0 here through map defaulting, so it fails just as a
    // duplicated total does.
    for (const auto& [key, v] : formaSum)
        EXPECT_EQ(formaSeen[key], 1) << "form total of " << key.first << "/" << key.second;
    for (const auto& [key, v] : pdvSum)
        EXPECT_EQ(pdvSeen[key], 1) << "subtotal of point of sale " << key;
    EXPECT_EQ(totalSeen, 1);
}

TEST_F(SalesReport, LongTextGrowsItsRowAndPushesTheNextDown)
{
    int checked = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        const std::vector<Line> body = bodyLines(*doc, p);
        for (std::size_t i = 0; i < body.size(); ++i) {
            const auto m = kDetail.match(body[i].text);
            if (!m.hasMatch())
                continue;
            const sample::SaleRow& row = *byCupom[m.captured(1).toInt()];
            // Only rows whose customer is the sample's long name for that coupon are checked. All
            // other names fit on one line.
            if (row.cliente != sample::longCustomer(row.cupom))
                continue;
            // The first line holds coupon, text start and amount; the rest of the
            // text follows on lines of its own, on the same page.
            QString text = m.captured(2);
            // Gathers the wrapped continuation lines. These end at the next detail line or at the
            // form total that closes the group.
            std::size_t j = i + 1;
            while (j < body.size() && !kDetail.match(body[j].text).hasMatch()
                   && !body[j].text.startsWith(QLatin1String("Total Forma"))) {
                text += QLatin1Char(' ') + body[j].text;
                ++j;
            }
            // A difference of at least 2 means the detail line plus at least one continuation
            // line.
            EXPECT_GE(j - i, 2u) << "the long customer name did not wrap";
            // Rebuilding with single spaces matches the full name only if wrapping breaks between
            // words and loses no text.
            EXPECT_EQ(text, row.cliente);
            if (j < body.size()) {
                // The line after the grown row may not start above the bottom of its last wrapped
                // line.
                EXPECT_GE(body[j].top, body[j - 1].bottom - 0.01) << "next row overlaps the grown row";
            }
            ++checked;
        }
    }
    // Expects one long name for every eleven rows, using integer division. For example, 99 rows
    // give 9 checked rows. This ties the test to how the sample data picks long names.
    EXPECT_EQ(checked, int(sales->rows.size() / 11));
}

TEST(SalesReportSummary, SubReportFlowsOntoNextPageWithItsColumnHeader)
{
    // A single point of sale with enough summary rows that the sub-report in the summary band
    // cannot fit on the page where it starts.
    auto sales = sample::makeSales(1, 2, 10, 120);
    auto report = sample::makeSalesReport(*sales);
    auto doc = layoutAt(*report);
    ASSERT_GE(doc->pageCount(), 2);

    // Gather the summary part of the report, page by page.
    std::vector<QString> resumoSeen;
    bool inResumo = false;
    bool sawEnd = false;
    double resumoTotal = 0;
    for (const auto& [d, v] : sales->resumoRows)
        resumoTotal += v;
    for (int p = 0; p < doc->pageCount(); ++p) {
        const std::vector<Line> body = bodyLines(*doc, p);
        for (std::size_t i = 0; i < body.size(); ++i) {
            const QString& t = body[i].text;
            // The summary heading must follow the grand total and be followed by the sub-report's
            // column header. ++i together with the loop step skips both lines.
            if (t == QLatin1String("Resumo por Formas de Pagamento")) {
                ASSERT_FALSE(inResumo);
                ASSERT_GT(i, 0u);
                EXPECT_TRUE(kGrandTotal.match(body[i - 1].text).hasMatch()) << "sub-report after the grand total";
                EXPECT_EQ(body[i + 1].text, QStringLiteral("Descrição Valor"));
                inResumo = true;
                ++i;
                continue;
            }
            if (!inResumo)
                continue;
            // On a page that continues the sub-report, the first body line must be its column
            // header repeated, not an outer group header.
            if (i == 0) {
                EXPECT_EQ(t, QStringLiteral("Descrição Valor"))
                    << "page " << p + 1 << " continues the sub-report without its column header";
                EXPECT_FALSE(kPdvHeader.match(t).hasMatch());
                continue;
            }
            // The sub-report's total ends the summary rows, and the label placed below the
            // sub-report must follow it. break leaves this page, and clearing inResumo makes any
            // later pages ignored.
            if (t.startsWith(QLatin1String("Total "))) {
                EXPECT_EQ(t, QStringLiteral("Total ") + sample::money(resumoTotal));
                ASSERT_LT(i + 1, body.size());
                EXPECT_EQ(body[i + 1].text, QStringLiteral("Fim do relatório"))
                    << "text below the sub-report moves down after it";
                sawEnd = true;
                inResumo = false;
                break;
            }
            resumoSeen.push_back(t);
        }
    }
    EXPECT_TRUE(sawEnd);
    std::vector<QString> expected;
    for (const auto& [d, v] : sales->resumoRows)
        expected.push_back(d + QLatin1Char(' ') + sample::money(v));
    // All summary rows must appear in order across the page break, each as description, space,
    // amount.
    EXPECT_EQ(resumoSeen, expected);
}

TEST(SalesReportSummary, EmptyDataGivesOnePageWithZeroTotals)
{
    struct Case {
        bool printWhenEmpty;
        std::vector<QString> body;
    };
    // With printWhenEmpty set, the empty sub-report still prints its heading, column header and a
    // zero total. Without it, nothing of the sub-report shows and the closing label moves up under
    // the grand total.
    const Case cases[] = {
        {true, {"Total Geral 0,00", "Resumo por Formas de Pagamento", "Descrição Valor", "Total 0,00",
                "Fim do relatório"}},
        {false, {"Total Geral 0,00", "Fim do relatório"}},
    };
    for (const Case& c : cases) {
        auto sales = sample::makeSales(0, 0, 0);
        auto report = sample::makeSalesReport(*sales);
        // Only sub-report elements of the summary band are changed. The flag is set on each child
        // report before layout.
        for (Element& e : report->summary.elements) {
            if (e.kind == Element::Kind::SubReport)
                e.child->printWhenEmpty = c.printWhenEmpty;
        }
        auto doc = layoutAt(*report);
        // Even with no rows, the layout yields exactly one page carrying the grand total and the
        // footer.
        ASSERT_EQ(doc->pageCount(), 1);
        std::vector<QString> body;
        for (const Line& l : bodyLines(*doc, 0))
            body.push_back(l.text);
        EXPECT_EQ(body, c.body) << "printWhenEmpty " << c.printWhenEmpty;
        EXPECT_EQ(sample::pageLines(*doc, 0).back().text,
                  QStringLiteral("KESTRANI - Software Emissão: 01/02/2026 10:30 Página 1 de 1"));
    }
}

// A small page makes the slots countable: 5 mm margins, 10 mm bands.
struct SlotReport {
    // Rows added by the tests are positional lists in this field order. A shorter list leaves the
    // trailing fields out.
    MemoryPipeline data{QStringList{"G", "V", "FLAG"}};
    Report r;

    SlotReport()
    {
        // A 100 by 100 page with 5 mm margins leaves 90 mm, which is nine 10 mm slots. Tests that
        // set heightMm to 60 leave 50 mm, which is five slots.
        r.page = PageSetup{100, 100, 5, 5, 5, 5};
        // The report holds a raw pointer to data. A copy of SlotReport would still point at the
        // original's pipeline.
        r.data = &data;
        r.detail.height = 10;
        r.detail.add(Element::field(QRectF(0, 0, 20, 10), "V"));
    }
};

// Returns every line of a page. The slot reports have no page header or footer unless a test adds
// one, so nothing is trimmed.
std::vector<QString> texts(const Document& doc, int page)
{
    std::vector<QString> out;
    for (const Line& l : sample::pageLines(doc, page))
        out.push_back(l.text);
    return out;
}

TEST(SlotReport, GroupHeaderIsNotLeftAloneAtTheFootOfAPage)
{
    // 9 slots a page: header + 3 rows, header + 3 rows, then the third header
    // would take the last slot with its rows on the next page.
    SlotReport s;
    // Three groups of three rows need 12 slots with their headers. Page one fills eight slots, and
    // the third header would land alone in slot nine, so it moves to page two with its rows.
    for (int g = 1; g <= 3; ++g)
        for (int k = 1; k <= 3; ++k)
            s.data.addRow({g, g * 10 + k});
    Group& g = s.r.addGroup("g", "G");
    g.header.height = 10;
    // The computed text reads G from the row that opens the group.
    g.header.add(Element::computed(QRectF(0, 0, 40, 10),
                                   [](const PrintContext& c) { return "Grupo " + c.value("G").toString(); }));
    auto doc = layoutAt(s.r);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(texts(*doc, 0), (std::vector<QString>{"Grupo 1", "11", "12", "13", "Grupo 2", "21", "22", "23"}));
    EXPECT_EQ(texts(*doc, 1), (std::vector<QString>{"Grupo 3", "31", "32", "33"}));
}

TEST(SlotReport, PageSumCountsTheRowsPrintedOnThatPage)
{
    SlotReport s;
    // The page footer takes one of the nine slots and leaves eight for details. Twenty rows then
    // make pages of 8, 8 and 4, with page sums 36, 100 and 74.
    s.r.pageFooter.height = 10;
    s.r.pageFooter.add(Element::sum(QRectF(0, 0, 40, 10), "V", "0", SumScope::Page));
    for (int k = 1; k <= 20; ++k)
        s.data.addRow({1, k});
    auto doc = layoutAt(s.r);
    ASSERT_EQ(doc->pageCount(), 3);   // 8 rows a page above the footer
    int next = 1;
    for (int p = 0; p < doc->pageCount(); ++p) {
        std::vector<QString> t = texts(*doc, p);
        ASSERT_FALSE(t.empty());
        int sum = 0;
        // Every line but the last is a detail line. next runs across pages, so the rows must print
        // 1 to 20 in order without gaps.
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            EXPECT_EQ(t[i].toInt(), next++);
            sum += t[i].toInt();
        }
        EXPECT_EQ(t.back(), QString::number(sum)) << "page " << p + 1;
    }
    EXPECT_EQ(next, 21);
}

TEST(SlotReport, NewPageGroupsRestartSumsAndOuterHeadersRepeat)
{
    // Outer group repeated on continuation pages, inner group not; the inner
    // group starts each value on a new page.
    SlotReport s;
    s.r.page.heightMm = 60;   // 5 slots
    // Replaces the three SlotReport field names. The rows below fill A, B and V in that order.
    s.data.setFieldNames({"A", "B", "V"});
    for (int b = 1; b <= 2; ++b)
        for (int k = 1; k <= 6; ++k)
            s.data.addRow({"a", b, b * 100 + k});
    // The detail band is rebuilt after the field names change, still holding one V field.
    s.r.detail.elements.clear();
    s.r.detail.add(Element::field(QRectF(0, 0, 20, 10), "V"));
    Group& ga = s.r.addGroup("A", "A");
    ga.header.height = 10;
    ga.header.add(Element::label(QRectF(0, 0, 20, 10), "Dia"));
    Group& gb = s.r.addGroup("B", "B");
    gb.startNewPage = true;
    // Only the inner header is left off continuation pages. The outer "Dia" header still opens
    // every page.
    gb.reprintHeader = false;
    gb.header.height = 10;
    // The quoted text is printed as a literal before the number, so B = 1 prints "Fech 1".
    gb.header.add(Element::field(QRectF(0, 0, 20, 10), "B", "\"Fech \"0"));
    gb.footer.height = 10;
    // The sum is scoped to group B, so it restarts for each value. It gives 101+…+106 = 621 for B
    // = 1 and 1221 for B = 2, not a running 1842.
    gb.footer.add(Element::sum(QRectF(0, 0, 20, 10), "V", "\"Soma \"0", SumScope::Group, "B"));
    gb.footer.add(Element::field(QRectF(20, 0, 20, 10), "B", "\"de \"0"));   // the footer sees its group's row
    auto doc = layoutAt(s.r);
    using V = std::vector<QString>;
    ASSERT_EQ(doc->pageCount(), 4);
    EXPECT_EQ(texts(*doc, 0), (V{"Dia", "Fech 1", "101", "102", "103"}));
    EXPECT_EQ(texts(*doc, 1), (V{"Dia", "104", "105", "106", "Soma 621 de 1"}));
    EXPECT_EQ(texts(*doc, 2), (V{"Dia", "Fech 2", "201", "202", "203"}));
    EXPECT_EQ(texts(*doc, 3), (V{"Dia", "204", "205", "206", "Soma 1221 de 2"}));
}

TEST(SlotReport, SubReportInAGroupFooterFollowsItsGroupOverPages)
{
    // A closing block: its footer holds a sub-report whose data is reopened for
    // each closing; on the pages it runs over, the outer header repeats, the
    // closing header does not, and the sub-report's column header does.
    SlotReport s;
    s.r.page.heightMm = 60;   // 5 slots
    s.data.setFieldNames({"A", "B", "V"});
    s.data.addRow({"a", 1, 101});
    s.data.addRow({"a", 2, 201});
    s.r.detail.elements.clear();
    s.r.detail.add(Element::field(QRectF(0, 0, 20, 10), "V"));
    Group& ga = s.r.addGroup("A", "A");
    ga.header.height = 10;
    ga.header.add(Element::label(QRectF(0, 0, 20, 10), "Dia"));
    Group& gb = s.r.addGroup("B", "B");
    gb.startNewPage = true;
    gb.reprintHeader = false;
    gb.header.height = 10;
    gb.header.add(Element::field(QRectF(0, 0, 20, 10), "B", "\"Fech \"0"));
    // The child pipeline is refilled by the footer's beforePrint each time a closing prints. The
    // lambda captures it by reference, so it must outlive layoutAt, which it does here.
    MemoryPipeline moves{QStringList{"M"}};
    auto child = std::make_shared<Report>();
    child->data = &moves;
    child->columnHeader.height = 10;
    child->columnHeader.add(Element::label(QRectF(0, 0, 20, 10), "Mov"));
    child->detail.height = 10;
    child->detail.add(Element::field(QRectF(0, 0, 20, 10), "M"));
    gb.footer.height = 10;
    gb.footer.add(Element::subReport(QRectF(0, 0, 50, 10), child));
    gb.footer.beforePrint = [&moves](const PrintContext& c) {
        moves.clear();
        for (int i = 1; i <= 4; ++i)
            moves.addRow({c.value("B").toInt() * 10 + i});
        // Returning true lets the footer print. A false result skips its band, as the detail test
        // below shows.
        return true;
    };
    auto doc = layoutAt(s.r);
    using V = std::vector<QString>;
    ASSERT_EQ(doc->pageCount(), 4);
    // Five slots: outer header, closing header, detail, the child's column header and its first
    // row. The three remaining moves go to the next page under a repeated "Dia" and "Mov".
    EXPECT_EQ(texts(*doc, 0), (V{"Dia", "Fech 1", "101", "Mov", "11"}));
    EXPECT_EQ(texts(*doc, 1), (V{"Dia", "Mov", "12", "13", "14"}));
    EXPECT_EQ(texts(*doc, 2), (V{"Dia", "Fech 2", "201", "Mov", "21"}));
    EXPECT_EQ(texts(*doc, 3), (V{"Dia", "Mov", "22", "23", "24"}));
}

TEST(SlotReport, ComputedTextsReadRunningSums)
{
    SlotReport s;
    for (int k = 1; k <= 3; ++k)
        s.data.addRow({1, k});
    s.r.detail.elements.clear();
    // c.sum("V") reads the running total including the current row, giving 1, 3 and 6.
    s.r.detail.add(Element::computed(QRectF(0, 0, 40, 10), [](const PrintContext& c) {
        return QStringLiteral("%1/%2").arg(c.value("V").toInt()).arg(c.sum("V"));
    }));
    s.r.summary.height = 10;
    s.r.summary.add(Element::sum(QRectF(0, 0, 20, 10), "V", "\"Total \"0"));
    auto doc = layoutAt(s.r);
    EXPECT_EQ(texts(*doc, 0), (std::vector<QString>{"1/1", "2/3", "3/6", "Total 6"}));

    // With no sum element over V left, the computed text's sum("V") has nothing behind it, and
    // layoutReport rejects the report with ReportError.
    s.r.summary.elements.clear();   // nothing adds V up any more
    EXPECT_THROW(layoutReport(s.r), ReportError);
}

TEST(SlotReport, MultiColumnDetailFlowsAcrossThenDown)
{
    SlotReport s;
    // The 90 mm body is split into four columns of 22.5 mm. Rows fill across before moving down.
    s.r.detail.columns = 4;      // 90 mm / 4 = 22.5 mm a column
    s.r.detail.height = 5;
    s.r.detail.elements.clear();
    s.r.detail.add(Element::field(QRectF(0, 0, 20, 5), "V"));
    for (int k = 1; k <= 10; ++k)
        s.data.addRow({1, k});
    s.r.summary.height = 5;
    s.r.summary.add(Element::label(QRectF(0, 0, 20, 5), "fim"));
    auto doc = layoutAt(s.r);
    ASSERT_EQ(doc->pageCount(), 1);
    std::map<QString, QPointF> at;
    // Collects each text's top-left corner by its text. The texts "1" to "10" and "fim" are all
    // distinct.
    for (const PageItem& item : doc->pages[0].items) {
        if (const auto* t = std::get_if<TextItem>(&item))
            at[t->text] = t->rect.topLeft();
    }
    for (int k = 1; k <= 10; ++k) {
        const QPointF pos = at[QString::number(k)];
        // For example, k = 6 gives column (6-1)%4 = 1 and row (6-1)/4 = 1, so x = 27.5 and y = 10.
        EXPECT_NEAR(pos.x(), 5 + ((k - 1) % 4) * 22.5, 1e-6) << k;
        EXPECT_NEAR(pos.y(), 5 + ((k - 1) / 4) * 5.0, 1e-6) << k;
    }
    // Ten rows use three row lines, the last holding only 9 and 10. The summary starts at 5 + 15 =
    // 20.
    EXPECT_NEAR(at["fim"].y(), 5 + 3 * 5.0, 1e-6) << "the summary starts below the last, partial row";
}

TEST(SlotReport, PrintEventsDecideWhatPrintsAndHow)
{
    SlotReport s;
    // Even values are flagged OK and odd values ER.
    for (int k = 1; k <= 4; ++k)
        s.data.addRow({1, k, k % 2 == 0 ? "OK" : "ER"});
    // Skip rows with value 3; status box green for OK, red otherwise.
    s.r.detail.beforePrint = [](const PrintContext& c) { return c.value("V").toInt() != 3; };
    s.r.detail.add(Element::box(QRectF(30, 0, 10, 10), Qt::red))
        .onPrint([](ElementState& st, const PrintContext& c) {
            // onPrint adjusts this element's state for each row. Rows 1, 2 and 4 give red, green
            // and green.
            st.fillColor = c.value("FLAG").toString() == "OK" ? QColor(0, 128, 0) : QColor(215, 0, 0);
        });
    // A hidden sub-report in the summary takes no room.
    auto child = std::make_shared<Report>();
    child->title.height = 20;
    child->title.add(Element::label(QRectF(0, 0, 20, 5), "filho"));
    s.r.summary.height = 40;
    // The summary band is 40 high with the label at offset 30. Expecting the label at 5 + 3·10 =
    // 35 means the hidden 30 mm sub-report is removed and the label moves up to the band's top.
    s.r.summary.add(Element::subReport(QRectF(0, 0, 50, 30), child)).visible(false);
    s.r.summary.add(Element::label(QRectF(0, 30, 20, 10), "depois"));
    auto doc = layoutAt(s.r);
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(texts(*doc, 0), (std::vector<QString>{"1", "2", "4", "depois"}));
    std::vector<QRgb> fills;
    double depoisTop = -1;
    for (const PageItem& item : doc->pages[0].items) {
        if (const auto* b = std::get_if<BoxItem>(&item))
            fills.push_back(b->fill);
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == "depois")
            depoisTop = t->rect.top();
    }
    EXPECT_EQ(fills, (std::vector<QRgb>{QColor(215, 0, 0).rgba(), QColor(0, 128, 0).rgba(),
                                         QColor(0, 128, 0).rgba()}));
    EXPECT_NEAR(depoisTop, 5 + 3 * 10.0, 1e-6);
}

TEST(SlotReport, DefinitionsThatDoNotMatchTheirDataAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(Report&)> spoil;
    };
    const Case cases[] = {
        {"unknown detail field", [](Report& r) { r.detail.add(Element::field(QRectF(0, 0, 5, 5), "NOPE")); }},
        {"unknown break field", [](Report& r) { r.addGroup("g", "NOPE"); }},
        {"group without break field", [](Report& r) { r.addGroup("g", ""); }},
        {"sum over an unknown group",
         [](Report& r) { r.summary.add(Element::sum(QRectF(0, 0, 5, 5), "V", "0", SumScope::Group, "x")); }},
        {"sum of an unknown field", [](Report& r) { r.summary.add(Element::sum(QRectF(0, 0, 5, 5), "W", "0")); }},
    };
    for (const Case& c : cases) {
        SlotReport s;
        // Each case starts from a fresh SlotReport with one row, so one spoil never affects the
        // next case.
        s.data.addRow({1, 2});
        c.spoil(s.r);
        EXPECT_THROW(layoutReport(s.r), ReportError) << c.what;
    }
}

} // namespace
