// Grid export, files and shell services.
#include "db/helpers.h"
#include "fixture.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <freexl.h>

namespace rg::module::test {

using rg::ui::Answer;
using rg::ui::Request;

namespace {

// Every cell of the first sheet, as text, read by an independent reader.
std::vector<QStringList> readXls(const QString& path)
{
    // An empty list is returned when the file cannot be opened, so a missing or unreadable export
    // fails the comparison with the expected rows instead of crashing.
    std::vector<QStringList> rows;
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) return rows;
    unsigned int nrows = 0;
    unsigned short ncols = 0;
    // Only the first sheet (index 0) is read; the export under test is expected to put every row
    // there.
    freexl_select_active_worksheet(h, 0);
    freexl_worksheet_dimensions(h, &nrows, &ncols);
    for (unsigned r = 0; r < nrows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < ncols; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(h, r, c, &v);
            switch (v.type) {
            case FREEXL_CELL_INT: row << QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: row << QString::number(v.value.double_value); break;
            case FREEXL_CELL_TEXT: case FREEXL_CELL_SST_TEXT: row << QString::fromUtf8(v.value.text_value); break;
            // Empty cells and any other cell type become empty strings, so each row keeps exactly
            // ncols entries and lines up with the expected lists.
            default: row << QString(); break;
            }
        }
        rows.push_back(row);
    }
    // The handle is closed only after every cell has been read into Qt strings, because text_value
    // points into the reader's own memory.
    freexl_close(h);
    return rows;
}

struct Grid {
    Grid()
    {
        // Three columns, of which the third is hidden at the end of the constructor; the expected
        // export has only two, which shows that hidden columns are skipped.
        model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Oculta")});
        auto row = [](int code, const QString& text) {
            // Column 0 starts empty and gets its value as an integer through EditRole, so the code
            // is model data and not display text.
            QList<QStandardItem*> items{new QStandardItem, new QStandardItem(text), new QStandardItem(QStringLiteral("x"))};
            items[0]->setData(code, Qt::EditRole);
            return items;
        };
        auto group = row(1, QStringLiteral("Dinheiro"));
        // The children hang from the first-column item of the "Dinheiro" row, which makes the
        // model a tree: 1 has 11 and 12 below it, and 2 stands alone.
        group[0]->appendRow(row(11, QStringLiteral("Troco")));
        group[0]->appendRow(row(12, QStringLiteral("Sangria")));
        model.appendRow(group);
        model.appendRow(row(2, QStringLiteral("Cartão")));
        // The view is given the model before a column is hidden, because setColumnHidden acts on
        // the view's header for the current model.
        view.setModel(&model);
        view.setColumnHidden(2, true);
    }
    QStandardItemModel model;
    QTreeView view;
};

} // namespace

class Export : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Grid grid;
};

