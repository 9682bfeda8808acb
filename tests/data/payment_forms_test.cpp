// The payment-form list and its save, on the demo retailer.
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace rg::data;

namespace {

// The inner SELECT joins each payment form to two description tables with outer joins (the (+)
// marks). Each row then carries ESPECIE_COBRANCA and TIPO_BAIXA, and a form whose joined key is
// null still appears. The outer SELECT * FROM( ) wraps it all.
const QStringList kListStatement = {
    QStringLiteral("SELECT /*PRG# 9065*/ * FROM( "),
    QStringLiteral("SELECT FP.*,"),
    QStringLiteral("EC.DESCRICAO ESPECIE_COBRANCA,"),
    QStringLiteral("TB.DESCRICAO TIPO_BAIXA"),
    QStringLiteral("FROM VORTA_PDV.FORMA_PAGAMENTO FP,"),
    QStringLiteral("VORTA_FIN.ESPECIE_COBRANCA EC,"),
    QStringLiteral("VORTA_FIN.TIPO_BAIXA TB"),
    QStringLiteral("WHERE FP.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA(+)"),
    QStringLiteral("AND FP.CODIGO_TIPO_BAIXA   = TB.CODIGO_TIPO_BAIXA(+)"),
    QStringLiteral("ORDER BY FP.CODIGO_FORMA_PAGAMENTO"),
    QStringLiteral(")"),
};

// Only FORMA_PAGAMENTO columns are written; the joined descriptions are not. The row is found by
// the ID as it was read, through :OLD_ID_FORMA_PAGAMENTO.
const QStringList kModify = {
    QStringLiteral("update VORTA_PDV.FORMA_PAGAMENTO"),
    QStringLiteral("set"),
    QStringLiteral("  ID_FORMA_PAGAMENTO = :ID_FORMA_PAGAMENTO,"),
    QStringLiteral("  CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,"),
    QStringLiteral("  DESCRICAO = :DESCRICAO,"),
    QStringLiteral("  TIPO_PAGAMENTO = :TIPO_PAGAMENTO,"),
    QStringLiteral("  ATIVO = :ATIVO,"),
    QStringLiteral("  ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"),
    QStringLiteral("  CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO,"),
    QStringLiteral("  CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA,"),
    QStringLiteral("  CODIGO_FORMA_PGTO_SEFAZ = :CODIGO_FORMA_PGTO_SEFAZ,"),
    QStringLiteral("  INCLUIR_NO_FECHAMENTO = :INCLUIR_NO_FECHAMENTO,"),
    QStringLiteral("  DESC_MEIO_PAGAMENTO_SEFAZ = :DESC_MEIO_PAGAMENTO_SEFAZ"),
    QStringLiteral("where"),
    QStringLiteral("  ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO"),
};

} // namespace

