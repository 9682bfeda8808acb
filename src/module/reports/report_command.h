#pragma once
// "retaguarda report NAME --db FILE [options] --pdf OUT.pdf": renders a report
// of the module to a PDF without a display. Reports register themselves by
// name with a factory that runs their queries on "Data_Base" and lays them out.
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace rg::report { class Document; }

namespace rg::reports {

// The options of one run: every "--name value" of the command line by name
// (without the dashes); "--param KEY=VALUE" lands under "param:KEY".
struct ReportArgs {
    QHash<QString, QString> options;
    QString value(const QString& name, const QString& fallback = QString()) const
    {
        return options.value(name, fallback);
    }
};

// Lays the report out; raises an error with a message for the user when the
// options do not make a report.
using ReportFactory = std::function<std::shared_ptr<rg::report::Document>(const ReportArgs&)>;

// usage: one line of help shown by "report --list" and "report NAME --help".
void registerReport(const QString& name, const QString& usage, ReportFactory factory);
// Options of a report that take no value ("--por-dia"); they read as "1".
void registerReportFlags(const QStringList& flags);
QStringList reportNames();
// Registers the reports of this library ("listagem", "inconsistencias",
// "ecf-vendas", "analise-venda"); run again it changes nothing.
void registerBuiltInReports();

// The reports' links to the module's shared routines: the company logo of
// the listings, the company and server date of the inconsistency list, and
// its printing. Leaves alone what is already supplied.
void installModuleReportServices();

// args: what follows "report" on the command line (a leading "report" is
// skipped). Exit status: 0 done, 1 failed, 2 wrong use. Needs no display: with
// no application running it makes an offscreen one for the run.
int runReportCommand(const QStringList& args);

// A picture of the preview window showing the first page of a report, for
// "retaguarda screenshots". "Data_Base" must be open.
bool savePreviewScreenshot(const QString& name, const ReportArgs& args, const QString& pngFile,
                           const QSize& size = QSize(1024, 768), QString* error = nullptr);

} // namespace rg::reports
