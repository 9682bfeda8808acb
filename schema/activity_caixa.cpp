// What the cash movement report shows beyond the plain sales: closings in
// every state, withdrawals and supplies, cancellations, card payments through
// the TEF, voided number ranges, contingency documents waiting for
// transmission, coupons the back office is missing and integration errors.
// Everything follows from the closings already generated, by fixed rules on
// the day and the terminal: the same closings give the same rows.
#include "installer.h"

#include "sql/connection.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <vector>

namespace rg::schema {

namespace {

using rg::sql::Param;
using rg::sql::Params;
using rg::sql::ParamType;

// Each helper binds a named value with an explicit parameter type; nothing builds a typed null, so
// the column gets NULL while the binding still knows whether it is text, integer or date.
Param num(const char* name, qlonglong v) { return Param{QString::fromLatin1(name), v, ParamType::Integer}; }
Param money(const char* name, double v) { return Param{QString::fromLatin1(name), v, ParamType::Float}; }
Param text(const char* name, const QString& v) { return Param{QString::fromLatin1(name), v, ParamType::Text}; }
Param when(const char* name, const QDateTime& v) { return Param{QString::fromLatin1(name), v, ParamType::DateTime}; }
Param nothing(const char* name, ParamType t) { return Param{QString::fromLatin1(name), QVariant(), t}; }

// One finished closing with both dates present. offline is true when the terminal's integration
// mode reads OFFLINE, serie falls back to the terminal number when no note series is set, and
// offlineId is 0 when the closing has none.
struct Closing {
    qlonglong id, terminal, user, company;
    QDateTime open, close;
    bool offline;
    int serie;
    qlonglong offlineId;
};

// History codes per company for opening, withdrawal and supply movements. A zero code means the
// company has none, and no movement of that kind is written for it.
struct Histories {
    qlonglong opening = 0, withdrawal = 0, supply = 0;
};

// The card administrators that have both a credit and a debit tariff.
struct Card {
    qlonglong id;
    QString rede, descricao;
};

} // namespace

// Reads every finished closing and walks them in closing-date order, writing cash movements, card
// operations, queue entries, reconciliation rows, status coupons and voided ranges. It then
// reopens one till per company on the last day. Returns the counts of what it wrote, all zero when
// there are no closings or no cash payment form.
CashStats generateCashSituations(rg::sql::Connection& c, const Progress& progress)
{
    CashStats stats;
    std::vector<Closing> closings;
    // Ordering by closing date, terminal and id makes the walk below the same from run to run over
    // the same closings, so every derived key, number and state is the same too.
    for (const auto& r : c.query(QStringLiteral(
             "SELECT F.ID_FECHAMENTO, F.SEQUENCIAL_PDV, F.ID_USUARIO, P.CODIGO_EMPRESA, F.DATA_ABERTURA, F.DATA_FECHAMENTO, "
             "P.MODO_INTEGRACAO, NVL(P.SERIE_NOTA, P.SEQUENCIAL_PDV) SERIE, F.ID_FECHAMENTO_OFFLINE "
             "FROM VORTA_PDV.FECHAMENTO F, VORTA_FIN.PDV P, VORTA_PDV.PARAMETRO_EMPRESA PE "
             "WHERE P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
             "AND F.DATA_ABERTURA IS NOT NULL AND F.DATA_FECHAMENTO IS NOT NULL "
             "ORDER BY F.DATA_FECHAMENTO, F.SEQUENCIAL_PDV, F.ID_FECHAMENTO")).rows)
        closings.push_back({r[0].toLongLong(), r[1].toLongLong(), r[2].toLongLong(), r[3].toLongLong(), r[4].toDateTime(),
                            r[5].toDateTime(), r[6].toString() == QLatin1String("OFFLINE"), r[7].toString().toInt(),
                            r[8].isNull() ? 0 : r[8].toLongLong()});
    // With nothing to derive from, the early return leaves every counter at zero and begins no
    // transaction.
    if (closings.empty()) return stats;

    // A company without a parameter row gets a default Histories from value(), so all its codes
    // read as zero.
    QHash<qlonglong, Histories> histories;
    for (const auto& r : c.query(QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_HIST_ABERTURA, SEQUENCIAL_HIST_SANGRIA, "
                                                "SEQUENCIAL_HIST_SUPRIMENTOS FROM VORTA_PDV.PARAMETRO_EMPRESA")).rows)
        histories.insert(r[0].toLongLong(), {r[1].toLongLong(), r[2].toLongLong(), r[3].toLongLong()});
    // the payment forms by their SEFAZ code: cash, credit and debit cards
    QHash<QString, qlonglong> formBySefaz;
    // MIN picks one active form per SEFAZ code when several share it.
    for (const auto& r : c.query(QStringLiteral("SELECT CODIGO_FORMA_PGTO_SEFAZ, MIN(ID_FORMA_PAGAMENTO) FROM VORTA_PDV.FORMA_PAGAMENTO "
                                                "WHERE ATIVO = 1 GROUP BY CODIGO_FORMA_PGTO_SEFAZ")).rows)
        formBySefaz.insert(r[0].toString(), r[1].toLongLong());
    // A code absent from the map reads as 0, which the checks below treat as no such form.
    const qlonglong cash = formBySefaz.value(QStringLiteral("01"));
    const qlonglong credit = formBySefaz.value(QStringLiteral("03"));
    const qlonglong debit = formBySefaz.value(QStringLiteral("04"));
    // Ordered by id, so the rotation over cards below picks the same administrator for the same
    // receipt on every run.
    std::vector<Card> cards;
    for (const auto& r : c.query(QStringLiteral(
             "SELECT O.ID_CARTAO_OPERADORA, O.REDE, O.DESCRICAO FROM VORTA_PDV.CARTAO_OPERADORA O "
             "WHERE EXISTS (SELECT 1 FROM VORTA_PDV.CARTAO_TARIFA T WHERE T.ID_CARTAO_OPERADORA = O.ID_CARTAO_OPERADORA "
             "AND T.TIPO_CREDITO_DEBITO = 'C' AND T.TIPO_VOUCHER = 0) "
             "AND EXISTS (SELECT 1 FROM VORTA_PDV.CARTAO_TARIFA T WHERE T.ID_CARTAO_OPERADORA = O.ID_CARTAO_OPERADORA "
             "AND T.TIPO_CREDITO_DEBITO = 'D' AND T.TIPO_VOUCHER = 0) ORDER BY O.ID_CARTAO_OPERADORA")).rows)
        cards.push_back({r[0].toLongLong(), r[1].toString(), r[2].toString()});
    // Without a cash form no closing item can be written, so the function stops before writing
    // anything. A missing credit or debit form only skips the card step.
    if (!cash) return stats;

