// The preview window, driven offscreen.
#include "sample_report.h"

#include "report/document.h"
#include "report/layout.h"
#include "report/reportviewer.h"
#include "report/tf_preview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rg::report;

namespace {

std::shared_ptr<const Document> salesDocument()
{
    // Function-local statics build the data, the report and the document once for the whole test
    // program. Every test then shares the same document.
    static std::unique_ptr<sample::Sales> sales = sample::makeSales(2, 2, 40);
    static std::shared_ptr<Report> report = sample::makeSalesReport(*sales);
    static std::shared_ptr<const Document> doc = layoutReport(*report);
    return doc;
}

// Runs `body` while the window is up (instead of a modal loop), then closes it.
class PreviewTest : public ::testing::Test {
protected:
    // Replaces the dialog's modal loop, print dialog and error display with hooks. Execute then
    // runs body while the window is up and returns without user input.
    void open(std::function<void(TF_Preview&)> body, TF_Preview::Producer producer = {})
    {
        TF_Preview::Hooks hooks;
        hooks.execModal = [&](QDialog& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            body(static_cast<TF_Preview&>(d));
            // Rejects only if body left the window open, so tests that close it themselves keep
            // their own result.
            if (d.isVisible())
                d.reject();
            return d.result();
        };
        // Counts each print request. An empty printTo acts as a cancelled dialog; otherwise output
        // goes to that PDF file.
        hooks.printDialog = [this](QPrinter& p, const Document& doc) {
            ++printDialogs;
            if (printTo.isEmpty())
                return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(printTo);
            return true;
        };
        hooks.showError = [this](const QString& t) { errors << t; };
        TF_Preview w(nullptr, hooks);
        if (!producer)
            producer = [this] {
                ++produced;
                return salesDocument();
            };
        // Stays -1 until Execute returns. Tests then check it for QDialog::Rejected after closing.
        result = w.Execute(producer);
    }

    // Controls are found by object name and give null if absent. The tests assert on them before
    // using them.
    static QLineEdit* pageBox(TF_Preview& w) { return w.findChild<QLineEdit*>("NumEdit1"); }
    static ReportViewer* viewer(TF_Preview& w) { return w.findChild<ReportViewer*>("ppViewer1"); }
    static QComboBox* zoom(TF_Preview& w) { return w.findChild<QComboBox*>("AdrockComboBox1"); }

    static void key(TF_Preview& w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Navigation keys are sent to the page box, which has the focus once the pages exist.
        QTest::keyClick(pageBox(w), Qt::Key(k), m);
    }

    int produced = 0;
    int printDialogs = 0;
    QString printTo;
    QStringList errors;
    int result = -1;
};

TEST_F(PreviewTest, ControlsCarryTheirNamesTextsAndHints)
{
    open([](TF_Preview& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        struct Btn {
            const char* name;
            const char* text;
            const char* hint;
        };
        // The page buttons carry no text, only a hint.
        const Btn buttons[] = {
            {"B_Sair", "&Sair", "Fechar a janela"},
            {"B_Imprime", "&Imprime", "Imprimir o relatório"},
            {"SpeedButton3", "", "Primeira página"},
            {"SpeedButton4", "", "Página anterior"},
            {"SpeedButton5", "", "Próxima página"},
            {"SpeedButton6", "", "Última página"},
        };
        for (const Btn& b : buttons) {
            auto* tb = w.findChild<QToolButton*>(b.name);
            ASSERT_NE(tb, nullptr) << b.name;
            EXPECT_EQ(tb->text(), QString::fromUtf8(b.text)) << b.name;
            EXPECT_EQ(tb->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        }
        ASSERT_NE(pageBox(w), nullptr);
        EXPECT_EQ(pageBox(w)->toolTip(), QStringLiteral("Ir para a página ..."));
        EXPECT_EQ(pageBox(w)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        ASSERT_NE(zoom(w), nullptr);
        EXPECT_EQ(zoom(w)->toolTip(), QStringLiteral("Zoom"));
        QStringList entries;
        for (int i = 0; i < zoom(w)->count(); ++i)
            entries << zoom(w)->itemText(i);
        // Order matters. Index 0 is the page width default, 2 is normal size, and 8 is the 150%
        // entry used by the scroll test.
        EXPECT_EQ(entries, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                                        "50%", "75%", "100%", "150%"}));
        EXPECT_EQ(zoom(w)->currentIndex(), 0);
        EXPECT_FALSE(zoom(w)->isEditable());
        auto* status = w.findChild<QLabel*>("L_Status");
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->font().bold());
        EXPECT_EQ(status->text(), QStringLiteral("Página 1 de %1").arg(salesDocument()->pageCount()));
        ASSERT_NE(viewer(w), nullptr);
        EXPECT_EQ(viewer(w)->zoomMode(), ReportViewer::Zoom::PageWidth);

        QStringList menu;
        // Each action is rendered as text|shortcut and each separator as "-", so the order and
        // shortcuts compare as one list.
        for (QAction* a : w.popupMenu()->actions())
            menu << (a->isSeparator() ? QStringLiteral("-")
                                      : a->text() + QLatin1Char('|') + a->shortcut().toString());
        EXPECT_EQ(menu, (QStringList{"Imprime|Ctrl+P", "-", "Ir para página ...|Ctrl+G", "Zoom|Ctrl+Z", "-",
                                     "Sair|Esc"}));
    });
}

