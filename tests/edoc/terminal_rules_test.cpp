// The terminal list of the parameter editor on the demo database: the 15
// store rules, the delete refusal, the defaults of a new terminal, what
// UPD_PontoVenda writes, and the emission-type sequence after a post.
#include "fixture.h"

#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/helpers.h"
#include "payment_forms/terminals/isdm.h"
#include "payment_forms/terminals/terminal_service.h"
#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/ponto_venda.h"
#include "pos_parameters/regras_ponto_venda.h"

#include <optional>

using rg::pdv::Mensagem;

namespace rg::test {
namespace {

// The view the terminal events consult: it returns the passwords a test puts in abertura and
// banco, and records in focado the name of the control a rule asks to focus, so a silent refusal
// can be told apart by that name.
class Visao : public rg::pdv::VisaoPontoVenda {
public:
    QString senhaAberturaCaixa() const override { return abertura; }
    QString senhaBanco() const override { return banco; }
    // Each call overwrites focado, so only the last focus is kept; the refusal test clears it
    // before every case.
    void foca(const char* controle) override { focado = QString::fromLatin1(controle); }
    QString abertura, banco, focado;
};

// The company's terminal list as the editor keeps it, with its events.
class Terminais {
public:
    // The state query is opened first because eventos.contexto.estado points at it and the rules
    // read that row, as the SAT test does with SAT_UTILIZA. eventos arrives by value, so setting
    // its company and state here changes only this copy and leaves the fixture's eventos as it
    // was. The update object is attached and cached updates are turned on before the list opens.
    // Because contexto.estado holds the address of a member, a Terminais must stay where it was
    // built; the tests keep it in a unique_ptr or on the stack.
    Terminais(qlonglong empresa, rg::pdv::EventosPontoVenda eventos) : empresa_(empresa)
    {
        estado.setDatabaseName(QStringLiteral("Data_Base"));
        estado.SQL().setLines(rg::pdv::SQLEstado());
        estado.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa);
        estado.Open();
        lista.setDatabaseName(QStringLiteral("Data_Base"));
        lista.SQL().setLines(rg::pdv::SQLPontoVenda());
        rg::pdv::PreparaAtualizacaoPontoVenda(atualizacao);
        lista.setUpdateObject(&atualizacao);
        lista.setCachedUpdates(true);
        lista.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
        // The company is captured by value, so each list reports its own company; a new row of
        // company 2 gets CODIGO_EMPRESA 2 from here.
        eventos.empresa = [empresa] { return empresa; };
        eventos.contexto.estado = &estado;
        // The events are attached before Open, so the list is already hooked when its rows are
        // fetched.
        rg::pdv::LigaEventosPontoVenda(lista, eventos);
        lista.Open();
    }
    rg::data::Field& f(const char* nome) { return lista.FieldByName(QLatin1String(nome)); }
    // A fatal assertion inside a helper returns only from the helper; a failed Locate is logged
    // with the terminal number, but the test keeps going on whatever row is current.
    void vaiPara(qlonglong pdv) { ASSERT_TRUE(lista.Locate(QStringLiteral("SEQUENCIAL_PDV"), pdv)) << pdv; }
    // Posts the row; the refusal (EAbort) as false. The row is written at once, as the editor's list does.
    bool grava()
    {
        // Only EAbort counts as a refusal; any other exception passes to the test. When Post is
        // refused, ApplyUpdates is never reached, the row stays in Edit and the database is not
        // written.
        try {
            lista.Post();
        } catch (const rg::data::EAbort&) {
            return false;
        }
        // With cached updates, ApplyUpdates sends the pending row through the update object and
        // CommitUpdates clears the cache. Deletes do not go through this method, so the delete
        // test calls both itself.
        lista.ApplyUpdates();
        lista.CommitUpdates();
        return true;
    }