    // Returns one past the table's current maximum, or 1 for an empty table. Each counter below is
    // read once here and then advanced locally after every insert this function makes.
    auto nextKey = [&](const char* table, const char* column) {
        return c.query(QStringLiteral("SELECT NVL(MAX(%1), 0) + 1 N FROM %2").arg(QLatin1String(column), QLatin1String(table))).rows[0][0].toLongLong();
    };
    qlonglong idMov = nextKey("VORTA_PDV.MOVIMENTO_BANCARIO", "ID_MOVIMENTO_BANCARIO");
    qlonglong idItem = nextKey("VORTA_PDV.FECHAMENTO_ITEM", "ID_FECHAMENTO_ITEM");
    qlonglong idTef = nextKey("VORTA_PDV.TEF_OPERACAO", "ID_TEF_OPERACAO");
    qlonglong idFilaFech = nextKey("VORTA_PDV.FILA_RECEPCAO_FECHAMENTO", "ID_FILA_RECEPCAO_FECHAMENTO");
    qlonglong idFilaCupom = nextKey("VORTA_PDV.FILA_RECEPCAO_CUPOM", "ID_FILA_RECEPCAO_CUPOM");
    qlonglong idConc = nextKey("VORTA_PDV.CONCILIACAO_PDV", "ID_CONCILIACAO_PDV");
    qlonglong idNfce = nextKey("VORTA_PDV.NFCE_INUTILIZACAO", "ID_NFCE_INUTILIZACAO");
    qlonglong idNfe = nextKey("VORTA_PDV.INUTILIZACAO_NFE", "ID_INUTILIZACAO_NFE");
    qlonglong idCupom = nextKey("VORTA_PDV.CUPOM", "ID_CUPOM");
    qlonglong idReceb = nextKey("VORTA_PDV.CUPOM_RECEBIMENTO", "ID_CUPOM_RECEBIMENTO");
    qlonglong idFech = nextKey("VORTA_PDV.FECHAMENTO", "ID_FECHAMENTO");

