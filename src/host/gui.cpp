#include "gui.h"

#include "cli.h"
#include "host_params.h"
#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"
#include "main_window.h"
#include "module_loader.h"
#include "tool.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace rg::host {

namespace {

void err(const QString& s) { std::fprintf(stderr, "%s\n", s.toUtf8().constData()); }

struct Options {
    QString db;
    QString module;
    QString user;
    QString out;
    int language = 1;
};

// --db FILE, --module PATH, --lang pt|es|en, --user NAME (and --out DIR when
// allowed). Returns false after saying what is wrong.
bool parse(const QString& command, const QStringList& args, bool allowOut, Options& o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        QString name = a, value;
        const int eq = int(a.indexOf(u'='));
        if (a.startsWith(QLatin1String("--")) && eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[i + 1];
        }
        const bool known = name == QLatin1String("--db") || name == QLatin1String("--module")
                        || name == QLatin1String("--lang") || name == QLatin1String("--user")
                        || (allowOut && name == QLatin1String("--out"));
        if (!known) {
            err(QStringLiteral("%1: unknown option %2").arg(command, a));
            return false;
        }
        if (eq <= 0) {
            if (i + 1 >= args.size()) {
                err(QStringLiteral("%1: %2 needs a value").arg(command, name));
                return false;
            }
            ++i;
        }
        if (name == QLatin1String("--db")) o.db = value;
        else if (name == QLatin1String("--module")) o.module = value;
        else if (name == QLatin1String("--user")) o.user = value;
        else if (name == QLatin1String("--out")) o.out = value;
        else if (name == QLatin1String("--lang")) {
            const QString l = value.toLower();
            if (l == QLatin1String("pt")) o.language = 1;
            else if (l == QLatin1String("es")) o.language = 2;
            else if (l == QLatin1String("en")) o.language = 3;
            else {
                err(QStringLiteral("%1: --lang must be pt, es or en").arg(command));
                return false;
            }
        }
    }
    if (o.module.isEmpty()) o.module = ModuleLoader::defaultPath();
    return true;
}

// Loads and attaches the module; false after saying why not.
bool attach(ModuleLoader& loader, rg::sql::Connection& c, const Options& o)
{
    try {
        loader.load(o.module);
        const QByteArray params = parameterText(c, o.language).join(u'\n').toUtf8();
        loader.DBSync(nullptr, &c, params.constData());
    } catch (const std::exception& e) {
        err(QStringLiteral("retaguarda: %1 (%2)").arg(QString::fromUtf8(e.what()), o.module));
        return false;
    }
    return true;
}

// The language menu's road into the module: a new attachment with the new
// language, only while none of the module's windows is open (attaching
// closes the module's datasets).
std::function<bool(int)> moduleLanguage(ModuleLoader& loader, rg::sql::Connection& c, QWidget* host)
{
    return [&loader, &c, host](int language) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != host && t->isVisible() && !qobject_cast<QMenu*>(t) && !t->testAttribute(Qt::WA_DontShowOnScreen)) return false;
        const QByteArray params = parameterText(c, language).join(u'\n').toUtf8();
        loader.DBSync(nullptr, &c, params.constData());
        return true;
    };
}

std::unique_ptr<rg::sql::Connection> openDatabase(const QString& path, const QString& user)
{
    auto c = rg::erp::open(path);
    if (!user.isEmpty()) c->setUser(user);
    return c;
}

} // namespace

bool hasDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0);
    if (!platform.isEmpty() && platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) return true;
    if (platform == QLatin1String("wayland")) return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform == QLatin1String("xcb")) return !qEnvironmentVariableIsEmpty("DISPLAY");
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString noDisplayMessage()
{
    return QStringLiteral(
        "retaguarda: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the back office cannot open its window.\n"
        "  - pictures of every screen without a display:  retaguarda screenshots --out DIR\n"
        "  - the database from the command line:           retaguarda sql --db FILE \"SELECT ...\"\n"
        "  - run under a virtual display:                  xvfb-run -a retaguarda\n"
        "  (retaguarda --help lists every command)");
}

