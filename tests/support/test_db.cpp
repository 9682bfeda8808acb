#include "test_db.h"

#include "schema/erp.h"
#include "schema/installer.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rg::test {

namespace {

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// The templates are shared by every test process of the same schema: they
// live in the temporary folder under a name made of the scripts' hash, and
// are created under a private name and renamed, so parallel processes never
// see a half-made file.
QString makeTemplate(bool demo)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& s : rg::schema::ddlScripts()) hash.addData(rg::schema::scriptText(s).toUtf8());
    // the code that builds the files: engine and generator
    hash.addData(QByteArray(RG_SCHEMA_BUILD_STAMP));
    if (demo)
        for (const QString& s : rg::schema::demoScripts()) hash.addData(rg::schema::scriptText(s).toUtf8());
    const QString folder = QDir::tempPath() + QStringLiteral("/rg-test-templates");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/%1-%2.db").arg(QString::fromLatin1(hash.result().toHex().left(16)),
                                                                   demo ? QStringLiteral("demo") : QStringLiteral("schema"));
    if (QFile::exists(path)) return path;
    const QString tmp = dir().filePath(QStringLiteral("making-%1.db").arg(demo ? QStringLiteral("demo") : QStringLiteral("schema")));
    rg::schema::createDatabaseFile(tmp, demo);
    if (!QFile::rename(tmp, path) && !QFile::exists(path))
        throw rg::sql::Error(0, QStringLiteral("cannot store the test database template %1").arg(path));
    QFile::remove(tmp);
    return path;
}

QString copyOf(const QString& tpl)
{
    static QAtomicInt counter;
    const QString path = dir().filePath(QStringLiteral("db-%1.db").arg(counter.fetchAndAddRelaxed(1)));
    if (!QFile::copy(tpl, path)) throw rg::sql::Error(0, QStringLiteral("cannot copy %1 to %2").arg(tpl, path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

QString scratchDir() { return dir().path(); }

QString freshSchemaFile()
{
    static const QString tpl = makeTemplate(false);
    return copyOf(tpl);
}

QString freshDemoFile()
{
    static const QString tpl = makeTemplate(true);
    return copyOf(tpl);
}

// throw-away copies: commits need not reach the disk
std::unique_ptr<rg::sql::Connection> openFreshSchema() { return rg::erp::open(freshSchemaFile(), {.durable = false}); }
std::unique_ptr<rg::sql::Connection> openFreshDemo() { return rg::erp::open(freshDemoFile(), {.durable = false}); }

} // namespace rg::test