TEST_F(PreviewTest, PagesAreProducedOncePerShowingWhenThePageBoxGetsFocus)
{
    open([this](TF_Preview& w) {
        // Pages are produced when the page box gains focus. This happens once per showing and is
        // not repeated when focus returns later.
        EXPECT_TRUE(pageBox(w)->hasFocus());
        EXPECT_TRUE(w.pagesProduced());
        EXPECT_EQ(produced, 1);
        EXPECT_EQ(viewer(w)->pageCount(), salesDocument()->pageCount());
        zoom(w)->setFocus();
        pageBox(w)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(produced, 1) << "focus coming back to the page box does not produce again";
    });
}

TEST_F(PreviewTest, PageBoxKeysNavigateAndScroll)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        QScrollBar* vb = v->verticalScrollBar();
        QScrollBar* hb = v->horizontalScrollBar();
        const int n = v->pageCount();
        ASSERT_GE(n, 4);
        // At 150% the page is larger than the window in both directions, so both scroll bars have
        // room to move.
        zoom(w)->setCurrentIndex(8);   // 150%: the page is taller and wider than the window
        ASSERT_GT(vb->maximum(), 20 * vb->singleStep());
        ASSERT_GT(hb->maximum(), 0);
        const int step = vb->singleStep();

        struct Step {
            const char* what;
            int key;
            Qt::KeyboardModifiers mods;
            int page;       // expected page after the key
            int scroll;     // expected vertical position; -1: the bottom
        };
        // The steps run in order, each starting where the last one ended. A scroll value of -1
        // stands for the scroll bar's maximum. For example, the first Page Down moves from 0 to
        // 10·step on page 1.
        const Step steps[] = {
            {"Page Down scrolls ten steps", Qt::Key_PageDown, Qt::NoModifier, 1, 10 * step},
            {"Down scrolls one step", Qt::Key_Down, Qt::NoModifier, 1, 11 * step},
            {"Up scrolls one step back", Qt::Key_Up, Qt::NoModifier, 1, 10 * step},
            {"Page Up off the top scrolls up", Qt::Key_PageUp, Qt::NoModifier, 1, 0},
            {"End goes to the foot of the page", Qt::Key_End, Qt::NoModifier, 1, -1},
            {"Page Down at the foot turns the page", Qt::Key_PageDown, Qt::NoModifier, 2, 0},
            {"Page Up at the top goes back to the foot of the page before", Qt::Key_PageUp, Qt::NoModifier, 1, -1},
            {"Home goes to the top", Qt::Key_Home, Qt::NoModifier, 1, 0},
            {"Ctrl+End goes to the last page", Qt::Key_End, Qt::ControlModifier, n, 0},
            {"Page Up at the top of a later page", Qt::Key_PageUp, Qt::NoModifier, n - 1, -1},
            {"Ctrl+Home goes to the first page", Qt::Key_Home, Qt::ControlModifier, 1, 0},
        };
        for (const Step& s : steps) {
            key(w, s.key, s.mods);
            EXPECT_EQ(v->currentPage(), s.page) << s.what;
            EXPECT_EQ(vb->value(), s.scroll < 0 ? vb->maximum() : s.scroll) << s.what;
            EXPECT_EQ(pageBox(w)->text(), QString::number(s.page)) << s.what;
        }
        // Left and right arrows scroll horizontally by one step without changing the page.
        const int h0 = hb->value();
        key(w, Qt::Key_Right);
        EXPECT_EQ(hb->value(), h0 + hb->singleStep());
        key(w, Qt::Key_Left);
        EXPECT_EQ(hb->value(), h0);
    });
}

