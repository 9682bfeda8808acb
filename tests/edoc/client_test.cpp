// The Manager eDoc client against the Manager of the tests: configuration and
// its checks, the cookie line, the reply checks, value encoding, the status
// reply, and the NF-e and NFC-e mode requests.
#include "fixture.h"

#include "data/errors.h"
#include "db/exception.h"
#include "edoc/tf_edoc.h"

#include <QElapsedTimer>

using rg::edoc::TF_eDoc;
using rg::edoc::TStatusNFCe;

namespace rg::test {
namespace {

class Cliente : public ManagerEDoc {
protected:
    TF_eDoc& edoc() { return manager.cliente(); }
    // The text of the error the call raises; empty when it raises none.
    template <class F> static QString erro(F&& f)
    {
        try {
            f();
        } catch (...) {
            return rg::module::errorText(std::current_exception());
        }
        return QString();
    }
};

// The first empty value (after trimming) names the error, in the order host,
// port, group, user, password, delimiter; nothing is sent afterwards.
TEST_F(Cliente, ConfigurationChecksInOrder)
{
    struct Caso {
        const char *host, *porta, *grupo, *usuario, *senha, *delimitador;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "", "", "", "", "", "Atenção! Host não configurado!"},
        {"   ", "80", "G", "U", "S", ",", "Atenção! Host não configurado!"},
        {"127.0.0.1", " ", "G", "U", "S", ",", "Atenção! Porta não configurada!"},
        {"127.0.0.1", "80", "", "", "", "", "Atenção! Grupo não configurado!"},
        {"127.0.0.1", "80", "G", "\t", "S", ",", "Atenção! Usuario não configurado!"},
        {"127.0.0.1", "80", "G", "U", "", ",", "Atenção! Senha não configurada!"},
        {"127.0.0.1", "80", "G", "U", "S", " ", "Atenção! Delimitador não configurado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // a working configuration first: a failed one must not leave it in use
        edoc().CarregaParametrosEDoc(5);
        ASSERT_TRUE(edoc().configurado());
        parametros(7, QString::fromUtf8(c.host), QString::fromUtf8(c.porta), QString::fromUtf8(c.grupo), QString::fromUtf8(c.usuario),
                   QString::fromUtf8(c.senha), QString::fromUtf8(c.delimitador));
        EXPECT_EQ(erro([&] { edoc().CarregaParametrosEDoc(7); }), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(edoc().configurado());
        EXPECT_FALSE(erro([&] { edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status")); }).isEmpty());
    }
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

// A port with a letter is a conversion error; the company before is not
// reused for the request that would follow.
TEST_F(Cliente, PortWithALetterLeavesNothingToSend)
{
    edoc().CarregaParametrosEDoc(5);
    parametros(6, QStringLiteral("127.0.0.1"), QStringLiteral("80a"), QStringLiteral("NORTE"), QStringLiteral("norte"),
               QStringLiteral("x"), QStringLiteral("#"));
    try {
        edoc().CarregaParametrosEDoc(6);
        FAIL() << "no conversion error";
    } catch (const rg::data::EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'80a' não é um valor inteiro válido"));
    }
    QString resposta;
    EXPECT_FALSE(erro([&] { edoc().ConsultaStatusNFe(resposta); }).isEmpty());
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

// A company without parameters configures nothing and raises nothing, but
// the host and cookie of the company loaded before are never used for it.
TEST_F(Cliente, CompanyWithoutParametersSendsNothing)
{
    peer.status = ManagerPeer::respostaStatus(QStringLiteral("2"), QStringLiteral("Normal"), QStringLiteral("ok"), QStringLiteral("ok"));
    QString resposta;
    edoc().CarregaParametrosEDoc(5);
    edoc().ConsultaStatusNFe(resposta);
    ASSERT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(erro([&] { edoc().CarregaParametrosEDoc(6); }), QString());
    const QString falha = erro([&] { edoc().ConsultaStatusNFe(resposta); });
    EXPECT_FALSE(falha.isEmpty());
    EXPECT_TRUE(resposta.isEmpty());
    EXPECT_EQ(peer.pedidos.size(), 1);
}

// Group, user and password go into the one cookie line exactly as stored,
// "&" and ";" included; the CNPJ as its digits.
TEST_F(Cliente, CookieLineCarriesTheValuesAsStored)
{
    parametros(5, QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("LO&JAS;1"), QStringLiteral("ad;min"),
               QStringLiteral("s&n;ha "), QStringLiteral(","));
    peer.cookieEsperado.clear();
    peer.status = QStringLiteral("x");
    edoc().CarregaParametrosEDoc(5);
    edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    ASSERT_EQ(peer.pedidos.size(), 1);
    const auto& p = peer.pedidos[0];
    EXPECT_EQ(p.metodo, "GET");
    EXPECT_EQ(p.alvo, "/ManagerAPIWeb/nfe/status");
    EXPECT_EQ(p.cookies, 1);
    // the server trims the header's trailing blank; everything before it is as stored
    EXPECT_EQ(p.cookie, "ManagerAPIWeb=cnpj=12345678000190&grupo=LO&JAS;1&usuario=ad;min&senha=s&n;ha ;");
}

// A line break in a cookie value would start a header of its own: refused,
// nothing sent, and the password is not in the message.
TEST_F(Cliente, LineBreakInCookieValueIsRefused)
{
    for (const QString senha : {QStringLiteral("abc\r\nX-Injected: 1"), QStringLiteral("abc\nX: 1")}) {
        parametros(5, QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("LOJAS"), QStringLiteral("admin"), senha,
                   QStringLiteral(","));
        const QString falha = erro([&] { edoc().CarregaParametrosEDoc(5); });
        EXPECT_TRUE(falha.contains(QStringLiteral("quebra de linha"))) << falha.toStdString();
        EXPECT_FALSE(falha.contains(QStringLiteral("abc")));
        EXPECT_FALSE(edoc().configurado());
    }
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

// A host with a blank passes the check and is used as read: the request
// fails, and nothing reaches the Manager.
TEST_F(Cliente, BlanksInTheHostAreKept)
{
    parametros(5, QStringLiteral(" 127.0.0.1"), QString::number(peer.port()), QStringLiteral("LOJAS"), QStringLiteral("admin"),
               QStringLiteral("s3nha-Loja"), QStringLiteral(","));
    EXPECT_EQ(erro([&] { edoc().CarregaParametrosEDoc(5); }), QString());
    EXPECT_EQ(edoc().host(), QStringLiteral(" 127.0.0.1"));
    EXPECT_FALSE(erro([&] { edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status")); }).isEmpty());
    EXPECT_TRUE(peer.pedidos.isEmpty());
}

// Cookies the Manager sets go back with the next requests of the same
// client, on the one cookie line; a new client starts without them.
TEST_F(Cliente, CookiesOfTheManagerLiveWithTheClient)
{
    peer.setCookie = "SESSAO=abc123; Path=/";
    edoc().CarregaParametrosEDoc(5);
    edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    edoc().CarregaParametrosEDoc(5);
    edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    manager.libera();
    edoc().CarregaParametrosEDoc(5);
    edoc().Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    ASSERT_EQ(peer.pedidos.size(), 3);
    EXPECT_FALSE(peer.pedidos[0].cookie.contains("SESSAO"));
    EXPECT_TRUE(peer.pedidos[1].cookie.endsWith(" SESSAO=abc123;")) << peer.pedidos[1].cookie.constData();
    EXPECT_EQ(peer.pedidos[1].cookies, 1);
    EXPECT_FALSE(peer.pedidos[2].cookie.contains("SESSAO"));
    EXPECT_EQ(peer.recusados, 0);
}

TEST_F(Cliente, ExceptionReplies)
{
    edoc().CarregaParametrosEDoc(5); // delimiter ","
    struct Caso {
        const char* resposta;
        const char* erro; // null: no error
    };
    const Caso casos[] = {
        {"EXCEPTION,EDocException,Certificado não encontrado", "EDocException Certificado não encontrado"},
        {"Erro: exception,Falha,na rede", "Falha na rede"},
        {"ExCePtIoN,N,a,b", "N a,b"},
        {"EXCEPTION,só um texto", " só um texto"},
        {"EXCEPTION sem delimitador", " EXCEPTION sem delimitador"},
        {"AMBIENTE=2,MODOATUAL=Normal", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        const QString falha = erro([&] { edoc().VerificaRetornoExcecao(QString::fromUtf8(c.resposta)); });
        EXPECT_EQ(falha, c.erro ? QString::fromUtf8(c.erro) : QString());
    }
}

TEST_F(Cliente, ExpiredCertificateInAnyCase)
{
    const QString resposta = QStringLiteral("Falha: o certificado vencido em 10/03/2026 da empresa 12345678000190 deve ser trocado");
    EXPECT_TRUE(edoc().VerificaCertificadoVencido(resposta));
    EXPECT_TRUE(edoc().AvisoComunicacao().Visivel);
    EXPECT_EQ(edoc().AvisoComunicacao().Texto, QStringLiteral("Atenção! certificado vencido em 10/03/2026 da empres"));
    // a reply that ends sooner gives what there is
    EXPECT_TRUE(edoc().VerificaCertificadoVencido(QStringLiteral("CERTIFICADO VENCIDO EM 01/01")));
    EXPECT_EQ(edoc().AvisoComunicacao().Texto, QStringLiteral("Atenção! CERTIFICADO VENCIDO EM 01/01"));
    EXPECT_FALSE(edoc().VerificaCertificadoVencido(QStringLiteral("certificado válido")));
    EXPECT_FALSE(edoc().AvisoComunicacao().Visivel);
    EXPECT_TRUE(edoc().AvisoComunicacao().Texto.isEmpty());
}

TEST(CodificaURL, KeepsUnreservedAndEncodesTheRest)
{
    const std::pair<const char*, const char*> casos[] = {
        {"SVCAN", "SVCAN"},
        {"FS-DA", "FS-DA"},
        {"a/b c", "a%2fb+c"},
        {"!$'()*-.@_", "!$'()*-.@_"},
        {"&=?%+#~", "%26%3d%3f%25%2b%23%7e"},
        {"Contingência", "Conting%eancia"},
        {"", ""},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(TF_eDoc::CodificaURL(QString::fromUtf8(valor)), QString::fromUtf8(esperado)) << valor;
}

TEST(LeStatusNFe, CutsTheReplyByItsMarkers)
{
    struct Caso {
        const char* nome;
        QString resposta;
        int indiceAntes;
        TStatusNFCe esperado;
    };
    const Caso casos[] = {
        {"full reply", ManagerPeer::respostaStatus(QStringLiteral("2 - Homologação"), QStringLiteral("SVCAN"), QStringLiteral("Em operação"),
                                                   QStringLiteral("107 - Serviço em Operação")),
         -1, {QStringLiteral("2 - Homologação"), QStringLiteral("Em operação"), QStringLiteral("107 - Serviço em Operação"), 4}},
        {"FS is FS-DA", ManagerPeer::respostaStatus(QStringLiteral("1"), QStringLiteral("FS"), QStringLiteral("a"), QStringLiteral("b")),
         0, {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), 1}},
        {"unknown mode keeps the index", ManagerPeer::respostaStatus(QStringLiteral("1"), QStringLiteral("Offline"), QStringLiteral("a"), QStringLiteral("b")),
         3, {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), 3}},
        {"mode in another case", ManagerPeer::respostaStatus(QStringLiteral("1"), QStringLiteral("NORMAL"), QStringLiteral("a"), QStringLiteral("b")),
         5, {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), 5}},
        {"separators in values", ManagerPeer::respostaStatus(QStringLiteral("|2;Homologação|"), QStringLiteral(";DPEC|"), QStringLiteral("x;y|z"),
                                                            QStringLiteral("|;ok;|")),
         -1, {QStringLiteral("2 Homologação"), QStringLiteral("x y z"), QStringLiteral("ok"), 2}},
        {"no AMBIENTE=: eight characters cut", QStringLiteral("ABCDEFGH2 - Prod MODOATUAL=Normal SCAN=1234567890123x NORMAL=1234567890123y [Estatística]"),
         -1, {QStringLiteral("2 - Prod"), QStringLiteral("x"), QStringLiteral("y"), 0}},
        {"empty reply", QString(), 2, {QString(), QString(), QString(), 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TStatusNFCe s;
        s.IndiceModo = c.indiceAntes;
        rg::edoc::LeStatusNFe(c.resposta, s);
        EXPECT_EQ(s.Ambiente, c.esperado.Ambiente);
        EXPECT_EQ(s.SituacaoSCAN, c.esperado.SituacaoSCAN);
        EXPECT_EQ(s.SituacaoSEFAZ, c.esperado.SituacaoSEFAZ);
        EXPECT_EQ(s.IndiceModo, c.esperado.IndiceModo);
    }
}

// The reply is read as Windows-1252 bytes: accents arrive intact.
TEST_F(Cliente, StatusReplyInWindows1252)
{
    peer.status = ManagerPeer::respostaStatus(QStringLiteral("2 - Homologação"), QStringLiteral("Normal"), QStringLiteral("Serviço Paralisado"),
                                              QStringLiteral("107 - Serviço em Operação – ok"));
    QString resposta;
    edoc().CarregaParametrosEDoc(5);
    edoc().ConsultaStatusNFe(resposta);
    TStatusNFCe s;
    rg::edoc::LeStatusNFe(resposta, s);
    EXPECT_EQ(s.Ambiente, QStringLiteral("2 - Homologação"));
    EXPECT_EQ(s.SituacaoSCAN, QStringLiteral("Serviço Paralisado"));
    EXPECT_EQ(s.SituacaoSEFAZ, QStringLiteral("107 - Serviço em Operação – ok"));
    EXPECT_EQ(s.IndiceModo, 0);
    ASSERT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(peer.pedidos[0].alvo, "/ManagerAPIWeb/nfe/status");
}

// What the status request raises, and the reply it hands back.
TEST_F(Cliente, StatusFailures)
{
    edoc().CarregaParametrosEDoc(5);
    QString resposta;

    peer.status = QStringLiteral("EXCEPTION,EDocException,Manager sem licença");
    EXPECT_EQ(erro([&] { edoc().ConsultaStatusNFe(resposta); }), QStringLiteral("EDocException Manager sem licença"));
    EXPECT_EQ(resposta, peer.status);

    // an expired certificate is no error: empty reply, warning kept
    peer.status = QStringLiteral("Certificado Vencido em 01/03/2026, EXCEPTION");
    EXPECT_EQ(erro([&] { edoc().ConsultaStatusNFe(resposta); }), QString());
    EXPECT_TRUE(resposta.isEmpty());
    EXPECT_TRUE(edoc().AvisoComunicacao().Visivel);

    peer.status = QStringLiteral("AMBIENTE=1");
    peer.codigoHttp = 500;
    const QString falha = erro([&] { edoc().ConsultaStatusNFe(resposta); });
    EXPECT_TRUE(falha.contains(QStringLiteral("500"))) << falha.toStdString();
    EXPECT_TRUE(resposta.isEmpty());
    EXPECT_FALSE(falha.contains(QStringLiteral("s3nha-Loja")));
}

// A Manager that never answers holds the client no longer than its bound.
TEST_F(Cliente, SilentManagerEndsInATimeout)
{
    peer.mudo = true;
    manager.configuracao.requisicao = std::chrono::milliseconds(300);
    edoc().CarregaParametrosEDoc(5);
    QString resposta;
    QElapsedTimer relogio;
    relogio.start();
    const QString falha = erro([&] { edoc().ConsultaStatusNFe(resposta); });
    EXPECT_FALSE(falha.isEmpty());
    EXPECT_LT(relogio.elapsed(), 2800) << "the request's bound was not kept";
    EXPECT_EQ(peer.pedidos.size(), 1);
    EXPECT_FALSE(falha.contains(QStringLiteral("s3nha-Loja")));
}

TEST_F(Cliente, NFeModeChange)
{
    struct Caso {
        const char* modo;
        const char* enviado;    // null: nothing sent
        const char* resposta;
        const char* mensagem;   // null: none shown
        rg::ui::MessageKind tipo;
        bool alterado;
    };
    const Caso casos[] = {
        {"FS-DA", "FSDA", "OK", "Modo de Emissão alterado com sucesso para Contingência FS-DA\r", rg::ui::MessageKind::Information, true},
        {"Normal", "Normal", "OK", "Modo de Emissão alterado com sucesso para Normal", rg::ui::MessageKind::Information, true},
        {"normal", "normal", "OK", "Modo de Emissão alterado com sucesso para normal", rg::ui::MessageKind::Information, true},
        {"SVC AN/2", "SVC AN/2", "OK", "Modo de Emissão alterado com sucesso para Contingência SVC AN/2\r", rg::ui::MessageKind::Information, true},
        {"SCAN", "SCAN", "EXCEPTION,EModo,Modo não permitido", "Problemas ao alterar Modo!\rEModo Modo não permitido", rg::ui::MessageKind::Error, false},
        {"", nullptr, "OK", nullptr, rg::ui::MessageKind::Information, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        peer.pedidos.clear();
        mensagens.clear();
        peer.modo = QString::fromUtf8(c.resposta);
        EXPECT_EQ(rg::edoc::AlteraModoNFe(manager, 5, QString::fromUtf8(c.modo)), c.alterado);
        if (!c.enviado) {
            EXPECT_TRUE(peer.pedidos.isEmpty());
        } else {
            ASSERT_EQ(peer.pedidos.size(), 1);
            EXPECT_EQ(peer.pedidos[0].caminho(), QStringLiteral("/ManagerAPIWeb/nfe/modo"));
            EXPECT_TRUE(peer.pedidos[0].alvo.contains("?Modo=")) << peer.pedidos[0].alvo.constData();
            EXPECT_EQ(peer.pedidos[0].valorModo(), QString::fromUtf8(c.enviado));
        }
        if (!c.mensagem) {
            EXPECT_TRUE(mensagens.empty());
        } else {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, c.tipo);
            EXPECT_EQ(mensagens[0].second, QString::fromUtf8(c.mensagem));
        }
    }
}

// The slash and the blank go on the wire encoded, not as a path separator.
TEST_F(Cliente, ModeValueGoesEncodedOnTheWire)
{
    edoc().CarregaParametrosEDoc(5);
    edoc().AlteraModoNFe(QStringLiteral("a/b c"));
    ASSERT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(peer.pedidos[0].alvo.toLower(), QByteArray("/managerapiweb/nfe/modo?modo=a%2fb+c"));
}

TEST_F(Cliente, NFCeModeOfEachEmissionType)
{
    const std::pair<const char*, const char*> casos[] = {{"1", "1"}, {"5", "FSDA"}, {"9", "10"}, {"2", ""}, {"", ""}};
    edoc().CarregaParametrosEDoc(5);
    for (const auto& [tipo, modo] : casos) {
        peer.pedidos.clear();
        EXPECT_TRUE(edoc().AlteraModoNFCe(QString::fromUtf8(tipo))) << tipo;
        ASSERT_EQ(peer.pedidos.size(), 1);
        EXPECT_EQ(peer.pedidos[0].alvo, QByteArray("/ManagerAPIWeb/nfce/modo?modo=") + modo);
    }
    EXPECT_TRUE(mensagens.empty());
}

// A Manager that cannot be reached: the error box, no error raised, and the
// Manager's password nowhere in what the user sees.
TEST_F(Cliente, NFCeModeFailureIsShownNotRaised)
{
    edoc().CarregaParametrosEDoc(5);
    peer.codigoHttp = 503;
    bool alterado = true;
    EXPECT_EQ(erro([&] { alterado = edoc().AlteraModoNFCe(QStringLiteral("9")); }), QString());
    EXPECT_FALSE(alterado);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, rg::ui::MessageKind::Error);
    EXPECT_TRUE(mensagens[0].second.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")));
    EXPECT_FALSE(mensagens[0].second.contains(QStringLiteral("s3nha-Loja")));
    EXPECT_FALSE(mensagens[0].second.contains(QStringLiteral("ManagerAPIWeb=")));
}

} // namespace
} // namespace rg::test
