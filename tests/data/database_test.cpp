/*
 * Tests of the Database object that DataFixture sets up: how its name is looked up in the
 * registry, how its parameter list is kept, and what closing datasets, closing the database or
 * destroying it does to its queries and to the connection. It also covers how a commit run inside
 * a SQL block ends the database's transaction, and how a DataSource passes dataset changes on.
 * Each test starts from the fixture's table of three rows, reached through a Database named
 * "Data_Base" on the fixture's connection.
 */
#include "fixture.h"

#include "data/datasource.h"

using namespace rg::data;
using rg::data::test::DataFixture;

class DatabaseTest : public DataFixture {};

// Names match without regard to case, so a second Database whose name differs only in case throws
// EDatabaseError. A Database leaves the registry when it is destroyed, which the lookup after the
// inner block checks.
TEST_F(DatabaseTest, RegistryFindsNamesWithoutCaseAndRefusesDuplicates)
{
    EXPECT_EQ(registry.find(QStringLiteral("data_base")), db.get());
    EXPECT_EQ(registry.find(QStringLiteral("DATA_BASE")), db.get());
    EXPECT_EQ(registry.find(QStringLiteral("outra")), nullptr);
    EXPECT_THROW(Database(QStringLiteral("DATA_base"), &registry), EDatabaseError);
    {
        Database other(QStringLiteral("Outra"), &registry);
        EXPECT_EQ(registry.find(QStringLiteral("OUTRA")), &other);
    }
    EXPECT_EQ(registry.find(QStringLiteral("OUTRA")), nullptr);
}

TEST_F(DatabaseTest, ParameterListByName)
{
    // Params are "NAME=VALUE" lines, and lookup by name ignores case. The expected order follows
    // from the calls: PASSWORD's line is dropped, NET PROTOCOL is replaced where it stood, and the
    // new ROWSET SIZE line goes at the end.
    db->setParams({QStringLiteral("NET PROTOCOL=TNS"), QStringLiteral("PASSWORD=x"), QStringLiteral("DEFAULT COMPANY=1")});
    EXPECT_EQ(db->ParamValue(QStringLiteral("net protocol")), QStringLiteral("TNS"));
    db->setParamValue(QStringLiteral("password"), QString());   // an empty value removes the line
    db->setParamValue(QStringLiteral("Net Protocol"), QStringLiteral("TCP"));
    db->setParamValue(QStringLiteral("ROWSET SIZE"), QStringLiteral("20"));
    EXPECT_EQ(db->Params(), (QStringList{"NET PROTOCOL=TCP", "DEFAULT COMPANY=1", "ROWSET SIZE=20"}));
    EXPECT_FALSE(db->HasParam(QStringLiteral("PASSWORD")));
}

TEST_F(DatabaseTest, ClosingDatasetsAndHandingOverLeavesTheConnectionOpen)
{
    auto a = itemQuery();
    auto b = itemQuery();
    a->Open();
    b->Open();
    // DataSetCount counts only open datasets: two after both opens, zero after CloseDatasets.
    EXPECT_EQ(db->DataSetCount(), 2);
    db->CloseDatasets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(db->DataSetCount(), 0);

    a->Open();
    // Close shuts the queries and disconnects the Database, but the connection itself still
    // answers the direct COUNT below. Opening a query with no connection set throws.
    db->Close();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(db->Connected());
    EXPECT_THROW(a->Open(), EDatabaseError);
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA.ITEM_TESTE")).rows[0][0].toInt(), 3);

    // The connection has to be set again before the query can reopen.
    db->setConnection(conn.get());
    a->Open();
    db.reset();   // the database goes; its queries close, the connection stays
    EXPECT_FALSE(a->Active());
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA.ITEM_TESTE")).rows[0][0].toInt(), 3);
}

TEST_F(DatabaseTest, CommitInsideABlockEndsTheTransaction)
{
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    EXPECT_THROW(db->StartTransaction(), EDatabaseError);
    // The block commits on the connection without going through the Database, and InTransaction
    // turns false afterwards. A second StartTransaction before that is refused while one is open.
    conn->execute(QStringLiteral("BEGIN UPDATE VORTA.ITEM_TESTE SET NOME = 'bloco' WHERE ID = 1; COMMIT; END;"));
    EXPECT_FALSE(db->InTransaction());
    db->Commit();     // nothing left to commit: fine
    db->Rollback();   // and nothing to roll back
    EXPECT_EQ(tableRows().first(), QStringLiteral("1:bloco"));
}

TEST_F(DatabaseTest, DataSourcePassesChangesOnWhileEnabled)
{
    auto q = itemQuery();
    DataSource ds;
    ds.setDataSet(q.get());
    int states = 0, data = 0, scrolls = 0, records = 0;
    QObject::connect(&ds, &DataSource::stateChanged, [&] { ++states; });
    QObject::connect(&ds, &DataSource::dataSetChanged, [&] { ++data; });
    QObject::connect(&ds, &DataSource::dataSetScrolled, [&] { ++scrolls; });
    // The handler adds 1 for a field-level change and 100 for a null field, so one counter tells
    // them apart: setAsString gives 1, and Post adds 100 for 101.
    QObject::connect(&ds, &DataSource::recordChanged, [&](Field* f) { records += f ? 1 : 100; });
    q->Open();
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_GT(states, 0);
    EXPECT_GT(data, 0);
    q->Next();
    EXPECT_EQ(scrolls, 1);

    // a control starts typing: auto-edit puts the query into edit
    EXPECT_TRUE(ds.Edit());
    EXPECT_EQ(q->State(), DataSetState::Edit);
    q->FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x"));
    EXPECT_EQ(records, 1);
    q->Post();
    EXPECT_EQ(records, 101);

    // A disabled source reports Inactive, stops passing scrolls on, and refuses Edit, leaving the
    // query in Browse.
    ds.setEnabled(false);
    EXPECT_EQ(ds.State(), DataSetState::Inactive);
    const int scrollsBefore = scrolls;
    q->Next();
    EXPECT_EQ(scrolls, scrollsBefore);
    EXPECT_FALSE(ds.Edit());
    EXPECT_EQ(q->State(), DataSetState::Browse);

    ds.setEnabled(true);
    // With auto-edit off, Edit through the source is refused even while it is enabled.
    ds.setAutoEdit(false);
    EXPECT_FALSE(ds.Edit());
    EXPECT_EQ(q->State(), DataSetState::Browse);
}
