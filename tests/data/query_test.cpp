/*
 * Tests of Query on the fixture's table. They cover parameters taken from the SQL text, finding
 * the database by name, the events and end state of each dataset action, and Abort raised from
 * events. They also cover navigation and Locate, misuse that must throw, field objects kept across
 * close and reopen, and the type of a computed column. Every query comes from itemQuery, so it is
 * cached and carries the fixture's update statements unless a test changes that.
 */
#include "fixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace rg::data;
using rg::data::test::DataFixture;

class QueryTest : public DataFixture {};

TEST_F(QueryTest, ParametersByNameAndPositionKeepValuesAcrossRewrites)
{
    auto q = itemQuery();
    q->SQL().setLines({QStringLiteral("SELECT ID, NOME FROM VORTA.ITEM_TESTE"),
                       QStringLiteral("WHERE ID >= :Minimo /* OLD(R) AND ID = ::x OLD(R)*/"),
                       QStringLiteral("AND ID <= :MAXIMO AND ID >= :minimo ORDER BY ID")});
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->Params(0).Name(), QStringLiteral("Minimo"));
    EXPECT_EQ(q->Params(1).Name(), QStringLiteral("MAXIMO"));
    // By name, lookup ignores case; by position, the index follows first appearance, so 0 is
    // Minimo and 1 is MAXIMO.
    q->ParamByName(QStringLiteral("MINIMO")).setAsInteger(2);
    q->Params(1).setAsInteger(3);
    q->Open();
    EXPECT_EQ(queryRows(*q), (QStringList{"2:dois", "3:tres"}));

    // rewriting the text closes the query; a parameter that keeps its name keeps its value
    q->SQL().Add(QStringLiteral("/* another line */"));
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->ParamByName(QStringLiteral("minimo")).AsInteger(), 2);
    // setText replaces the whole text. MAXIMO keeps its 3, minimo no longer exists, and NOVO is
    // new with no value yet.
    q->SQL().setText(QStringLiteral("SELECT ID, NOME FROM VORTA.ITEM_TESTE WHERE ID = :MAXIMO OR NOME = :NOVO\n"));
    EXPECT_EQ(q->ParamByName(QStringLiteral("maximo")).AsInteger(), 3);
    EXPECT_EQ(q->FindParam(QStringLiteral("minimo")), nullptr);
    EXPECT_THROW(q->ParamByName(QStringLiteral("minimo")), EDatabaseError);

    // a parameter never given a value is refused before the statement runs
    EXPECT_THROW(q->Open(), EDatabaseError);
    // Clear counts as a value: NOVO becomes null, Open goes ahead, and "NOME = null" matches
    // nothing, leaving only ID 3.
    q->ParamByName(QStringLiteral("NOVO")).Clear();
    q->Open();
    EXPECT_EQ(queryRows(*q), (QStringList{"3:tres"}));
}