int cmdRun(const QStringList& args)
{
    Options o;
    if (!parse(QStringLiteral("retaguarda"), args, false, o)) return 2;
    const QString db = o.db.isEmpty() ? defaultDatabasePath() : o.db;
    try {
        if (!rg::sql::Connection::isServerLocation(db) && !QFileInfo::exists(db)) {
            if (!o.db.isEmpty()) {
                err(QStringLiteral("retaguarda: %1 does not exist (create it with: retaguarda init --db %1 --demo)").arg(db));
                return 1;
            }
            QDir().mkpath(QFileInfo(db).absolutePath());
            std::fprintf(stderr, "retaguarda: first run, creating the demo database %s\n", qPrintable(db));
            rg::schema::createDatabaseFile(db, true);
        }
        auto c = openDatabase(db, o.user);
        ModuleLoader loader;
        if (!attach(loader, *c, o)) return 1;
        int status = 0;
        {
            HostMainWindow w(loader, SessionInfo{db, c->user(), companyOf(*c), o.language});
            w.ModuleLanguage = moduleLanguage(loader, *c, &w);
            w.show();
            status = QApplication::exec();
        }
        loader.LibExit();
        loader.unload();
        return status;
    } catch (const rg::sql::Error& e) {
        err(QStringLiteral("retaguarda: %1").arg(e.message()));
        return 1;
    }
}

int cmdScreenshots(const QStringList& args)
{
    Options o;
    if (!parse(QStringLiteral("screenshots"), args, true, o)) return 2;
    if (o.out.isEmpty()) {
        err(QStringLiteral("screenshots: --out DIR is required"));
        return 2;
    }
    if (!QDir().mkpath(o.out)) {
        err(QStringLiteral("screenshots: cannot create %1").arg(o.out));
        return 1;
    }
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        err(QStringLiteral("screenshots: no temporary folder"));
        return 1;
    }
    // always a copy: the pictures never change the database they show (a
    // server's database is not copied: take the pictures of a file)
    if (rg::sql::Connection::isServerLocation(o.db)) {
        err(QStringLiteral("screenshots: --db takes a database file here (a server's database is not copied)"));
        return 2;
    }
    const QString copy = tmp.filePath(QStringLiteral("demo.db"));
    try {
        if (o.db.isEmpty()) {
            rg::schema::createDatabaseFile(copy, true);
        } else {
            // fold a pending write-ahead log into the file before copying it
            rg::erp::open(o.db)->query(QStringLiteral("SELECT 1 FROM DUAL"));
            if (!QFile::copy(o.db, copy)) {
                err(QStringLiteral("screenshots: cannot copy %1").arg(o.db));
                return 1;
            }
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        int failures = 0;
        // the module's windows and the preview come from the tool program,
        // which runs the module's code itself; this process only loads the
        // plug-in, for the main window
        static const char* const kLanguages[] = {"pt", "es", "en"};
        QStringList toolArgs{QStringLiteral("screenshots"), QStringLiteral("--out"), o.out, QStringLiteral("--db"), copy,
                             QStringLiteral("--lang"), QLatin1String(kLanguages[o.language - 1])};
        if (!o.user.isEmpty()) toolArgs << QStringLiteral("--user") << o.user;
        if (runTool(toolArgs) != 0) ++failures;
        auto c = openDatabase(copy, o.user);
        ModuleLoader loader;
        if (!attach(loader, *c, o)) return 1;
        const QDir out(o.out);
        {
            HostMainWindow w(loader, SessionInfo{o.db.isEmpty() ? QStringLiteral("(demo)") : o.db, c->user(), companyOf(*c), o.language});
            w.show();
            QApplication::processEvents();
            const QString file = out.filePath(w.objectName() + QStringLiteral(".png"));
            if (w.grab().save(file, "PNG")) std::printf("%s\n", qPrintable(file));
            else ++failures;
        }
        loader.LibExit();
        loader.unload();
        return failures == 0 ? 0 : 1;
    } catch (const rg::sql::Error& e) {
        err(QStringLiteral("screenshots: %1").arg(e.message()));
        return 1;
    }
}

} // namespace rg::host