TEST_F(Export, WritesEveryRowReadableByASpreadsheetReader)
{
    const QString file = dir.filePath(QStringLiteral("grid.xls"));
    // The dialogs are answered in order: first the save-file request, then the completion message.
    // A request the export makes beyond these is left without an answer.
    rg::ui::ScriptedDialogs dialogs({
        [&](const Request& r) {
            EXPECT_EQ(r.type, Request::Type::SaveFile);
            EXPECT_EQ(r.title, QStringLiteral("Exportar dados do grid"));
            EXPECT_EQ(r.filter, QStringLiteral("Excel|*.xls"));
            // The save request reports "Null" as its default suffix; the cancel test checks that
            // no file with that suffix is ever written.
            EXPECT_EQ(r.defaultSuffix, QStringLiteral("Null"));
            return Answer::chosen(file);
        },
        [](const Request& r) {
            EXPECT_EQ(r.text, QStringLiteral("Exportação do grid concluída."));
            EXPECT_EQ(r.kind, rg::ui::MessageKind::Information);
            return Answer::pressed(rg::ui::Ok);
        },
    });
    ExportaGridExcel(&grid.view);
    EXPECT_EQ(dialogs.unanswered(), 0);
    const auto rows = readXls(file);
    // Expected: the header row, then each parent followed at once by its children, depth first,
    // with the hidden column left out.
    const std::vector<QStringList> expected = {
        {QStringLiteral("Código"), QStringLiteral("Descrição")},
        {QStringLiteral("1"), QStringLiteral("Dinheiro")},
        {QStringLiteral("11"), QStringLiteral("Troco")},     // grouped rows expanded
        {QStringLiteral("12"), QStringLiteral("Sangria")},
        {QStringLiteral("2"), QStringLiteral("Cartão")},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(Export, CancelRefuseAndWrongExtension)
{
    const QString existing = dir.filePath(QStringLiteral("existe.xls"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // overwrite is 0 when no "already exists" question is expected; otherwise it is the button the
    // script presses on it. raises marks the cases where ExportaGridExcel must throw.
    struct Case { const char* what; QString chosen; int overwrite; bool raises; } cases[] = {
        {"cancelled", QString(), 0, false},
        {"existing, No", existing, rg::ui::No, false},
        {"text file", dir.filePath(QStringLiteral("grid.txt")), 0, true},
        {"no extension: the default one", dir.filePath(QStringLiteral("grid")), 0, true},
        {"existing, Yes, but not .xls", dir.filePath(QStringLiteral("existe.csv")), rg::ui::Yes, true},
    };
    // existe.csv has to exist so that the last case is asked about overwriting before its
    // extension is refused.
    QFile(dir.filePath(QStringLiteral("existe.csv"))).open(QIODevice::WriteOnly);
    for (const Case& c : cases) {
        // Every case answers the save dialog with its own path; an empty QString stands for the
        // user cancelling.
        rg::ui::ScriptedDialogs dialogs({[&](const Request&) { return Answer::chosen(c.chosen); }});
        if (c.overwrite)
            dialogs.then([&](const Request& r) {
                EXPECT_EQ(r.text, QStringLiteral("Arquivo já existe. Deseja substituí-lo?")) << c.what;
                EXPECT_EQ(r.buttons, rg::ui::Yes | rg::ui::No);
                return Answer::pressed(c.overwrite);
            });
        if (c.raises) {
            try {
                ExportaGridExcel(&grid.view);
                // Reached only when no exception was thrown, which makes the missing refusal a
                // failure for that case.
                ADD_FAILURE() << c.what;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Extensão de arquivo não suportada!")) << c.what;
            }
        } else {
            ExportaGridExcel(&grid.view);
        }
        EXPECT_EQ(dialogs.unanswered(), 0) << c.what; // no "done" message either
    }
    // The "No" answer must leave the existing file's old bytes untouched.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    // The default suffix is never appended to a bare name: the "grid" case is refused instead of
    // being saved as grid.Null.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("grid.Null"))));
}

TEST_F(Export, TableViewOverwriteWithYes)
{
    QStandardItemModel model(2, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("Nome")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("a")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("b")));
    QTableView view;
    view.setModel(&model);
    // The upper-case ".XLS" is accepted, so the extension check ignores case.
    const QString file = dir.filePath(QStringLiteral("tabela.XLS"));
    // Creating the file first brings up the overwrite question, which the second scripted answer
    // takes with Yes; the third answer confirms the completion message.
    QFile(file).open(QIODevice::WriteOnly);
    rg::ui::ScriptedDialogs dialogs({[&](const Request&) { return Answer::chosen(file); },
                                     [](const Request&) { return Answer::pressed(rg::ui::Yes); },
                                     [](const Request&) { return Answer::pressed(rg::ui::Ok); }});
    ExportaGridExcel(&view);
    // A flat QTableView exports its header followed by one row for each model row.
    EXPECT_EQ(readXls(file), (std::vector<QStringList>{{QStringLiteral("Nome")}, {QStringLiteral("a")}, {QStringLiteral("b")}}));
}

// ---- shell ----------------------------------------------------------------

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the "file" handler, in the order it arrived.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces real process launching: every call is recorded as program plus arguments
        // together with its detached flag. Only a program named exactly "nao-existe" reports a
        // failed start.
        setProgramRunner([this](const QString& p, const QStringList& a, bool detached) {
            calls << (QStringList{p} + a);
            this->detached << detached;
            return p != QLatin1String("nao-existe");
        });
        // The space and the semicolon in the name check that the path reaches the program as a
        // single argument and is never read by a shell.
        file = dir.filePath(QStringLiteral("nota fiscal; rm -rf.pdf"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    void TearDown() override
    {
        // The real runner and the pkexec elevation command are restored, because ExecutaElevado
        // changes both and later tests would inherit them.
        setProgramRunner(nullptr);
        setElevationCommand({QStringLiteral("pkexec")});
    }
    QTemporaryDir dir;
    QString file;
    QList<QStringList> calls;
    QList<bool> detached;
};

TEST_F(Shell, OpenAndPrint)
{
    UrlCatcher catcher;
    // QDesktopServices sends file URLs to catcher.open instead of the desktop, so the test opens
    // nothing real.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // A missing file gives false before anything is opened; the single URL caught afterwards
    // belongs to the existing file.
    EXPECT_FALSE(AbreArquivo(dir.filePath(QStringLiteral("nao-existe.pdf"))));
    EXPECT_TRUE(AbreArquivo(file));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), file);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // Printing a missing file fails before any program is started, as the still-empty call list
    // shows.
    EXPECT_FALSE(ImprimeArquivo(dir.filePath(QStringLiteral("nao-existe.pdf"))));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(ImprimeArquivo(file));
    // the name is one argument whatever it holds
    EXPECT_EQ(calls, (QList<QStringList>{{QStringLiteral("lp"), file}}));
    // Printing starts lp detached and does not wait for it.
    EXPECT_EQ(detached, (QList<bool>{true}));
}

TEST_F(Shell, ExecutaElevado)
{
    // The argument string is split like a command line: the quoted "a b.so" stays one argument and
    // ";" is passed as a plain word, not run as a separator.
    EXPECT_TRUE(ExecutaElevado(QStringLiteral("/usr/bin/prog"), QStringLiteral("/s \"a b.so\" ; echo")));
    EXPECT_EQ(calls.last(), (QStringList{"pkexec", "/usr/bin/prog", "/s", "a b.so", ";", "echo"}));
    // The elevated program runs attached, unlike printing.
    EXPECT_EQ(detached.last(), false);
    // With an empty elevation command the program itself is run. "nao-existe" then reaches the
    // stub, which fails it; under pkexec the stub would have seen "pkexec" and succeeded.
    setElevationCommand({});
    EXPECT_FALSE(ExecutaElevado(QStringLiteral("nao-existe"), QString()));
    // An empty program name gives false.
    EXPECT_FALSE(ExecutaElevado(QString(), QStringLiteral("x")));
    // the real runner: a program that starts, and one that cannot
    setProgramRunner(nullptr);
    EXPECT_TRUE(ExecutaElevado(QStringLiteral("true"), QString()));
    // A path that does not exist cannot be started, so the real runner reports failure.
    EXPECT_FALSE(ExecutaElevado(dir.filePath(QStringLiteral("nao-existe")), QString()));
}

TEST_F(Shell, LibrariesAndRegistration)
{
    // A loadable library found by its bare name through the system's search path.
    EXPECT_TRUE(DLLDisponivel(QStringLiteral("libm.so.6")));
    EXPECT_FALSE(DLLDisponivel(dir.filePath(QStringLiteral("nao-existe.so"))));
    // The fixture's PDF file exists but cannot be loaded as a library.
    EXPECT_FALSE(DLLDisponivel(file)); // not a library
    // No regsvr32 path is found here, so registration only loads the library.
    EXPECT_EQ(CaminhoRegsvr32(), QString());

    rg::ui::ScriptedDialogs dialogs;
    // ScriptedDialogs with no script records every request in seen(); here nothing is shown, even
    // though the last argument asks for a message.
    RegistraDLL(QString(), dir.filePath(QStringLiteral("nao-existe.so")), true, true);
    EXPECT_TRUE(dialogs.seen().empty()) << "a library that cannot be loaded: nothing, no message";
    // A library that loads, with the last argument false: no message.
    RegistraDLL(QString(), QStringLiteral("libm.so.6"), true, false);
    EXPECT_TRUE(dialogs.seen().empty());
    dialogs.then([](const Request& r) {
        EXPECT_EQ(r.text, QStringLiteral("DLL libm.so.6 registrada com sucesso!"));
        EXPECT_EQ(r.kind, rg::ui::MessageKind::Information);
        return Answer::pressed(rg::ui::Ok);
    });
    // The same library with the last argument true shows exactly one information message, answered
    // by the handler queued just above.
    RegistraDLL(QString(), QStringLiteral("libm.so.6"), true, true);
    EXPECT_EQ(dialogs.seen().size(), 1u);
    EXPECT_TRUE(calls.isEmpty()) << "no regsvr32 to run";
}

TEST_F(Shell, InstalaComponentesPDFCopiesIntoTheCommonFolder)
{
    // the machine-wide data folders come from XDG_DATA_DIRS
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    // XDG_DATA_DIRS is pointed at a single folder inside the temporary dir, so PastaDadosComuns
    // resolves to it and the install writes nowhere else.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("comum"))));
    EXPECT_EQ(PastaDadosComuns(), dir.filePath(QStringLiteral("comum")));
    const QString app = QCoreApplication::applicationDirPath();
    // The component is copied only if it sits beside the test executable, so the expected result
    // depends on the build output.
    const bool haveSources = QFile::exists(app + QStringLiteral("/PDFSplitMerge.DLL"));
    rg::ui::ScriptedDialogs dialogs;
    InstalaComponentesPDF(true);
    // The target subfolder is created even when there is nothing to copy.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("comum/Kestrani"))).exists());
    EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("comum/Kestrani/PDFSplitMerge.DLL"))), haveSources);
    EXPECT_TRUE(dialogs.seen().empty()) << "nothing loadable: no message";
    // Restored so that later tests see the machine's own data folders.
    qputenv("XDG_DATA_DIRS", saved);
}