    // estado holds the company's state row that the rules read; lista holds the terminals being
    // edited.
    rg::data::Query estado, lista;
    rg::data::UpdateSql atualizacao;

private:
    qlonglong empresa_;
};

class RegrasTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh demo database, so rows written by one test are never seen by the
        // next.
        conn = openFreshDemo();
        // The name matches the "Data_Base" that both queries of Terminais are given.
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
        // The service must be listening before its URLs are written into the OFFLINE terminals
        // below; otherwise those terminals would point at nothing.
        ASSERT_TRUE(servico.listen());
        // the demo's OFFLINE terminals point at the stand-in service of the test
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET WS_WSECAX_HOST = :w, WS_WSECAX_URL = :u WHERE MODO_INTEGRACAO = 'OFFLINE'"),
                      {{QStringLiteral("w"), servico.wsdlUrl().toString()}, {QStringLiteral("u"), servico.endpointUrl().toString()}});
        // abre copies eventos when it is called, so everything set here is in place for every
        // list. visao is held by address, so passwords set after abre are still seen at the next
        // post.
        eventos.visao = &visao;
        // Messages are collected instead of shown, so a test can read their text and type from
        // mensagens.
        eventos.contexto.mostra = [this](const Mensagem& m) { mensagens.push_back(m); };
        // A fixed clock makes CONTINGENCIA_DATA predictable: a contingency post stores exactly
        // 16/03/2026 09:45:10.
        eventos.contexto.agora = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 45, 10)); };
        // A new client is built on each call. The 1000 ms connect limit and the 2000 ms total
        // limit keep a post short when the service gives no answer, as in the Silent case of the
        // probe test.
        eventos.contexto.clienteIsDM = [] {
            rg::net::SoapSettings s;
            s.connectTimeout = std::chrono::milliseconds(1000);
            s.totalTimeout = std::chrono::milliseconds(2000);
            return std::make_unique<rg::terminals::IsDM>(s);
        };
    }
    void TearDown() override
    {
        // db holds the raw pointer from conn.get(), so it is released first.
        db.reset();
        conn.reset();
    }
    // A new list per call, each with its own copy of the events as they stand at that moment.
    std::unique_ptr<Terminais> abre(qlonglong empresa) { return std::make_unique<Terminais>(empresa, eventos); }
    // Only the texts, in arrival order, so a whole sequence of messages can be compared with one
    // QStringList.
    QStringList textos() const
    {
        QStringList out;
        for (const auto& m : mensagens) out << m.texto;
        return out;
    }
    // The first column of the first row, or a null QVariant when the query returns no row; callers
    // test isNull on that.
    QVariant one(const QString& sql)
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    rg::terminals::TerminalService servico;
    Visao visao;
    rg::pdv::EventosPontoVenda eventos;
    std::vector<Mensagem> mensagens;
};

// The demo's terminals are stored as they stand, so a user can open and save one.
TEST_F(RegrasTerminal, DemoTerminalsPassTheirRules)
{
    // Every terminal of the three demo companies is put in Edit and posted unchanged. The posts
    // are written as they go, and messages pile up across all of them, so the final check covers
    // every terminal.
    for (qlonglong empresa : {1, 2, 3}) {
        auto t = abre(empresa);
        ASSERT_FALSE(t->lista.IsEmpty()) << empresa;
        for (t->lista.First(); !t->lista.Eof(); t->lista.Next()) {
            const qlonglong pdv = t->f("SEQUENCIAL_PDV").AsInteger();
            t->lista.Edit();
            // A failure message carries the collected texts and the focused control, which
            // together show which rule refused the row.
            EXPECT_TRUE(t->grava()) << "terminal " << pdv << ": " << textos().join(u'|').toStdString() << visao.focado.toStdString();
        }
    }
    EXPECT_TRUE(mensagens.empty());
}