TEST_F(QueryTest, DatabaseFoundByNameWithoutCase)
{
    auto q = itemQuery();
    q->setDatabaseName(QStringLiteral("data_base"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    auto other = itemQuery();
    // No database is registered as Outra_Base, so Open throws and the query stays inactive.
    other->setDatabaseName(QStringLiteral("Outra_Base"));
    EXPECT_THROW(other->Open(), EDatabaseError);
    EXPECT_FALSE(other->Active());
}

// The events a scenario fires, in order, and the state it ends in.
TEST_F(QueryTest, StateTransitionsFireTheirEventsInOrder)
{
    struct Case {
        const char* name;
        std::function<void(Query&)> setup;   // runs before recording
        std::function<void(Query&)> action;
        std::vector<std::string> events;
        DataSetState state;
    };
    auto rename = [](Query& q) { q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("novo")); };
    const std::vector<Case> cases = {
        {"open", nullptr, [](Query& q) { q.Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}, DataSetState::Browse},
        {"close", [](Query& q) { q.Open(); }, [](Query& q) { q.Close(); }, {"BeforeClose", "AfterClose"}, DataSetState::Inactive},
        {"edit", [](Query& q) { q.Open(); }, [](Query& q) { q.Edit(); }, {"BeforeEdit", "AfterEdit"}, DataSetState::Edit},
        {"edit twice", [](Query& q) { q.Open(); q.Edit(); }, [](Query& q) { q.Edit(); }, {}, DataSetState::Edit},
        {"post", [](Query& q) { q.Open(); q.Edit(); }, [](Query& q) { q.Post(); }, {"BeforePost", "AfterPost"}, DataSetState::Browse},
        {"cancel", [](Query& q) { q.Open(); q.Edit(); }, [](Query& q) { q.Cancel(); }, {"BeforeCancel", "AfterCancel"}, DataSetState::Browse},
        {"append", [](Query& q) { q.Open(); }, [](Query& q) { q.Append(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
        {"insert", [](Query& q) { q.Open(); }, [](Query& q) { q.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
        {"delete", [](Query& q) { q.Open(); }, [](Query& q) { q.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, DataSetState::Browse},
        {"delete while inserting cancels", [](Query& q) { q.Open(); q.Append(); }, [](Query& q) { q.Delete(); },
         {"BeforeCancel", "AfterCancel"}, DataSetState::Browse},
        {"next", [](Query& q) { q.Open(); }, [](Query& q) { q.Next(); }, {"BeforeScroll", "AfterScroll"}, DataSetState::Browse},
        {"next at the end", [](Query& q) { q.Open(); q.Last(); }, [](Query& q) { q.Next(); }, {"BeforeScroll"}, DataSetState::Browse},
        {"scrolling posts a changed row", [=](Query& q) { q.Open(); q.Edit(); rename(q); }, [](Query& q) { q.Next(); },
         {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}, DataSetState::Browse},
        {"scrolling cancels an unchanged row", [](Query& q) { q.Open(); q.Edit(); }, [](Query& q) { q.Next(); },
         {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}, DataSetState::Browse},
        {"append posts a changed row first", [=](Query& q) { q.Open(); q.Edit(); rename(q); }, [](Query& q) { q.Append(); },
         {"BeforePost", "AfterPost", "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, DataSetState::Insert},
    };
    for (const Case& c : cases) {
        auto q = itemQuery();
        std::vector<std::string> seen;
        // rec builds one handler per event name that records the name. The handlers are attached
        // after setup, so only the action's own events are seen.
        auto rec = [&seen](const char* n) { return [&seen, n](Query&) { seen.push_back(n); }; };
        if (c.setup) c.setup(*q);
        q->BeforeOpen = rec("BeforeOpen");     q->AfterOpen = rec("AfterOpen");
        q->BeforeClose = rec("BeforeClose");   q->AfterClose = rec("AfterClose");
        q->BeforeInsert = rec("BeforeInsert"); q->AfterInsert = rec("AfterInsert");
        q->OnNewRecord = rec("OnNewRecord");
        q->BeforeEdit = rec("BeforeEdit");     q->AfterEdit = rec("AfterEdit");
        q->BeforePost = rec("BeforePost");     q->AfterPost = rec("AfterPost");
        q->BeforeCancel = rec("BeforeCancel"); q->AfterCancel = rec("AfterCancel");
        q->BeforeDelete = rec("BeforeDelete"); q->AfterDelete = rec("AfterDelete");
        q->BeforeScroll = rec("BeforeScroll"); q->AfterScroll = rec("AfterScroll");
        c.action(*q);
        EXPECT_EQ(seen, c.events) << c.name;
        EXPECT_EQ(q->State(), c.state) << c.name;
    }
}

TEST_F(QueryTest, SilentAbortFromBeforePostKeepsTheTypedValuesInEdit)
{
    auto q = itemQuery();
    // Abort inside BeforePost throws EAbort out of Post. The dataset stays in Edit with the typed
    // values, and nothing enters the cache.
    q->BeforePost = [](Query& q) {
        if (q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().isEmpty()) Abort();
    };
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("   "));
    q->FieldByName(QStringLiteral("VALOR")).setAsFloat(9.75);
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("   "));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR")).AsFloat(), 9.75);
    EXPECT_FALSE(q->UpdatesPending());

    // the user corrects the row and saves again
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("corrigido"));
    // The corrected row posts normally, and its change waits in the cache for ApplyUpdates.
    q->Post();
    EXPECT_EQ(q->State(), DataSetState::Browse);
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(QueryTest, SilentAbortCancelsEachActionItComesFrom)
{
    // Each block raises Abort from one event and checks that the action left no trace. Open leaves
    // the query inactive, Append returns to Browse on row 1 with three rows, Delete keeps row 2
    // with nothing pending, and Edit stays in Browse.
    auto abort = [](Query&) { Abort(); };
    {
        auto q = itemQuery();
        q->BeforeOpen = abort;
        EXPECT_THROW(q->Open(), EAbort);
        EXPECT_FALSE(q->Active());
    }
    {
        auto q = itemQuery();
        q->Open();
        q->OnNewRecord = abort;
        EXPECT_THROW(q->Append(), EAbort);
        EXPECT_EQ(q->State(), DataSetState::Browse);
        EXPECT_EQ(q->RecordCount(), 3);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    }
    {
        auto q = itemQuery();
        q->Open();
        q->Next();
        q->BeforeDelete = abort;
        EXPECT_THROW(q->Delete(), EAbort);
        EXPECT_EQ(q->RecordCount(), 3);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), 2);
        EXPECT_FALSE(q->UpdatesPending());
    }
    {
        auto q = itemQuery();
        q->Open();
        q->BeforeEdit = abort;
        EXPECT_THROW(q->Edit(), EAbort);
        EXPECT_EQ(q->State(), DataSetState::Browse);
    }
}

TEST_F(QueryTest, NavigationFlagsAndLocate)
{
    auto q = itemQuery();
    q->Open();
    // After Open the cursor is on row 1 with Bof set, and Prior there keeps Bof. Last sets Eof
    // while on row 3.
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->RecNo(), 1);
    q->Prior();
    EXPECT_TRUE(q->Bof());
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("id")).AsInteger(), 3);
    q->Prior();
    EXPECT_FALSE(q->Eof());
    EXPECT_FALSE(q->Bof());
    // MoveBy returns how many rows it actually moved: from row 2, asking for 10 moves 1 and sets
    // Eof.
    EXPECT_EQ(q->MoveBy(10), 1);
    EXPECT_TRUE(q->Eof());

    struct Case {
        const char* fields;
        QVariant value;
        LocateOptions options;
        int found;   // ID of the row found, 0 for none
    };
    // Each case starts on row 3, where a miss leaves the cursor. The first option makes "DOIS"
    // match "dois", and the second lets "tr" match "tres". Field names ignore case, while values
    // match exactly by default. "3,5" is read with a decimal comma, a ";" list of fields takes a
    // list of values that must all match, and a null value finds row 1, the first with a null
    // DATA.
    const Case cases[] = {
        {"NOME", QStringLiteral("dois"), {}, 2},
        {"nome", QStringLiteral("DOIS"), {}, 0},
        {"NOME", QStringLiteral("DOIS"), {true, false}, 2},
        {"NOME", QStringLiteral("tr"), {false, true}, 3},
        {"VALOR", 1.5, {}, 1},
        {"VALOR", QStringLiteral("3,5"), {}, 3},
        {"ID;NOME", QVariantList{2, QStringLiteral("dois")}, {}, 2},
        {"ID;NOME", QVariantList{2, QStringLiteral("um")}, {}, 0},
        {"DATA", QVariant(), {}, 1},
    };
    for (const Case& c : cases) {
        q->Last();
        const bool found = q->Locate(QString::fromUtf8(c.fields), c.value, c.options);
        EXPECT_EQ(found, c.found != 0) << c.fields;
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), c.found ? c.found : 3) << c.fields;
    }

    auto empty = itemQuery();
    empty->SQL().setText(QStringLiteral("SELECT * FROM VORTA.ITEM_TESTE WHERE 1 = 0"));
    empty->Open();
    // An empty result has Bof and Eof both set and null fields, and Delete is refused.
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    EXPECT_TRUE(empty->FieldByName(QStringLiteral("NOME")).IsNull());
    EXPECT_THROW(empty->Delete(), EDatabaseError);
    empty->Edit();   // on an empty dataset this starts a new row
    EXPECT_EQ(empty->State(), DataSetState::Insert);
}

