// Two workstations saving the same table through their own connections to
// one database: a save never overwrites what the other stored after it read.
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "schema/erp.h"
#include "test_db.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

using namespace rg::data;

namespace {

using Reason = EUpdateConflict::Reason;

// One workstation: its connection, its "Data_Base" and the editor's query over
// the table, with the update statements a list screen gives it.
struct Station {
    explicit Station(const QString& file)
    {
        // a short busy timeout: a lock held by the other station answers soon
        conn = rg::erp::open(file, {.busyTimeoutMs = 200, .durable = false});
        db = std::make_unique<Database>(QStringLiteral("Data_Base"), &registry);
        db->setConnection(conn.get());
        upd.setModifySQL({QStringLiteral("update VORTA.ITEM_TESTE"), QStringLiteral("set"), QStringLiteral("  ID = :ID,"),
                          QStringLiteral("  NOME = :NOME,"), QStringLiteral("  VALOR = :VALOR"), QStringLiteral("where"),
                          QStringLiteral("  ID = :OLD_ID")});
        upd.setInsertSQL({QStringLiteral("insert into VORTA.ITEM_TESTE (ID, NOME, VALOR) values (:ID, :NOME, :VALOR)")});
        upd.setDeleteSQL({QStringLiteral("delete from VORTA.ITEM_TESTE"), QStringLiteral("where"), QStringLiteral("  ID = :OLD_ID")});
        q = std::make_unique<Query>(nullptr, &registry);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setLines({QStringLiteral("SELECT I.*, 'Item ' || I.NOME LABEL FROM VORTA.ITEM_TESTE I ORDER BY I.ID")});
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->Open();
    }

    void edit(int id, const QString& nome)
    {
        ASSERT_TRUE(q->Locate(QStringLiteral("ID"), id));
        q->Edit();
        q->FieldByName(QStringLiteral("NOME")).setAsString(nome);
    }

    // The editor's save: transaction, post, apply, commit; on failure roll
    // back and leave the row in edit with what the user typed.
    void save()
    {
        if (!db->InTransaction()) db->StartTransaction();
        try {
            if (q->State() != DataSetState::Browse) q->Post();
            q->ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            if (q->State() == DataSetState::Browse && !q->IsEmpty()) q->Edit();
            throw;
        }
        q->CommitUpdates();
    }

    // The editor's delete: on failure the row comes back.
    void remove(int id)
    {
        ASSERT_TRUE(q->Locate(QStringLiteral("ID"), id));
        db->StartTransaction();
        try {
            q->Delete();
            q->ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            q->CancelUpdates();
            throw;
        }
        q->CommitUpdates();
    }

    DatabaseRegistry registry;
    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<Database> db;
    UpdateSql upd;
    std::unique_ptr<Query> q;
};

// What a save ended in: nothing, or the refusal's reason and message.
struct Outcome {
    std::optional<Reason> refused;
    QString message;
};

Outcome outcomeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EUpdateConflict& e) {
        return {e.reason(), e.message()};
    }
    return {};
}

class TwoStations : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = rg::test::freshSchemaFile();
        {
            auto c = rg::erp::open(file, {.durable = false});
            c->execute(QStringLiteral("CREATE TABLE VORTA.ITEM_TESTE (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30), VALOR NUMBER(15,3), "
                                      "CONSTRAINT PK_ITEM_TESTE PRIMARY KEY (ID))"));
            c->execute(QStringLiteral("INSERT INTO VORTA.ITEM_TESTE (ID, NOME, VALOR) VALUES (1, 'um', 1.5)"));
            c->execute(QStringLiteral("INSERT INTO VORTA.ITEM_TESTE (ID, NOME, VALOR) VALUES (2, 'dois', 2.5)"));
        }
        a = std::make_unique<Station>(file);
        b = std::make_unique<Station>(file);
    }

    // The table as "id:nome" texts, as a third session reads it.
    QStringList tableRows()
    {
        QStringList out;
        for (const auto& r : a->conn->query(QStringLiteral("SELECT ID, NOME FROM VORTA.ITEM_TESTE ORDER BY ID")).rows)
            out << r[0].toString() + u':' + r[1].toString();
        return out;
    }

    std::unique_ptr<Station> a, b;
};