// Each refusal with its message (or, for a code that does not exist, the
// control that gets the focus); nothing is written.
TEST_F(RegrasTerminal, RefusalsOfTheStoreRules)
{
    // an active account of company 2 whose number no account of company 1 has
    const QVariant outra = one(QStringLiteral("SELECT MIN(NUMERO_CONTA) FROM VORTA_FIN.CONTA_CORRENTE C WHERE CODIGO_EMPRESA = 2 AND ATIVA = 'S' "
                                              "AND NOT EXISTS (SELECT 1 FROM VORTA_FIN.CONTA_CORRENTE D WHERE D.CODIGO_EMPRESA = 1 "
                                              "AND D.NUMERO_CONTA = C.NUMERO_CONTA)"));
    // Without such an account the "cash account of another company" case would test nothing, so
    // the test stops here.
    ASSERT_FALSE(outra.isNull());
    // A case either expects exactly one message of the given type with no focus, or (when mensagem
    // is null) no message and focus on foco.
    struct Caso {
        const char* nome;
        std::function<void(Terminais&)> muda;
        const char* mensagem;   // null: silent
        Mensagem::Tipo tipo;
        const char* foco;       // control focused on a silent refusal
    };
    const Caso casos[] = {
        {"reason of 14 characters", [](Terminais& t) {
             // "FALHA NA REDE!" has 14 characters, one short of the rule; the 15-character "FALHA
             // NA REDE!!" is accepted in WhatTheRulesStore.
             t.f("TIPO_EMISSAO").setAsInteger(9);
             t.f("CONTINGENCIA_MOTIVO").setAsString(QStringLiteral("FALHA NA REDE!"));
         }, "O Campo Motivo da Contingência deve ter ao menos 15 caracteres.", Mensagem::Tipo::Atencao, nullptr},
        {"no reader type", [](Terminais& t) { t.f("ECAX_TIPO_LEITOR").Clear(); }, "Informe o Tipo de Leitor do Ponto de Venda.",
         Mensagem::Tipo::Informacao, nullptr},
        {"unknown document model", [](Terminais& t) { t.f("CODIGO_MODELO_EFD").setAsString(QStringLiteral("99")); }, nullptr,
         Mensagem::Tipo::Aviso, "edtModeloDocumento"},
        {"no cash account", [](Terminais& t) { t.f("NUMERO_CONTA").Clear(); },
         "ATENÇÃO: É necessário configurar a Conta Caixa para continuar.", Mensagem::Tipo::Aviso, nullptr},
        {"cash account of another company", [outra](Terminais& t) { t.f("NUMERO_CONTA").setValue(outra); },
         nullptr, Mensagem::Tipo::Aviso, "edtContaCaixa"},
        {"no closing account", [](Terminais& t) {
             // The closing account is required only when GERAR_MOV_CAIXA_FECHAMENTO is 1; a new
             // terminal has it at 0, so the flag is set first.
             t.f("GERAR_MOV_CAIXA_FECHAMENTO").setAsInteger(1);
             t.f("NUMERO_CONTA_FECHAMENTO").Clear();
         }, "ATENÇÃO: É necessário configurar a Conta Corrente Fechamento para continuar.", Mensagem::Tipo::Aviso, nullptr},
        {"unknown closing account", [](Terminais& t) {
             t.f("GERAR_MOV_CAIXA_FECHAMENTO").setAsInteger(1);
             t.f("NUMERO_CONTA_FECHAMENTO").setAsInteger(987654);
         }, nullptr, Mensagem::Tipo::Aviso, "edtSEQUENCIAL_CONTA_CORRENTE_FECH"},
        {"invoice series of another terminal", [](Terminais& t) { t.f("SERIE_NOTA").setAsString(QStringLiteral("2")); },
         "ATENÇÃO: Já existe um Ponto de Venda configurado com a \"Série Nota\" informada.\r\nÉ necessário informar uma Série diferente "
         "para cada Ponto de Venda.", Mensagem::Tipo::Aviso, nullptr},
        {"automatic contingency without interval", [](Terminais& t) {
             // An interval of 0 and, in the next case, a null interval are both refused with the
             // same "greater than 0" rule.
             t.f("CONTINGENCIA_FORMA").setAsString(QStringLiteral("A"));
             t.f("CONTINGENCIA_INTERVALO").setAsInteger(0);
         }, "ATENÇÃO: O Tempo Intervalo para Contingência Automática deve ser Maior que 0.", Mensagem::Tipo::Aviso, nullptr},
        {"automatic transmission without interval", [](Terminais& t) {
             t.f("TRANSMITE_CONTINGENCIA_FORMA").setAsString(QStringLiteral("A"));
             t.f("TRANSMITE_CONTINGENCIA_INT").Clear();
         }, "ATENÇÃO: O Tempo Intervalo para a Transmissão de Contingência Automática deve ser Maior que 0.", Mensagem::Tipo::Aviso,
         nullptr},
        {"type above 1 without reason", [](Terminais& t) { t.f("TIPO_EMISSAO").setAsInteger(2); },
         "ATENÇÃO: Para essa Forma de Emissão é necessário informar o Motivo da Contingência.", Mensagem::Tipo::Aviso, nullptr},
    };
    // A fingerprint of three columns of terminal 1, taken before any case runs and compared after
    // all of them. NVL gives a null model a fixed text in the fingerprint.
    const QString antes = one(QStringLiteral("SELECT SERIE_NOTA || '/' || NVL(ID_MODELO_DOCUMENTO_EFD, 0) || '/' || TIPO_EMISSAO "
                                             "FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 1")).toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        visao.focado.clear();
        // Each case opens a new list, because a refused case leaves its row in Edit with the
        // changed values.
        auto t = abre(1);
        t->vaiPara(1);
        t->lista.Edit();
        c.muda(*t);
        // grava returns false before ApplyUpdates, so none of the cases writes to the table.
        EXPECT_FALSE(t->grava());
        if (c.mensagem) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].texto, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens[0].tipo, c.tipo);
            EXPECT_TRUE(visao.focado.isEmpty());
        } else {
            EXPECT_TRUE(mensagens.empty());
            EXPECT_EQ(visao.focado, QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(t->lista.State(), rg::data::DataSetState::Edit) << "the row stays in edit with the user's values";
    }
    EXPECT_EQ(one(QStringLiteral("SELECT SERIE_NOTA || '/' || NVL(ID_MODELO_DOCUMENTO_EFD, 0) || '/' || TIPO_EMISSAO "
                                 "FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 1")).toString(),
              antes);
}

