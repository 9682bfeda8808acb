/*
 * Builds each test's world in SetUp, in order: a fresh schema connection as SUPERVISOR, a Database
 * bound to it, the peer listening on a free local port, the company, terminal and user rows, and
 * finally the company 5 Manager parameters pointing at that port. The peer's expected cookie is
 * set to match those parameters, so requests the client builds from them are served and any other
 * cookie counts as refused. Messages the client would show are captured in mensagens instead of
 * reaching dialogs. TearDown releases the client, the Database and the connection in the reverse
 * of the order SetUp made them.
 */
#pragma once
// A company 5 with a Manager eDoc of the tests and six terminals (51 to 55
// active or not, ONLINE or OFFLINE, and 61 of another company), on a fresh
// schema, for the connected user SUPERVISOR (POS user 7). The rows are those
// the corpus's Manager eDoc cases start from, so the blocks the tests make
// the module send are corpus cases.
#include "manager_peer.h"

#include "data/database.h"
#include "edoc/sequencias.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace rg::test {

class ManagerEDoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = openFreshSchema();
        // SUPERVISOR here matches the USERNAME of the USUARIO row inserted below, whose ID is 7.
        conn->setUser(QStringLiteral("SUPERVISOR"));
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
        // The parameters below carry peer.port(), so listening must succeed first; a failure here
        // stops SetUp and the test body does not run.
        ASSERT_TRUE(peer.listen());
        const char* const linhas[] = {
            "INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (5, 'LOJA CENTRO LTDA', '12.345.678/0001-90', 'SP', 'CAMPINAS')",
            "INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (6, 'LOJA NORTE LTDA', '98.765.432/0001-10', 'PR', 'CURITIBA')",
            "INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (7, 'DEPOSITO CENTRAL LTDA', 'SP')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (51, '1', 'CAIXA 1', 5, 1, 'ONLINE', 1, TO_DATE('2026-03-15 14:30:00', 'YYYY-MM-DD HH24:MI:SS'), 'M')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (52, '2', 'CAIXA 2', 5, 1, 'ONLINE', 1, TO_DATE('2026-03-15 14:30:00', 'YYYY-MM-DD HH24:MI:SS'), 'M')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (53, '3', 'CAIXA 3', 5, 1, 'OFFLINE', 1, TO_DATE('2026-03-15 14:30:00', 'YYYY-MM-DD HH24:MI:SS'), 'M')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (54, '4', 'CAIXA 4', 5, 0, 'ONLINE', 1, NULL, 'M')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (55, '5', 'CAIXA 5', 5, 1, 'ONLINE', 1, NULL, 'M')",
            "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_FORMA) VALUES (61, '1', 'CAIXA 1', 6, 1, 'ONLINE', 1, NULL, 'M')",
            "INSERT INTO VORTA_PDV.USUARIO (ID_USUARIO, USERNAME, NOME) VALUES (7, 'SUPERVISOR', 'SUPERVISOR DA LOJA')",
        };
        // Rows go in array order, so the companies exist before the terminals that name them.
        for (const char* l : linhas) conn->execute(QString::fromUtf8(l));
        // Only company 5 gets a parameters row here; companies 6 and 7 have none.
        parametros(5, QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("LOJAS"), QStringLiteral("admin"),
                   QStringLiteral("s3nha-Loja"), QStringLiteral(","));
        // The cookie carries company 5's CGC with its punctuation stripped (12.345.678/0001-90
        // becomes 12345678000190), followed by the group, user and password as given above.
        peer.cookieEsperado = "ManagerAPIWeb=cnpj=12345678000190&grupo=LOJAS&usuario=admin&senha=s3nha-Loja;";
        // Two seconds to connect and three per request keep a silent peer from stalling a test for
        // long.
        manager.configuracao.conexao = std::chrono::milliseconds(2000);
        manager.configuracao.requisicao = std::chrono::milliseconds(3000);
        // Each message is recorded with its kind, in order, so tests can check the count, the kind
        // and the text.
        manager.mostra = [this](rg::ui::MessageKind tipo, const QString& texto) { mensagens.push_back({tipo, texto}); };
    }
    void TearDown() override
    {
        // The client is freed while the connection still exists; the Database then goes before the
        // connection it was given.
        manager.libera();
        db.reset();
        conn.reset();
    }

    // The company's Manager parameters (null for an empty text).
    void parametros(int empresa, const QString& host, const QString& porta, const QString& grupo, const QString& usuario,
                    const QString& senha, const QString& delimitador)
    {
        // Deleting first keeps a single parameters row per company, so calling this again replaces
        // the setup instead of adding a second row.
        conn->execute(QStringLiteral("DELETE FROM VORTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :1"), {{QStringLiteral("1"), empresa}});
        // A null QString binds as a null QVariant and is stored as NULL, while an empty but
        // non-null text is bound as given.
        auto v = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
        conn->execute(QStringLiteral("INSERT INTO VORTA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                                     "EDOC_SENHA, EDOC_DELIMITADOR) VALUES (:e, :h, :p, :g, :u, :s, :d)"),
                      {{QStringLiteral("e"), empresa},
                       {QStringLiteral("h"), v(host)},
                       {QStringLiteral("p"), v(porta)},
                       {QStringLiteral("g"), v(grupo)},
                       {QStringLiteral("u"), v(usuario)},
                       {QStringLiteral("s"), v(senha)},
                       {QStringLiteral("d"), v(delimitador)}});
    }
    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // rows; any further rows are ignored.
    QVariant one(const QString& sql)
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    // Keeps only the texts of the recorded messages, in order, dropping their kinds, so they can
    // be joined into failure output.
    QStringList textos() const
    {
        QStringList out;
        for (const auto& m : mensagens) out << m.second;
        return out;
    }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    ManagerPeer peer;
    rg::edoc::ClienteManager manager;
    std::vector<std::pair<rg::ui::MessageKind, QString>> mensagens;
};

} // namespace rg::test
