// What a database's owner installs on a connection: routines by Oracle name,
// the schema search order, statement observers and session values. The
// engine has none of its own.
#include "sql/connection.h"
#include "sql/json.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

std::unique_ptr<Connection> scratch()
{
    static int n = 0;
    auto c = Connection::open(rg::test::scratchDir() + QStringLiteral("/hooks-%1.db").arg(++n), {.create = true});
    c->executeScript(QStringLiteral(
        "CREATE TABLE LOJA.ITEM (ID NUMBER(5) NOT NULL, NOME VARCHAR2(20), CONSTRAINT PK_ITEM PRIMARY KEY (ID));\n"
        "INSERT INTO LOJA.ITEM VALUES (1, 'loja');\n"
        "CREATE TABLE BASE.ITEM (ID NUMBER(5), NOME VARCHAR2(20));\n"
        "INSERT INTO BASE.ITEM VALUES (1, 'base');\n"
        "CREATE TABLE BASE.SO_BASE (ID NUMBER(5));\n"
        "CREATE SEQUENCE BASE.SQ START WITH 7;\n"));
    return c;
}

QString q(Connection& c, const QString& sql, const Params& p = {}) { return toJson(c.query(sql, p)); }

// Functions and procedures named like a package's, with bodies that run
// statements of their own.
void registerSample(Connection& c)
{
    c.registerFunction(QStringLiteral("loja.pkg_item.nome"), 1, 2, [](RoutineContext& ctx, const QVariantList& a) -> QVariant {
        ResultSet r = ctx.query(QStringLiteral("SELECT NOME FROM LOJA.ITEM WHERE ID = :ID"), {{QStringLiteral("ID"), a[0]}});
        QString nome = r.rows.empty() ? QString() : r.rows[0][0].toString();
        return a.size() > 1 ? nome + a[1].toString() : nome;
    });
    c.registerFunction(QStringLiteral("LOJA.DOBRO"), 1, 1, [](RoutineContext&, const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return QVariant();
        return a[0].toLongLong() * 2;
    });
    c.registerFunction(QStringLiteral("LOJA.PKG_ITEM.FALHA"), 0, 0, [](RoutineContext&, const QVariantList&) -> QVariant {
        throw Error(20001, QStringLiteral("ORA-20001: item bloqueado"));
    });
    c.registerFunction(QStringLiteral("LOJA.PKG_ITEM.ATRIBUTO"), 1, 1, [](RoutineContext& ctx, const QVariantList& a) -> QVariant {
        return ctx.sessionValue(a[0].toString());
    });
    c.registerProcedure(QStringLiteral("LOJA.PKG_ITEM.RENOMEIA"), 2, 2, [](RoutineContext& ctx, const QVariantList& a) {
        ctx.execute(QStringLiteral("UPDATE LOJA.ITEM SET NOME = :NOME WHERE ID = :ID"),
                    {{QStringLiteral("NOME"), a[1]}, {QStringLiteral("ID"), a[0]}});
    });
}

TEST(Hooks, RoutinesAreCalledByTheirOracleNames)
{
    auto c = scratch();
    registerSample(*c);
    const struct {
        const char* sql;
        const char* json;
    } cases[] = {
        {"SELECT LOJA.PKG_ITEM.NOME(1) X FROM DUAL", R"([{"X":"loja"}])"},
        {"SELECT pkg_item.nome(1, '!') X FROM DUAL", R"([{"X":"loja!"}])"},   // without the owner, in any case
        {"SELECT LOJA.DOBRO(ID) X FROM LOJA.ITEM", R"([{"X":2}])"},
        {"SELECT DOBRO(21) X FROM DUAL", R"([{"X":42}])"},                    // a bare routine name outside packages
        {"SELECT LOJA.DOBRO(NULL) X FROM DUAL", R"([{"X":null}])"},
        {"SELECT LOJA.PKG_ITEM.NOME(9) X FROM DUAL", R"([{"X":null}])"},        // empty text is NULL
    };
    for (const auto& t : cases) EXPECT_EQ(QString::fromUtf8(t.json), q(*c, QString::fromUtf8(t.sql))) << t.sql;

    c->execute(QStringLiteral("BEGIN\n  LOJA.PKG_ITEM.RENOMEIA(:ID, 'novo');\nEND;"), {{QStringLiteral("ID"), 1}});
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"novo"}])"), q(*c, QStringLiteral("SELECT NOME FROM LOJA.ITEM")));

    // registering again replaces the body
    c->registerFunction(QStringLiteral("LOJA.DOBRO"), 1, 1, [](RoutineContext&, const QVariantList& a) -> QVariant { return a[0].toLongLong() * 3; });
    EXPECT_EQ(QStringLiteral(R"([{"X":9}])"), q(*c, QStringLiteral("SELECT LOJA.DOBRO(3) X FROM DUAL")));
}

