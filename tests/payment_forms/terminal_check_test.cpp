// The check before a payment-form change, with real coupons, openings,
// closings and a real SOAP service on the loopback interface.
#include "payment_forms/terminal_check.h"

#include "data/database.h"
#include "payment_forms/terminals/isdm.h"
#include "payment_forms/terminals/terminal_service.h"
#include "schema/erp.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace rg::pdv;

namespace {

// Each test starts from a fresh schema holding company 3 and its parameter row, a Database object
// bound to that schema, a SOAP service listening on the loopback interface, and a context whose
// callbacks record refusals in warnings and count the clients built in clients.
class TerminalCheck : public ::testing::Test {
protected:
    // The order matters: the service must listen before any terminal row is written, because
    // terminal() reads its WSDL and endpoint URLs, and company 3 must exist before the terminal
    // and coupon rows that carry CODIGO_EMPRESA 3.
    void SetUp() override
    {
        conn = rg::test::openFreshSchema();
        // The context is given the registry and never db itself; db is registered there under this
        // name and bound to the fresh connection.
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"), &registry);
        db->setConnection(conn.get());
        ctx.registry = &registry;
        // Refusals are collected instead of shown, so tests can count them and compare their exact
        // text; a test that sets warn to nullptr gets the screen's message box instead.
        ctx.warn = [this](const QString& m) { warnings << m; };
        // A new IsDM client is built on every call; counting them lets a test tell whether the
        // service was consulted at all, and the two timeouts bound how long a silent or closed
        // service can hold a test.
        ctx.makeClient = [this] {
            ++clients;
            rg::net::SoapSettings s;
            s.connectTimeout = std::chrono::milliseconds(2000);
            s.totalTimeout = std::chrono::milliseconds(4000);
            return std::make_unique<rg::terminals::IsDM>(s);
        };
        // A failed listen stops SetUp, with the service's error text as the failure message.
        ASSERT_TRUE(service.listen()) << service.errorString().toStdString();
        exec(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'LOJA TRES')"));
        exec(QStringLiteral("INSERT INTO VORTA_PDV.PARAMETRO_EMPRESA (ID_PARAMETRO_EMPRESA, CODIGO_EMPRESA) VALUES (1, 3)"));
    }
    void exec(const QString& sql) { conn->execute(sql); }
    // Writes an active terminal of company 3 with the given key, code and integration mode. With
    // withService the host column gets the WSDL URL, the URL column the endpoint, then port
    // IsDMPort and service IsDMservice; without it all four are NULL. For example terminal(32,
    // "2", "ONLINE", false) gives an online terminal whose refusal text names PDV 2.
    void terminal(int key, const char* code, const char* mode, bool withService)
    {
        exec(QStringLiteral("INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, "
                            "WS_WSECAX_HOST, WS_WSECAX_URL, WS_WSECAX_PORTA, WS_WSECAX_SERVICO) VALUES (%1, '%2', 'CAIXA', 3, 1, '%3', %4)")
                 .arg(key).arg(QLatin1String(code), QLatin1String(mode),
                      withService ? QStringLiteral("'%1', '%2', 'IsDMPort', 'IsDMservice'")
                                        .arg(service.wsdlUrl().toString(), service.endpointUrl().toString())
                                  : QStringLiteral("NULL, NULL, NULL, NULL")));
    }
    // Writes a coupon of company 3 in state A at the given creation time. offlineId and closing
    // are pasted as SQL literals, so the default text NULL leaves both columns empty and a number
    // such as 1001 fills ID_CUPOM_OFFLINE.
    void coupon(int id, int terminal, const char* created, const char* offlineId = "NULL", const char* closing = "NULL")
    {
        exec(QStringLiteral("INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, CRIACAO_DATA, SITUACAO, "
                            "ID_CUPOM_OFFLINE, ID_FECHAMENTO) VALUES (%1, %2, 3, TO_DATE('%3', 'YYYY-MM-DD HH24:MI:SS'), 'A', %4, %5)")
                 .arg(id).arg(terminal).arg(QLatin1String(created), QLatin1String(offlineId), QLatin1String(closing)));
    }

