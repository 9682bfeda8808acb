// A workstation in a process of its own, for the test in which several of
// them save the same rows at once (multi_process_test.cpp). It adds 1 to
// shared counters, one save each, through a dataset with cached updates as an
// editor saves; a refused save is rolled back, the list read again and the
// increment tried again.
//
//   concurrent_saver LOCATION ROWS INCREMENTS FIRST_ROW
//
// LOCATION is the database: a file, or a server URL. Increment i goes to row
// (FIRST_ROW + i) mod ROWS, plus 1. Prints "REFUSED <message>" for every
// refusal and "SAVED <n>" at the end; any other failure prints "ERROR <text>"
// and ends with status 2.
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "sql/connection.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

using namespace rg::data;

namespace {

void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        say(QStringLiteral("ERROR usage: concurrent_saver LOCATION ROWS INCREMENTS FIRST_ROW"));
        return 2;
    }
    const int rows = args[2].toInt(), increments = args[3].toInt(), first = args[4].toInt();
    try {
        auto conn = rg::sql::Connection::open(args[1], {.busyTimeoutMs = 5000, .durable = false});
        DatabaseRegistry registry;
        Database db(QStringLiteral("Data_Base"), &registry);
        db.setConnection(conn.get());
        UpdateSql upd;
        upd.setModifySQL({QStringLiteral("update CONTADOR_CONCORRENTE set VALOR = :VALOR where ID = :OLD_ID")});
        Query q(nullptr, &registry);
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setLines({QStringLiteral("SELECT ID, VALOR FROM CONTADOR_CONCORRENTE ORDER BY ID")});
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);

        int saved = 0, attempts = 0;
        for (int i = 0; i < increments; ++i) {
            const int row = (first + i) % rows + 1;
            for (;;) {
                if (++attempts > 100 * increments) {
                    say(QStringLiteral("ERROR no save went through after %1 attempts").arg(attempts));
                    return 2;
                }
                q.Close();
                q.Open();
                if (!q.Locate(QStringLiteral("ID"), row)) {
                    say(QStringLiteral("ERROR row %1 is missing").arg(row));
                    return 2;
                }
                q.Edit();
                q.FieldByName(QStringLiteral("VALOR")).setAsInteger(q.FieldByName(QStringLiteral("VALOR")).AsInteger() + 1);
                // the user takes a moment before saving: the others read meanwhile
                QThread::usleep(QRandomGenerator::global()->bounded(2000));
                try {
                    db.StartTransaction();
                    try {
                        q.Post();
                        q.ApplyUpdates();
                        db.Commit();
                    } catch (...) {
                        db.Rollback();
                        throw;
                    }
                    q.CommitUpdates();
                    ++saved;
                    break;
                } catch (const EUpdateConflict& e) {
                    say(QStringLiteral("REFUSED ") + e.message());
                    q.Cancel();
                    q.CancelUpdates();
                }
            }
        }
        say(QStringLiteral("SAVED %1").arg(saved));
        return 0;
    } catch (const EDatabaseError& e) {
        say(QStringLiteral("ERROR ") + e.message());
    } catch (const rg::sql::Error& e) {
        say(QStringLiteral("ERROR ") + e.message());
    } catch (const std::exception& e) {
        say(QStringLiteral("ERROR ") + QString::fromUtf8(e.what()));
    }
    return 2;
}
