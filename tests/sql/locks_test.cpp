// Row locks between two sessions on one database file: SELECT ... FOR UPDATE
// inside a transaction keeps the other session from writing until the
// transaction ends; NOWAIT answers ORA-00054 at once instead of waiting.
#include "sql/connection.h"
#include "sql/connection_impl.h"
#include "test_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace rg::sql;

namespace {

class RowLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = rg::test::scratchDir() + QStringLiteral("/locks_%1.db").arg(++count);
        a = Connection::open(file, {.create = true, .busyTimeoutMs = 200, .durable = false});
        a->execute(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(10) PRIMARY KEY, V NUMBER(10))"));
        a->execute(QStringLiteral("INSERT INTO ITEM (ID, V) VALUES (1, 1)"));
        b = Connection::open(file, {.busyTimeoutMs = 200, .durable = false});
    }

    // A transaction that has neither read nor written yet, as a deferred
    // BEGIN opens it (the connection's own begin takes the write lock at once).
    static void beginDeferred(Connection& c) { ASSERT_EQ(sqlite3_exec(c.impl()->db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK); }

    static int errorCode(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.code();
        }
        return -1;
    }

    static inline int count = 0;
    QString file;
    std::unique_ptr<Connection> a, b;
};

TEST_F(RowLocks, ForUpdateInsideATransactionKeepsTheOtherSessionFromWriting)
{
    struct Case {
        const char* sql;
        bool locks;
    };
    const Case cases[] = {
        {"SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE", true},
        {"SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE NOWAIT", true},
        {"SELECT * FROM ITEM I WHERE I.ID = 1 ORDER BY I.ID FOR UPDATE OF I.V NOWAIT", true},
        {"SELECT V FROM ITEM WHERE ID = 2 FOR UPDATE NOWAIT", true},   // no row read: the lock is taken all the same
        {"SELECT V FROM ITEM WHERE ID = 1", false},
    };
    for (const Case& c : cases) {
        for (bool cursor : {false, true}) {
            SCOPED_TRACE(std::string(c.sql) + (cursor ? " (cursor)" : ""));
            beginDeferred(*a);
            if (cursor) {
                auto cur = a->openCursor(QString::fromUtf8(c.sql));
                cur->next();
            } else {
                a->query(QString::fromUtf8(c.sql));
            }
            // the other session still reads, but cannot start writing
            EXPECT_EQ(b->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1")).rows.at(0).at(0).toInt(), 1);
            const int code = errorCode([&] { b->begin(); });
            EXPECT_EQ(code, c.locks ? 54 : -1);
            b->rollback();
            EXPECT_EQ(errorCode([&] { b->execute(QStringLiteral("UPDATE ITEM SET V = 3 WHERE ID = 1")); }), c.locks ? 54 : -1);
            a->rollback();
            a->execute(QStringLiteral("UPDATE ITEM SET V = 1 WHERE ID = 1"));
        }
    }
}

TEST_F(RowLocks, NowaitGivesUpAtOnceAndAPlainLockWaitsForTheOther)
{
    b = Connection::open(file, {.busyTimeoutMs = 30000, .durable = false});
    // the other session writes and commits a moment later
    a->begin();
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        a->execute(QStringLiteral("UPDATE ITEM SET V = 2 WHERE ID = 1"));
        a->commit();
    });
    beginDeferred(*b);
    const int code = errorCode([&] { b->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE NOWAIT")); });
    b->rollback();
    later.join();
    EXPECT_EQ(code, 54) << "NOWAIT waited for the other session";

    a->begin();
    std::thread again([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        a->execute(QStringLiteral("UPDATE ITEM SET V = 5 WHERE ID = 1"));
        a->commit();
    });
    beginDeferred(*b);
    ResultSet r;
    const int waited = errorCode([&] { r = b->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE")); });
    again.join();
    EXPECT_EQ(waited, -1) << "without NOWAIT the lock waits for the other's commit (the busy timeout is back after NOWAIT)";
    if (waited == -1) {
        EXPECT_EQ(r.rows.at(0).at(0).toInt(), 5) << "read once locked: the other's committed value";
    }
    b->rollback();
}

TEST_F(RowLocks, OutsideATransactionNothingStaysLocked)
{
    EXPECT_EQ(a->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE NOWAIT")).rows.size(), 1u);
    b->begin();
    // while the other holds the write lock, a lone FOR UPDATE only reads
    EXPECT_EQ(a->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE NOWAIT")).rows.size(), 1u);
    // a transaction of ours cannot start meanwhile
    EXPECT_EQ(errorCode([&] { a->begin(); }), 54);
    b->commit();
    a->begin();
    EXPECT_EQ(a->query(QStringLiteral("SELECT V FROM ITEM WHERE ID = 1 FOR UPDATE NOWAIT")).rows.size(), 1u);
    a->commit();
}

} // namespace