    // Members are destroyed in reverse order of declaration, so db goes before the registry and
    // the connection it holds pointers to.
    std::unique_ptr<rg::sql::Connection> conn;
    rg::data::DatabaseRegistry registry;
    std::unique_ptr<rg::data::Database> db;
    // Tests switch its reply with setAnswer and setStatus between calls and stop it with close(),
    // so the same terminal rows can meet a working, failing or absent service.
    rg::terminals::TerminalService service;
    TerminalCheckContext ctx;
    QStringList warnings;
    int clients = 0;
};

// Neither terminal has a coupon: the offline one has a service and the online one an open opening,
// yet nothing is refused, no warning is sent and no client is built, so terminals without coupons
// are passed over before the opening or the service is looked at.
TEST_F(TerminalCheck, NoTerminalWithCouponsGoesAheadWithoutAnyCall)
{
    terminal(31, "1", "OFFLINE", true);
    terminal(32, "2", "ONLINE", false);
    exec(QStringLiteral("INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, DATA_ABERTURA, SITUACAO) "
                        "VALUES (1, 32, 3, SYSDATE, 'A')"));
    EXPECT_FALSE(PDVEmOperacao(0, ctx));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(0, clients);
}

// A coupon plus an opening in state A on an online terminal refuses the change without any service
// call; the refusal names the terminal's code and company after a carriage return. Company 0 still
// reaches company 3's terminals, while 5 reaches none.
TEST_F(TerminalCheck, OnlineTerminalWithOpenRegisterIsRefused)
{
    terminal(32, "2", "ONLINE", false);
    coupon(1, 32, "2026-03-15 10:00:00");
    exec(QStringLiteral("INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, DATA_ABERTURA, SITUACAO) "
                        "VALUES (1, 32, 3, SYSDATE, 'A')"));
    EXPECT_TRUE(PDVEmOperacao(0, ctx));
    ASSERT_EQ(1, warnings.size());
    EXPECT_EQ(QStringLiteral("Operação não permitida! Já existe Caixa Aberto no PDV Online! Para alterar os dados é necessário que "
                             "todos os \"Caixas\" estejam fechados!\rPDV: 2 Empresa:3"),
              warnings[0]);
    EXPECT_FALSE(PDVEmOperacao(5, ctx)) << "another company's terminals are not looked at";
}

// An offline terminal with sales but NULL service columns is out of operation; the message ends
// with the same PDV and company tail as the online refusal.
TEST_F(TerminalCheck, OfflineTerminalWithoutServiceColumnsIsOutOfOperation)
{
    terminal(31, "1", "OFFLINE", false);
    coupon(1, 31, "2026-03-15 10:00:00");
    EXPECT_TRUE(PDVEmOperacao(3, ctx));
    ASSERT_EQ(1, warnings.size());
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Operação não permitida! Webservice do PDV fora de operação!")));
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("\rPDV: 1 Empresa:3")));
}

// ServicoTerminalAtivo is true only when the service answers the status call with true: a false
// status or a SOAP fault gives false. Once the service is closed, PDVEmOperacao refuses with the
// out-of-operation text.
TEST_F(TerminalCheck, OfflineServiceAnsweringFalseOrFailingIsOutOfOperation)
{
    terminal(31, "1", "OFFLINE", true);
    coupon(1, 31, "2026-03-15 10:00:00");
    service.setStatus(false);
    EXPECT_FALSE(ServicoTerminalAtivo(31, ctx));
    service.setStatus(true);
    service.setAnswer(rg::terminals::TerminalService::Answer::Fault);
    EXPECT_FALSE(ServicoTerminalAtivo(31, ctx));
    service.setAnswer(rg::terminals::TerminalService::Answer::Status);
    EXPECT_TRUE(ServicoTerminalAtivo(31, ctx));
    service.close();
    EXPECT_TRUE(PDVEmOperacao(0, ctx)) << "an unreachable service is out of operation";
    EXPECT_TRUE(warnings.last().contains(QStringLiteral("fora de operação")));
}

// Every kind of failed call must give exactly one refusal through warn and exactly one cause
// through cause, the cause naming what went wrong, for example HTTP 503 or Timeout. The shorter
// timeouts keep the Silent case to about a second and a half per call.
TEST_F(TerminalCheck, TheCauseOfAFailedCallComesOnceBesideTheRefusal)
{
    using Answer = rg::terminals::TerminalService::Answer;
    terminal(31, "1", "OFFLINE", true);
    coupon(1, 31, "2026-03-15 10:00:00");
    QStringList causes;
    ctx.cause = [&causes](const QString& c) { causes << c; };
    // This factory leaves clients untouched, since only the messages are checked here.
    ctx.makeClient = [] {
        rg::net::SoapSettings s;
        s.connectTimeout = std::chrono::milliseconds(1000);
        s.totalTimeout = std::chrono::milliseconds(1500);
        return std::make_unique<rg::terminals::IsDM>(s);
    };
    struct Case {
        Answer answer;
        bool status;
        const char* mentions;
    };
    const Case cases[] = {
        {Answer::HttpError, true, "HTTP 503"}, {Answer::Garbage, true, "MalformedReply"}, {Answer::Oversized, true, "TooLarge"},
        {Answer::Silent, true, "Timeout"},     {Answer::Fault, true, "Fault"},            {Answer::Status, false, "answered false"},
    };
    // warnings and causes are cleared per case, so the counts checked belong to that case alone.
    for (const Case& k : cases) {
        warnings.clear();
        causes.clear();
        service.setAnswer(k.answer);
        service.setStatus(k.status);
        EXPECT_TRUE(PDVEmOperacao(0, ctx)) << k.mentions;
        ASSERT_EQ(1, warnings.size()) << k.mentions;
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Operação não permitida! Webservice do PDV fora de operação!"))) << k.mentions;
        ASSERT_EQ(1, causes.size()) << k.mentions;
        EXPECT_TRUE(causes[0].contains(QLatin1String(k.mentions))) << causes[0].toStdString();
    }
    // the screen's own box: the same refusal, the cause behind its details
    service.setAnswer(Answer::HttpError);
    // With both callbacks null the check shows its own message box; ScriptedDialogs answers Ok to
    // each one and records its text and details, where the HTTP 503 cause must appear.
    ctx.warn = nullptr;
    ctx.cause = nullptr;
    rg::ui::ScriptedDialogs dialogs;
    dialogs.pressForEveryMessage(rg::ui::Ok);
    EXPECT_TRUE(PDVEmOperacao(0, ctx));
    ASSERT_EQ(1u, dialogs.seen().size());
    EXPECT_TRUE(dialogs.seen()[0].text.startsWith(QStringLiteral("Operação não permitida! Webservice do PDV fora de operação!")));
    EXPECT_TRUE(dialogs.seen()[0].details.contains(QLatin1String("HTTP 503"))) << dialogs.seen()[0].details.toStdString();
}