namespace {
void writePdf(const QString& path, int pages)
{
    // The painter is declared after the writer and so is destroyed first, which finishes the PDF
    // before the function returns.
    QPdfWriter w(path);
    QPainter p(&w);
    for (int i = 0; i < pages; ++i) {
        // A page break before every page except the first gives exactly `pages` pages.
        if (i) w.newPage();
        p.drawText(100, 100, QStringLiteral("page %1").arg(i));
    }
}
int pageCount(const QString& path)
{
    // Counted by qpdf, independently of the merge code; if qpdf cannot run, the empty output
    // parses as 0.
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), path});
    p.waitForFinished();
    return p.readAllStandardOutput().trimmed().toInt();
}
} // namespace

TEST_F(Shell, MesclaPDFs)
{
    const QString a = dir.filePath(QStringLiteral("a.pdf")), b = dir.filePath(QStringLiteral("b.pdf"));
    writePdf(a, 2);
    writePdf(b, 1);
    // The process id keeps the name unique in the shared temporary folder when test runs overlap.
    const QString name = QStringLiteral("mescla-%1.pdf").arg(QCoreApplication::applicationPid());
    // only the name counts: the target is always in the temporary folder
    const QString out = MesclaPDFs({a, b, a}, QStringLiteral("../../") + name);
    EXPECT_EQ(out, QDir(QDir::tempPath()).filePath(name));
    // a, b, a merged in order: 2 + 1 + 2 = 5 pages, so an input may appear more than once.
    EXPECT_EQ(pageCount(out), 5);
    // Removed by hand because it lies outside the test's QTemporaryDir.
    QFile::remove(out);
    // A missing input raises instead of returning a path.
    EXPECT_ANY_THROW(MesclaPDFs({dir.filePath(QStringLiteral("nao-existe.pdf"))}, name));
}

} // namespace rg::module::test

#include "files_shell_test.moc"
