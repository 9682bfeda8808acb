// retaguarda edoc, run as support staff and scripts run it: through the host
// program, on a copy of the demo database whose companies point at the
// Manager of the tests. The exit status, standard output and what reached
// the Manager are what scripts rely on.
#include "manager_peer.h"
#include "test_db.h"

#include "sql/connection.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace rg::test {
namespace {

// The exit code stays -1 when the host program fails to start or does not exit normally.
struct Saida {
    int codigo = -1;
    QString out, err;
};

// SetUp gives each test a listening peer, a fresh copy of the demo database and a status reply
// whose mode is "FSDA". edoc() runs the host program against that copy, and one() reads the copy
// back.
class ComandoEdoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.listen());
        db = freshDemoFile();
        auto conn = rg::sql::Connection::open(db);
        // The UPDATE has no WHERE clause, so the parameters of every company point at the peer's
        // port.
        conn->execute(QStringLiteral("UPDATE VORTA_NFE.PARAMETROS SET EDOC_PORTA = :p"), {{QStringLiteral("p"), QString::number(peer.port())}});
        peer.cookieEsperado = "ManagerAPIWeb=cnpj=";
        // The Status test expects this "FSDA" mode to be printed as "FS-DA" with index 1.
        peer.status = ManagerPeer::respostaStatus(QStringLiteral("2 - Homologação"), QStringLiteral("FSDA"), QStringLiteral("Desativado"),
                                                  QStringLiteral("107 - Serviço em Operação"));
    }
    // Runs "retaguarda edoc ARGS" while the Manager of the test answers.
    Saida edoc(const QStringList& args)
    {
        // The child talks to the peer inside this process. The loop keeps this process's events
        // moving in 20 ms slices while it waits for the child to end.
        QProcess p;
        p.start(QStringLiteral(RG_HOST_PATH), QStringList{QStringLiteral("edoc")} + args);
        // A child that fails to start within 10 s yields the default Saida: code -1 and empty
        // output.
        if (!p.waitForStarted(10000)) return {};
        while (p.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(20);
        }
        // A crash counts as -1, so it cannot pass for exit 0.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Gives the subcommand plus --db and --empresa 1. The default subcommand is "status".
    QStringList base(const char* sub = "status") const
    {
        return {QString::fromLatin1(sub), QStringLiteral("--db"), db, QStringLiteral("--empresa"), QStringLiteral("1")};
    }
    // The rows of a query: columns joined by sep, rows by ",".
    QString one(const QString& sql, QChar sep = u':')
    {
        auto conn = rg::sql::Connection::open(db);
        QStringList linhas;
        for (const auto& r : conn->query(sql).rows) {
            QStringList campos;
            for (const QVariant& v : r) campos << v.toString();
            linhas << campos.join(sep);
        }
        return linhas.join(u',');
    }

public:
    ManagerPeer peer;
    QString db;
};

// The empty subcommand asks for the top-level help, so the expected usage line ends in "edoc ". No
// help run sends anything to the peer.
TEST_F(ComandoEdoc, Help)
{
    for (const char* sub : {"", "status", "modo-nfe", "tipo-emissao"}) {
        QStringList args;
        if (*sub) args << QString::fromLatin1(sub);
        args << QStringLiteral("--help");
        const Saida s = edoc(args);
        EXPECT_EQ(s.codigo, 0) << sub;
        EXPECT_TRUE(s.out.contains(QStringLiteral("usage: retaguarda edoc ") + QString::fromLatin1(sub))) << s.out.toStdString();
    }
    EXPECT_TRUE(edoc({QStringLiteral("tipo-emissao"), QStringLiteral("--help")}).out.contains(QStringLiteral("Exit status: 0")));
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

TEST_F(ComandoEdoc, Status)
{
    // Two runs reach the peer: one as text and one as JSON. The cookie carries company 1's CNPJ,
    // group, user and password from the demo database.
    Saida s = edoc(base());
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, QStringLiteral("Ambiente: 2 - Homologação\nSituação SEFAZ: 107 - Serviço em Operação\nSituação SCAN: Desativado\nModo: FS-DA\n"));
    s = edoc(base() << QStringLiteral("--json"));
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, QStringLiteral("{\"ambiente\":\"2 - Homologação\",\"situacao_sefaz\":\"107 - Serviço em Operação\","
                                    "\"situacao_scan\":\"Desativado\",\"modo\":\"FS-DA\",\"indice_modo\":1}\n"));
    ASSERT_EQ(peer.pedidos.size(), 2);
    EXPECT_EQ(peer.pedidos[0].alvo, "/ManagerAPIWeb/nfe/status");
    EXPECT_EQ(peer.pedidos[0].cookie, "ManagerAPIWeb=cnpj=12345678000195&grupo=BOACOMPRA&usuario=demo&senha=demo-local;");
    EXPECT_EQ(peer.recusados, 0);

    // a mode the list does not know
    peer.status = ManagerPeer::respostaStatus(QStringLiteral("1"), QStringLiteral("Offline"), QStringLiteral("a"), QStringLiteral("b"));
    // A mode outside the known list makes both "modo" and "indice_modo" null in JSON.
    s = edoc(base() << QStringLiteral("--json"));
    EXPECT_EQ(s.out, QStringLiteral("{\"ambiente\":\"1\",\"situacao_sefaz\":\"b\",\"situacao_scan\":\"a\",\"modo\":null,\"indice_modo\":null}\n"));
}

