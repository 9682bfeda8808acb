// The sequences the parameter editor runs with the Manager eDoc: the status
// refresh, the NF-e mode change and the emission-type change with its two
// blocks, on the real engine.
#include "fixture.h"

#include "db/exception.h"
#include "edoc/sequencias.h"

#include <QDateTime>

using rg::edoc::TF_eDoc;

namespace rg::test {
namespace {

const QString kMotivo = QStringLiteral("Queda do link com a SEFAZ");
const QDateTime kInicio(QDate(2026, 3, 16), QTime(9, 45, 10));

class Sequencias : public ManagerEDoc {
protected:
    rg::edoc::TerminalEmissao terminal51() const
    {
        rg::edoc::TerminalEmissao t;
        t.codigoEmpresa = 5;
        t.sequencialPdv = 51;
        t.tipoEmissao = QStringLiteral("9");
        t.contingenciaData = kInicio;
        t.contingenciaMotivo = kMotivo;
        t.contingenciaForma = QStringLiteral("M");
        return t;
    }
    QString terminais()
    {
        QStringList out;
        for (const auto& r : conn->query(QStringLiteral("SELECT SEQUENCIAL_PDV, TIPO_EMISSAO, TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                                                        "CONTINGENCIA_MOTIVO FROM VORTA_FIN.PDV ORDER BY SEQUENCIAL_PDV"))
                                 .rows)
            out << QStringLiteral("%1 %2 %3 %4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()).trimmed();
        return out.join(u'\n');
    }
    QString logs()
    {
        QStringList out;
        for (const auto& r : conn->query(QStringLiteral("SELECT SEQUENCIAL_PDV, TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS'), MOTIVO, TIPO_EMISSAO, "
                                                        "USUARIO, ID_USUARIO, CONTINGENCIA_FORMA FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO "
                                                        "ORDER BY SEQUENCIAL_PDV"))
                                 .rows) {
            QStringList campos;
            for (const QVariant& v : r) campos << v.toString();
            out << campos.join(u'|');
        }
        return out.join(u'\n');
    }
    const QString antes = QStringLiteral("51 1 15/03/2026 14:30:00\n52 1 15/03/2026 14:30:00\n53 1 15/03/2026 14:30:00\n54 1\n55 1\n61 1");
};

// Every active terminal of the company takes the type, start and reason,
// whatever its mode; each active ONLINE one is logged, the changed terminal
// with the reason as given and the others naming it.
TEST_F(Sequencias, EmissionTypeChangeUpdatesAndLogsTheCompany)
{
    EXPECT_EQ(rg::edoc::AlteraTipoEmissao(manager, terminal51()), rg::edoc::ResultadoTipoEmissao::Completo);
    ASSERT_EQ(peer.pedidos.size(), 1);
    EXPECT_EQ(peer.pedidos[0].alvo, "/ManagerAPIWeb/nfce/modo?modo=10");
    EXPECT_EQ(peer.recusados, 0);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(terminais(), QStringLiteral("51 9 16/03/2026 09:45:10 Queda do link com a SEFAZ\n"
                                          "52 9 16/03/2026 09:45:10 Queda do link com a SEFAZ\n"
                                          "53 9 16/03/2026 09:45:10 Queda do link com a SEFAZ\n"
                                          "54 1\n"
                                          "55 9 16/03/2026 09:45:10 Queda do link com a SEFAZ\n"
                                          "61 1"));
    EXPECT_EQ(logs(), QStringLiteral("51|16/03/2026 09:45:10|Queda do link com a SEFAZ|9|SUPERVISOR|7|M\n"
                                     "52|16/03/2026 09:45:10|Tipo Emissão Alterado pelo PDV:  51 Motivo: Queda do link com a SEFAZ|9|SUPERVISOR|7|M\n"
                                     "55|16/03/2026 09:45:10|Tipo Emissão Alterado pelo PDV:  51 Motivo: Queda do link com a SEFAZ|9|SUPERVISOR|7|M"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO")).toInt(), 3);
    EXPECT_EQ(manager.atual(), nullptr) << "the client is freed at the end";
}

// The Manager cannot be reached: the error box, and the terminals are
// updated and logged all the same.
TEST_F(Sequencias, UnreachableManagerStillUpdatesAndLogs)
{
    peer.codigoHttp = 503;
    EXPECT_EQ(rg::edoc::AlteraTipoEmissao(manager, terminal51()), rg::edoc::ResultadoTipoEmissao::SemModoNFCe);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, rg::ui::MessageKind::Error);
    EXPECT_TRUE(mensagens[0].second.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")));
    EXPECT_TRUE(terminais().startsWith(QStringLiteral("51 9 16/03/2026 09:45:10")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO")).toInt(), 3);
    EXPECT_EQ(manager.atual(), nullptr);
}

// A configuration error ends the sequence before anything goes out or is written.
TEST_F(Sequencias, ConfigurationErrorWritesNothing)
{
    parametros(5, QStringLiteral("127.0.0.1"), QString::number(peer.port()), QString(), QStringLiteral("admin"), QStringLiteral("x"),
               QStringLiteral(","));
    try {
        rg::edoc::AlteraTipoEmissao(manager, terminal51());
        FAIL() << "no error";
    } catch (const rg::module::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Grupo não configurado!"));
    }
    EXPECT_TRUE(peer.pedidos.isEmpty());
    EXPECT_EQ(terminais(), antes);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO")).toInt(), 0);
    EXPECT_EQ(manager.atual(), nullptr);
}

// The start as the database receives it: the date alone at midnight, no
// start at all for an empty or zero date.
TEST(TextoDataContingencia, DateAloneAtMidnight)
{
    const std::pair<QDateTime, const char*> casos[] = {
        {QDateTime(QDate(2026, 3, 17), QTime(0, 0)), "17/03/2026"},
        {QDateTime(QDate(2026, 3, 17), QTime(0, 0, 1)), "17/03/2026 00:00:01"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "31/12/2026 23:59:59"},
        {QDateTime(), ""},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), ""},
        {QDateTime(QDate(1899, 12, 29), QTime(12, 0)), ""},
    };
    for (const auto& [data, texto] : casos)
        EXPECT_EQ(TF_eDoc::TextoDataContingencia(data), QString::fromUtf8(texto)) << data.toString(Qt::ISODate).toStdString();
}

TEST_F(Sequencias, UpdateBlockAtMidnightAndBackToNormal)
{
    TF_eDoc& edoc = manager.cliente();
    edoc.AtualizaTipoEmissaoPDV(QStringLiteral("5"), 5, QStringLiteral("Falha d'água no CPD"), QDateTime(QDate(2026, 3, 17), QTime(0, 0)));
    EXPECT_EQ(terminais(), QStringLiteral("51 5 17/03/2026 00:00:00 Falha d'água no CPD\n"
                                          "52 5 17/03/2026 00:00:00 Falha d'água no CPD\n"
                                          "53 5 17/03/2026 00:00:00 Falha d'água no CPD\n"
                                          "54 1\n"
                                          "55 5 17/03/2026 00:00:00 Falha d'água no CPD\n"
                                          "61 1"));
    // back to normal: no start (also for the zero date), no reason
    edoc.AtualizaTipoEmissaoPDV(QStringLiteral("1"), 5, QString(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(terminais(), QStringLiteral("51 1\n52 1\n53 1\n54 1\n55 1\n61 1"));
}

// The reason is stored whole for the changed terminal and cut, with its
// prefix, to 256 characters for the others.
TEST_F(Sequencias, LongReasonIsCutForTheOtherTerminals)
{
    const QString motivo = QStringLiteral("Contingência por instabilidade ") + QString(280, u'x');
    manager.cliente().GravaLogTipoEmissao(motivo, QStringLiteral("SUPERVISOR"), QStringLiteral("A"), 5, 7, 5, 51);
    const auto r = conn->query(QStringLiteral("SELECT SEQUENCIAL_PDV, MOTIVO FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO ORDER BY SEQUENCIAL_PDV"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1].toString(), motivo);
    const QString outro = (QStringLiteral("Tipo Emissão Alterado pelo PDV:  51 Motivo: ") + motivo).left(256);
    EXPECT_EQ(r.rows[1][1].toString(), outro);
    EXPECT_EQ(r.rows[2][1].toString(), outro);
    EXPECT_EQ(outro.size(), 256);
}

TEST_F(Sequencias, StatusRefresh)
{
    peer.status = ManagerPeer::respostaStatus(QStringLiteral("2 - Homologação"), QStringLiteral("FSDA"), QStringLiteral("Desativado"),
                                              QStringLiteral("107 - Serviço em Operação"));
    auto r = rg::edoc::AtualizaStatusNFe(manager, 5);
    EXPECT_FALSE(r.falhou);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(r.status.Ambiente, QStringLiteral("2 - Homologação"));
    EXPECT_EQ(r.status.SituacaoSEFAZ, QStringLiteral("107 - Serviço em Operação"));
    EXPECT_EQ(r.status.SituacaoSCAN, QStringLiteral("Desativado"));
    EXPECT_EQ(r.status.IndiceModo, 1);
    EXPECT_NE(manager.atual(), nullptr) << "the editor keeps its client";

    // an "EXCEPTION" reply: the warning with the Manager's message, empty fields
    peer.status = QStringLiteral("EXCEPTION,EDocException,Servidor ocupado");
    r = rg::edoc::AtualizaStatusNFe(manager, 5, r.status);
    EXPECT_TRUE(r.falhou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, rg::ui::MessageKind::Warning);
    EXPECT_EQ(mensagens[0].second,
              QStringLiteral("Falha de Comunicação com o Manager eDoc. Verifique se está ativo.\rEDocException Servidor ocupado"));
    EXPECT_TRUE(r.status.Ambiente.isEmpty());
    EXPECT_EQ(r.status.IndiceModo, 1) << "the mode shown stays";

    // a configuration error is shown the same way, after the same text
    parametros(5, QString(), QString(), QString(), QString(), QString(), QString());
    mensagens.clear();
    r = rg::edoc::AtualizaStatusNFe(manager, 5);
    EXPECT_TRUE(r.falhou);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second,
              QStringLiteral("Falha de Comunicação com o Manager eDoc. Verifique se está ativo.\rAtenção! Host não configurado!"));
    EXPECT_EQ(peer.pedidos.size(), 2);
}

// The mode button: a configuration error goes to the error dialog (raised);
// a company without parameters ends in the mode's own failure box, with
// nothing sent.
TEST_F(Sequencias, ModeChangeOfACompanyWithoutManager)
{
    rg::edoc::AlteraModoNFe(manager, 5, QStringLiteral("Normal"));
    ASSERT_EQ(peer.pedidos.size(), 1);
    mensagens.clear();
    EXPECT_FALSE(rg::edoc::AlteraModoNFe(manager, 6, QStringLiteral("FS-DA")));
    EXPECT_EQ(peer.pedidos.size(), 1);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].second.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")));

    parametros(5, QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("LOJAS"), QStringLiteral("admin"),
               QStringLiteral("x"), QString());
    EXPECT_THROW(rg::edoc::AlteraModoNFe(manager, 5, QStringLiteral("Normal")), rg::module::Exception);
    EXPECT_EQ(peer.pedidos.size(), 1);
}

} // namespace
} // namespace rg::test