TEST_F(PreviewTest, PageButtonsNavigate)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        const int n = v->pageCount();
        struct Case {
            const char* button;
            int page;
        };
        // The steps run in order, each starting where the last one ended. Pressing previous twice
        // on page 1 stays on page 1, so navigation does not wrap.
        const Case cases[] = {
            {"SpeedButton6", n}, {"SpeedButton4", n - 1}, {"SpeedButton3", 1}, {"SpeedButton5", 2},
            {"SpeedButton4", 1}, {"SpeedButton4", 1},
        };
        for (const Case& c : cases) {
            w.findChild<QToolButton*>(c.button)->click();
            EXPECT_EQ(v->currentPage(), c.page) << c.button;
            EXPECT_EQ(pageBox(w)->text(), QString::number(c.page)) << c.button;
        }
    });
}

TEST_F(PreviewTest, ViewerPaintsThePageOnTheBackground)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        const QImage shot = v->viewport()->grab().toImage();
        const QRgb background = v->palette().color(QPalette::Dark).rgb();
        const QRgb paper = v->palette().color(QPalette::Base).rgb();
        int bg = 0, white = 0, ink = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Alpha is forced to opaque so pixels compare with the opaque palette colours.
                // Pixels darker than grey 100 count as ink.
                const QRgb c = shot.pixel(x, y) | 0xff000000;
                if (c == background)
                    ++bg;
                else if (c == paper)
                    ++white;
                else if (qGray(c) < 100)
                    ++ink;
            }
        }
        EXPECT_GT(bg, 0) << "the margin around the page";
        EXPECT_GT(white, shot.width() * shot.height() / 3) << "the page";
        EXPECT_GT(ink, 200) << "text and lines on the page";
    });
}

TEST_F(PreviewTest, PageDownAtTheFootOfTheLastPageStaysThere)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        // Ctrl+End then End puts the view at the foot of the last page, where Page Down has
        // nowhere left to go.
        key(w, Qt::Key_End, Qt::ControlModifier);
        key(w, Qt::Key_End);
        const int bottom = v->verticalScrollBar()->value();
        key(w, Qt::Key_PageDown);
        EXPECT_EQ(v->currentPage(), v->pageCount());
        EXPECT_EQ(v->verticalScrollBar()->value(), bottom);
    });
}

TEST_F(PreviewTest, TypedPageNumberIsGoneToOnEnterOrOnLeaving)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        const int n = v->pageCount();
        struct Case {
            QString typed;
            bool leave;     // leave the box instead of pressing Enter
            int page;
        };
        // Leaving the box commits the number just as Enter does. A number past the end clamps to
        // the last page, and 0 clamps to the first.
        const Case cases[] = {
            {"3", false, 3},
            {"2", true, 2},
            {QString::number(n + 50), false, n},   // beyond the end: the last page
            {"0", false, 1},
        };
        for (const Case& c : cases) {
            pageBox(w)->setFocus();
            pageBox(w)->selectAll();
            QTest::keyClicks(pageBox(w), c.typed);
            if (c.leave)
                zoom(w)->setFocus();
            else
                key(w, Qt::Key_Return);
            EXPECT_EQ(v->currentPage(), c.page) << c.typed.toStdString();
            EXPECT_EQ(pageBox(w)->text(), QString::number(c.page)) << c.typed.toStdString();
        }
        EXPECT_EQ(w.findChild<QLabel*>("L_Status")->text(), QStringLiteral("Página 1 de %1").arg(n));
    });
}

