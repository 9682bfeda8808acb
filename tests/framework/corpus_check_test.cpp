// The check that ties the screens to the SQL corpus: a statement the module
// sends that is no corpus case fails the test that sent it.
#include "corpus_check.h"
#include "data/query.h"
#include "demo_database.h"

#include <gtest/gtest-spi.h>

namespace {

class CorpusCheck : public rg::test::DemoDatabase {};

// A query as module code opens it (the failure macros take no local variables).
void send(const char* sql)
{
    rg::data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(QString::fromUtf8(sql));
    q.Open();
}

TEST_F(CorpusCheck, AStatementOutsideTheCorpusFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(send("SELECT 'fora do corpus' X FROM DUAL"), "no case of the SQL corpus");
    // a corpus case with one blank dropped is another statement
    EXPECT_NONFATAL_FAILURE(send("SELECT NVL(MAX(ID_CARTAO_REDE),0)+1SEQUENCIAL FROM VORTA_PDV.CARTAO_REDE"), "SQL corpus");
}

TEST_F(CorpusCheck, BlanksAndLineBreaksAreNoDifference)
{
    // demo_card_networks.next_code, as a screen might spread it over lines
    send("  SELECT NVL(MAX(ID_CARTAO_REDE),0)+1 SEQUENCIAL\r\n\tFROM   VORTA_PDV.CARTAO_REDE\r\n");
}

TEST_F(CorpusCheck, OwnStatementsAreLeftOut)
{
    {
        rg::test::OwnStatements own;
        send("SELECT 'escrito pelo teste' X FROM DUAL");
    }
    EXPECT_NONFATAL_FAILURE(send("SELECT 'escrito pelo teste' X FROM DUAL"), "SQL corpus");
}

} // namespace
