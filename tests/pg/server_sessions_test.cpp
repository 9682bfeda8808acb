// Workstations on one PostgreSQL server: what each session sees of the
// others' work, row locks, Oracle's statement-level rollback inside a
// transaction, stopping a statement, and the session's own values.
#include "server_db.h"
#include "sql/connection.h"
#include "sql/json.h"

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

class ServerSessions : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        QString why;
        a = rg::test::openServerScratch(QStringLiteral("rg_sessions_%1").arg(++n), &why);
        if (!a) GTEST_SKIP() << why.toStdString();
        a->executeScript(QStringLiteral(
            "CREATE TABLE S.FORMA (ID NUMBER(5) NOT NULL, NOME VARCHAR2(20), CONSTRAINT PK_FORMA PRIMARY KEY (ID));\n"
            "INSERT INTO S.FORMA VALUES (1, 'DINHEIRO');\n"
            "INSERT INTO S.FORMA VALUES (2, 'CHEQUE');\n"));
        b = Connection::open(a->path(), {.busyTimeoutMs = 300});
    }
    QString nome(Connection& c, int id)
    {
        return toJson(c.query(QStringLiteral("SELECT NOME FROM S.FORMA WHERE ID = :ID"), {{QStringLiteral("ID"), id}}));
    }
    int errorCode(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e.code();
        }
        return -1;
    }
    std::unique_ptr<Connection> a, b;
};

TEST_F(ServerSessions, AnotherSessionSeesCommittedDataOnly)
{
    a->begin();
    a->execute(QStringLiteral("UPDATE S.FORMA SET NOME = 'PIX' WHERE ID = 1"));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"PIX"}])"), nome(*a, 1));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"DINHEIRO"}])"), nome(*b, 1));
    a->commit();
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"PIX"}])"), nome(*b, 1));
}

TEST_F(ServerSessions, RowLocksAnswerWithOracleCodes)
{
    a->begin();
    a->query(QStringLiteral("SELECT NOME FROM S.FORMA WHERE ID = 1 FOR UPDATE"));
    // NOWAIT answers at once; without it the wait ends after the busy timeout
    EXPECT_EQ(54, errorCode([&] { b->query(QStringLiteral("SELECT NOME FROM S.FORMA WHERE ID = 1 FOR UPDATE NOWAIT")); }));
    EXPECT_EQ(54, errorCode([&] { b->execute(QStringLiteral("UPDATE S.FORMA SET NOME = 'X' WHERE ID = 1")); }));
    // another row is free
    EXPECT_EQ(1, b->execute(QStringLiteral("UPDATE S.FORMA SET NOME = 'CHEQUE PRE' WHERE ID = 2")));
    a->rollback();
    EXPECT_EQ(1u, b->query(QStringLiteral("SELECT NOME FROM S.FORMA WHERE ID = 1 FOR UPDATE NOWAIT")).rows.size());
}

TEST_F(ServerSessions, AFailedStatementUndoesOnlyItselfAsOnOracle)
{
    a->begin();
    a->execute(QStringLiteral("INSERT INTO S.FORMA VALUES (3, 'CARTAO')"));
    EXPECT_EQ(1, errorCode([&] { a->execute(QStringLiteral("INSERT INTO S.FORMA VALUES (1, 'REPETIDA')")); }));
    // the transaction goes on: the row before the failure and the one after are kept
    a->execute(QStringLiteral("INSERT INTO S.FORMA VALUES (4, 'VALE')"));
    a->commit();
    EXPECT_EQ(QStringLiteral(R"([{"N":4}])"), toJson(b->query(QStringLiteral("SELECT COUNT(*) N FROM S.FORMA"))));
}

TEST_F(ServerSessions, ABlockIsOneCallAndItsCommitEndsTheTransaction)
{
    // a failing block undoes what it did, not what came before it
    a->begin();
    a->execute(QStringLiteral("INSERT INTO S.FORMA VALUES (3, 'CARTAO')"));
    EXPECT_EQ(1, errorCode([&] {
        a->execute(QStringLiteral("BEGIN INSERT INTO S.FORMA VALUES (5, 'A'); INSERT INTO S.FORMA VALUES (1, 'B'); END;"));
    }));
    EXPECT_TRUE(a->inTransaction());
    EXPECT_EQ(QStringLiteral("[]"), nome(*a, 5));
    // COMMIT inside a block commits the whole transaction, as Oracle's does
    a->execute(QStringLiteral("BEGIN INSERT INTO S.FORMA VALUES (6, 'C'); COMMIT; END;"));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"CARTAO"}])"), nome(*b, 3));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"C"}])"), nome(*b, 6));
}

TEST_F(ServerSessions, AProgressHandlerStopsALongStatement)
{
    a->executeScript(QStringLiteral("CREATE TABLE S.N (V NUMBER(10));\n"));
    a->execute(QStringLiteral("INSERT INTO S.N SELECT ID FROM S.FORMA"));
    for (int i = 0; i < 9; ++i) a->execute(QStringLiteral("INSERT INTO S.N SELECT V FROM S.N"));
    int calls = 0;
    a->setProgressHandler([&] { return ++calls < 2; });
    const int code = errorCode([&] { a->query(QStringLiteral("SELECT COUNT(*) FROM S.N A, S.N B, S.N C")); });
    a->setProgressHandler({});
    EXPECT_EQ(1013, code);
    // the session is usable afterwards
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"DINHEIRO"}])"), nome(*a, 1));
}

TEST_F(ServerSessions, SessionValuesOutliveARollback)
{
    a->begin();
    a->setUser(QStringLiteral("caixa1"));
    a->execute(QStringLiteral("UPDATE S.FORMA SET NOME = USER WHERE ID = 2"));
    a->rollback();
    EXPECT_EQ(QStringLiteral(R"([{"U":"CAIXA1"}])"), toJson(a->query(QStringLiteral("SELECT USER U FROM DUAL"))));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"CHEQUE"}])"), nome(*a, 2));
}

TEST(ServerLocation, APasswordInTheLocationIsRefusedAndNeverShown)
{
    for (const char* location : {"postgresql://rg:segredo@127.0.0.1:1/erp", "postgresql://rg@127.0.0.1:1/erp?password=segredo",
                                 "postgresql://rg:segredo@%2Ftmp%2Fsocket/erp"}) {
        try {
            Connection::open(QString::fromLatin1(location));
            ADD_FAILURE() << "opened " << location;
        } catch (const Error& e) {
            EXPECT_EQ(1017, e.code()) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QLatin1String("segredo"))) << e.message().toStdString();
        }
    }
}

} // namespace