TEST_F(QueryTest, MisuseIsReported)
{
    auto q = itemQuery();
    // RecordCount on a closed query throws. On an open one, an unknown field name, setting a field
    // outside Edit, and Post from Browse all throw.
    EXPECT_THROW(q->RecordCount(), EDatabaseError);
    q->Open();
    EXPECT_THROW(q->FieldByName(QStringLiteral("NAO_EXISTE")), EDatabaseError);
    EXPECT_THROW(q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x")), EDatabaseError);
    EXPECT_THROW(q->Post(), EDatabaseError);

    auto readOnly = itemQuery();
    // Without an update object the query is read-only: Edit, Append and Delete throw, and it stays
    // in Browse.
    readOnly->setUpdateObject(nullptr);
    readOnly->Open();
    EXPECT_THROW(readOnly->Edit(), EDatabaseError);
    EXPECT_THROW(readOnly->Append(), EDatabaseError);
    EXPECT_THROW(readOnly->Delete(), EDatabaseError);
    EXPECT_EQ(readOnly->State(), DataSetState::Browse);

    auto dml = itemQuery();
    dml->SQL().setText(QStringLiteral("DELETE FROM VORTA.ITEM_TESTE WHERE ID = :ID"));
    // A DELETE gives no rows to open, so Open throws; ExecSQL runs it, and RowsAffected counts the
    // one row removed.
    EXPECT_THROW(dml->Open(), EDatabaseError);
    dml->ParamByName(QStringLiteral("ID")).setAsInteger(2);
    dml->ExecSQL();
    EXPECT_EQ(dml->RowsAffected(), 1);
    EXPECT_EQ(tableRows(), (QStringList{"1:um", "3:tres"}));
}

TEST_F(QueryTest, ClosingAndReopeningKeepsFieldObjectsAndFormats)
{
    auto q = itemQuery();
    // A format set on the query by field name before Open, matched without case, reaches the field
    // once it exists: 1.5 shows "1,50".
    q->setDisplayFormat(QStringLiteral("valor"), QStringLiteral("#,0.00"));
    q->Open();
    Field* valor = &q->FieldByName(QStringLiteral("VALOR"));
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("1,50"));
    valor->setDisplayFormat(QStringLiteral("0.0"));
    q->Close();
    // Close empties the value but keeps the Field object. Reopening returns the same object, with
    // the mask set on it since then, so 1.5 shows "1,5".
    EXPECT_TRUE(valor->Value().isNull());
    q->Open();
    EXPECT_EQ(&q->FieldByName(QStringLiteral("VALOR")), valor);
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("1,5"));
}

// A computed column whose first value is whole still keeps the fractions of
// the rows after it.
TEST_F(QueryTest, ComputedColumnKeepsFractionsAfterAWholeFirstValue)
{
    // The first row's SUM is 0, a whole number. The field must still be Float, so the second row's
    // 97.55 keeps its fraction.
    auto q = itemQuery();
    q->SQL().setText(QStringLiteral("SELECT SUM(V) V FROM (SELECT 0 V, 1 K FROM DUAL UNION ALL SELECT 97.55, 2 FROM DUAL) "
                                    "GROUP BY K ORDER BY K"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("V")).DataType(), FieldType::Float);
    q->Last();
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("V")).AsFloat(), 97.55);
}
