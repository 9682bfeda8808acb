// Questions to the database and the id lists, on the demo retailer.
#include "corpus_check.h"
#include "db/helpers.h"
#include "schema/erp.h"
#include "fixture.h"
#include "sql/connection.h"

#include <QBuffer>
#include <QColor>
#include <cmath>

namespace rg::module::test {

using DbQuestions = ModuleFixture;

TEST_F(DbQuestions, CompanyQuestions)
{
    rg::erp::setCompany(*conn, 2); // a branch of company 1
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_EQ(EmpresaPrincipal(2), 1);   // branch -> head company
    EXPECT_EQ(EmpresaPrincipal(1), 1);   // head company -> itself
    EXPECT_EQ(EmpresaPrincipal(3), 3);
    EXPECT_EQ(EmpresaPrincipal(999), 0);
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("COMERCIAL BOA COMPRA LTDA - FILIAL PORTÃO"));
    EXPECT_EQ(RamoAtividadeEmpresa(1), scalar(QStringLiteral("SELECT RAMO_ATIVIDADE FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString());
    EXPECT_EQ(RamoAtividadeEmpresa(999), QString());
}

TEST_F(DbQuestions, NomeEmpresa)
{
    conn->execute(QStringLiteral("UPDATE VORTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Mercadinho São Jorge' WHERE CODIGO_EMPRESA = 3"));
    struct Case { qlonglong code; QString expected; } cases[] = {
        {0, QStringLiteral("<Todas>")},
        {-5, QStringLiteral("<Todas>")},
        {3, QStringLiteral("MERCADINHO SÃO JORGE")},   // upper-cased
        {999, QString()},                               // no such company
    };
    for (const Case& c : cases) EXPECT_EQ(NomeEmpresa(c.code), c.expected) << c.code;
    // 0 needs no database at all
    ModuleApplication::instance().LibExit();
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_ANY_THROW(NomeEmpresa(1));
}

TEST_F(DbQuestions, UserQuestions)
{
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("RETAGUARDA"));
    EXPECT_EQ(IdUsuarioPDV(), 1);
    conn->setUser(QStringLiteral("maria.silva"));
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("MARIA.SILVA"));
    EXPECT_EQ(IdUsuarioPDV(), 3);
    conn->setUser(QStringLiteral("NINGUEM"));
    EXPECT_EQ(IdUsuarioPDV(), 0);
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(now)), 120);
}