    // Shared by the withdrawal, supply and reopening movements; only the history code, value, date
    // and note differ.
    const QString insMov = QStringLiteral(
        "INSERT INTO VORTA_PDV.MOVIMENTO_BANCARIO (ID_MOVIMENTO_BANCARIO, ID_FECHAMENTO, CODIGO_EMPRESA, SEQUENCIAL_PDV, ID_USUARIO, "
        "CODIGO_HISTORICO, VALOR, DATA_CRIACAO, OBSERVACAO) VALUES (:ID, :FECHAMENTO, :EMPRESA, :PDV, :USUARIO, :HIST, :VALOR, :DATA, :OBS)");
    const QString insItem = QStringLiteral(
        "INSERT INTO VORTA_PDV.FECHAMENTO_ITEM (ID_FECHAMENTO_ITEM, ID_FECHAMENTO, ID_FORMA_PAGAMENTO, ABERTURA_VALOR) "
        "VALUES (:ID, :FECHAMENTO, :FORMA, :ABERTURA)");
    const QString hasItem = QStringLiteral(
        "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO_ITEM WHERE ID_FECHAMENTO = :FECHAMENTO AND ID_FORMA_PAGAMENTO = :FORMA");
    const QString updCash = QStringLiteral(
        "UPDATE VORTA_PDV.FECHAMENTO_ITEM SET SANGRIA_VALOR = :SANGRIA, SUPRIMENTO_VALOR = :SUPRIMENTO "
        "WHERE ID_FECHAMENTO = :FECHAMENTO AND ID_FORMA_PAGAMENTO = :FORMA");
    // the terminal's own count of what it cancelled, per payment form
    const QString updCancel = QStringLiteral(
        "UPDATE VORTA_PDV.FECHAMENTO_ITEM FI SET CANCELAMENTO_VALOR = NVL((SELECT SUM(R.VALOR) "
        "FROM VORTA_PDV.CUPOM C, VORTA_PDV.CUPOM_RECEBIMENTO R WHERE R.ID_CUPOM = C.ID_CUPOM AND C.SITUACAO = 'C' "
        "AND C.SEQUENCIAL_PDV = :PDV AND C.ID_USUARIO = :USUARIO AND C.CRIACAO_DATA BETWEEN :INICIO AND :FIM "
        "AND R.ID_FORMA_PAGAMENTO = FI.ID_FORMA_PAGAMENTO), 0) WHERE FI.ID_FECHAMENTO = :FECHAMENTO");
    const QString updSituacao = QStringLiteral(
        "UPDATE VORTA_PDV.FECHAMENTO SET SITUACAO_FECHAMENTO = :SITUACAO, EPROCESSAMENTO = :ERRO, "
        "EXISTE_DOCUMENTO_PENDENTE = :PENDENTE WHERE ID_FECHAMENTO = :FECHAMENTO");
    // Selects credit or debit receipts made by the closing's user on its terminal between opening
    // and closing. Ordering by id keeps the every-other choice below on the same receipts each
    // run.
    const QString cardReceipts = QStringLiteral(
        "SELECT R.ID_CUPOM_RECEBIMENTO, R.ID_FORMA_PAGAMENTO, R.VALOR FROM VORTA_PDV.CUPOM C, VORTA_PDV.CUPOM_RECEBIMENTO R "
        "WHERE R.ID_CUPOM = C.ID_CUPOM AND C.SEQUENCIAL_PDV = :PDV AND C.ID_USUARIO = :USUARIO "
        "AND C.CRIACAO_DATA BETWEEN :INICIO AND :FIM AND R.ID_FORMA_PAGAMENTO IN (:CREDITO, :DEBITO) "
        "ORDER BY R.ID_CUPOM_RECEBIMENTO");
    const QString updCard = QStringLiteral(
        "UPDATE VORTA_PDV.CUPOM_RECEBIMENTO SET ORIGEM = 'T', ID_CARTAO_OPERADORA = :OPERADORA, REDE_CARTAO = :REDE, "
        "NOME_ADM_CARTAO = :ADM, TIPO_CREDITO_DEBITO = :TIPO, TIPO_VOUCHER = 0, NSU = :NSU WHERE ID_CUPOM_RECEBIMENTO = :ID");
    const QString insTef = QStringLiteral(
        "INSERT INTO VORTA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO, VALOR, NSU) "
        "VALUES (:ID, :RECEBIMENTO, :TIPO, :VALOR, :NSU)");
    // DATA is bound once and fills both the queue date and the processing date.
    const QString insFilaFech = QStringLiteral(
        "INSERT INTO VORTA_PDV.FILA_RECEPCAO_FECHAMENTO (ID_FILA_RECEPCAO_FECHAMENTO, SEQUENCIAL_PONTO_VENDA, DATA, "
        "ID_FECHAMENTO_OFFLINE, ID_FECHAMENTO_RETAGUARDA, SITUACAO, ERRO_PROCESSAMENTO, DATA_PROCESSAMENTO) "
        "VALUES (:ID, :PDV, :DATA, :OFF, :FECHAMENTO, :SITUACAO, :ERRO, :DATA)");
    const QString offlineCoupons = QStringLiteral(
        "SELECT ID_CUPOM_OFFLINE, SITUACAO FROM VORTA_PDV.CUPOM WHERE ID_FECHAMENTO_OFFLINE = :FECHAMENTO "
        "AND ID_CUPOM_OFFLINE IS NOT NULL ORDER BY ID_CUPOM_OFFLINE");
    const QString insConc = QStringLiteral(
        "INSERT INTO VORTA_PDV.CONCILIACAO_PDV (ID_CONCILIACAO_PDV, ID_FECHAMENTO, SEQUENCIAL_PDV, ID_CUPOM_OFFLINE, SITUACAO) "
        "VALUES (:ID, :FECHAMENTO, :PDV, :CUPOM, :SITUACAO)");
    const QString insNfce = QStringLiteral(
        "INSERT INTO VORTA_PDV.NFCE_INUTILIZACAO (ID_NFCE_INUTILIZACAO, ID_PDV, ID_FECHAMENTO, SERIE, NUMERO_INICIAL, "
        "NUMERO_FINAL, MOTIVO, DATA_CRIACAO, NUMERO_PROTOCOLO, FORMA_CRIACAO) "
        "VALUES (:ID, :PDV, :FECHAMENTO, :SERIE, :INICIAL, :FINAL, :MOTIVO, :DATA, :PROTOCOLO, :FORMA)");
    const QString insNfe = QStringLiteral(
        "INSERT INTO VORTA_PDV.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, ID_PDV, ID_FECHAMENTO, SERIE, NUMERO_INICIAL, "
        "NUMERO_FINAL, MOTIVO, DATA_CRIACAO, NUMERO_PROTOCOLO) "
        "VALUES (:ID, :PDV, :FECHAMENTO, :SERIE, :INICIAL, :FINAL, :MOTIVO, :DATA, :PROTOCOLO)");
    const QString insFilaCupom = QStringLiteral(
        "INSERT INTO VORTA_PDV.FILA_RECEPCAO_CUPOM (ID_FILA_RECEPCAO_CUPOM, SEQUENCIAL_PDV, ID_CUPOM_OFFLINE, DATA, SITUACAO, "
        "ERRO_PROCESSAMENTO) VALUES (:ID, :PDV, :CUPOM, :DATA, 'G', :ERRO)");
    // ID fills both ID_CUPOM and ID_CUPOM_OFFLINE, and VALOR fills both the gross and the net
    // value.
    const QString insCupom = QStringLiteral(
        "INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, ID_USUARIO, NUMERO_CUPOM, SERIE, CHAVE_ACESSO, "
        "CRIACAO_DATA, SITUACAO, SITUACAO_SEFAZ, TIPO_EMISSAO_NFCE, VALOR_BRUTO, VALOR_LIQUIDO, ID_FILA_RECEPCAO_CUPOM, "
        "ID_FECHAMENTO_OFFLINE, ID_CUPOM_OFFLINE) "
        "VALUES (:ID, :EMPRESA, :PDV, :USUARIO, :NUMERO, :SERIE, :CHAVE, :DATA, :SITUACAO, :SEFAZ, :EMISSAO, :VALOR, :VALOR, "
        ":FILA, :FECHAMENTO, :ID)");
    const QString insReceb = QStringLiteral(
        "INSERT INTO VORTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
        "VALUES (:ID, :CUPOM, :FORMA, :VALOR, 'M')");
    const QString insFech = QStringLiteral(
        "INSERT INTO VORTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, ID_USUARIO, DATA_ABERTURA, SITUACAO_FECHAMENTO, "
        "DATA_CRIACAO) VALUES (:ID, :PDV, :USUARIO, :INICIO, 'A', :INICIO)");

