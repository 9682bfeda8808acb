// The table of Oracle value semantics and the statement corpus on the
// PostgreSQL server: the same answers as on the embedded database.
#include "semantics_cases.h"
#include "server_db.h"
#include "sql/connection.h"
#include "sql/json.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

QString fileText(const char* path)
{
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ServerSemantics : public ::testing::TestWithParam<rg::test::ValueCase> {};

TEST_P(ServerSemantics, GivesOraclesAnswer)
{
    static QString why;
    static std::unique_ptr<Connection> c = []() -> std::unique_ptr<Connection> {
        const QString location = rg::test::newServerDatabase(QStringLiteral("rg_semantics"), &why);
        if (location.isEmpty()) return nullptr;
        auto c = Connection::open(location);
        c->executeServerScript(fileText(RG_PG_FUNCTIONS_FILE));
        c->executeScript(QString::fromUtf8(rg::test::kSemanticsSetup));
        return c;
    }();
    if (!c) GTEST_SKIP() << why.toStdString();
    const rg::test::ValueCase& v = GetParam();
    const QString sql = QString::fromUtf8(v.sql);
    try {
        EXPECT_EQ(QString::fromUtf8(v.json), toJson(c->query(sql))) << v.what << "\n" << c->translate(sql).toStdString();
    } catch (const Error& e) {
        ADD_FAILURE() << v.what << ": " << e.message().toStdString() << "\n" << c->translate(sql).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Oracle, ServerSemantics, ::testing::ValuesIn(rg::test::kSemantics));

} // namespace