TEST_F(ComandoEdoc, StatusFailuresAndWarning)
{
    // prepara changes the fixture before the run, codigo is the expected exit status, and noErro
    // is text that stderr must contain.
    struct Caso {
        const char* nome;
        std::function<void(ComandoEdoc&)> prepara;
        int codigo;
        const char* noErro;
    };
    const Caso casos[] = {
        {"expired certificate", [](ComandoEdoc& t) { t.peer.status = QStringLiteral("Erro: Certificado vencido em 01/03/2026 - renove"); }, 0,
         "Atenção! Certificado vencido em 01/03/2026 - renove"},
        {"EXCEPTION reply", [](ComandoEdoc& t) { t.peer.status = QStringLiteral("EXCEPTION,EDocException,Grupo inexistente"); }, 1,
         "Falha de Comunicação com o Manager eDoc. Verifique se está ativo.\nEDocException Grupo inexistente"},
        {"HTTP error", [](ComandoEdoc& t) { t.peer.codigoHttp = 500; }, 1, "500"},
        {"configuration", [](ComandoEdoc& t) {
             rg::sql::Connection::open(t.db)->execute(QStringLiteral("UPDATE VORTA_NFE.PARAMETROS SET EDOC_HOST = ' ' WHERE CODIGO_EMPRESA = 1"));
         }, 1, "Atenção! Host não configurado!"},
    };
    // All cases share one fixture and their changes add up. For example, the HTTP 500 stays set
    // during the configuration case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara(*this);
        const Saida s = edoc(base() << QStringLiteral("--json"));
        EXPECT_EQ(s.codigo, c.codigo);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.noErro))) << s.err.toStdString();
        // The company's password, "demo-local", must not appear in any failure text.
        EXPECT_FALSE(s.err.contains(QStringLiteral("demo-local")));
        // Only the expired certificate exits 0. It prints all-empty JSON with null mode, and its
        // warning goes to stderr.
        if (c.codigo == 0) {
            EXPECT_EQ(s.out, QStringLiteral("{\"ambiente\":\"\",\"situacao_sefaz\":\"\",\"situacao_scan\":\"\",\"modo\":null,\"indice_modo\":null}\n"));
        } else {
            EXPECT_TRUE(s.out.isEmpty());
        }
    }
}

TEST_F(ComandoEdoc, NFeMode)
{
    // The user's "FS-DA" goes out as "FSDA" under the query name "Modo", and the success line goes
    // to stdout.
    Saida s = edoc(base("modo-nfe") << QStringLiteral("--modo") << QStringLiteral("FS-DA"));
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out, QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\n"));
    ASSERT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(peer.pedidos[0].alvo, "/ManagerAPIWeb/nfe/modo?Modo=FSDA");

    peer.modo = QStringLiteral("EXCEPTION,EModo,SVCRS não atende o PR");
    s = edoc(base("modo-nfe") << QStringLiteral("--modo") << QStringLiteral("SVCRS"));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.out.isEmpty());
    // The refusal may come after other stderr text. The client's "\r" separator shows here as a
    // line break.
    EXPECT_TRUE(s.err.endsWith(QStringLiteral("\nProblemas ao alterar Modo!\nEModo SVCRS não atende o PR\n")) ||
                s.err == QStringLiteral("Problemas ao alterar Modo!\nEModo SVCRS não atende o PR\n"))
        << s.err.toStdString();

    // wrong options: nothing sent
    EXPECT_EQ(edoc(base("modo-nfe") << QStringLiteral("--modo") << QString()).codigo, 1);
    // Leaving out --empresa is an option error, exit 1.
    EXPECT_EQ(edoc({QStringLiteral("modo-nfe"), QStringLiteral("--db"), db, QStringLiteral("--modo"), QStringLiteral("Normal")}).codigo, 1);
    // The two rejected runs send nothing, so the count stays at the two runs that were accepted.
    EXPECT_EQ(peer.pedidos.size(), 2);
}

