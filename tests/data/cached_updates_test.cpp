/*
 * Tests a Query in cached-updates mode against the fixture's item table, which starts as rows 1
 * "um", 2 "dois" and 3 "tres". Edits, appends and deletes stay in the cache until ApplyUpdates
 * runs inside a transaction, CommitUpdates then makes the posted values the new originals, and
 * CancelUpdates restores the rows as read. save() follows an editor's save, so a failed apply can
 * be checked for rollback and for the row left in edit. Further tests cover comment-only update
 * statements, an update that finds no row, the uncached mode and Database::ApplyUpdates.
 */
#include "fixture.h"

using namespace rg::data;
using rg::data::test::DataFixture;

class CachedUpdatesTest : public DataFixture {
protected:
    // The save of a detail editor: transaction, post, apply, commit; on
    // failure roll back and leave the row in edit.
    void save(Query& q)
    {
        // A transaction the caller already opened is reused rather than nested.
        if (!db->InTransaction()) db->StartTransaction();
        try {
            // Post first so the row in edit joins the cache before it is applied.
            q.Post();
            q.ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            // Re-entering edit keeps the user's values editable after the rollback, which the
            // failure tests check through State().
            q.Edit();
            throw;
        }
        // The cache is cleared only after the commit succeeded; clearing it earlier would lose
        // changes that a failed commit never stored.
        q.CommitUpdates();
    }
};

TEST_F(CachedUpdatesTest, InsertModifyDeleteAreWrittenWithOldKeys)
{
    auto q = itemQuery();
    q->Open();
    // change the key of row 2: the modify statement finds it by its old key
    ASSERT_TRUE(q->Locate(QStringLiteral("ID"), 2));
    q->Edit();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(20);
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("vinte"));
    // The old value still holds the key as read, which the modify statement needs in order to find
    // row 2.
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).OldValue().toLongLong(), 2);
    q->Post();
    // the row keeps its display column after posting, without re-reading
    EXPECT_EQ(q->FieldByName(QStringLiteral("LABEL")).AsString(), QStringLiteral("Item dois"));
    EXPECT_EQ(q->RecordUpdateStatus(), UpdateStatus::Modified);

    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(4);
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("quatro"));
    q->FieldByName(QStringLiteral("DATA")).setText(QStringLiteral("05/03/2026"));
    q->Post();
    // An appended row has no original, so its old key is null.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("ID")).OldValue().isNull());

    ASSERT_TRUE(q->Locate(QStringLiteral("ID"), 1));
    q->Delete();
    EXPECT_TRUE(q->UpdatesPending());
    // tableRows reads the table directly, so cached changes do not show there yet.
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "2:dois", "3:tres"}));   // nothing written yet

    db->StartTransaction();
    q->ApplyUpdates();
    db->Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    // Row 1 is deleted, 4 is inserted and 2 now has key 20, listed in key order.
    EXPECT_EQ(tableRows(), (QStringList{"3:tres", "4:quatro", "20:vinte"}));
    auto rs = conn->query(QStringLiteral("SELECT DATA FROM VORTA.ITEM_TESTE WHERE ID = 4"));
    // The text is read day first: "05/03/2026" is the 5th of March.
    EXPECT_EQ(rs.rows[0][0].toDateTime().date(), QDate(2026, 3, 5));

    // after committing, the posted values are the new originals
    ASSERT_TRUE(q->Locate(QStringLiteral("ID"), 20));
    EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).OldValue().toLongLong(), 20);
}

TEST_F(CachedUpdatesTest, AFailedApplyIsRolledBackAndCanBeCorrected)
{
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("VALOR")).setAsFloat(100);
    q->Post();   // first change: fine on its own
    q->Next();
    q->Edit();
    // "tres" is already the name of row 3, so the write of this row breaks the unique key.
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("tres"));   // unique key clash
    EXPECT_THROW(save(*q), rg::sql::Error);

    // nothing reached the database, the row is in edit with the user's value,
    // and the earlier change is still in the cache
    EXPECT_FALSE(db->InTransaction());
    auto rs = conn->query(QStringLiteral("SELECT VALOR FROM VORTA.ITEM_TESTE WHERE ID = 1"));
    // 1.5 is row 1's value as read, showing that the first, valid change was rolled back as well.
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 1.5);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("tres"));
    EXPECT_TRUE(q->UpdatesPending());

    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("dois!"));
    // One save writes both cached changes: row 1's VALOR and row 2's corrected name.
    save(*q);
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "2:dois!", "3:tres"}));
    rs = conn->query(QStringLiteral("SELECT VALOR FROM VORTA.ITEM_TESTE WHERE ID = 1"));
    EXPECT_DOUBLE_EQ(rs.rows[0][0].toDouble(), 100);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, AFailedNewRowIsInsertedOnTheNextSave)
{
    auto q = itemQuery();
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(1);   // key in use
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("novo"));
    EXPECT_THROW(save(*q), rg::sql::Error);
    // The failed new row comes back in edit, yet the next save still inserts it, so the cache
    // keeps it as new.
    EXPECT_EQ(q->State(), DataSetState::Edit);
    q->FieldByName(QStringLiteral("ID")).setAsInteger(9);
    save(*q);
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "2:dois", "3:tres", "9:novo"}));
}