    // Day numbers below count from the first closing's date. Only closings on the last date are
    // considered for reopening.
    const QDate firstDay = closings.front().close.date();
    const QDate lastDay = closings.back().close.date();
    // the position of each terminal among its company's terminals
    QMap<qlonglong, QMap<qlonglong, int>> positions;
    // Positions follow the QMap's ascending terminal order within each company: terminals 3, 7 and
    // 9 of one company get 0, 1 and 2.
    for (const Closing& f : closings) positions[f.company].insert(f.terminal, 0);
    for (auto& terminals : positions) {
        int i = 0;
        for (auto it = terminals.begin(); it != terminals.end(); ++it) it.value() = i++;
    }
    // closed (no state), reconciled, divergent, pending, reconciled
    const QString states[5] = {QString(), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("C")};

    // When the caller already holds a transaction, the work joins it, and committing or rolling
    // back is left to the caller.
    const bool ownTransaction = !c.inTransaction();
    if (ownTransaction) c.begin();
    try {
        qlonglong number = 900000;   // contingency and status coupons
        for (const Closing& f : closings) {
            // Day index of the closing, 0 for the first closing date.
            const int day = int(firstDay.daysTo(f.close.date()));
            // k mixes the day with the terminal's position, so neighbouring terminals on one day
            // land on different states. For example, day 2 at position 1 gives k = 3 and states[3]
            // = P, a troubled closing.
            const int k = day + positions[f.company].value(f.terminal);
            const QString state = states[k % 5];
            const bool troubled = state == QLatin1String("D") || state == QLatin1String("P");
            const Histories h = histories.value(f.company);
            // The minutes stay inside the hour: noon runs from 12:10 to 12:49 and afternoon from
            // 15:05 to 15:54.
            const QDateTime noon(f.close.date(), QTime(12, 10 + k % 40));
            const QDateTime afternoon(f.close.date(), QTime(15, 5 + k % 50));

            // withdrawal every day, supply every other day, both in cash
            const double withdrawal = 50.0 * (1 + k % 4);
            // Withdrawal runs from 50 to 200 with k % 4. Supply applies only when k is even. For
            // day 4 with k = 6, the withdrawal is 50 × 3 = 150 and the supply is 20 × (1 + 4 % 3)
            // = 40.
            const double supply = k % 2 == 0 ? 20.0 * (1 + day % 3) : 0.0;
            // The withdrawal is dated in the afternoon and the supply at noon, both tied to the
            // closing, company, terminal and user.
            if (h.withdrawal)
                c.execute(insMov, {num("ID", idMov++), num("FECHAMENTO", f.id), num("EMPRESA", f.company), num("PDV", f.terminal),
                                   num("USUARIO", f.user), num("HIST", h.withdrawal), money("VALOR", withdrawal), when("DATA", afternoon),
                                   text("OBS", QStringLiteral("SANGRIA DE CAIXA"))});
            if (h.supply && supply > 0)
                c.execute(insMov, {num("ID", idMov++), num("FECHAMENTO", f.id), num("EMPRESA", f.company), num("PDV", f.terminal),
                                   num("USUARIO", f.user), num("HIST", h.supply), money("VALOR", supply), when("DATA", noon),
                                   text("OBS", QStringLiteral("SUPRIMENTO DE CAIXA"))});
            // Counting first inserts the cash item, with a zero opening value, only when the
            // closing lacks one, so the update that follows always has a row to change.
            if (c.query(hasItem, {num("FECHAMENTO", f.id), num("FORMA", cash)}).rows[0][0].toLongLong() == 0)
                c.execute(insItem, {num("ID", idItem++), num("FECHAMENTO", f.id), num("FORMA", cash), money("ABERTURA", 0)});
            // Sets both cash figures even when the supply is 0, so the item holds exactly this
            // run's values.
            c.execute(updCash, {money("SANGRIA", withdrawal), money("SUPRIMENTO", supply), num("FECHAMENTO", f.id), num("FORMA", cash)});
            // Recomputed for every item of the closing, not only cash. A form with no cancelled
            // receipts in the window gets 0 through NVL.
            c.execute(updCancel, {num("PDV", f.terminal), num("USUARIO", f.user), when("INICIO", f.open), when("FIM", f.close),
                                  num("FECHAMENTO", f.id)});

            // card payments through the TEF: every other one, the rest typed by hand
            if (!cards.empty() && credit && debit) {
                const auto rows = c.query(cardReceipts, {num("PDV", f.terminal), num("USUARIO", f.user), when("INICIO", f.open),
                                                         when("FIM", f.close), num("CREDITO", credit), num("DEBITO", debit)})
                                      .rows;
                // n counts every receipt read, so the handled ones are the 1st, 3rd, 5th and so
                // on, seen after the increment with n = 1, 3, 5.
                int n = 0;
                for (const auto& r : rows) {
                    if (n++ % 2 == 1) continue;
                    // The administrator rotates with k and n. With three cards and k = 3, the
                    // first handled receipt (n = 1) takes cards[1] and the next (n = 3) takes
                    // cards[0].
                    const Card& card = cards[size_t((k + n) % int(cards.size()))];
                    // The NSU is the receipt id padded to nine digits, so receipt 1234 gives
                    // 000001234. The same NSU goes into the receipt and its TEF rows.
                    const QString nsu = QStringLiteral("%1").arg(r[0].toLongLong(), 9, 10, QLatin1Char('0'));
                    // The card type follows the receipt's own form: C when it is the credit form,
                    // D otherwise.
                    c.execute(updCard, {num("OPERADORA", card.id), text("REDE", card.rede), text("ADM", card.descricao),
                                        text("TIPO", r[1].toLongLong() == credit ? QStringLiteral("C") : QStringLiteral("D")),
                                        text("NSU", nsu), num("ID", r[0].toLongLong())});
                    // Each handled receipt gets one CRT operation for its full value.
                    c.execute(insTef, {num("ID", idTef++), num("RECEBIMENTO", r[0].toLongLong()), text("TIPO", QStringLiteral("CRT")),
                                       money("VALOR", r[2].toDouble()), text("NSU", nsu)});
                    ++stats.cardOperations;
                    // now and then the operation was cancelled at the card terminal:
                    // the payment no longer counts as a card sale
                    if ((k + n) % 23 == 0) {
                        // A second CNC row for the same receipt and NSU is written when k + n is a
                        // multiple of 23, for example k = 20 and n = 3.
                        c.execute(insTef, {num("ID", idTef++), num("RECEBIMENTO", r[0].toLongLong()), text("TIPO", QStringLiteral("CNC")),
                                           money("VALOR", r[2].toDouble()), text("NSU", nsu)});
                        ++stats.cancelledCardOperations;
                    }
                }
            }

            QString error;
            bool pending = false;
            // Offline closings always get a closing reception queue row here; online ones get one
            // only when divergent.
            if (f.offline) {
                // the closing came through the reception queue; a troubled one
                // failed first and still reports its problem
                if (troubled) {
                    // The first attempt is dated one minute after the close and the second ten
                    // minutes after; both carry state E.
                    c.execute(insFilaFech, {num("ID", idFilaFech++), num("PDV", f.terminal), when("DATA", f.close.addSecs(60)),
                                            num("OFF", f.offlineId), num("FECHAMENTO", f.id), text("SITUACAO", QStringLiteral("E")),
                                            text("ERRO", QStringLiteral("Cupom sem forma de pagamento: fechamento recusado"))});
                    // The divergent text shows a tenth of the withdrawal with a decimal comma, so
                    // a withdrawal of 150 reads R$ 15,00. A pending closing gets the waiting
                    // message instead.
                    error = state == QLatin1String("D")
                                ? QStringLiteral("Fechamento divergente: diferença de R$ %1 no dinheiro").arg(withdrawal / 10.0, 0, 'f', 2).replace(u'.', u',')
                                : QStringLiteral("Aguardando cupons do PDV para conciliar o fechamento");
                    c.execute(insFilaFech, {num("ID", idFilaFech++), num("PDV", f.terminal), when("DATA", f.close.addSecs(600)),
                                            num("OFF", f.offlineId), num("FECHAMENTO", f.id), text("SITUACAO", QStringLiteral("E")),
                                            text("ERRO", error)});
                    // One error is counted per troubled offline closing, although two queue rows
                    // are written.
                    ++stats.integrationErrors;
                } else {
                    // An offline closing that is not troubled leaves a single row in state P with
                    // a null error.
                    c.execute(insFilaFech, {num("ID", idFilaFech++), num("PDV", f.terminal), when("DATA", f.close.addSecs(60)),
                                            num("OFF", f.offlineId), num("FECHAMENTO", f.id), text("SITUACAO", QStringLiteral("P")),
                                            nothing("ERRO", ParamType::Text)});
                }
                if (troubled) {
                    // the terminal's reconciliation list: its coupons and two the back office never got
                    for (const auto& r : c.query(offlineCoupons, {num("FECHAMENTO", f.id)}).rows)
                        c.execute(insConc, {num("ID", idConc++), num("FECHAMENTO", f.id), num("PDV", f.terminal),
                                            num("CUPOM", r[0].toLongLong()), text("SITUACAO", r[1].toString())});
                    // Adds two invented offline coupon ids per troubled closing, one in state A
                    // and one in state C. Closing 42 gives 700000421 and 700000422.
                    for (int j = 1; j <= 2; ++j) {
                        c.execute(insConc, {num("ID", idConc++), num("FECHAMENTO", f.id), num("PDV", f.terminal),
                                            num("CUPOM", 700000000 + f.id * 10 + j), text("SITUACAO", j == 1 ? QStringLiteral("A") : QStringLiteral("C"))});
                        ++stats.missingCoupons;
                    }
                    // coupons whose state the back office still has to settle
                    struct Status {
                        // situacao and sefaz fill the coupon's two state columns and emissao its
                        // emission type. fila asks for a coupon reception queue row, and erro is
                        // that row's error text when not null.
                        const char* situacao;
                        const char* sefaz;
                        int emissao;
                        bool fila;
                        const char* erro;
                    } const status[] = {
                        {"C", "A", 1, false, nullptr},                                       // ST
                        {"D", "D", 9, false, nullptr},                                       // TR, waiting for transmission
                        {"D", "A", 9, true, "Rejeição 539: duplicidade de NF-e com diferença na chave"},  // ER
                        {"D", "A", 9, true, nullptr},                                        // AP
                    };
                    // s advances once per status. Coupon times run from the opening plus one hour,
                    // in ten-minute steps. s is already incremented when the value is computed, so
                    // the values are 15.25, 20.50, 25.75 and 31.00.
                    int s = 0;
                    for (const Status& st : status) {
                        const qlonglong cupom = idCupom++;
                        const QDateTime at = f.open.addSecs(3600 + 600 * s++);
                        const double valor = 10.0 + s * 5.25;
                        // Without a queue row, the coupon's queue column is a typed null.
                        Param fila = nothing("FILA", ParamType::Integer);
                        if (st.fila) {
                            // The queue id is taken before the insert advances the counter, so the
                            // coupon points at the row written next.
                            fila = num("FILA", idFilaCupom);
                            c.execute(insFilaCupom, {num("ID", idFilaCupom++), num("PDV", f.terminal), num("CUPOM", cupom), when("DATA", at),
                                                     st.erro ? text("ERRO", QString::fromUtf8(st.erro)) : nothing("ERRO", ParamType::Text)});
                        }
                        // The key is the fixed prefix, then the terminal padded to 6 digits, then
                        // the coupon id padded to 34, 44 characters in all. Terminal 12 with
                        // coupon 5 gives the prefix, 000012, 33 zeros and 5.
                        const QString chave = QStringLiteral("4126%1%2").arg(f.terminal, 6, 10, QLatin1Char('0')).arg(cupom, 34, 10, QLatin1Char('0'));
                        // number starts at 900000 and is shared across all closings, so the first
                        // status coupon of a run is 900001 and later ones continue from there.
                        c.execute(insCupom, {num("ID", cupom), num("EMPRESA", f.company), num("PDV", f.terminal), num("USUARIO", f.user),
                                             num("NUMERO", ++number), text("SERIE", QString::number(f.serie)), text("CHAVE", chave),
                                             when("DATA", at), text("SITUACAO", QLatin1String(st.situacao)),
                                             text("SEFAZ", QLatin1String(st.sefaz)), num("EMISSAO", st.emissao), money("VALOR", valor), fila,
                                             num("FECHAMENTO", f.id)});
                        // Each status coupon is paid in full in cash by a single receipt.
                        c.execute(insReceb, {num("ID", idReceb++), num("CUPOM", cupom), num("FORMA", cash), money("VALOR", valor)});
                        // contingency documents the terminal has not transmitted yet
                        if (QLatin1String(st.situacao) == QLatin1String("D")) {
                            // Three of the four statuses have situacao D, so every troubled
                            // offline closing ends with pending set and adds three to the pending
                            // count.
                            pending = true;
                            ++stats.pendingDocuments;
                        }
                    }
                }
            } else if (state == QLatin1String("D")) {
                // an online closing: the back office's own processing error
                error = QStringLiteral("Diferença entre o fechamento e os cupons recebidos: R$ %1").arg(withdrawal / 20.0, 0, 'f', 2).replace(u'.', u',');
                // An online divergent closing's message uses a twentieth of the withdrawal, so 150
                // gives R$ 7,50. It reaches the closing only through updSituacao; this queue row,
                // dated two minutes after the close, has no offline id and a null error.
                c.execute(insFilaFech, {num("ID", idFilaFech++), num("PDV", f.terminal), when("DATA", f.close.addSecs(120)),
                                        nothing("OFF", ParamType::Integer), num("FECHAMENTO", f.id), text("SITUACAO", QStringLiteral("E")),
                                        nothing("ERRO", ParamType::Text)});
                ++stats.integrationErrors;
            }
            // An empty state (the first slot of the cycle) and an empty error are stored as NULL.
            // PENDENTE is 1 only when a status coupon above was left in D.
            c.execute(updSituacao, {state.isEmpty() ? nothing("SITUACAO", ParamType::Text) : text("SITUACAO", state),
                                    error.isEmpty() ? nothing("ERRO", ParamType::Text) : text("ERRO", error),
                                    num("PENDENTE", pending ? 1 : 0), num("FECHAMENTO", f.id)});

            // voided number ranges: on troubled closings, and now and then on the others
            if (troubled || k % 4 == 1) {
                // The range start depends on the closing id, and the range spans 1 to 3 numbers:
                // closing 10 with k = 5 gives 5030 to 5032.
                const qlonglong start = 5000 + f.id * 3;
                // FORMA is A for offline terminals and M for online ones. The protocol is 141
                // followed by the closing id padded to 12 digits.
                c.execute(insNfce, {num("ID", idNfce++), num("PDV", f.terminal), num("FECHAMENTO", f.id), num("SERIE", f.serie),
                                    num("INICIAL", start), num("FINAL", start + k % 3), text("MOTIVO", QStringLiteral("Falha de comunicação com a SEFAZ durante a emissão")),
                                    when("DATA", noon.addSecs(300)), text("PROTOCOLO", QStringLiteral("141%1").arg(f.id, 12, 10, QLatin1Char('0'))),
                                    text("FORMA", f.offline ? QStringLiteral("A") : QStringLiteral("M"))});
                ++stats.voidedRanges;
            }
            // Divergent closings, online or offline, also void a single NF-e number, 300 plus the
            // closing id, in series 1 and with no protocol.
            if (state == QLatin1String("D")) {
                const qlonglong start = 300 + f.id;
                c.execute(insNfe, {num("ID", idNfe++), num("PDV", f.terminal), num("FECHAMENTO", f.id), num("SERIE", 1),
                                   num("INICIAL", start), num("FINAL", start), text("MOTIVO", QStringLiteral("Numeração pulada na emissão")),
                                   when("DATA", afternoon.addSecs(900)), nothing("PROTOCOLO", ParamType::Text)});
                ++stats.voidedRanges;
            }
            // Counts every closing walked, whatever its state.
            ++stats.closings;
        }

        // the last day: each company's first terminal opens its till again in the evening
        QHash<qlonglong, bool> reopened;
        for (const Closing& f : closings) {
            // Only closings on the last day, only the company's position 0 terminal, and only once
            // per company, because reopened marks the company on its first match.
            if (f.close.date() != lastDay || reopened.value(f.company) || positions[f.company].value(f.terminal) != 0) continue;
            reopened.insert(f.company, true);
            // The new closing takes a fresh key from the FECHAMENTO counter; insFech gives it
            // state A, the opening as its creation date, and no close date.
            const qlonglong id = idFech++;
            const QDateTime open(lastDay, QTime(19, 30));
            c.execute(insFech, {num("ID", id), num("PDV", f.terminal), num("USUARIO", f.user), when("INICIO", open)});
            // The reopened till starts with 150 in cash. The matching opening movement below is
            // written only when the company has an opening history code.
            c.execute(insItem, {num("ID", idItem++), num("FECHAMENTO", id), num("FORMA", cash), money("ABERTURA", 150)});
            const Histories h = histories.value(f.company);
            if (h.opening)
                c.execute(insMov, {num("ID", idMov++), num("FECHAMENTO", id), num("EMPRESA", f.company), num("PDV", f.terminal),
                                   num("USUARIO", f.user), num("HIST", h.opening), money("VALOR", 150), when("DATA", open),
                                   text("OBS", QStringLiteral("ABERTURA DE CAIXA"))});
            // Counts one per company reopened; a company without a position 0 closing on the last
            // day adds nothing.
            ++stats.openClosings;
        }
        // Commits only here, after both loops, so when this function owns the transaction a
        // failure anywhere undoes the whole run.
        if (ownTransaction) c.commit();
    } catch (...) {
        // Any exception rolls back a transaction this function began and is rethrown unchanged. A
        // joined transaction is left for the caller to undo.
        if (ownTransaction) c.rollback();
        throw;
    }
    // Progress is reported once, after the commit, and only when a callback was given.
    if (progress) progress(QStringLiteral("cash situations: %1 closings").arg(stats.closings));
    return stats;
}

} // namespace rg::schema