// tipo() builds a tipo-emissao call with --pdv and --tipo but no --empresa. terminais() and logs()
// read back what the call wrote.
class TipoEmissao : public ComandoEdoc {
protected:
    QStringList tipo(const char* pdv, const char* t) const
    {
        return {QStringLiteral("tipo-emissao"), QStringLiteral("--db"), db, QStringLiteral("--pdv"), QString::fromLatin1(pdv),
                QStringLiteral("--tipo"), QString::fromLatin1(t)};
    }
    // Gives "sequence:type" for company 1's terminals; the demo data starts at "1:1,2:1,3:1,4:1".
    QString terminais() { return one(QStringLiteral("SELECT SEQUENCIAL_PDV, TIPO_EMISSAO FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 ORDER BY SEQUENCIAL_PDV")); }
    QString logs() { return one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO")); }
};

// Terminal 1 of company 1 goes into contingency: the company's three active
// terminals take the type, the two ONLINE ones are logged.
TEST_F(TipoEmissao, ChangeGoesThrough)
{
    const QString antes = terminais();
    ASSERT_EQ(antes, QStringLiteral("1:1,2:1,3:1,4:1"));
    const Saida s = edoc(tipo("1", "9") << QStringLiteral("--motivo") << QStringLiteral("queda do link da operadora") << QStringLiteral("--user")
                                        << QStringLiteral("CONSULTA"));
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    // Terminal 4 keeps type 1 while terminals 1 to 3 take type 9.
    EXPECT_EQ(terminais(), QStringLiteral("1:9,2:9,3:9,4:1"));
    ASSERT_EQ(peer.pedidos.size(), 1);
    // Type 9 goes to the NFC-e mode as "10".
    EXPECT_EQ(peer.pedidos[0].alvo, "/ManagerAPIWeb/nfce/modo?modo=10");
    // The requesting terminal logs the reason upper-cased. Terminal 2 logs a text that names PDV 1
    // and that same reason.
    EXPECT_EQ(one(QStringLiteral("SELECT SEQUENCIAL_PDV, USUARIO, MOTIVO FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO ORDER BY SEQUENCIAL_PDV"), u'='),
              QStringLiteral("1=CONSULTA=QUEDA DO LINK DA OPERADORA,2=CONSULTA=Tipo Emissão Alterado pelo PDV:  1 Motivo: QUEDA DO LINK DA OPERADORA"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 1 AND ATIVO = 1 AND CONTINGENCIA_DATA IS NOT NULL")),
              QStringLiteral("3"));

    // the same type again: no change, nothing goes to the Manager or the log
    const Saida denovo = edoc(tipo("1", "9"));
    EXPECT_EQ(denovo.codigo, 0) << denovo.out.toStdString();
    EXPECT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(logs(), QStringLiteral("2"));
}

TEST_F(TipoEmissao, RefusalWritesNothing)
{
    // "curto demais" has 12 characters, below the 15 the reason needs. The refusal goes to stdout
    // with exit 1.
    const Saida s = edoc(tipo("2", "5") << QStringLiteral("--motivo") << QStringLiteral("curto demais"));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, QStringLiteral("O Campo Motivo da Contingência deve ter ao menos 15 caracteres.\n"));
    EXPECT_TRUE(peer.pedidos.isEmpty());
    EXPECT_EQ(terminais(), QStringLiteral("1:1,2:1,3:1,4:1"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}

// The Manager refuses the NFC-e mode: the problem is printed, the terminals
// are updated and logged all the same, exit 2.
TEST_F(TipoEmissao, ManagerRefusesTheNFCeMode)
{
    // HTTP 503 makes the NFC-e mode request fail after the terminals are written. Exit 2 tells
    // this apart from failures before writing.
    peer.codigoHttp = 503;
    const Saida s = edoc(tipo("2", "5") << QStringLiteral("--motivo") << QStringLiteral("impressora de segurança"));
    EXPECT_EQ(s.codigo, 2) << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith(QStringLiteral("Problemas ao alterar Modo!\n"))) << s.out.toStdString();
    EXPECT_FALSE(s.out.contains(QStringLiteral("demo-local")));
    EXPECT_EQ(terminais(), QStringLiteral("1:5,2:5,3:5,4:1"));
    EXPECT_EQ(logs(), QStringLiteral("2"));
}

// Errors before anything is written: exit 1.
TEST_F(TipoEmissao, ErrorsBeforeWriting)
{
    // A NULL user fails the configuration check. It stays NULL for every case below, yet each
    // case's own text must still appear.
    rg::sql::Connection::open(db)->execute(QStringLiteral("UPDATE VORTA_NFE.PARAMETROS SET EDOC_USUARIO = NULL WHERE CODIGO_EMPRESA = 1"));
    const QList<std::pair<QStringList, const char*>> casos = {
        {tipo("1", "9") << QStringLiteral("--motivo") << QStringLiteral("queda do link da operadora"), "Atenção! Usuario não configurado!"},
        {tipo("1", "7"), "--tipo"},
        {tipo("1", "5") << QStringLiteral("--forma") << QStringLiteral("X"), "--forma"},
        {tipo("999", "5"), "999"},
        {{QStringLiteral("tipo-emissao"), QStringLiteral("--db"), db, QStringLiteral("--tipo"), QStringLiteral("5")}, "--pdv"},
    };
    for (const auto& [args, texto] : casos) {
        const Saida s = edoc(args);
        EXPECT_EQ(s.codigo, 1) << texto;
        EXPECT_TRUE((s.out + s.err).contains(QString::fromUtf8(texto))) << texto << ": " << s.out.toStdString() << s.err.toStdString();
    }
    // Across all the failing cases, nothing reaches the peer, the terminals or the log.
    EXPECT_TRUE(peer.pedidos.isEmpty());
    EXPECT_EQ(terminais(), QStringLiteral("1:1,2:1,3:1,4:1"));
    EXPECT_EQ(logs(), QStringLiteral("0"));
}

} // namespace
} // namespace rg::test