TEST_F(CachedUpdatesTest, CancelUpdatesRestoresTheRowsAsRead)
{
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("mudado"));
    q->Post();
    q->Next();
    q->Delete();   // row 2
    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(7);
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(8);
    q->Post();
    // Row 8 was never written, so deleting it leaves only row 7 as an insert.
    q->Delete();   // a new row deleted again leaves nothing to write
    // Row 7 has no NOME, hence "7:".
    EXPECT_EQ(queryRows(*q), (QStringList{"1:mudado", "3:tres", "7:"}));

    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(queryRows(*q), (QStringList{"1:um", "2:dois", "3:tres"}));
    // Called without a transaction, this only works because nothing is pending.
    q->ApplyUpdates();   // nothing left to write
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "2:dois", "3:tres"}));
}

TEST_F(CachedUpdatesTest, DeletingAPostedNewRowWritesNothing)
{
    auto q = itemQuery();
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(8);
    q->Post();
    q->Delete();
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, CommentOnlyStatementsWriteNothing)
{
    UpdateSql criteria;
    criteria.setInsertSQL({QStringLiteral("/* inserido para permitir inserir */")});
    criteria.setModifySQL({QStringLiteral("/* inserido para permitir alterar */")});
    criteria.setDeleteSQL({QStringLiteral("/* inserido para permitir excluir */")});
    Query q(nullptr, &registry);
    q.setDatabaseName(QStringLiteral("Data_base"));
    // A select from dual with "where 1 = 0" opens empty but still has its five columns.
    q.SQL().setLines({QStringLiteral("select  rpad(' ',2) conector, "), QStringLiteral("rpad(' ',30) campo,"),
                      QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
                      QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("from dual"), QStringLiteral("where 1 = 0")});
    q.setCachedUpdates(true);
    q.setUpdateObject(&criteria);
    q.Open();
    EXPECT_EQ(q.FieldNames(), (QStringList{"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}));
    q.Append();
    q.FieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("DESCRICAO"));
    q.Post();
    q.Append();
    q.FieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("CODIGO"));
    q.Post();
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    q.Post();
    q.Last();
    q.Delete();
    // The comment-only statements run nothing, so no transaction is needed.
    q.ApplyUpdates();
    q.CommitUpdates();
    // Of the two appended rows the last was deleted; the first stays with its edited OPERADOR.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("OPERADOR")).AsString(), QStringLiteral("IGUAL"));
}

TEST_F(CachedUpdatesTest, UpdateThatFindsNoRowIsAnError)
{
    auto q = itemQuery();
    q->Open();
    // The row goes through the connection itself, outside the query's cache.
    conn->execute(QStringLiteral("DELETE FROM VORTA.ITEM_TESTE WHERE ID = 1"));   // removed behind our back
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("perdido"));
    q->Post();
    // A modify statement that finds no row is an EDatabaseError, not an SQL error, and the change
    // stays cached.
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, WithoutCacheAPostIsWrittenAtOnce)
{
    auto q = itemQuery(false);
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("UM"));
    q->Post();
    EXPECT_EQ(tableRows(), (QStringList{"1:UM", "2:dois", "3:tres"}));
    EXPECT_FALSE(q->UpdatesPending());

    q->Next();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("UM"));   // unique clash
    // Without the cache the clash surfaces at Post, and the row stays in edit with the typed value
    // until Cancel restores it.
    EXPECT_THROW(q->Post(), rg::sql::Error);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("UM"));
    q->Cancel();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("dois"));

    q->Delete();
    q->Append();
    q->FieldByName(QStringLiteral("ID")).setAsInteger(5);
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cinco"));
    q->Post();
    EXPECT_EQ(tableRows(), (QStringList{"1:UM", "3:tres", "5:cinco"}));
    // In this mode ApplyUpdates is itself an error rather than a no-op.
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);   // nothing cached in this mode
}

TEST_F(CachedUpdatesTest, DatabaseApplyUpdatesCommitsAndClearsTheCache)
{
    auto q = itemQuery();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("primeiro"));
    q->Post();
    // The database call opens and commits its own transaction and clears the query's cache.
    db->ApplyUpdates({q.get()});
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(tableRows(), (QStringList{"1:primeiro", "2:dois", "3:tres"}));

    q->Next();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("tres"));
    q->Post();
    // On failure it rolls back its transaction but keeps the cached change for another try.
    EXPECT_THROW(db->ApplyUpdates({q.get()}), rg::sql::Error);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(q->UpdatesPending());
}