TEST_F(DbQuestions, BuscaValor)
{
    rg::test::OwnStatements own; // the helper on the test's tables and conditions
    struct Case { QVariant key; QString extra; QVariant expected; } cases[] = {
        {1, QString(), QStringLiteral("COMERCIAL BOA COMPRA LTDA")},
        {QStringLiteral("1"), QString(), QStringLiteral("COMERCIAL BOA COMPRA LTDA")},
        {1, QStringLiteral("UF = 'XX'"), QVariant()},                 // the second line filters the row out
        {3, QStringLiteral("CODIGO_EMPRESA > 2 OR 1 = 0"), QStringLiteral("MERCADINHO SÃO JORGE EIRELI")},
        {999, QString(), QVariant()},                                 // no row: Null
    };
    for (const Case& c : cases) {
        const QVariant v = BuscaValor(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_EMPRESA"), c.key, c.extra);
        EXPECT_EQ(v.isValid(), c.expected.isValid()) << c.key.toString().toStdString() << " " << c.extra.toStdString();
        if (c.expected.isValid()) EXPECT_EQ(v.toString(), c.expected.toString());
    }
    // a number comes back as text
    const QVariant code = BuscaValor(QStringLiteral("VORTA_FIS.FILIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("CODIGO_EMPRESA_FILIAL"), 2);
    EXPECT_EQ(code.typeId(), QMetaType::QString);
    EXPECT_EQ(code.toString(), QStringLiteral("1"));
    // an extra condition that is wrong SQL reaches the caller as the database's error
    EXPECT_THROW(BuscaValor(QStringLiteral("VORTA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                            QStringLiteral("CODIGO_EMPRESA"), 1, QStringLiteral("NAO_EXISTE = 1")),
                 rg::sql::Error);
    // a table may carry an alias, which the columns then use
    EXPECT_EQ(BuscaValor(QStringLiteral("VORTA_FIS.EMPRESA E"), QStringLiteral("E.RAZAO_SOCIAL"), QStringLiteral("E.CODIGO_EMPRESA"), 1)
                  .toString(),
              QStringLiteral("COMERCIAL BOA COMPRA LTDA"));
    // names spliced into the statement must be names
    for (const char* table : {"VORTA_FIS.EMPRESA WHERE 1=1 --", "EMPRESA;DELETE VORTA_FIS.EMPRESA", "", "VORTA_FIS.EMPRESA E WHERE",
                              "VORTA_FIS.EMPRESA A.B", "VORTA_FIS.EMPRESA  E"})
        EXPECT_THROW(BuscaValor(QLatin1String(table), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), 1),
                     Exception) << table;
}

TEST_F(DbQuestions, SettingsAndInstallation)
{
    EXPECT_EQ(NomeInstalacao(), QStringLiteral("BOA COMPRA"));
    rg::test::OwnStatements column; // the column is the test's choice
    const QVariant days = LeConfiguracao(QStringLiteral("DIAS_GUARDA_LOG"));
    EXPECT_EQ(days.toInt(), scalar(QStringLiteral("SELECT DIAS_GUARDA_LOG FROM VORTA.CONFIG_VORTA")).toInt());
    EXPECT_NE(days.typeId(), QMetaType::QString); // its own type, not text
    conn->execute(QStringLiteral("DELETE FROM VORTA.CONFIG_VORTA"));
    EXPECT_FALSE(LeConfiguracao(QStringLiteral("DIAS_GUARDA_LOG")).isValid());
    EXPECT_EQ(MensagemErroPacote(QStringLiteral("ORA-20001: Forma de pagamento em uso\nORA-06512: at line 3")),
              QStringLiteral("Forma de pagamento em uso"));
    EXPECT_TRUE(TemPermissao(QStringLiteral("print"), QStringLiteral("TF_FormaPagamentoPDV")));
}

TEST_F(DbQuestions, ProximoCodigoAndSequence)
{
    conn->execute(QStringLiteral("CREATE TABLE VORTA.TESTE_CODIGO (ID NUMBER(10))"));
    struct Case { QString column, table; qlonglong expected; } cases[] = {
        {QStringLiteral("ID"), QStringLiteral("VORTA.TESTE_CODIGO"), 1},            // empty table
        {QStringLiteral(" CODIGO_EMPRESA "), QStringLiteral(" VORTA_FIS.EMPRESA "), 4},  // trimmed
        {QStringLiteral("ID"), QStringLiteral("VORTA.TESTE_CODIGOO"), 0},           // misspelt table
        {QStringLiteral("IDX"), QStringLiteral("VORTA.TESTE_CODIGO"), 0},           // misspelt column
        {QStringLiteral("ID"), QStringLiteral("VORTA.TESTE_CODIGO; DROP"), 0},
    };
    {
        rg::test::OwnStatements own; // the test's tables
        for (const Case& c : cases) EXPECT_EQ(ProximoCodigo(c.column, c.table), c.expected) << c.table.toStdString();
    }

    const qlonglong first = ProximoSequence(QStringLiteral(" VORTA_PDV.SQ_FORMA_PAGAMENTO "));
    EXPECT_GE(first, 100);
    EXPECT_EQ(ProximoSequence(QStringLiteral("VORTA_PDV.SQ_FORMA_PAGAMENTO")), first + 1);
    for (const char* name : {" VORTA_PDV.SQ_NAO_EXISTE ", "SQ; DROP TABLE X"}) {
        rg::test::OwnStatements own;
        try {
            ProximoSequence(QLatin1String(name));
            ADD_FAILURE() << name;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence ") + QLatin1String(name).trimmed() + QStringLiteral(" não existe!"));
        }
    }
}

TEST_F(DbQuestions, LogotipoEmpresa)
{
    rg::erp::setCompany(*conn, 1);
    EXPECT_FALSE(LogotipoEmpresa().has_value()) << "the demo companies have no logo";
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bmp;
    {
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "BMP");
    }
    conn->execute(QStringLiteral("UPDATE VORTA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"),
                  {{QStringLiteral("L"), bmp, rg::sql::ParamType::Blob}});
    auto got = LogotipoEmpresa();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->size(), QSize(12, 8));
    EXPECT_EQ(QColor(got->pixel(3, 3)), QColor(Qt::red));
    rg::erp::setCompany(*conn, 2);
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    // failures are swallowed
    ModuleApplication::instance().LibExit();
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

TEST_F(DbQuestions, ClausulaInColumnByType)
{
    struct Case { QVariant value; QString column; } cases[] = {
        {QVariant::fromValue<short>(7), QStringLiteral("NUMERO")},
        {QVariant(42), QStringLiteral("NUMERO")},
        {QVariant::fromValue<uchar>(200), QStringLiteral("NUMERO")},
        {QVariant::fromValue<float>(1.5f), QStringLiteral("NUMERO")},
        {QVariant(2.25), QStringLiteral("NUMERO")},
        {QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), QStringLiteral("DATA")},
        {QVariant(QStringLiteral("ABC")), QStringLiteral("CARACTER")},
        {QVariant(true), QString()},
        {QVariant(qlonglong(1) << 40), QString()},
        {QVariant::fromValue(std::u16string(u"wide")), QString()},
        {QVariant::fromValue(std::wstring(L"wide")), QString()},
        {QVariant(), QString()},
    };
    for (const Case& c : cases) {
        const std::string what = c.value.typeName() ? c.value.typeName() : "invalid";
        LimpaClausulaIn(10);
        if (c.column.isEmpty()) {
            try {
                InsereClausulaIn(10, c.value);
                ADD_FAILURE() << what;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!")) << what;
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VORTA.CLAUSULA_IN WHERE CHAVE = 10")).toInt(), 0) << what;
            continue;
        }
        InsereClausulaIn(10, c.value);
        // the value went into its column and only there
        auto r = conn->query(QStringLiteral("SELECT NUMERO, CARACTER, DATA FROM VORTA.CLAUSULA_IN WHERE CHAVE = 10"));
        ASSERT_EQ(r.rows.size(), 1u) << what;
        const auto& row = r.rows[0];
        const QStringList cols = {QStringLiteral("NUMERO"), QStringLiteral("CARACTER"), QStringLiteral("DATA")};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row[i].isNull() || !row[i].isValid(), cols[i] != c.column) << what << " " << cols[i].toStdString();
        if (c.column == QLatin1String("NUMERO")) EXPECT_DOUBLE_EQ(row[0].toDouble(), c.value.toDouble()) << what;
        if (c.column == QLatin1String("CARACTER")) EXPECT_EQ(row[1].toString(), c.value.toString());
        if (c.column == QLatin1String("DATA")) EXPECT_EQ(row[2].toDateTime(), c.value.toDateTime());
    }

    // emptying a key leaves the others alone
    InsereClausulaIn(9, 1);
    InsereClausulaIn(10, 5);
    LimpaClausulaIn(10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VORTA.CLAUSULA_IN WHERE CHAVE = 10")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VORTA.CLAUSULA_IN WHERE CHAVE = 9")).toInt(), 1);
}

} // namespace rg::module::test
