#include "test_db.h"

#include "installer.h"

#include <QAtomicInt>
#include <QFile>
#include <QTemporaryDir>

namespace rg::test {

namespace {

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

QString makeTemplate(bool demo)
{
    const QString path = dir().filePath(demo ? QStringLiteral("template-demo.db") : QStringLiteral("template-schema.db"));
    if (!QFile::exists(path)) {
        rg::schema::createDatabaseFile(path, demo);
        // fold the write-ahead log into the file so a plain copy is complete
        auto c = rg::sql::Connection::open(path);
        c->execute(QStringLiteral("SELECT 1 FROM DUAL"));
    }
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

std::unique_ptr<rg::sql::Connection> openFreshSchema() { return rg::sql::Connection::open(freshSchemaFile()); }
std::unique_ptr<rg::sql::Connection> openFreshDemo() { return rg::sql::Connection::open(freshDemoFile()); }

} // namespace rg::test