// What the rules write into the row: the contingency start, the printer,
// the keys of the typed codes, the scrambled passwords; and the agent's
// host and port are stored with it.
TEST_F(RegrasTerminal, WhatTheRulesStore)
{
    auto t = abre(1);
    t->vaiPara(1);
    t->lista.Edit();
    // Type 5 is above 1, so a reason is required, and this one has the 15 characters the rule asks
    // for.
    t->f("TIPO_EMISSAO").setAsInteger(5);
    t->f("CONTINGENCIA_MOTIVO").setAsString(QStringLiteral("FALHA NA REDE!!"));
    // The default printer name is stored as null, as checked on the second column below.
    t->f("NFCE_IMPRESSORA").setAsString(rg::pdv::ImpressoraPadraoEDoc());
    t->f("HOST_PDV").setAsString(QStringLiteral("CAIXA01-NOVO"));
    t->f("PORTA_PDV").setAsString(QStringLiteral("8211"));
    // The passwords come from the view, not from fields of the row; they are set after abre and
    // still reach the events through the visao pointer.
    visao.abertura = QStringLiteral("1234");
    visao.banco = QStringLiteral("masterkey");
    ASSERT_TRUE(t->grava()) << textos().join(u'|').toStdString();
    const auto r = conn->query(QStringLiteral("SELECT TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS'), NFCE_IMPRESSORA, HOST_PDV, PORTA_PDV, "
                                              "SENHA_ABERTURA_CAIXA, SENHA_BANCO, TIPO_EMISSAO FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 1"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("16/03/2026 09:45:10"));
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("CAIXA01-NOVO"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("8211"));
    // The opening password is compared with CifraTexto of "1234" in mode "C"; the database
    // password is checked the other way, by turning the stored text back with mode "D".
    EXPECT_EQ(r.rows[0][4].toString(), rg::module::CifraTexto(QStringLiteral("C"), QStringLiteral("1234"), QString()));
    EXPECT_EQ(rg::module::CifraTexto(QStringLiteral("D"), r.rows[0][5].toString(), QString()), QStringLiteral("masterkey"));
    EXPECT_EQ(r.rows[0][6].toInt(), 5);

    // back to normal emission: the start is cleared on every post
    t->lista.Edit();
    // Only the emission type changes. The start date written by the earlier post must be cleared
    // by this post.
    t->f("TIPO_EMISSAO").setAsInteger(1);
    ASSERT_TRUE(t->grava());
    EXPECT_TRUE(one(QStringLiteral("SELECT CONTINGENCIA_DATA FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 1")).isNull());
}

TEST_F(RegrasTerminal, NewTerminalDefaults)
{
    auto t = abre(2);
    // The values checked below are those Append gives a new row, before the user types anything.
    t->lista.Append();
    EXPECT_GT(t->f("SEQUENCIAL_PDV").AsInteger(), 0);
    // Comes from the company lambda set in the Terminais constructor.
    EXPECT_EQ(t->f("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(t->f("ATIVO").AsInteger(), 0);
    EXPECT_EQ(t->f("TIPO_BANCO_DADOS").AsString(), QStringLiteral("INTERBASE"));
    EXPECT_EQ(t->f("FORMA_IMPRESSAO").AsString(), QStringLiteral("E"));
    EXPECT_EQ(t->f("CONTINGENCIA_FORMA").AsString(), QStringLiteral("M"));
    EXPECT_EQ(t->f("TRANSMITE_CONTINGENCIA_FORMA").AsString(), QStringLiteral("M"));
    EXPECT_EQ(t->f("TIPO_EMISSAO").AsInteger(), 1);
    EXPECT_EQ(t->f("ECAX_TIPO_LEITOR").AsString(), QStringLiteral("U"));
    EXPECT_EQ(t->f("GERAR_MOV_FECHA_RETAGUARDA").AsInteger(), 1);
    EXPECT_EQ(t->f("GERAR_MOV_CAIXA_FECHAMENTO").AsInteger(), 0);
    EXPECT_EQ(t->f("FINAL_EXPEDIENTE").AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(t->f("HABILITA_CUPOM_NFE").AsInteger(), 0);
    EXPECT_EQ(t->f("CONTROLE_CONTINGENCIA_INTERVA").AsInteger(), 0);
    EXPECT_EQ(t->f("CONTROLE_CONTINGENCIA_AUTOMAT").AsInteger(), 0);

    // with the codes a user types, it is stored under the database's key
    t->f("CODIGO_PDV").setAsString(QStringLiteral("9"));
    t->f("SERIE_NOTA").setAsString(QStringLiteral("77"));
    t->f("MODO_INTEGRACAO").setAsString(QStringLiteral("ONLINE"));
    // The account comes from terminal 5. The post is asserted to succeed, so this account passes
    // the rule that refuses accounts of another company.
    t->f("NUMERO_CONTA").setValue(one(QStringLiteral("SELECT NUMERO_CONTA FROM VORTA_FIN.CONTA_CORRENTE C, VORTA_FIN.PDV P "
                                                     "WHERE C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE AND P.SEQUENCIAL_PDV = 5")));
    ASSERT_TRUE(t->grava()) << textos().join(u'|').toStdString() << visao.focado.toStdString();
    // Exactly one row proves the terminal was written once under company 2 with the series typed.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA = 2 AND SERIE_NOTA = '77'")).toInt(), 1);
}

// A company whose state uses SAT: the SAT fields are required, and emission
// type 9 is refused even with all of them.
TEST_F(RegrasTerminal, SatCompany)
{
    auto t = abre(3);
    // The test relies on company 3's state using SAT; if the demo changes, it stops here.
    ASSERT_EQ(t->estado.FieldByName(QStringLiteral("SAT_UTILIZA")).AsInteger(), 1);
    t->vaiPara(8);
    t->lista.Edit();
    t->f("TIPO_EMISSAO").setAsInteger(9);
    t->f("CONTINGENCIA_MOTIVO").setAsString(QStringLiteral("SEFAZ FORA DO AR HA HORAS"));
    t->f("SAT_IP").setAsString(QStringLiteral("10.0.0.9"));
    t->f("SAT_PORTA").setAsString(QStringLiteral("8080"));
    t->f("SAT_SERIE").setAsString(QStringLiteral("900001"));
    // Type 9 is refused even though the reason has 15 or more characters and all three SAT fields
    // are filled.
    EXPECT_FALSE(t->grava());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].tipo, Mensagem::Tipo::Erro);
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("\"Contingência Off-line da NFC-e\""))) << mensagens[0].texto.toStdString();

    mensagens.clear();
    // A refused post leaves the row in Edit, so the fields can be changed again without calling
    // Edit.
    t->f("TIPO_EMISSAO").setAsInteger(1);
    // With the type back at 1, the missing SAT series alone leads to the second message.
    t->f("SAT_SERIE").Clear();
    EXPECT_FALSE(t->grava());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("A UF da Empresa selecionada está configurada para utilizar o SAT e os campos")));
}