// An offline terminal with a working service and coupons carrying an offline id: the old coupon is
// ignored though the service is still called once, a coupon created now refuses with the
// offline-till text, and a closing on the terminal lifts the refusal.
TEST_F(TerminalCheck, PendingOfflineCouponIsRefusedButNotOneBefore2021)
{
    terminal(31, "1", "OFFLINE", true);
    service.setStatus(true);
    coupon(1, 31, "2020-12-31 23:59:59", "1001");
    EXPECT_FALSE(PDVEmOperacao(0, ctx)) << "a coupon before 2021 never blocks";
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(1, clients) << "the service was asked";
    // The current time in the same layout as coupon()'s TO_DATE mask, so the new coupon is dated
    // now.
    const QString today = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    coupon(2, 31, today.toLatin1().constData(), "1002");
    EXPECT_TRUE(PDVEmOperacao(0, ctx));
    ASSERT_EQ(1, warnings.size());
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Operação não permitida! Já existe Caixa Aberto no PDV Offline!")));
    // a closing that covers the coupon lifts the refusal
    exec(QStringLiteral("INSERT INTO VORTA_PDV.USUARIO (ID_USUARIO, USERNAME, NOME) VALUES (1, 'MARIA', 'MARIA')"));
    // The coupon's ID_FECHAMENTO stays NULL, so it is this closing's terminal and its range, from
    // the start of today to a day from now, that covers the coupon; the user row is written first
    // because the closing refers to user 1.
    exec(QStringLiteral("INSERT INTO VORTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, ID_USUARIO, DATA_ABERTURA, DATA_FECHAMENTO) "
                        "VALUES (9, 31, 1, TRUNC(SYSDATE), SYSDATE + 1)"));
    EXPECT_FALSE(CupomOfflinePendente(31, ctx));
}

// With key 0 the parameters come from terminal 31, the only terminal with service columns, so Host
// is the WSDL URL; terminal 33 has NULL columns and yields empty texts rather than a failure.
TEST_F(TerminalCheck, ServiceParametersOfTheMostCommonGroup)
{
    terminal(31, "1", "OFFLINE", true);
    terminal(33, "3", "OFFLINE", false);
    TParametroWebService p = ParametrosServicoTerminal(0, ctx);
    EXPECT_EQ(service.wsdlUrl().toString(), p.Host);
    EXPECT_EQ(QStringLiteral("IsDMservice"), p.Servico);
    EXPECT_TRUE(ParametrosServicoTerminal(33, ctx).Host.isEmpty()) << "no row gives empty texts";
    // the direct address path
    auto client = ObtemIsDM(false, QString(), nullptr, 31, QString(), QString(), ctx);
    service.setStatus(true);
    EXPECT_TRUE(client->statusWS());
}