TEST(Hooks, RoutineErrorsAreStatementErrors)
{
    auto c = scratch();
    registerSample(*c);
    const struct {
        const char* sql;
        int code;
    } cases[] = {
        {"SELECT LOJA.PKG_ITEM.FALHA FROM DUAL", 20001},           // the body's own error
        {"SELECT LOJA.PKG_ITEM.NOME(1, 2, 3) FROM DUAL", -1},     // too many arguments
        {"SELECT LOJA.PKG_OUTRO.NOME(1) FROM DUAL", -1},          // never registered
        {"BEGIN LOJA.DOBRO(1); END;", 6550},                      // a function is no procedure
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.sql);
        try {
            c->query(QString::fromUtf8(t.sql));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            if (t.code >= 0) {
                EXPECT_EQ(t.code, e.code()) << e.message().toStdString();
            }
        }
    }
    EXPECT_THROW(c->registerFunction(QStringLiteral("SEM_DONO"), 0, 0, {}), Error) << "a routine needs its owner";
    EXPECT_THROW(c->registerProcedure(QStringLiteral("LOJA.P"), 2, 1, {}), Error);
}

TEST(Hooks, UnqualifiedNamesFollowTheSearchPath)
{
    auto c = scratch();
    // without a path, the user's schema (and a name unique over all schemas)
    c->setUser(QStringLiteral("loja"));
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"loja"}])"), q(*c, QStringLiteral("SELECT NOME FROM ITEM")));
    EXPECT_EQ(QStringLiteral(R"([{"N":0}])"), q(*c, QStringLiteral("SELECT COUNT(*) N FROM SO_BASE")));

    c->setSchemaSearchPath({QStringLiteral("base"), QStringLiteral("LOJA")});
    EXPECT_EQ((QStringList{QStringLiteral("BASE"), QStringLiteral("LOJA")}), c->schemaSearchPath());
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"base"}])"), q(*c, QStringLiteral("SELECT NOME FROM ITEM"))) << "the first schema of the path wins";
    EXPECT_EQ(QStringLiteral(R"([{"N":7}])"), q(*c, QStringLiteral("SELECT SQ.NEXTVAL N FROM DUAL")));
    c->execute(QStringLiteral("CREATE TABLE NOVA (ID NUMBER(3))"));
    EXPECT_EQ(QStringLiteral(R"([{"N":0}])"), q(*c, QStringLiteral("SELECT COUNT(*) N FROM BASE.NOVA"))) << "created in the first schema";

    c->setSchemaSearchPath({QStringLiteral("LOJA"), QStringLiteral("BASE")});
    EXPECT_EQ(QStringLiteral(R"([{"NOME":"loja"}])"), q(*c, QStringLiteral("SELECT NOME FROM ITEM"))) << "a new path applies at once";
}

TEST(Hooks, ObserversSeeWhatTheConnectionIsGiven)
{
    auto c = scratch();
    registerSample(*c);
    QStringList seen;
    const int key = c->addStatementObserver([&seen](Connection& conn, const QString& sql) {
        seen << sql;
        if (sql.contains(QLatin1String("/*marca*/"))) conn.setSessionValue(QStringLiteral("marca"), QStringLiteral("vista"));
    });
    const QString select = QStringLiteral("SELECT /*marca*/ LOJA.PKG_ITEM.ATRIBUTO('MARCA') X FROM DUAL");
    const QString block = QStringLiteral("BEGIN LOJA.PKG_ITEM.RENOMEIA(1, 'x'); END;");
    const QString cursor = QStringLiteral("SELECT ID FROM LOJA.ITEM");
    EXPECT_EQ(QStringLiteral(R"([{"X":"vista"}])"), q(*c, select))
        << "the observer acts before the statement runs, and routines read the session's values";
    c->execute(block);
    auto cur = c->openCursor(cursor);
    EXPECT_EQ((QStringList{select, block, cursor}), seen) << "each once; never the statements the routines run";

    c->removeStatementObserver(key);
    seen.clear();
    c->query(select);
    EXPECT_TRUE(seen.isEmpty());
}

TEST(Hooks, SessionValues)
{
    auto c = scratch();
    EXPECT_FALSE(c->sessionValue(QStringLiteral("empresa")).isValid());
    c->setSessionValue(QStringLiteral("Empresa"), 3);
    EXPECT_EQ(3, c->sessionValue(QStringLiteral("EMPRESA")).toInt()) << "names compare without case";
    c->setSessionValue(QStringLiteral("empresa"), QVariant());
    EXPECT_FALSE(c->sessionValue(QStringLiteral("EMPRESA")).isValid()) << "a null value removes the name";
}

} // namespace