// OFFLINE terminals: the web service is probed; an ONLINE one is not.
TEST_F(RegrasTerminal, OfflineTerminalProbe)
{
    const QString url = QStringLiteral("A URL informada nos parâmetros do PDV OFFLINE é inválida ou WebService está inativo.");
    auto t = abre(1);
    t->vaiPara(3);
    ASSERT_EQ(t->f("MODO_INTEGRACAO").AsString(), QStringLiteral("OFFLINE"));

    // a service that says "false" lets the post go on
    servico.setStatus(false);
    t->lista.Edit();
    // The port name is cleared, and the stored row comes back with the port and service names
    // below, so the post fills them.
    t->f("WS_WSECAX_PORTA").Clear();
    EXPECT_TRUE(t->grava()) << textos().join(u'|').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT WS_WSECAX_PORTA || '/' || WS_WSECAX_SERVICO FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 3")).toString(),
              QStringLiteral("IsDMPort/IsDMservice"));

    // a service that does not answer: the URL message and nothing stored
    for (auto resposta : {rg::terminals::TerminalService::Answer::Fault, rg::terminals::TerminalService::Answer::Silent}) {
        mensagens.clear();
        servico.setAnswer(resposta);
        t->lista.Edit();
        t->f("NOME_PDV").setAsString(QStringLiteral("CAIXA 03 NOVO"));
        EXPECT_FALSE(t->grava());
        EXPECT_EQ(textos(), QStringList{url});
        // Cancel drops the edit, so the next round starts again from the stored row.
        t->lista.Cancel();
    }
    EXPECT_NE(one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 3")).toString(), QStringLiteral("CAIXA 03 NOVO"));

    // no address of its own: refused, even while another terminal's service answers
    servico.setAnswer(rg::terminals::TerminalService::Answer::Status);
    servico.setStatus(true);
    mensagens.clear();
    t->lista.Edit();
    t->f("WS_WSECAX_HOST").Clear();
    EXPECT_FALSE(t->grava());
    EXPECT_EQ(textos(), QStringList{url});
    t->lista.Cancel();

    // an ONLINE terminal with a web service address nobody serves is not probed
    mensagens.clear();
    // Terminal 2 is not OFFLINE, so its new address is never called and the post goes through.
    t->vaiPara(2);
    t->lista.Edit();
    t->f("WS_WSECAX_HOST").setAsString(QStringLiteral("http://127.0.0.1:1/wsdl/IsDM"));
    EXPECT_TRUE(t->grava()) << textos().join(u'|').toStdString();
}

