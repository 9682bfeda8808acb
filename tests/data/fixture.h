#pragma once
// A fresh schema database with a small table of our own, reached through a
// database named "Data_Base" in a registry private to the test.
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "test_db.h"

#include <gtest/gtest.h>
#include <memory>

namespace rg::data::test {

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = rg::test::openFreshSchema();
        conn->execute(QStringLiteral(
            "CREATE TABLE VORTA.ITEM_TESTE (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30), VALOR NUMBER(15,3), "
            "DATA DATE, CONSTRAINT PK_ITEM_TESTE PRIMARY KEY (ID), CONSTRAINT UK_ITEM_TESTE_NOME UNIQUE (NOME))"));
        conn->execute(QStringLiteral("INSERT INTO VORTA.ITEM_TESTE (ID, NOME, VALOR) VALUES (1, 'um', 1.5)"));
        conn->execute(QStringLiteral("INSERT INTO VORTA.ITEM_TESTE (ID, NOME, VALOR) VALUES (2, 'dois', 2.5)"));
        conn->execute(QStringLiteral("INSERT INTO VORTA.ITEM_TESTE (ID, NOME, VALOR) VALUES (3, 'tres', 3.5)"));
        db = std::make_unique<Database>(QStringLiteral("Data_Base"), &registry);
        db->setConnection(conn.get());
        upd.setModifySQL({QStringLiteral("update VORTA.ITEM_TESTE set ID = :ID, NOME = :NOME, VALOR = :VALOR, DATA = :DATA"),
                          QStringLiteral("where ID = :OLD_ID")});
        upd.setInsertSQL({QStringLiteral("insert into VORTA.ITEM_TESTE (ID, NOME, VALOR, DATA)"),
                          QStringLiteral("values (:ID, :NOME, :VALOR, :DATA)")});
        upd.setDeleteSQL({QStringLiteral("delete from VORTA.ITEM_TESTE where ID = :OLD_ID")});
    }

    // A query over the table, ordered by ID, with a display column (LABEL).
    std::unique_ptr<Query> itemQuery(bool cached = true)
    {
        auto q = std::make_unique<Query>(nullptr, &registry);
        q->setDatabaseName(QStringLiteral("DATA_BASE"));
        q->SQL().setLines({QStringLiteral("SELECT I.*, 'Item ' || I.NOME LABEL"),
                           QStringLiteral("FROM VORTA.ITEM_TESTE I"),
                           QStringLiteral("ORDER BY I.ID")});
        q->setCachedUpdates(cached);
        q->setUpdateObject(&upd);
        return q;
    }

    // The table as "id:nome" texts in key order.
    QStringList tableRows()
    {
        QStringList out;
        auto rs = conn->query(QStringLiteral("SELECT ID, NOME FROM VORTA.ITEM_TESTE ORDER BY ID"));
        for (const auto& r : rs.rows) out << r[0].toString() + u':' + r[1].toString();
        return out;
    }

    // The query's rows as "id:nome" texts, leaving the cursor on the first row.
    static QStringList queryRows(Query& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("ID")).AsString() + u':' + q.FieldByName(QStringLiteral("NOME")).AsString();
        q.First();
        return out;
    }

    DatabaseRegistry registry;
    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<Database> db;
    UpdateSql upd;
};

} // namespace rg::data::test