TEST_F(TwoStations, TheSecondSaveOfARowTheFirstChangedIsRefused)
{
    enum Action { Edit, Delete };
    struct Case {
        const char* name;
        Action first;
        int firstRow;
        const char* firstNome;   // Edit: the name the first station stores
        Action second;
        int secondRow;
        std::optional<Reason> refused;
        QStringList table;       // afterwards
    };
    const Case cases[] = {
        {"edit, edit of the same row", Edit, 1, "primeiro", Edit, 1, Reason::Changed, {"1:primeiro", "2:dois"}},
        {"edit, edit of another row", Edit, 1, "primeiro", Edit, 2, std::nullopt, {"1:primeiro", "2:segundo"}},
        {"an edit that stores the same values", Edit, 1, "um", Edit, 1, std::nullopt, {"1:segundo", "2:dois"}},
        {"edit, delete", Edit, 1, "primeiro", Delete, 1, Reason::Changed, {"1:primeiro", "2:dois"}},
        {"delete, edit", Delete, 1, "", Edit, 1, Reason::Removed, {"2:dois"}},
        {"delete, delete", Delete, 1, "", Delete, 1, Reason::Removed, {"2:dois"}},
        {"delete, edit of another row", Delete, 1, "", Edit, 2, std::nullopt, {"2:segundo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // both read the table before either saves
        if (c.second == Edit) b->edit(c.secondRow, QStringLiteral("segundo"));
        if (c.first == Edit) {
            a->edit(c.firstRow, QString::fromUtf8(c.firstNome));
            a->save();
        } else {
            a->remove(c.firstRow);
        }
        const Outcome o = outcomeOf([&] { c.second == Edit ? b->save() : b->remove(c.secondRow); });
        EXPECT_EQ(o.refused, c.refused);
        if (c.refused) {
            EXPECT_EQ(o.message, EUpdateConflict::messageFor(*c.refused));
        }
        EXPECT_EQ(tableRows(), c.table);
        EXPECT_FALSE(b->db->InTransaction());
        if (c.refused && c.second == Edit) {
            // nothing typed is lost: the row is still in edit with its new name
            EXPECT_EQ(b->q->State(), DataSetState::Edit);
            EXPECT_EQ(b->q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("segundo"));
        }
        if (c.refused && c.second == Delete) {
            EXPECT_TRUE(b->q->Locate(QStringLiteral("ID"), c.secondRow)) << "the row the delete was refused for is back";
        }
    }
}

TEST_F(TwoStations, RefusalMessages)
{
    EXPECT_EQ(EUpdateConflict::messageFor(Reason::Changed),
              QStringLiteral("O registro foi alterado por outro usuário. Recarregue os dados e tente de novo."));
    EXPECT_EQ(EUpdateConflict::messageFor(Reason::Removed), QStringLiteral("O registro foi excluído por outro usuário. Recarregue os dados."));
    EXPECT_EQ(EUpdateConflict::messageFor(Reason::Locked),
              QStringLiteral("O registro está em uso por outro usuário. Aguarde alguns instantes e tente de novo."));
}

TEST_F(TwoStations, ARowLockedByTheOtherIsInUseThenChangedThenSavedAfterAReload)
{
    b->edit(1, QStringLiteral("segundo"));
    // the first station is in the middle of its save of the same row
    a->edit(1, QStringLiteral("primeiro"));
    a->db->StartTransaction();
    a->q->Post();
    a->q->ApplyUpdates();

    Outcome o = outcomeOf([&] { b->save(); });
    EXPECT_EQ(o.refused, Reason::Locked);
    EXPECT_EQ(o.message, EUpdateConflict::messageFor(Reason::Locked));
    EXPECT_EQ(b->q->State(), DataSetState::Edit);
    EXPECT_EQ(b->q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("segundo"));

    a->db->Commit();
    a->q->CommitUpdates();
    o = outcomeOf([&] { b->save(); });
    EXPECT_EQ(o.refused, Reason::Changed) << "the row the lock protected has changed meanwhile";
    EXPECT_EQ(tableRows(), (QStringList{"1:primeiro", "2:dois"}));

    // reloaded, the user's change goes on top of the other's
    b->q->Cancel();
    b->q->CancelUpdates();
    b->q->Close();
    b->q->Open();
    b->edit(1, b->q->FieldByName(QStringLiteral("NOME")).AsString() + QStringLiteral(" e segundo"));
    b->save();
    EXPECT_EQ(tableRows(), (QStringList{"1:primeiro e segundo", "2:dois"}));
}

TEST_F(TwoStations, ARowSavedTwiceBySameStationComparesWithWhatTheDatabaseKept)
{
    // VALOR keeps three decimals: the database rounds what the field held
    ASSERT_TRUE(a->q->Locate(QStringLiteral("ID"), 1));
    a->q->Edit();
    a->q->FieldByName(QStringLiteral("VALOR")).setAsFloat(2.12345);
    a->q->FieldByName(QStringLiteral("NOME")).setAsString(QString());
    a->save();
    EXPECT_DOUBLE_EQ(a->q->FieldByName(QStringLiteral("VALOR")).AsFloat(), 2.123) << "the row shows what was stored";
    a->edit(1, QStringLiteral("de novo"));
    a->save();
    EXPECT_EQ(tableRows(), (QStringList{"1:de novo", "2:dois"}));

    // a new row, changed again before the list is read again
    a->q->Append();
    a->q->FieldByName(QStringLiteral("ID")).setAsInteger(3);
    a->q->FieldByName(QStringLiteral("VALOR")).setAsFloat(0.0004);
    a->save();
    a->edit(3, QStringLiteral("tres"));
    a->save();
    EXPECT_EQ(tableRows(), (QStringList{"1:de novo", "2:dois", "3:tres"}));
}

// The module writes some columns of the row itself before saving it (a block
// of its own): once it says so, those columns compare with what it wrote;
// a change of another column by the other station still refuses the save.
TEST_F(TwoStations, ColumnsTheModuleWroteItselfAreReadAgain)
{
    struct Case {
        const char* name;
        bool reread;           // the module says it wrote VALOR
        bool otherTouchesNome;
        std::optional<Reason> refused;
    };
    const Case cases[] = {
        {"written and said", true, false, std::nullopt},
        {"written, not said", false, false, Reason::Changed},
        {"written and said, another column changed", true, true, Reason::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        a->edit(1, QStringLiteral("primeiro"));
        a->q->FieldByName(QStringLiteral("VALOR")).setAsFloat(7);
        a->q->Post();
        if (c.otherTouchesNome) b->conn->execute(QStringLiteral("UPDATE VORTA.ITEM_TESTE SET NOME = 'outro' WHERE ID = 1"));
        a->conn->execute(QStringLiteral("UPDATE VORTA.ITEM_TESTE SET VALOR = 7 WHERE ID = 1"));
        if (c.reread) a->q->RereadStoredValues({QStringLiteral("VALOR")});
        const Outcome o = outcomeOf([&] { a->save(); });
        EXPECT_EQ(o.refused, c.refused);
        EXPECT_EQ(tableRows(), (QStringList{c.refused ? (c.otherTouchesNome ? "1:outro" : "1:um") : "1:primeiro", "2:dois"}));
    }
}

TEST_F(TwoStations, TheCheckReadsTheRowByTheStatementsOwnCondition)
{
    // a modify statement that names the row by more than its key: a row that
    // no longer matches it is gone for the save, even with its key still there
    b->upd.setModifySQL({QStringLiteral("update VORTA.ITEM_TESTE set NOME = :NOME where ID = :OLD_ID and NOME = :OLD_NOME")});
    b->edit(2, QStringLiteral("segundo"));
    a->edit(2, QStringLiteral("primeiro"));
    a->save();
    const Outcome o = outcomeOf([&] { b->save(); });
    EXPECT_EQ(o.refused, Reason::Removed);
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "2:primeiro"}));
}

TEST_F(TwoStations, AReaderSeesOnlyCommittedRows)
{
    a->edit(1, QStringLiteral("primeiro"));
    a->db->StartTransaction();
    a->q->Post();
    a->q->ApplyUpdates();
    // the other station lists the table meanwhile, without waiting
    b->q->Close();
    b->q->Open();
    ASSERT_TRUE(b->q->Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(b->q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("um"));
    a->db->Rollback();
    a->q->CancelUpdates();
    b->q->Close();
    b->q->Open();
    ASSERT_TRUE(b->q->Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(b->q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("um"));
}

} // namespace
