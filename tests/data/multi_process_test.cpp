// Eight workstations, each a process of its own, add to the same counters at
// once through their datasets: every increment a process counts as saved is
// in the database, none is lost, and every refused save said why.
#include "data/errors.h"
#include "sql/connection.h"
#ifdef RG_ON_SERVER
#include "server_db.h"
#else
#include "test_db.h"
#endif

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kProcesses = 8;
constexpr int kRows = 3;
constexpr int kIncrements = 25;

// Starts the processes on the database at `location` (which holds the
// counters, all 0) and checks the counters against what they report.
void saveAtOnce(const QString& location, rg::sql::Connection& check)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int p = 0; p < kProcesses; ++p) {
        auto proc = std::make_unique<QProcess>();
        proc->setProgram(QStringLiteral(RG_CONCURRENT_SAVER));
        proc->setArguments({location, QString::number(kRows), QString::number(kIncrements), QString::number(p)});
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start();
        procs.push_back(std::move(proc));
    }
    const QStringList allowed = {
        rg::data::EUpdateConflict::messageFor(rg::data::EUpdateConflict::Reason::Changed),
        rg::data::EUpdateConflict::messageFor(rg::data::EUpdateConflict::Reason::Locked),
    };
    std::vector<long long> expected(kRows, 0);
    long long saved = 0;
    int refusals = 0;
    for (int p = 0; p < kProcesses; ++p) {
        QProcess& proc = *procs[size_t(p)];
        ASSERT_TRUE(proc.waitForFinished(240000)) << "process " << p << " did not finish";
        const QStringList lines = QString::fromUtf8(proc.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proc.exitCode(), 0) << lines.join(u'\n').toStdString();
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("REFUSED "))) {
                ++refusals;
                EXPECT_TRUE(allowed.contains(line.mid(8))) << "an unclear refusal: " << line.toStdString();
            } else if (line.startsWith(QLatin1String("SAVED "))) {
                EXPECT_EQ(line.mid(6).toInt(), kIncrements);
                saved += line.mid(6).toInt();
            } else {
                ADD_FAILURE() << line.toStdString();
            }
        }
        for (int i = 0; i < kIncrements; ++i) ++expected[size_t((p + i) % kRows)];
    }
    EXPECT_EQ(saved, kProcesses * kIncrements);
    std::vector<long long> got;
    for (const auto& r : check.query(QStringLiteral("SELECT VALOR FROM CONTADOR_CONCORRENTE ORDER BY ID")).rows)
        got.push_back(r[0].toLongLong());
    EXPECT_EQ(got, expected) << "increments lost";
    ::testing::Test::RecordProperty("refusals", refusals);
}

void createCounters(rg::sql::Connection& c)
{
    c.execute(QStringLiteral("CREATE TABLE CONTADOR_CONCORRENTE (ID NUMBER(10) NOT NULL, VALOR NUMBER(10) NOT NULL, "
                             "CONSTRAINT PK_CONTADOR_CONCORRENTE PRIMARY KEY (ID))"));
    for (int id = 1; id <= kRows; ++id)
        c.execute(QStringLiteral("INSERT INTO CONTADOR_CONCORRENTE (ID, VALOR) VALUES (%1, 0)").arg(id));
}

#ifndef RG_ON_SERVER
TEST(SeveralProcesses, SavingTheSameRowsLosesNoIncrement)
{
    const QString file = rg::test::scratchDir() + QStringLiteral("/contadores.db");
    auto c = rg::sql::Connection::open(file, {.create = true, .durable = false});
    createCounters(*c);
    saveAtOnce(file, *c);
}
#endif

// The same on a PostgreSQL server: the test cluster's (in pg_tests), or the
// one named by RG_TEST_PG_URL ("postgresql://USER@HOST[:PORT]/DB"), in a
// table made for the run.
TEST(SeveralProcesses, SavingTheSameRowsOnTheServerLosesNoIncrement)
{
#ifdef RG_ON_SERVER
    QString why;
    const QString url = rg::test::newServerDatabase(QStringLiteral("rg_counters"), &why);
    if (url.isEmpty()) GTEST_SKIP() << why.toStdString();
#else
    const QString url = QProcessEnvironment::systemEnvironment().value(QStringLiteral("RG_TEST_PG_URL"));
    if (url.isEmpty()) GTEST_SKIP() << "RG_TEST_PG_URL is not set";
#endif
    auto c = rg::sql::Connection::open(url);
    try {
        c->execute(QStringLiteral("DROP TABLE CONTADOR_CONCORRENTE"));
    } catch (const rg::sql::Error&) {
        // not there yet
    }
    createCounters(*c);
    saveAtOnce(url, *c);
    c->execute(QStringLiteral("DROP TABLE CONTADOR_CONCORRENTE"));
}

} // namespace