// The check reads what other workstations have committed, never what one of
// them is still in the middle of writing, and does not wait for it.
TEST_F(TerminalCheck, SeesOnlyWhatOtherWorkstationsCommitted)
{
    // One case per kind of concurrent change: the state committed before, the SQL another
    // workstation runs without committing, and whether the check refuses before and after its
    // commit.
    struct Case {
        const char* name;
        bool openBefore;       // committed: the terminal's till is open
        bool couponBefore;     // committed: the terminal has sold
        const char* pending;   // another workstation's change (%1: the terminal), not yet committed
        bool refusedBefore;
        bool refusedAfter;     // once it is committed
    };
    const Case cases[] = {
        {"a till being opened", false, true, "INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, "
                                             "DATA_ABERTURA, SITUACAO) VALUES (%1, %1, 3, SYSDATE, 'A')", false, true},
        {"a till being closed", true, true, "UPDATE VORTA_PDV.ABERTURA SET SITUACAO = 'F' WHERE SEQUENCIAL_PDV = %1", true, false},
        {"a first sale being received", true, false, "INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, "
                                                     "CRIACAO_DATA, SITUACAO) VALUES (%1, %1, 3, SYSDATE, 'A')", false, true},
        {"a terminal being switched off", true, true, "UPDATE VORTA_FIN.PDV SET ATIVO = 0 WHERE SEQUENCIAL_PDV = %1", true, false},
    };
    // A second connection to the same database file stands for another workstation; between its
    // begin() and commit() the pending change exists only in its transaction.
    auto other = rg::erp::open(conn->path(), {.durable = false});
    // Each case uses a fresh terminal key from 41 up, with coupon and opening ids at key plus 100,
    // while pending inserts use the key itself as their id, so no row collides.
    int key = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        terminal(key, "2", "ONLINE", false);
        if (c.couponBefore) coupon(key + 100, key, "2026-03-15 10:00:00");
        if (c.openBefore)
            exec(QStringLiteral("INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, DATA_ABERTURA, SITUACAO) "
                                "VALUES (%1, %2, 3, SYSDATE, 'A')")
                     .arg(key + 100)
                     .arg(key));
        other->begin();
        other->execute(QString::fromUtf8(c.pending).arg(key));
        warnings.clear();
        // Before the commit the result must follow the committed rows alone, and the call must
        // return rather than wait on the other transaction.
        EXPECT_EQ(c.refusedBefore, PDVEmOperacao(0, ctx));
        EXPECT_EQ(c.refusedBefore ? 1 : 0, warnings.size());
        other->commit();
        warnings.clear();
        EXPECT_EQ(c.refusedAfter, PDVEmOperacao(0, ctx));
        EXPECT_EQ(c.refusedAfter ? 1 : 0, warnings.size());
        // Every case asks about company 0, so a terminal left active and still refusing would
        // decide the next case's answer.
        exec(QStringLiteral("UPDATE VORTA_FIN.PDV SET ATIVO = 0 WHERE SEQUENCIAL_PDV = %1").arg(key));   // out of the next case's way
    }
}

} // namespace

// The demo database as "make run" opens it, its offline terminals answered by
// the stand-in service that "make run" starts beside the back office: while
// the service works, every payment-form change goes ahead (no till open on an
// online terminal, no offline coupon outside a closing); when it answers
// false or nobody answers, the first offline terminal with sales is named.
TEST(DemoTerminals, ChangesGoAheadWhileTheirServiceWorks)
{
    // Each case builds its own demo database, registry and service, so one case's listening state
    // and status cannot reach the next.
    struct Case {
        const char* name;
        bool listening;
        bool status;
        bool refused;
    } const cases[] = {
        {"service working", true, true, false},
        {"service answering false", true, false, true},
        {"no service", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conn = rg::test::openFreshDemo();
        rg::data::DatabaseRegistry registry;
        rg::data::Database db(QStringLiteral("Data_Base"), &registry);
        db.setConnection(conn.get());
        rg::terminals::TerminalService service;
        service.setStatus(c.status);
        ASSERT_TRUE(service.listen()) << service.errorString().toStdString();
        // The port is read before close(), so in the no-service case the terminals point at a port
        // where nothing listens.
        const quint16 port = service.port();
        if (!c.listening) service.close();
        // the demo's terminals point at the stand-in's usual port; here at this one
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET WS_WSECAX_HOST = REPLACE(WS_WSECAX_HOST, ':8099/', ':%1/'), "
                                     "WS_WSECAX_URL = REPLACE(WS_WSECAX_URL, ':8099/', ':%1/')")
                          .arg(port));
        QStringList warnings;
        TerminalCheckContext ctx;
        ctx.registry = &registry;
        ctx.warn = [&warnings](const QString& m) { warnings << m; };
        // Causes are dropped here; only the refusal text is checked.
        ctx.cause = [](const QString&) {};
        ctx.makeClient = [] {
            rg::net::SoapSettings s;
            s.connectTimeout = std::chrono::milliseconds(2000);
            s.totalTimeout = std::chrono::milliseconds(4000);
            return std::make_unique<rg::terminals::IsDM>(s);
        };
        EXPECT_EQ(c.refused, PDVEmOperacao(0, ctx)) << warnings.join(u'\n').toStdString();
        if (c.refused) {
            ASSERT_EQ(1, warnings.size());
            EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Operação não permitida! Webservice do PDV fora de operação!")))
                << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        }
    }
}