TEST_F(RegrasTerminal, TerminalThatReceivedItsDataIsNotDeleted)
{
    auto t = abre(1);
    t->vaiPara(1);
    // The refusal depends on DATA_ENVIO_DADOS being filled; the assertion keeps the premise
    // explicit.
    ASSERT_FALSE(t->f("DATA_ENVIO_DADOS").IsNull());
    // Delete raises EAbort, which leaves the row in the list; the count below shows nothing was
    // removed from the table.
    EXPECT_THROW(t->lista.Delete(), rg::data::EAbort);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ATENÇÃO: Este ponto de venda não poderá ser excluído pois já foi enviado os dados "
                                                   "para o mesmo, só será possível desativá-lo.")});
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 1")).toInt(), 1);

    // one that never received them goes
    mensagens.clear();
    t->vaiPara(4);
    ASSERT_TRUE(t->f("DATA_ENVIO_DADOS").IsNull());
    // grava covers only posts, so the delete is applied and committed here.
    t->lista.Delete();
    t->lista.ApplyUpdates();
    t->lista.CommitUpdates();
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 4")).toInt(), 0);
}

// After a post with the editor's emission-type mark set, the sequence runs
// for the posted row (and again at the next post: the mark stays); without
// the mark nothing goes to the Manager.
class EmissaoAposGravar : public ManagerEDoc {};

