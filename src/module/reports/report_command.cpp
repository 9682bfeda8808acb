/*
 * Implements the `report` command: a name-keyed registry of report factories, parsing of the
 * arguments into ReportArgs, and running a factory against an opened database to write a PDF or
 * capture a preview image. Names are stored lower-cased, so every lookup ignores case. The lookup
 * paths call registerBuiltInReports first, and produce installs the module's print hooks before
 * the factory runs. runReportCommand parses the arguments, answers --list and --help, checks the
 * required options, makes sure a GUI application exists, and hands over to run.
 */
#include "reports/report_command.h"

#include "db/database_name.h"

#include "data/database.h"
#include "db/helpers.h"
#include "framework/print_services.h"
#include "framework/relatorio_inconsistencia.h"
#include "schema/erp.h"
#include "report/document.h"
#include "report/render.h"
#include "report/tf_preview.h"
#include "sql/connection.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"
#include "ui/language.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <map>
#include <optional>
#include <stdexcept>

namespace rg::reports {

namespace {

// usage holds the option text that --list and --help print after the name.
struct Entry {
    QString usage;
    ReportFactory factory;
};

// A function-local static is built on first use, so registrations made while other files are still
// being initialised find it ready.
std::map<QString, Entry>& registry()
{
    static std::map<QString, Entry> r;
    return r;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const char* const kUsage =
    "usage: report NAME --db FILE --pdf OUT.pdf [--lang pt|es|en] [--user NAME] [--param KEY=VALUE]... [report options]\n"
    "       report --list\n"
    "       report NAME --help\n";

// Exit code 2 marks a wrong invocation; failures during a run return 1.
int usage(const QString& problem)
{
    if (!problem.isEmpty()) err() << "report: " << problem << "\n";
    err() << kUsage;
    err().flush();
    return 2;
}

// Prefers the SQL error's own message text over what().
QString messageOf(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const rg::sql::Error*>(&e)) return s->message();
    return QString::fromUtf8(e.what());
}

// Starts with list and help; reports add their own flags through registerReportFlags.
QStringList& reportFlags()
{
    static QStringList f{QStringLiteral("list"), QStringLiteral("help")};
    return f;
}

// Options that take no value.
bool isFlag(const QString& name) { return reportFlags().contains(name); }

} // namespace

// Registering a name again, in any case, replaces the earlier entry.
void registerReport(const QString& name, const QString& usageLine, ReportFactory factory)
{
    registry()[name.toLower()] = Entry{usageLine, std::move(factory)};
}

// A flag that is already known is not added twice.
void registerReportFlags(const QStringList& flags)
{
    for (const QString& f : flags)
        if (!reportFlags().contains(f)) reportFlags() << f;
}

QStringList reportNames()
{
    registerBuiltInReports();
    QStringList names;
    for (const auto& [name, entry] : registry()) names << name;
    return names;
}

// Fills a hook only when it is empty, so a hook the host already installed is kept.
void installModuleReportServices()
{
    auto& print = rg::framework::printServices();
    if (!print.logotipoEmpresa) print.logotipoEmpresa = [] { return rg::module::LogotipoEmpresa(); };
    auto& s = rg::framework::TF_ProcessarContabilizacaoInconsistencia::services();
    if (!s.nomeEmpresaAtual) s.nomeEmpresaAtual = [] { return rg::module::NomeEmpresa(rg::module::EmpresaAtual()); };
    if (!s.dataHoraServidor) s.dataHoraServidor = [] { return rg::module::DataHoraServidor(); };
    rg::framework::installInconsistenciaPrinting();
}

namespace {

// An unknown name throws; run and savePreviewScreenshot turn that into an error message.
std::shared_ptr<rg::report::Document> produce(const QString& name, const ReportArgs& args)
{
    registerBuiltInReports();
    const auto it = registry().find(name.toLower());
    if (it == registry().end())
        throw std::runtime_error(QStringLiteral("relatório desconhecido: %1").arg(name).toStdString());
    installModuleReportServices();
    return it->second.factory(args);
}

int run(const QString& name, const ReportArgs& args)
{
    const QString dbFile = args.value(QStringLiteral("db"));
    const QString pdf = args.value(QStringLiteral("pdf"));
    // A server location skips the local file check.
    if (!rg::sql::Connection::isServerLocation(dbFile) && !QFileInfo(dbFile).isFile()) {
        err() << "report: no database file " << dbFile << "\n";
        return 1;
    }
    const QString lang = args.value(QStringLiteral("lang"), QStringLiteral("pt"));
    // Any other value, including a missing --lang, selects Portuguese.
    const int language = lang == QLatin1String("es") ? rg::ui::LanguageDispatcher::Spanish
                         : lang == QLatin1String("en") ? rg::ui::LanguageDispatcher::English
                                                       : rg::ui::LanguageDispatcher::Portuguese;
    rg::ui::LanguageDispatcher::instance().setActiveLanguage(language);
    try {
        // db holds only a raw pointer to the connection. Because db is declared after conn, it is
        // destroyed first.
        std::unique_ptr<rg::sql::Connection> conn = rg::erp::open(dbFile);
        // the user whose company rights the report applies
        if (args.options.contains(QStringLiteral("user"))) conn->setUser(args.value(QStringLiteral("user")));
        rg::data::Database db(QLatin1String(rg::module::kDatabaseName));
        db.setConnection(conn.get());
        std::shared_ptr<rg::report::Document> doc = produce(name, args);
        QString error;
        if (!rg::report::exportPdf(*doc, pdf, &error)) {
            err() << "report: " << error << "\n";
            return 1;
        }
        db.Close();
        // Example: a one-page export prints "out.pdf: 1 page".
        QTextStream(stdout) << pdf << ": " << doc->pageCount() << (doc->pageCount() == 1 ? " page\n" : " pages\n");
        return 0;
    } catch (const std::exception& e) {
        err() << "report: " << messageOf(e) << "\n";
        return 1;
    }
}

} // namespace

int runReportCommand(const QStringList& argsIn)
{
    QStringList args = argsIn;
    // Dropping a leading "report" lets the same arguments arrive with or without the command word.
    if (!args.isEmpty() && args.first() == QLatin1String("report")) args.removeFirst();

    // the reports' own flags are known before the options are read
    registerBuiltInReports();
    QString name;
    ReportArgs ra;
    // Example: "--param Loja=3" stores key "param:loja" with value "3"; a known flag stores "1"
    // and takes no value.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a.startsWith(QLatin1String("--"))) {
            const QString key = a.mid(2);
            if (key.isEmpty()) return usage(QStringLiteral("empty option"));
            if (isFlag(key)) {
                ra.options.insert(key, QStringLiteral("1"));
                continue;
            }
            if (i + 1 >= args.size()) return usage(QStringLiteral("%1 needs a value").arg(a));
            const QString value = args.at(++i);
            if (key == QLatin1String("param")) {
                const int eq = value.indexOf(QLatin1Char('='));
                // eq <= 0 rejects both a missing '=' and an empty key such as "=3".
                if (eq <= 0) return usage(QStringLiteral("--param needs KEY=VALUE"));
                ra.options.insert(QStringLiteral("param:") + value.left(eq).toLower(), value.mid(eq + 1));
            } else {
                ra.options.insert(key, value);
            }
        } else if (name.isEmpty()) {
            name = a;
        } else {
            return usage(QStringLiteral("unexpected %1").arg(a));
        }
    }

    // --list answers before the name is checked, so it needs no name.
    if (ra.options.contains(QStringLiteral("list"))) {
        QTextStream out(stdout);
        for (const auto& [n, entry] : registry()) out << n << "  " << entry.usage << "\n";
        return 0;
    }
    if (ra.options.contains(QStringLiteral("help"))) {
        QTextStream out(stdout);
        const auto it = registry().find(name.toLower());
        // A missing or unknown name gets the general usage text.
        if (it == registry().end()) out << kUsage;
        else out << "usage: report " << it->first << " --db FILE --pdf OUT.pdf " << it->second.usage << "\n";
        return 0;
    }
    if (name.isEmpty()) return usage(QStringLiteral("no report name"));
    if (registry().find(name.toLower()) == registry().end())
        return usage(QStringLiteral("unknown report %1 (try --list)").arg(name));
    if (ra.options.contains(QStringLiteral("help"))) {
        QTextStream(stdout) << "usage: report " << name.toLower() << " " << registry()[name.toLower()].usage << "\n";
        return 0;
    }
    // Checked only after the name is known to exist.
    if (!ra.options.contains(QStringLiteral("db"))) return usage(QStringLiteral("--db FILE is required"));
    if (!ra.options.contains(QStringLiteral("pdf"))) return usage(QStringLiteral("--pdf OUT.pdf is required"));

    // Reports measure their text with the fonts of a GUI application; without
    // one the run makes its own, offscreen.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return run(name, ra);
    // A non-GUI application already exists, and Qt allows only one application object, so none can
    // be made here.
    if (QCoreApplication::instance()) {
        err() << "report: needs a GUI application object\n";
        return 1;
    }
    // Offscreen is used only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps using argc and argv for its whole life.
    static int argc = 1;
    static char arg0[] = "retaguarda";
    static char* argv[] = {arg0, nullptr};
    QApplication app(argc, argv);
    return run(name, ra);
}

// The preview's modal run is replaced: the dialog is sized, shown, given one event pass, grabbed
// and hidden, then returns Rejected so Execute returns without a user. error may be null.
bool savePreviewScreenshot(const QString& name, const ReportArgs& args, const QString& pngFile, const QSize& size,
                           QString* error)
{
    try {
        std::shared_ptr<const rg::report::Document> doc = produce(name, args);
        QImage shot;
        rg::report::TF_Preview::Hooks hooks;
        hooks.execModal = [&shot, size](QDialog& d) {
            d.setWindowState(Qt::WindowNoState);
            d.resize(size);
            d.show();
            QApplication::processEvents();
            shot = d.grab().toImage();
            d.hide();
            return int(QDialog::Rejected);
        };
        rg::report::TF_Preview w(nullptr, hooks);
        w.Execute(doc);
        // shot stays null when the hook never ran, and that is reported as a write failure.
        if (shot.isNull() || !shot.save(pngFile, "PNG")) {
            if (error) *error = QStringLiteral("cannot write %1").arg(pngFile);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (error) *error = messageOf(e);
        return false;
    }
}

} // namespace rg::reports