TEST(PaymentFormList, EditApplyCommitAndReadBack)
{
    auto conn = rg::test::openFreshDemo();
    DatabaseRegistry registry;
    // The name is registered as "data_base" and asked for as "Data_Base"; registry lookup ignores
    // case.
    Database db(QStringLiteral("data_base"), &registry);
    db.setConnection(conn.get());
    UpdateSql upd;
    upd.setModifySQL(kModify);
    Query mainTable(nullptr, &registry);
    mainTable.setDatabaseName(QStringLiteral("Data_Base"));
    mainTable.SQL().setLines(kListStatement);
    mainTable.setCachedUpdates(true);
    mainTable.setUpdateObject(&upd);
    mainTable.Open();

    // The list is ordered by code, so the first row has code 1. Code 3 is the row the editor
    // changes.
    const int before = mainTable.RecordCount();
    ASSERT_GE(before, 3);
    EXPECT_EQ(mainTable.FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).AsInteger(), 1);
    ASSERT_TRUE(mainTable.Locate(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 3));
    const QString especie = mainTable.FieldByName(QStringLiteral("ESPECIE_COBRANCA")).AsString();
    EXPECT_FALSE(especie.isEmpty());   // the joined description is part of the row

    // the save of the detail editor
    mainTable.Edit();
    mainTable.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("CARTÃO CRÉDITO VISA"));
    mainTable.FieldByName(QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ")).setAsString(QStringLiteral("99"));
    mainTable.FieldByName(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ")).setAsString(QStringLiteral("CARTAO PROPRIO"));
    mainTable.FieldByName(QStringLiteral("ATIVO")).setAsInteger(0);
    // The save order is: open a transaction if none is open, post into the cache, apply the cached
    // update, then commit. On any failure it rolls back and puts the row back into Edit so the
    // user can correct it, then rethrows.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        mainTable.Post();
        mainTable.ApplyUpdates();
        db.Commit();
    } catch (...) {
        db.Rollback();
        mainTable.Edit();
        throw;
    }
    // CommitUpdates comes only after the database commit, so a failed commit leaves the change
    // pending for another try.
    mainTable.CommitUpdates();

    // the list shows the change without re-reading, descriptions included
    EXPECT_EQ(mainTable.RecordCount(), before);
    EXPECT_EQ(mainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CARTÃO CRÉDITO VISA"));
    // The cached row keeps the joined ESPECIE_COBRANCA read at open, because the save did not
    // reread the list.
    EXPECT_EQ(mainTable.FieldByName(QStringLiteral("ESPECIE_COBRANCA")).AsString(), especie);
    EXPECT_FALSE(mainTable.UpdatesPending());

    // a second reader sees the committed row
    Query check(nullptr, &registry);
    check.setDatabaseName(QStringLiteral("DATA_BASE"));
    check.SQL().setText(QStringLiteral(
        "SELECT DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, TIPO_PAGAMENTO\n"
        "FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO"));
    // The text says :CODIGO and the lookup uses "codigo"; parameter names match without case.
    check.ParamByName(QStringLiteral("codigo")).setAsInteger(3);
    check.Open();
    ASSERT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(check.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CARTÃO CRÉDITO VISA"));
    EXPECT_EQ(check.FieldByName(QStringLiteral("ATIVO")).AsInteger(), 0);
    EXPECT_EQ(check.FieldByName(QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ")).AsString(), QStringLiteral("99"));
    EXPECT_EQ(check.FieldByName(QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ")).AsString(), QStringLiteral("CARTAO PROPRIO"));
    // TIPO_PAGAMENTO was not edited; the modify statement writes it back from the row as read, and
    // the test expects 3.
    EXPECT_EQ(check.FieldByName(QStringLiteral("TIPO_PAGAMENTO")).AsInteger(), 3);
    // Commit ended the transaction the save opened.
    EXPECT_FALSE(db.InTransaction());

    // reopening the list reads the same row back from the database
    mainTable.Close();
    // Close drops the cached rows, so this Open reads the committed row from the database.
    mainTable.Open();
    ASSERT_TRUE(mainTable.Locate(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 3));
    EXPECT_EQ(mainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CARTÃO CRÉDITO VISA"));
}

// The fields know what their columns hold, through the list's subquery and
// its joins; a description longer than its column is refused on save and the
// row stays in the cache for correction.
TEST(PaymentFormList, FieldsCarryTheirColumnsDeclaredTypes)
{
    auto conn = rg::test::openFreshDemo();
    DatabaseRegistry registry;
    Database db(QStringLiteral("data_base"), &registry);
    db.setConnection(conn.get());
    UpdateSql upd;
    upd.setModifySQL(kModify);
    Query mainTable(nullptr, &registry);
    mainTable.setDatabaseName(QStringLiteral("Data_Base"));
    QStringList lines = kListStatement;
    // The first and last lines are swapped so the list is wrapped as X, with an extra UPPER
    // expression column. That column has no table column behind it.
    lines.first() = QStringLiteral("SELECT X.*, UPPER(X.TIPO_BAIXA) EXPRESSAO FROM( ");
    lines.last() = QStringLiteral(") X");
    mainTable.SQL().setLines(lines);
    mainTable.setCachedUpdates(true);
    mainTable.setUpdateObject(&upd);
    mainTable.Open();

    struct Case {
        const char* field;
        int size, precision, scale;
    };
    // Text columns report their Size, and number columns their Precision and Scale.
    // ESPECIE_COBRANCA comes from EC.DESCRICAO through the join and the alias, yet still reports
    // 60. The expression column reports all three as 0.
    const Case cases[] = {
        {"DESCRICAO", 60, 0, 0},
        {"CODIGO_FORMA_PGTO_SEFAZ", 2, 0, 0},
        {"ID_FORMA_PAGAMENTO", 0, 10, 0},
        {"TIPO_PAGAMENTO", 0, 2, 0},
        {"ESPECIE_COBRANCA", 60, 0, 0},   // joined in under another name
        {"EXPRESSAO", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Field& f = mainTable.FieldByName(QLatin1String(c.field));
        EXPECT_EQ(c.size, f.Size()) << c.field;
        EXPECT_EQ(c.precision, f.Precision()) << c.field;
        EXPECT_EQ(c.scale, f.Scale()) << c.field;
    }

    // Row 7 gets 61 characters, one more than DESCRICAO's Size of 60. Post accepts it into the
    // cache; the database refuses it in ApplyUpdates with error code 12899.
    ASSERT_TRUE(mainTable.Locate(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 7));
    mainTable.Edit();
    mainTable.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QString(61, u'X'));
    mainTable.Post();
    db.StartTransaction();
    try {
        mainTable.ApplyUpdates();
        FAIL() << "a description of 61 characters was stored";
    } catch (const rg::sql::Error& e) {
        EXPECT_EQ(12899, e.code()) << e.message().toStdString();
    }
    // After the rollback the refused row is still pending in the cache, ready to be shortened and
    // saved again.
    db.Rollback();
    EXPECT_TRUE(mainTable.UpdatesPending());
}
