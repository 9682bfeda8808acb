// The demo's Manager eDoc stand-in, asked by the real client: it serves only
// the Manager users it was given, reports the NF-e mode it was switched to,
// switches the NFC-e mode, and answers an unknown mode with an "EXCEPTION"
// reply the client counts as a failure. Its log never holds the password.
#include "fixture.h"

#include "edoc/manager_service.h"
#include "edoc/tf_edoc.h"

namespace {

using rg::edoc::ManagerService;

// Company 5's CGC without punctuation, used as the key for the service's mode queries.
const QString kCnpj = QStringLiteral("12345678000190");

class StandIn : public rg::test::ManagerEDoc {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the usaSenha call below replaces its parameters row (which
        // points at the peer) with one that points at this service.
        ManagerEDoc::SetUp();
        ASSERT_TRUE(servico.listen());
        // Both entries use the user admin but in different groups, so only the LOJAS entry with
        // its own password matches company 5's parameters.
        servico.setCredenciais({{QStringLiteral("OUTRAS"), QStringLiteral("admin"), QStringLiteral("x")},
                                {QStringLiteral("LOJAS"), QStringLiteral("admin"), QStringLiteral("s3nha-Loja")}});
        usaSenha(QStringLiteral("s3nha-Loja"));
    }
    // Rewrites company 5's parameters with the service's port and the given password, keeping the
    // group, user and delimiter used in SetUp.
    void usaSenha(const QString& senha)
    {
        parametros(5, QStringLiteral("127.0.0.1"), QString::number(servico.port()), QStringLiteral("LOJAS"), QStringLiteral("admin"),
                   senha, QStringLiteral(","));
    }

    ManagerService servico;
};

TEST_F(StandIn, StatusFollowsTheModesItWasSwitchedTo)
{
    rg::edoc::ResultadoStatus r = rg::edoc::AtualizaStatusNFe(manager, 5);
    ASSERT_FALSE(r.falhou) << r.erro.toStdString();
    EXPECT_TRUE(r.status.Ambiente.startsWith(u'2')) << r.status.Ambiente.toStdString();
    EXPECT_EQ(0, r.status.IndiceModo);
    EXPECT_FALSE(r.status.SituacaoSEFAZ.isEmpty());

    struct Caso {
        const char* modo;
        int indice;
    };
    // Each switch is read back with a fresh status query: FS-DA gives index 1, SVCRS gives 5, and
    // Normal returns to 0.
    for (const Caso c : {Caso{"FS-DA", 1}, Caso{"SVCRS", 5}, Caso{"Normal", 0}}) {
        EXPECT_TRUE(rg::edoc::AlteraModoNFe(manager, 5, QLatin1String(c.modo))) << c.modo << textos().join(u'\n').toStdString();
        r = rg::edoc::AtualizaStatusNFe(manager, 5);
        ASSERT_FALSE(r.falhou) << c.modo;
        EXPECT_EQ(c.indice, r.status.IndiceModo) << c.modo;
    }

    // each company has its own modes
    EXPECT_TRUE(rg::edoc::AlteraModoNFe(manager, 5, QStringLiteral("SCAN")));
    // Switching company 5 leaves the other CGC, company 6's without punctuation, at Normal.
    EXPECT_EQ(QStringLiteral("Normal"), servico.modoNFe(QStringLiteral("98765432000110")));

    // The client is called directly here, so company 5's parameters are loaded onto it first.
    manager.cliente().CarregaParametrosEDoc(5);
    EXPECT_TRUE(manager.cliente().AlteraModoNFCe(QStringLiteral("9")));
    // Asking for NFC-e type 9 leaves the service holding 10 for this CGC.
    EXPECT_EQ(QStringLiteral("10"), servico.modoNFCe(kCnpj));
}

TEST_F(StandIn, AnUnknownModeIsAnExceptionReply)
{
    // Turbo is not a known mode, so the EXCEPTION reply makes the call fail and the stored mode
    // stays Normal.
    EXPECT_FALSE(rg::edoc::AlteraModoNFe(manager, 5, QStringLiteral("Turbo")));
    EXPECT_EQ(QStringLiteral("Normal"), servico.modoNFe(kCnpj));
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().second.startsWith(QStringLiteral("Problemas ao alterar Modo!"))) << mensagens.back().second.toStdString();
}

TEST_F(StandIn, ServesOnlyTheManagerUsersItKnows)
{
    // With the wrong password, both the status query and the mode change are answered with 401,
    // which is why the log holds exactly two lines.
    usaSenha(QStringLiteral("errada"));
    const rg::edoc::ResultadoStatus r = rg::edoc::AtualizaStatusNFe(manager, 5);
    EXPECT_TRUE(r.falhou);
    EXPECT_FALSE(rg::edoc::AlteraModoNFe(manager, 5, QStringLiteral("SCAN")));
    EXPECT_EQ(QStringLiteral("Normal"), servico.modoNFe(kCnpj));
    ASSERT_EQ(2, servico.registro.size());
    for (const QString& linha : servico.registro) {
        EXPECT_TRUE(linha.contains(QStringLiteral("-> 401"))) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral("errada"))) << "the password stays out of the log";
    }
}

} // namespace