TEST_F(EmissaoAposGravar, SequenceRunsWhileTheMarkIsSet)
{
    // Gives company 5 an active account and its terminal 51 a cash account, reader type and
    // series, so its posts pass the store rules.
    const char* const preparo[] = {
        "INSERT INTO VORTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, ATIVA) VALUES (81, 5, 1120, '1.1.1.01.001', 'CAIXA GERAL', 1)",
        "INSERT INTO VORTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME, CODIGO_CONTA_CONTABIL, ATIVA) VALUES (20, 5, 100, 'CAIXA LOJA', 81, 'S')",
        "UPDATE VORTA_FIN.PDV SET SEQUENCIAL_CONTA_CORRENTE = 20, ECAX_TIPO_LEITOR = 'U', SERIE_NOTA = '51' WHERE SEQUENCIAL_PDV = 51",
    };
    for (const char* l : preparo) conn->execute(QString::fromUtf8(l));
    Visao visao;
    // The events hold the flag by address, so setting it to true later changes what the next post
    // does without binding the list again.
    bool marca = false;
    std::vector<rg::edoc::ResultadoTipoEmissao> resultados;
    rg::pdv::EventosPontoVenda eventos;
    eventos.visao = &visao;
    eventos.contexto.agora = [] { return QDateTime(QDate(2026, 3, 16), QTime(9, 45, 10)); };
    eventos.manager = &manager;
    eventos.marcaTipoEmissao = &marca;
    eventos.aposTipoEmissao = [&](rg::edoc::ResultadoTipoEmissao r) { resultados.push_back(r); };
    Terminais t(5, eventos);
    t.vaiPara(51);

    t.lista.Edit();
    t.f("NOME_PDV").setAsString(QStringLiteral("CAIXA UM"));
    // With the flag false, a post that passes the rules sends nothing to the Manager.
    ASSERT_TRUE(t.grava());
    EXPECT_TRUE(peer.pedidos.isEmpty());

    marca = true;
    // The flag stays set between posts, so each round runs the sequence once more: one more
    // request to the peer and three more log rows per post.
    for (int vez = 1; vez <= 2; ++vez) {
        t.lista.Edit();
        t.f("TIPO_EMISSAO").setAsInteger(9);
        t.f("CONTINGENCIA_MOTIVO").setAsString(QStringLiteral("Queda do link com a SEFAZ"));
        ASSERT_TRUE(t.grava());
        EXPECT_EQ(peer.pedidos.size(), vez);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.PDV_LOG_TIPO_EMISSAO")).toInt(), 3 * vez);
    }
    // aposTipoEmissao is called once for each post that ran the sequence.
    EXPECT_EQ(resultados.size(), 2u);
    // The count covers every row of the table, not only terminal 51.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIN.PDV WHERE TIPO_EMISSAO = 9")).toInt(), 4);
    // The name written by the first post, made before the flag was set, is still stored.
    EXPECT_EQ(one(QStringLiteral("SELECT NOME_PDV FROM VORTA_FIN.PDV WHERE SEQUENCIAL_PDV = 51")).toString(), QStringLiteral("CAIXA UM"));
    // The Manager has no current sequence left after the second run.
    EXPECT_EQ(manager.atual(), nullptr);
}

} // namespace
} // namespace rg::test