TEST_F(PreviewTest, ZoomEntriesSetTheScaleAndGiveTheFocusBack)
{
    open([](TF_Preview& w) {
        ReportViewer* v = viewer(w);
        // Logical DPI divided by 25.4 gives pixels per mm at 100%. For example, 96 dpi gives about
        // 3.78.
        const double perMm100 = v->logicalDpiX() / 25.4;
        const QSize vp = v->viewport()->size();
        const double pageW = v->document()->widthMm;
        const double pageH = v->document()->heightMm;
        struct Case {
            int index;
            double perMm;
        };
        // Fitting the page width leaves 20 pixels of margin. The whole-page fit takes the smaller
        // of the width and height scales, so the page fits both ways.
        const double byWidth = (vp.width() - 20) / pageW;
        const double whole = std::min(byWidth, (vp.height() - 20) / pageH);
        const Case cases[] = {
            {3, 0.10 * perMm100}, {4, 0.25 * perMm100}, {5, 0.50 * perMm100}, {6, 0.75 * perMm100},
            {7, 1.00 * perMm100}, {8, 1.50 * perMm100}, {2, 1.00 * perMm100}, {1, whole},
            {0, byWidth},
        };
        for (const Case& c : cases) {
            zoom(w)->setFocus();
            zoom(w)->setCurrentIndex(c.index);
            EXPECT_NEAR(v->pixelsPerMm(), c.perMm, 1e-9) << zoom(w)->itemText(c.index).toStdString();
            // After every zoom choice, focus must return to the page box so the navigation keys
            // work again.
            EXPECT_TRUE(pageBox(w)->hasFocus()) << "focus returns to the page box";
        }
    });
}

TEST_F(PreviewTest, MenuKeysMoveTheFocusAndEscCloses)
{
    open([](TF_Preview& w) {
        // Ctrl+Z moves focus to the zoom box, Ctrl+G moves it back, and Esc closes the window with
        // a rejected result.
        QTest::keyClick(pageBox(w), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(zoom(w)->hasFocus()) << "Ctrl+Z";
        QTest::keyClick(zoom(w), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(pageBox(w)->hasFocus()) << "Ctrl+G";
        QTest::keyClick(pageBox(w), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "Esc";
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(PreviewTest, PrintGoesThroughThePrintDialogHook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    open([](TF_Preview& w) {
        // printTo is still empty, so the hook cancels and no file is written.
        QTest::keyClick(pageBox(w), Qt::Key_P, Qt::ControlModifier);   // dialog cancelled
    });
    EXPECT_EQ(printDialogs, 1);
    printTo = dir.filePath("preview.pdf");
    // With printTo set, printing writes the whole document to that PDF, and no error reaches
    // showError.
    open([](TF_Preview& w) { w.findChild<QToolButton*>("B_Imprime")->click(); });
    EXPECT_EQ(printDialogs, 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    QProcess info;
    info.start("pdfinfo", {printTo});
    ASSERT_TRUE(info.waitForFinished(60000));
    // The trailing newline stops a shorter count from matching the start of a longer one, such as
    // 1 inside 12.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(salesDocument()->pageCount()))));
}

TEST_F(PreviewTest, ErrorWhileProducingClosesTheWindowAndReachesTheCaller)
{
    // Default hooks, so Execute runs the real modal loop. The producer's exception must leave it,
    // come out of Execute, and leave the window hidden.
    TF_Preview w;   // the real modal loop: it must end by itself
    EXPECT_THROW(w.Execute(TF_Preview::Producer([]() -> std::shared_ptr<const Document> {
                     throw std::runtime_error("ORA-00942: table or view does not exist");
                 })),
                 std::runtime_error);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewTest, SairButtonCloses)
{
    open([](TF_Preview& w) {
        // The exit button closes the window with a rejected result.
        w.findChild<QToolButton*>("B_Sair")->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace
