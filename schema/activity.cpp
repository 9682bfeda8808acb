// Generated shop activity for the demo retailer: every day each active
// terminal opens its till, sells, takes payments and closes. Deterministic:
// the same options give the same rows.
#include "installer.h"

#include "sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rg::schema {

namespace {

// Small deterministic generator (xorshift*), independent of the library's.
class Random {
public:
    // A zero seed is replaced by a fixed non-zero constant, because xorshift state that starts at
    // zero stays zero after every shift and xor, so every draw would be zero.
    explicit Random(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next()
    {
        // Three shift-xor steps advance the state; the state keeps the unmultiplied value, and
        // only the returned draw is multiplied.
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ull;
    }
    // Takes n outcomes, 0 to n-1, by modulo, so n must be positive. Each caller either passes a
    // positive constant or a size already checked non-empty.
    int below(int n) { return int(next() % uint64_t(n)); }
    // Inclusive at both ends: range(1, 3) draws from hi - lo + 1 = 3 outcomes and returns 1, 2 or
    // 3.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
private:
    uint64_t s_;
};

// One active till. offline comes from MODO_INTEGRACAO being 'OFFLINE' and decides which closing
// and coupon columns are filled. serie holds at most three characters.
struct Terminal {
    qlonglong key, company;
    bool offline;
    QString serie;
};

// An active payment form; a type of 1 is the cash case, the only one that may be rounded up to
// notes.
struct Form {
    qlonglong id;
    int type;
};

using rg::sql::Param;
using rg::sql::Params;
using rg::sql::ParamType;

// Each helper pairs a Latin-1 name with a value and an explicit ParamType: keys are Integer, money
// is Float, labels are Text and moments are DateTime.
Param num(const char* name, qlonglong v) { return Param{QString::fromLatin1(name), v, ParamType::Integer}; }
Param money(const char* name, double v) { return Param{QString::fromLatin1(name), v, ParamType::Float}; }
Param text(const char* name, const QString& v) { return Param{QString::fromLatin1(name), v, ParamType::Text}; }
Param when(const char* name, const QDateTime& v) { return Param{QString::fromLatin1(name), v, ParamType::DateTime}; }

} // namespace

// Reads the reference data once, then inserts day by day and till by till: opening, closing, sales
// with their payments, per-form closing items and the opening's bank movement. Returns the counts
// of sales, payments and closings.
ActivityStats generateActivity(rg::sql::Connection& c, const ActivityOptions& o, const Progress& progress)
{
    ActivityStats stats;
    std::vector<Terminal> terminals;
    // Only active ONLINE or OFFLINE tills of companies that have a PARAMETRO_EMPRESA row are read.
    // The series falls back to the till's number and is cut to three characters. Ordering by key
    // fixes the loop order, and with it the sequence of random draws.
    for (const auto& r : c.query(QStringLiteral(
             "SELECT P.SEQUENCIAL_PDV, P.CODIGO_EMPRESA, P.MODO_INTEGRACAO, NVL(P.SERIE_NOTA, P.SEQUENCIAL_PDV) SERIE "
             "FROM VORTA_FIN.PDV P, VORTA_PDV.PARAMETRO_EMPRESA PE "
             "WHERE P.CODIGO_EMPRESA = PE.CODIGO_EMPRESA AND P.ATIVO = 1 AND P.MODO_INTEGRACAO IN ('ONLINE','OFFLINE') "
             "ORDER BY P.SEQUENCIAL_PDV")).rows)
        terminals.push_back({r[0].toLongLong(), r[1].toLongLong(), r[2].toString() == QLatin1String("OFFLINE"), r[3].toString().left(3)});
    std::vector<Form> forms;
    for (const auto& r : c.query(QStringLiteral("SELECT ID_FORMA_PAGAMENTO, TIPO_PAGAMENTO FROM VORTA_PDV.FORMA_PAGAMENTO "
                                                "WHERE ATIVO = 1 ORDER BY ID_FORMA_PAGAMENTO")).rows)
        forms.push_back({r[0].toLongLong(), r[1].toInt()});
    std::vector<std::pair<qlonglong, QString>> operators;
    for (const auto& r : c.query(QStringLiteral("SELECT ID_USUARIO, USERNAME FROM VORTA_PDV.USUARIO WHERE ATIVO = 1 ORDER BY ID_USUARIO")).rows)
        operators.push_back({r[0].toLongLong(), r[1].toString()});
    // Customers are optional: with none, every sale goes to an unidentified consumer.
    std::vector<qlonglong> customers;
    for (const auto& r : c.query(QStringLiteral("SELECT CODIGO_CLIENTE FROM VORTA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE")).rows)
        customers.push_back(r[0].toLongLong());
    // Maps a company to its opening history code. A missing or zero code means no bank movement is
    // written for that company.
    QHash<qlonglong, qlonglong> openingHistory;
    for (const auto& r : c.query(QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_HIST_ABERTURA FROM VORTA_PDV.PARAMETRO_EMPRESA")).rows)
        openingHistory.insert(r[0].toLongLong(), r[1].toLongLong());
    const rg::sql::ResultSet model = c.query(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD FROM VORTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = '65'"));
    // Without tills, forms, operators or the model, nothing is written, no transaction is opened,
    // and the stats come back all zero.
    if (terminals.empty() || forms.empty() || operators.empty() || model.rows.empty()) return stats;
    const qlonglong modelId = model.rows[0][0].toLongLong();

    // keys continue after whatever the tables already hold
    auto nextKey = [&](const char* table, const char* column) {
        // MAX + 1, with NVL making it 1 on an empty table; keys 1 to 40 give 41. The counters then
        // advance in memory only.
        return c.query(QStringLiteral("SELECT NVL(MAX(%1), 0) + 1 N FROM %2").arg(QLatin1String(column), QLatin1String(table))).rows[0][0].toLongLong();
    };
    qlonglong idNota = nextKey("VORTA_FIS.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
    qlonglong idPag = nextKey("VORTA_PDV.FORMA_PAGAMENTO_VENDA", "ID_FORMA_PAGAMENTO_VENDA");
    qlonglong idCupom = nextKey("VORTA_PDV.CUPOM", "ID_CUPOM");
    qlonglong idReceb = nextKey("VORTA_PDV.CUPOM_RECEBIMENTO", "ID_CUPOM_RECEBIMENTO");
    qlonglong idAbertura = nextKey("VORTA_PDV.ABERTURA", "ID_ABERTURA");
    qlonglong idFechamento = nextKey("VORTA_PDV.FECHAMENTO", "ID_FECHAMENTO");
    qlonglong idItem = nextKey("VORTA_PDV.FECHAMENTO_ITEM", "ID_FECHAMENTO_ITEM");
    qlonglong idMov = nextKey("VORTA_PDV.MOVIMENTO_BANCARIO", "ID_MOVIMENTO_BANCARIO");
    qlonglong idTitulo = nextKey("VORTA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
    qlonglong idTransacao = nextKey("VORTA_FIN.TRANSACAO_TITULO_RECEBER", "SEQUENCIAL_TRANSACAO_RECEBER");
    QHash<QString, qlonglong> documentNumber; // per company and series

    // :VALOR is bound once and fills both VALOR_PRODUTOS and VALOR_TOTAL.
    const QString insNota = QStringLiteral(
        "INSERT INTO VORTA_FIS.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_EFD, SERIE, NUMERO_DOCUMENTO, "
        "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_PDV, ID_USUARIO, USUARIO_CRIACAO, VALOR_PRODUTOS, VALOR_TOTAL, SITUACAO) "
        "VALUES (:ID, :EMPRESA, :MODELO, :SERIE, :NUMERO, :DATA, :CLIENTE, :PDV, :USUARIO, :LOGIN, :VALOR, :VALOR, :SITUACAO)");
    const QString insPag = QStringLiteral(
        "INSERT INTO VORTA_PDV.FORMA_PAGAMENTO_VENDA (ID_FORMA_PAGAMENTO_VENDA, SEQUENCIAL_NOTA_SAIDA, ID_FORMA_PAGAMENTO, VALOR) "
        "VALUES (:ID, :NOTA, :FORMA, :VALOR)");
    // Repeated names fill two columns each: :NUMERO fills NUMERO_CUPOM and NUMERO_DOCUMENTO, and
    // :SITUACAO fills SITUACAO and SITUACAO_SEFAZ.
    const QString insCupom = QStringLiteral(
        "INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, ID_USUARIO, NUMERO_CUPOM, NUMERO_DOCUMENTO, SERIE, "
        "CRIACAO_DATA, SITUACAO, SITUACAO_SEFAZ, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_CLIENTE, ID_MODELO_DOCUMENTO_EFD, "
        "ID_FECHAMENTO, ID_FECHAMENTO_OFFLINE, ID_CUPOM_OFFLINE, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (:ID, :EMPRESA, :PDV, :USUARIO, :NUMERO, :NUMERO, :SERIE, :DATA, :SITUACAO, :SITUACAO, :VALOR, :VALOR, :CLIENTE, :MODELO, "
        ":FECHAMENTO, :FECHAMENTO_OFF, :CUPOM_OFF, :NOTA)");
    const QString insReceb = QStringLiteral(
        "INSERT INTO VORTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
        "VALUES (:ID, :CUPOM, :FORMA, :VALOR, :ORIGEM)");
    // the sale's receivable, settled at once: what the change given is worked out from
    const QString insTitulo = QStringLiteral(
        "INSERT INTO VORTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, "
        "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SALDO, SITUACAO) "
        "VALUES (:ID, :EMPRESA, :CLIENTE, :NUMERO, :DATA, :DATA, :DATA, :VALOR, 0, 'Q')");
    const QString insTransacao = QStringLiteral(
        "INSERT INTO VORTA_FIN.TRANSACAO_TITULO_RECEBER (SEQUENCIAL_TRANSACAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_TRANSACAO, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:ID, :TITULO, :DATA, :VALOR, :VALOR)");
    const QString insRelacao = QStringLiteral(
        "INSERT INTO VORTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:TITULO, :NOTA)");
    const QString insAbertura = QStringLiteral(
        "INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, ID_USUARIO, DATA_ABERTURA, VALOR_ABERTURA, SITUACAO) "
        "VALUES (:ID, :PDV, :EMPRESA, :USUARIO, :DATA, :VALOR, 'F')");
    // :FIM fills both DATA_FECHAMENTO and DATA_CRIACAO.
    const QString insFechamento = QStringLiteral(
        "INSERT INTO VORTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, ID_USUARIO, ID_ABERTURA, DATA_ABERTURA, DATA_FECHAMENTO, "
        "ID_FECHAMENTO_OFFLINE, SITUACAO_FECHAMENTO, DATA_CRIACAO) VALUES (:ID, :PDV, :USUARIO, :ABERTURA, :INICIO, :FIM, :OFF, :SITUACAO, :FIM)");
    const QString insItem = QStringLiteral(
        "INSERT INTO VORTA_PDV.FECHAMENTO_ITEM (ID_FECHAMENTO_ITEM, ID_FECHAMENTO, ID_FORMA_PAGAMENTO, ABERTURA_VALOR, VENDA_VALOR) "
        "VALUES (:ID, :FECHAMENTO, :FORMA, :ABERTURA, :VENDA)");
    const QString insMov = QStringLiteral(
        "INSERT INTO VORTA_PDV.MOVIMENTO_BANCARIO (ID_MOVIMENTO_BANCARIO, ID_FECHAMENTO, CODIGO_EMPRESA, SEQUENCIAL_PDV, ID_USUARIO, "
        "CODIGO_HISTORICO, VALOR, DATA_CRIACAO, OBSERVACAO) VALUES (:ID, :FECHAMENTO, :EMPRESA, :PDV, :USUARIO, :HIST, :VALOR, :DATA, 'ABERTURA DE CAIXA')");

    // Every draw from rnd happens in a fixed order, so adding or moving one would shift all the
    // values after it.
    Random rnd(o.seed);
    // A stream of its own for what the sales reports need to show (the rarer
    // payment forms, change given), so that the draws above
    // stay as they were.
    Random extra(o.seed ^ 0x5A1E5ull);
    // When the caller already holds a transaction, all rows join it, and committing or rolling
    // back is left to the caller.
    const bool ownTransaction = !c.inTransaction();
    if (ownTransaction) c.begin();
    try {
        for (int day = 0; day < o.days; ++day) {
            const QDate date = o.firstDay.addDays(day);
            // In Qt, dayOfWeek 7 is Sunday. Skipped days still count toward o.days, so 90 days
            // cover 90 calendar days.
            if (date.dayOfWeek() == 7 && !o.sundays) continue;
            for (const Terminal& t : terminals) {
                // One operator works each till for the whole day.
                const auto& op = operators[size_t(rnd.below(int(operators.size())))];
                // The till opens between 08:00 and 08:29 and closes between 18:00 and 18:59.
                const QDateTime open(date, QTime(8, rnd.below(30)));
                const QDateTime close(date, QTime(18, rnd.below(60)));
                // Opening cash is 100, 200 or 300.
                const double openingCash = 100.0 * rnd.range(1, 3);
                const qlonglong abertura = idAbertura++;
                const qlonglong fechamento = idFechamento++;
                c.execute(insAbertura, {num("ID", abertura), num("PDV", t.key), num("EMPRESA", t.company), num("USUARIO", op.first),
                                        when("DATA", open), money("VALOR", openingCash)});
                // OFF is NULL for online tills; an offline till stores its own closing id there.
                c.execute(insFechamento, {num("ID", fechamento), num("PDV", t.key), num("USUARIO", op.first), num("ABERTURA", abertura),
                                          when("INICIO", open), when("FIM", close),
                                          Param{QStringLiteral("OFF"), t.offline ? QVariant(fechamento) : QVariant(), ParamType::Integer},
                                          // most closings are reconciled; the rest stay plainly closed
                                          text("SITUACAO", rnd.below(10) ? QStringLiteral("C") : QString())});
                QHash<qlonglong, double> perForm;
                // The base count varies by up to a quarter either way and is never below 1. With a
                // base of 20, range(-5, 5) gives 15 to 25 sales.
                const int sales = std::max(1, o.salesPerTerminalDay + rnd.range(-o.salesPerTerminalDay / 4, o.salesPerTerminalDay / 4));
                // Whole minutes between opening and closing; 08:10 to 18:40 gives 630.
                const int minutes = int(open.secsTo(close) / 60);
                for (int s = 0; s < sales; ++s) {
                    // Spreads the sales evenly across the day, plus up to 49 seconds of jitter.
                    // With 630 minutes and 20 sales, sale 10 comes 60 + 628*60*10/20 = 18,900 s
                    // after opening, and the last one at 35,856 s at most, which is before
                    // closing.
                    const QDateTime at = open.addSecs(60 + qlonglong(minutes - 2) * 60 * s / sales + rnd.below(50));
                    // The total runs from 1.50 to 450.00.
                    const double total = rnd.range(150, 45000) / 100.0;
                    // One sale in 60 is cancelled.
                    const bool cancelled = rnd.below(60) == 0;
                    const qlonglong nota = idNota++;
                    // numbers follow on per company and series
                    const QString series = QString::number(t.company) + u'/' + t.serie;
                    // Only the first sale of a company and series queries that series' current
                    // maximum for the model; later sales use the cached count.
                    if (!documentNumber.contains(series))
                        documentNumber.insert(series, c.query(QStringLiteral("SELECT NVL(MAX(NUMERO_DOCUMENTO), 0) FROM VORTA_FIS.NOTA_SAIDA "
                                                                             "WHERE CODIGO_EMPRESA = :E AND SERIE = :S AND ID_MODELO_DOCUMENTO_EFD = :M"),
                                                              {num("E", t.company), text("S", t.serie), num("M", modelId)}).rows[0][0].toLongLong());
                    // Pre-increment, so the first number issued is the stored maximum plus 1.
                    const qlonglong numero = ++documentNumber[series];
                    // most sales go to an unidentified consumer
                    const qlonglong cliente = customers.empty() || rnd.below(4) ? 0 : customers[size_t(rnd.below(int(customers.size())))];
                    Params nota_p{num("ID", nota), num("EMPRESA", t.company), num("MODELO", modelId), text("SERIE", t.serie),
                                  num("NUMERO", numero), when("DATA", at), Param{QStringLiteral("CLIENTE"), cliente ? QVariant(cliente) : QVariant(), ParamType::Integer},
                                  num("PDV", t.key), num("USUARIO", op.first), text("LOGIN", op.second), money("VALOR", total),
                                  text("SITUACAO", cancelled ? QStringLiteral("C") : QStringLiteral("N"))};
                    c.execute(insNota, nota_p);
                    const qlonglong cupom = idCupom++;
                    // Offline tills fill FECHAMENTO_OFF and CUPOM_OFF and leave FECHAMENTO NULL;
                    // online tills do the reverse.
                    c.execute(insCupom, {num("ID", cupom), num("EMPRESA", t.company), num("PDV", t.key), num("USUARIO", op.first),
                                         num("NUMERO", numero), text("SERIE", t.serie), when("DATA", at),
                                         text("SITUACAO", cancelled ? QStringLiteral("C") : QStringLiteral("A")), money("VALOR", total),
                                         Param{QStringLiteral("CLIENTE"), cliente ? QVariant(cliente) : QVariant(), ParamType::Integer},
                                         num("MODELO", modelId),
                                         Param{QStringLiteral("FECHAMENTO"), t.offline ? QVariant() : QVariant(fechamento), ParamType::Integer},
                                         Param{QStringLiteral("FECHAMENTO_OFF"), t.offline ? QVariant(fechamento) : QVariant(), ParamType::Integer},
                                         Param{QStringLiteral("CUPOM_OFF"), t.offline ? QVariant(cupom) : QVariant(), ParamType::Integer},
                                         num("NOTA", nota)});
                    // one or two payments that add up to the sale
                    const int parts = 1 + (rnd.below(5) == 0 ? 1 : 0);
                    double left = total;
                    for (int p = 0; p < parts; ++p) {
                        // The rnd draw among the first eight forms is always taken, so the extra
                        // stream below never shifts rnd.
                        const Form* form = &forms[size_t(rnd.below(int(std::min<size_t>(forms.size(), 8))))];
                        // now and then a gift voucher, a meal ticket or store credit (the forms after the eighth)
                        if (forms.size() > 8 && extra.below(10) == 0) form = &forms[8 + size_t(extra.below(int(forms.size() - 8)))];
                        const Form& f = *form;
                        // The last part takes what is left; an earlier part takes 20 to 80
                        // percent, rounded to cents. On 100.00 with a draw of 35, the first part
                        // is 35.00 and the second is 65.00.
                        const double value = p + 1 == parts ? left : std::round(left * rnd.range(20, 80)) / 100.0;
                        // Rounding the remainder to cents keeps floating-point drift out, so the
                        // parts sum to the total.
                        left = std::round((left - value) * 100.0) / 100.0;
                        // cash handed over in round notes: the payment records what was handed
                        // over, the sale's receivable (settled at once) what the sale cost
                        double handed = value;
                        // Only a single cash payment qualifies, and only one time in three; the
                        // value is then rounded up to the next ten. 37.40 becomes 40.00, while
                        // 40.00 stays 40.00 and so gets no receivable.
                        if (parts == 1 && f.type == 1 && extra.below(3) == 0) handed = std::ceil(value / 10.0) * 10.0;
                        c.execute(insPag, {num("ID", idPag++), num("NOTA", nota), num("FORMA", f.id), money("VALOR", handed)});
                        // Change was given: a receivable dated at midnight, already settled for
                        // the sale's value, is written with its transaction and its link to the
                        // note.
                        if (handed > value) {
                            const qlonglong titulo = idTitulo++;
                            c.execute(insTitulo, {num("ID", titulo), num("EMPRESA", t.company),
                                                  Param{QStringLiteral("CLIENTE"), cliente ? QVariant(cliente) : QVariant(), ParamType::Integer},
                                                  text("NUMERO", QString::number(numero)), when("DATA", QDateTime(date, QTime(0, 0))),
                                                  money("VALOR", value)});
                            c.execute(insTransacao, {num("ID", idTransacao++), num("TITULO", titulo), when("DATA", at), money("VALOR", value)});
                            c.execute(insRelacao, {num("TITULO", titulo), num("NOTA", nota)});
                        }
                        // typed at the till; the card terminal's operations are added
                        // with the closings (generateCashSituations)
                        c.execute(insReceb, {num("ID", idReceb++), num("CUPOM", cupom), num("FORMA", f.id), money("VALOR", value),
                                             text("ORIGEM", QStringLiteral("M"))});
                        // Cancelled sales still get payments and receipts, but they are left out
                        // of the closing's per-form totals.
                        if (!cancelled) perForm[f.id] += value;
                        ++stats.payments;
                    }
                    ++stats.sales;
                }
                // QHash gives no fixed order, so the form ids are sorted. This keeps the item keys
                // deterministic, and the opening cash always goes to the lowest form id. If every
                // sale was cancelled, no items are written.
                const QList<qlonglong> keys = perForm.keys();
                std::vector<qlonglong> used(keys.begin(), keys.end());
                std::sort(used.begin(), used.end());
                bool first = true;
                for (qlonglong f : used) {
                    c.execute(insItem, {num("ID", idItem++), num("FECHAMENTO", fechamento), num("FORMA", f),
                                        money("ABERTURA", first ? openingCash : 0.0), money("VENDA", std::round(perForm[f] * 100.0) / 100.0)});
                    first = false;
                }
                // value() returns 0 for a company missing from the map, which skips the movement.
                if (openingHistory.value(t.company))
                    c.execute(insMov, {num("ID", idMov++), num("FECHAMENTO", fechamento), num("EMPRESA", t.company), num("PDV", t.key),
                                       num("USUARIO", op.first), num("HIST", openingHistory.value(t.company)), money("VALOR", openingCash),
                                       when("DATA", open)});
                // Counts one closing per till per day generated.
                ++stats.closings;
            }
            // Progress is reported after days 30, 60, 90 and so on, counting skipped Sundays as
            // days.
            if (progress && day % 30 == 29) progress(QStringLiteral("activity: %1 days, %2 sales").arg(day + 1).arg(stats.sales));
        }
        if (ownTransaction) c.commit();
    } catch (...) {
        if (ownTransaction) c.rollback();
        // The exception is rethrown after any rollback, so the caller still sees the failure.
        throw;
    }
    return stats;
}

} // namespace rg::schema
