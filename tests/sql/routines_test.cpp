// Server routines of the ERP database, on the demo retailer.
#include "schema/erp.h"
#include "sql/connection.h"
#include "sql/json.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

QString one(Connection& c, const QString& sql, const Params& p = {})
{
    ResultSet r = c.query(sql, p);
    return r.rows.empty() ? QStringLiteral("<no row>") : jsonValue(r.rows[0][0]);
}

TEST(Routines, CompanyOfTheSessionAndRights)
{
    auto c = rg::test::openFreshDemo();
    EXPECT_EQ(QStringLiteral("1"), one(*c, QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual"))) << "the user's default company";
    rg::erp::setCompany(*c, 2);
    EXPECT_EQ(QStringLiteral("2"), one(*c, QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual")));
    EXPECT_EQ(QStringLiteral("1"), one(*c, QStringLiteral("SELECT VORTA.PERMISSAO_EMPRESA(1) FROM DUAL")));
    EXPECT_EQ(QStringLiteral("0"), one(*c, QStringLiteral("SELECT VORTA.PERMISSAO_EMPRESA(99) FROM DUAL")));
    c->setUser(QStringLiteral("ninguem"));
    EXPECT_EQ(QStringLiteral("0"), one(*c, QStringLiteral("SELECT VORTA.PERMISSAO_EMPRESA(1) FROM DUAL"))) << "an unknown user has no company";
}

TEST(Routines, PermissionsFollowUserAndScreen)
{
    auto c = rg::test::openFreshDemo();
    const QString flags = QStringLiteral("SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT, NVL(vorta.pkg_vorta.get_NO_UPDATE,0) NO_UPDATE, "
                                         "NVL(vorta.pkg_vorta.get_NO_DELETE,0) NO_DELETE from DUAL");
    c->setUser(QStringLiteral("CONSULTA"));
    c->query(QStringLiteral("SELECT /*PRG# 9065*/ COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO"));
    EXPECT_EQ(QStringLiteral("9065"), rg::erp::program(*c)) << "the tagged statement names the screen in use";
    EXPECT_EQ(QStringLiteral(R"([{"NO_INSERT":1,"NO_UPDATE":0,"NO_DELETE":1}])"), toJson(c->query(flags)));
    rg::erp::setProgram(*c, QStringLiteral("9073"));
    EXPECT_EQ(QStringLiteral(R"([{"NO_INSERT":0,"NO_UPDATE":0,"NO_DELETE":0}])"), toJson(c->query(flags)));
    c->setUser(QStringLiteral("RETAGUARDA"));
    rg::erp::setProgram(*c, QStringLiteral("9065"));
    EXPECT_EQ(QStringLiteral(R"([{"NO_INSERT":0,"NO_UPDATE":0,"NO_DELETE":0}])"), toJson(c->query(flags)));
}

struct MessageCase {
    const char* raw;
    const char* shown;
};

class ErrorMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessages, AreReadable)
{
    static auto c = rg::test::openFreshDemo();
    Params p{{QStringLiteral("1"), QString::fromUtf8(GetParam().raw), rg::sql::ParamType::Text}};
    EXPECT_EQ(QString::fromUtf8(GetParam().shown),
              c->query(QStringLiteral("select vorta.pkg_erro.mensagem_erro(:1) mensagem from dual"), p).rows[0][0].toString());
}

INSTANTIATE_TEST_SUITE_P(Known, ErrorMessages, ::testing::Values(
    MessageCase{"ORA-00001: unique constraint (VORTA_PDV.PK_FORMA_PAGAMENTO) violated", "Registro já cadastrado! Já existe um registro com as mesmas informações."},
    MessageCase{"ORA-20001: Parâmetro inválido\nORA-06512: at line 3", "Parâmetro inválido"},
    MessageCase{"Tipo de dado inválido!", "Tipo de dado inválido!"},
    MessageCase{"ORA-12345: algo que ninguém cadastrou", "ORA-12345: algo que ninguém cadastrou"}));

TEST(Routines, TextAndDateHelpers)
{
    auto c = rg::test::openFreshSchema();
    EXPECT_EQ(QStringLiteral("\"12345678000190\""), one(*c, QStringLiteral("SELECT VORTA.SO_NUMERO('12.345.678/0001-90') FROM DUAL")));
    EXPECT_EQ(QStringLiteral("null"), one(*c, QStringLiteral("SELECT VORTA.SO_NUMERO('abc') FROM DUAL")));
    EXPECT_EQ(QStringLiteral("\"2026-03-15 14:30:05\""), one(*c, QStringLiteral("SELECT VORTA_PDV.FORMAT_DATE_PDV('15/03/2026 14:30:05') FROM DUAL")));
    EXPECT_EQ(QStringLiteral("\"2026-03-15 00:00:00\""), one(*c, QStringLiteral("SELECT VORTA_PDV.FORMAT_DATE_PDV('15/03/2026') FROM DUAL")));
    EXPECT_THROW(c->query(QStringLiteral("SELECT VORTA_PDV.FORMAT_DATE_PDV('31/02/2026') FROM DUAL")), Error);
    // CURRENT_TIMESTAMP is local time, like SYSDATE
    EXPECT_EQ(QStringLiteral("1"), one(*c, QStringLiteral("SELECT CASE WHEN ABS(CURRENT_TIMESTAMP - SYSDATE) < 1/1440 THEN 1 ELSE 0 END FROM DUAL")));
}

TEST(Routines, InconsistenciesAreQueuedStoredAndCleared)
{
    auto c = rg::test::openFreshDemo();
    c->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'NS 10', 'VENDA', '10', 'Conta sem contrapartida'); END;"));
    c->execute(QStringLiteral("BEGIN  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(QStringLiteral("\"Conta sem contrapartida\""), one(*c, QStringLiteral("SELECT DESCRICAO_ERRO FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO")));
    c->execute(QStringLiteral("BEGIN  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    c->execute(QStringLiteral("BEGIN  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(QStringLiteral("0"), one(*c, QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO"))) << "the queue was emptied";
    // stored as the table's columns hold it: ESPECIE is VARCHAR2(30)
    c->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'NS 11', RPAD('X', 31, 'X'), '11', 'Longa'); END;"));
    try {
        c->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"));
        ADD_FAILURE() << "a species of 31 characters was stored";
    } catch (const Error& e) {
        EXPECT_EQ(QStringLiteral("ORA-12899: value too large for column \"VORTA_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\".\"ESPECIE\" (actual: 31, maximum: 30)"),
                  e.message());
    }
}

TEST(Routines, InitialDataMarksTheActiveTerminals)
{
    auto c = rg::test::openFreshDemo();
    const QString id = one(*c, QStringLiteral("SELECT MIN(ID_PARAMETRO_EMPRESA) FROM VORTA_PDV.PARAMETRO_EMPRESA"));
    c->execute(QStringLiteral("BEGIN\n   VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS(:ID_PARAMETRO_EMPRESA);\n   COMMIT;\nEND;"),
               {{QStringLiteral("ID_PARAMETRO_EMPRESA"), id.toLongLong(), ParamType::Integer}});
    EXPECT_EQ(QStringLiteral("0"), one(*c, QStringLiteral(
        "SELECT COUNT(*) FROM VORTA_FIN.PDV P, VORTA_PDV.PARAMETRO_EMPRESA PE WHERE PE.ID_PARAMETRO_EMPRESA = :ID "
        "AND P.CODIGO_EMPRESA = PE.CODIGO_EMPRESA AND P.ATIVO = 1 AND (P.USUARIO_ENVIO_DADOS IS NULL OR P.DATA_ENVIO_DADOS IS NULL)"),
        {{QStringLiteral("ID"), id.toLongLong(), ParamType::Integer}}));
    EXPECT_THROW(c->execute(QStringLiteral("BEGIN VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS(-5); END;")), Error);
}

TEST(Routines, AccountsWithChildrenAreNotPostable)
{
    auto c = rg::test::openFreshDemo();
    const QString parent = one(*c, QStringLiteral("SELECT MIN(CODIGO_CONTA_PAI) FROM VORTA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI IS NOT NULL"));
    ASSERT_NE(QStringLiteral("null"), parent) << "the demo has an account tree";
    EXPECT_EQ(QStringLiteral("1"), one(*c, QStringLiteral("SELECT VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(%1) FROM DUAL").arg(parent)));
    EXPECT_EQ(QStringLiteral("0"), one(*c, QStringLiteral(
        "SELECT VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(MAX(C.CODIGO_CONTA_CONTABIL)) FROM VORTA_FIS.CONTA_CONTABIL C "
        "WHERE NOT EXISTS (SELECT 1 FROM VORTA_FIS.CONTA_CONTABIL F WHERE F.CODIGO_CONTA_PAI = C.CODIGO_CONTA_CONTABIL)")));
}

TEST(Routines, LogKeyWithoutNextval)
{
    auto c = rg::test::openFreshSchema();
    const QString a = one(*c, QStringLiteral("SELECT VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO FROM DUAL"));
    const QString b = one(*c, QStringLiteral("SELECT VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO FROM DUAL"));
    EXPECT_EQ(a.toLongLong() + 1, b.toLongLong());
}

} // namespace

namespace {

TEST(ErpSession, ProgramTagNamesTheScreen)
{
    const struct {
        const char* sql;
        const char* tag;
    } cases[] = {
        {"SELECT /*PRG# 9065*/ * FROM VORTA_PDV.FORMA_PAGAMENTO", "9065"},
        {"/*PRG#9073*/ UPDATE VORTA_PDV.PDV SET ATIVO = 1", "9073"},
        {"SELECT 1 FROM DUAL", ""},
        {"SELECT /*PRG# */ 1 FROM DUAL", ""},
        // only a tag at the head of the statement counts
        {"SELECT A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T /*PRG# 9065*/ FROM DUAL", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QString::fromLatin1(c.tag), rg::erp::programTag(QString::fromLatin1(c.sql))) << c.sql;

    auto c = rg::test::openFreshSchema();
    c->query(QStringLiteral("SELECT /*PRG# 9066*/ 1 FROM DUAL"));
    c->execute(QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_EQ(QStringLiteral("9066"), rg::erp::program(*c)) << "an untagged statement keeps the screen";
    c->execute(QStringLiteral("BEGIN /*PRG# 9067*/ NULL; END;"));
    EXPECT_EQ(QStringLiteral("9067"), rg::erp::program(*c));
}

TEST(ErpSession, UnqualifiedNamesFollowTheErpSchemas)
{
    auto c = rg::test::openFreshDemo();
    EXPECT_EQ(rg::erp::schemaSearchOrder(), c->schemaSearchPath());
    // three schemas have a PARAMETROS: the financial one comes first
    const auto columns = [&c](const QString& table) {
        QStringList names;
        for (const Column& col : c->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).columns) names << col.name;
        return names;
    };
    EXPECT_EQ(columns(QStringLiteral("VORTA_FIN.PARAMETROS")), columns(QStringLiteral("PARAMETROS")));
    EXPECT_NE(columns(QStringLiteral("VORTA_VEN.PARAMETROS")), columns(QStringLiteral("PARAMETROS")));
    // installing twice changes nothing (one program-tag observer, one queue)
    rg::erp::install(*c);
    c->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'K', 'E', 'D', 'texto'); END;"));
    rg::erp::install(*c);
    c->execute(QStringLiteral("BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"));
    EXPECT_EQ(QStringLiteral("1"), one(*c, QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE CHAVE = 'K'")));
}

TEST(ErpSession, PlainConnectionsKnowNoErpObject)
{
    const QString file = rg::test::freshSchemaFile();
    auto plain = Connection::open(file);
    EXPECT_THROW(plain->query(QStringLiteral("SELECT VORTA.PKG_VORTA.GET_EMPRESA FROM DUAL")), Error);
    EXPECT_TRUE(plain->schemaSearchPath().isEmpty());
    auto erp = rg::erp::open(file);
    EXPECT_NO_THROW(erp->query(QStringLiteral("SELECT VORTA.PKG_VORTA.GET_EMPRESA FROM DUAL")));
}

} // namespace
