// The cash movement report on the demo data, read back from the PDF: each
// closing block's amounts per payment form against sums the engine makes
// from the closing items, each detail list against the rows of its own
// closing, the by-day blocks, and the two layouts.
#include "demo_database.h"
#include "pdf_check.h"

#include "format/format.h"
#include "framework/print_services.h"
#include "report/document.h"
#include "report/render.h"
#include "reports/movimento_caixa_command.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kMask = QStringLiteral("#,0.00;-#,0.00");
QString money(double v) { return rg::fmt::formatFloat(kMask, v); }
const QString kAmount = QStringLiteral("(-?[\\d.]+,\\d\\d)");

// One closing block of the text: from its header to the next one (pages in
// between included).
struct Block {
    QString key;   // the closing id, or the "Movimento:" text by day
    QString text;
    // the part before the first detail list: header, lines and totals
    QString head() const
    {
        const int i = int(text.indexOf(QStringLiteral("Movimentações do Caixa")));
        return i < 0 ? text : text.left(i);
    }
    // the text of one detail list: from its title to the next list's title
    QString section(const QString& title) const
    {
        static const QStringList titles = {QStringLiteral("Movimentações do Caixa"), QStringLiteral("Documentos Pendentes de Transmissão"),
                                           QStringLiteral("Inutilizações"), QStringLiteral("Resumo Operadoras de Cartões"),
                                           QStringLiteral("Cupons em Falta na Retaguarda")};
        const int from = int(text.indexOf(title));
        if (from < 0) return QString();
        int to = int(text.size());
        for (const QString& t : titles) {
            const int j = int(text.indexOf(t, from + title.size()));
            if (j > from && j < to) to = j;
        }
        return text.mid(from, to - from);
    }
};

std::vector<Block> blocks(const QString& text, const QRegularExpression& header)
{
    std::vector<Block> out;
    auto it = header.globalMatch(text);
    std::vector<std::pair<qsizetype, QString>> starts;
    while (it.hasNext()) {
        const auto m = it.next();
        starts.emplace_back(m.capturedStart(), m.captured(1));
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1].first : text.size();
        const QString part = text.mid(starts[i].first, end - starts[i].first);
        // a header repeated at the top of a continuation page
        if (!out.empty() && out.back().key == starts[i].second) out.back().text += part;
        else out.push_back({starts[i].second, part});
    }
    return out;
}

// "FORMA  a  b  c  d  e  f": the lines of a closing (name -> six amounts).
QMap<QString, QStringList> amountLines(const QString& head)
{
    QMap<QString, QStringList> out;
    const QRegularExpression line(QStringLiteral("^\\s*(\\S.*?)\\s{2,}") + kAmount + QStringLiteral("\\s+") + kAmount +
                                  QStringLiteral("\\s+") + kAmount + QStringLiteral("\\s+") + kAmount +
                                  QStringLiteral("\\s+") + kAmount + QStringLiteral("\\s+") + kAmount + QStringLiteral("\\s*$"));
    for (const QString& l : head.split(u'\n')) {
        const auto m = line.match(l);
        if (m.hasMatch()) out.insert(m.captured(1).trimmed(), {m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6), m.captured(7)});
    }
    return out;
}

// Readable in a failure message.
std::string show(const QMap<QString, QStringList>& m)
{
    QStringList out;
    for (auto it = m.cbegin(); it != m.cend(); ++it) out << it.key() + QStringLiteral(": ") + it.value().join(u' ');
    return out.join(u'\n').toStdString();
}

QStringList amountsOf(const QString& line)
{
    QStringList out;
    auto it = QRegularExpression(kAmount).globalMatch(line);
    while (it.hasNext()) out << it.next().captured(1);
    return out;
}

// The line of a section that starts with "TOTAL".
QString totalLine(const QString& section)
{
    for (const QString& l : section.split(u'\n'))
        if (l.trimmed().startsWith(QStringLiteral("TOTAL"))) return l;
    return QString();
}

class MovimentoCaixa : public rg::test::DemoDatabase {
protected:
    void SetUp() override
    {
        DemoDatabase::SetUp();
        lastDay = QDate::fromString(one(QStringLiteral("SELECT TO_CHAR(MAX(DATA_FECHAMENTO), 'YYYY-MM-DD') FROM VORTA_PDV.FECHAMENTO")),
                                    QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(lastDay.isValid());
    }
    void TearDown() override
    {
        rg::framework::printServices() = {};
        DemoDatabase::TearDown();
    }

    // The report of the options, as text (pages separated by form feeds).
    QString run(QStringList options, QString* pdfOut = nullptr)
    {
        rg::reports::ReportArgs args;
        for (int i = 0; i < options.size(); ++i) {
            const QString key = options[i].mid(2);
            const bool flag = key == QLatin1String("por-dia") || key == QLatin1String("sem-operadoras");
            args.options.insert(key, flag ? QStringLiteral("1") : options.value(++i));
        }
        std::shared_ptr<rg::report::Document> doc = rg::reports::relatorioMovimentoCaixa(args);
        const QString pdf = scratch(QStringLiteral("movimento-%1.pdf").arg(++runs));
        QString error;
        EXPECT_TRUE(rg::report::exportPdf(*doc, pdf, &error)) << error.toStdString();
        if (pdfOut) *pdfOut = pdf;
        return rg::test::pdfText(pdf, true);
    }
    QStringList day(qlonglong empresa, const QDate& from, const QDate& to)
    {
        return {QStringLiteral("--empresa"), QString::number(empresa), QStringLiteral("--de"), from.toString(Qt::ISODate),
                QStringLiteral("--ate"), to.toString(Qt::ISODate)};
    }
    QList<qlonglong> closingsOf(qlonglong empresa, const QDate& from, const QDate& to)
    {
        QList<qlonglong> ids;
        for (const auto& r : conn->query(QStringLiteral("SELECT F.ID_FECHAMENTO FROM VORTA_PDV.FECHAMENTO F, VORTA_PDV.PDV P "
                                                        "WHERE P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND P.CODIGO_EMPRESA = :E "
                                                        "AND TRUNC(F.DATA_FECHAMENTO) BETWEEN :D1 AND :D2 ORDER BY F.ID_FECHAMENTO"),
                                         {{QStringLiteral("E"), empresa}, {QStringLiteral("D1"), from.startOfDay()},
                                          {QStringLiteral("D2"), to.startOfDay()}})
                                 .rows)
            ids << r[0].toLongLong();
        return ids;
    }
    QSet<QString> column(const QString& sql, qlonglong id)
    {
        QSet<QString> out;
        for (const auto& r : conn->query(sql, {{QStringLiteral("ID"), id}}).rows) out.insert(r[0].toString());
        return out;
    }

    QDate lastDay;
    int runs = 0;
};

const QRegularExpression kClosingHeader(QStringLiteral("Fechamento:\\s+(\\d+)(?![\\d/])"));
// a by-day header: from its "Empresa:" line (the state box sits on it) to
// the "Movimento:" two lines below
const QRegularExpression kDayHeader(
    QStringLiteral("[^\\n]*Empresa:[^\\n]*\\n[^\\n]*\\n[^\\n]*Movimento:\\s+(\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d)"));

// Each closing block shows its payment forms with the amounts of the closing
// items, the closing amount as opening + supply + sale - withdrawal, and the
// totals; in both layouts.
TEST_F(MovimentoCaixa, ClosingBlocksShowTheAmountsOfTheirItems)
{
    for (qlonglong empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        const QString text = run(day(empresa, lastDay.addDays(-1), lastDay));
        const QList<qlonglong> ids = closingsOf(empresa, lastDay.addDays(-1), lastDay);
        const std::vector<Block> found = blocks(text, kClosingHeader);
        ASSERT_EQ(std::size_t(ids.size()), found.size()) << text.toStdString();
        for (const Block& b : found) {
            const qlonglong id = b.key.toLongLong();
            SCOPED_TRACE(id);
            ASSERT_TRUE(ids.contains(id));
            QMap<QString, QStringList> expected;
            double total[6] = {};
            for (const auto& r : conn->query(QStringLiteral(
                     "SELECT FP.DESCRICAO, SUM(I.ABERTURA_VALOR), SUM(I.SUPRIMENTO_VALOR), SUM(I.SANGRIA_VALOR), "
                     "SUM(I.CANCELAMENTO_VALOR), SUM(I.VENDA_VALOR) FROM VORTA_PDV.FECHAMENTO_ITEM I, VORTA_PDV.FORMA_PAGAMENTO FP "
                     "WHERE FP.ID_FORMA_PAGAMENTO = I.ID_FORMA_PAGAMENTO AND I.ID_FECHAMENTO = :ID GROUP BY FP.DESCRICAO"),
                                             {{QStringLiteral("ID"), id}})
                                     .rows) {
                const double v[6] = {r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toDouble(), r[5].toDouble(),
                                     r[1].toDouble() + r[2].toDouble() + r[5].toDouble() - r[3].toDouble()};
                QStringList cols;
                for (int i = 0; i < 6; ++i) {
                    cols << money(v[i]);
                    total[i] += v[i];
                }
                expected.insert(r[0].toString(), cols);
            }
            ASSERT_FALSE(expected.isEmpty());
            QMap<QString, QStringList> lines = amountLines(b.head());
            QStringList totals = lines.take(QStringLiteral("TOTAL"));
            EXPECT_EQ(show(expected), show(lines));
            QStringList expectedTotals;
            for (double v : total) expectedTotals << money(v);
            EXPECT_EQ(expectedTotals.join(u' ').toStdString(), totals.join(u' ').toStdString());
        }
    }
}

// A payment counts unless it came from the card terminal and the terminal
// cancelled the operation (or never recorded it).
const QString kCounts = QStringLiteral(
    "(NVL(R.ORIGEM, 'M') = 'M' OR (EXISTS (SELECT 1 FROM VORTA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO = "
    "R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT') AND NOT EXISTS (SELECT 1 FROM VORTA_PDV.TEF_OPERACAO T WHERE "
    "T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')))");

// The detail lists of a block hold the rows of its own closing: movements,
// voided ranges, pending documents, card operators, missing coupons and the
// integration message.
TEST_F(MovimentoCaixa, DetailListsHoldTheRowsOfTheirClosingOnly)
{
    for (qlonglong empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        // five days: every terminal passes through every state
        const QString text = run(day(empresa, lastDay.addDays(-4), lastDay));
        const std::vector<Block> found = blocks(text, kClosingHeader);
        ASSERT_EQ(std::size_t(closingsOf(empresa, lastDay.addDays(-4), lastDay).size()), found.size());
        bool sawMissing = false, sawPending = false, sawVoided = false, sawMessage = false, sawCards = false;
        for (const Block& b : found) {
            const qlonglong id = b.key.toLongLong();
            SCOPED_TRACE(id);

            // movements: the coupons of the closing's operator and terminal in its span
            const QSet<QString> coupons = column(QStringLiteral(
                "SELECT TO_CHAR(C.NUMERO_CUPOM) FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F WHERE F.ID_FECHAMENTO = :ID "
                "AND C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND C.ID_USUARIO = F.ID_USUARIO "
                "AND C.CRIACAO_DATA BETWEEN F.DATA_ABERTURA AND F.DATA_FECHAMENTO "
                "AND (NVL(C.SITUACAO_SEFAZ, C.SITUACAO) = 'A' OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D')) "
                "AND (NOT EXISTS (SELECT 1 FROM VORTA_PDV.CUPOM_RECEBIMENTO R WHERE R.ID_CUPOM = C.ID_CUPOM) "
                "OR EXISTS (SELECT 1 FROM VORTA_PDV.CUPOM_RECEBIMENTO R WHERE R.ID_CUPOM = C.ID_CUPOM AND %1))").arg(kCounts), id);
            const QString movs = b.section(QStringLiteral("Movimentações do Caixa"));
            QSet<QString> listed;
            auto it = QRegularExpression(QStringLiteral("(?m)^\\s*(\\d+)\\s+\\d\\d:\\d\\d:\\d\\d\\s")).globalMatch(movs);
            while (it.hasNext()) listed.insert(it.next().captured(1));
            EXPECT_EQ(coupons, listed);
            // the movements' total column adds up the sales
            const QString net = one(QStringLiteral(
                "SELECT SUM(C.VALOR_LIQUIDO) FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F WHERE F.ID_FECHAMENTO = %1 "
                "AND C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND C.ID_USUARIO = F.ID_USUARIO "
                "AND C.CRIACAO_DATA BETWEEN F.DATA_ABERTURA AND F.DATA_FECHAMENTO "
                "AND (NVL(C.SITUACAO_SEFAZ, C.SITUACAO) = 'A' OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D')) "
                "AND (NOT EXISTS (SELECT 1 FROM VORTA_PDV.CUPOM_RECEBIMENTO R WHERE R.ID_CUPOM = C.ID_CUPOM) "
                "OR EXISTS (SELECT 1 FROM VORTA_PDV.CUPOM_RECEBIMENTO R WHERE R.ID_CUPOM = C.ID_CUPOM AND %2))").arg(id).arg(kCounts));
            const QStringList movTotals = amountsOf(totalLine(movs));
            ASSERT_FALSE(movTotals.isEmpty()) << movs.toStdString();
            EXPECT_EQ(money(net.toDouble()), movTotals.last());
            // cash: the till movements and the cash payments
            const QString cash = one(QStringLiteral(
                "SELECT NVL((SELECT SUM(M.VALOR) FROM VORTA_PDV.MOVIMENTO_BANCARIO M, VORTA_PDV.PARAMETRO_EMPRESA P "
                "WHERE M.ID_FECHAMENTO = %1 AND P.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND M.CODIGO_HISTORICO IN "
                "(P.SEQUENCIAL_HIST_ABERTURA, P.SEQUENCIAL_HIST_SANGRIA, P.SEQUENCIAL_HIST_SUPRIMENTOS)), 0) + "
                "NVL((SELECT SUM(R.VALOR) FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F, VORTA_PDV.CUPOM_RECEBIMENTO R, "
                "VORTA_PDV.FORMA_PAGAMENTO FP WHERE F.ID_FECHAMENTO = %1 AND C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV "
                "AND C.ID_USUARIO = F.ID_USUARIO AND C.CRIACAO_DATA BETWEEN F.DATA_ABERTURA AND F.DATA_FECHAMENTO "
                "AND (NVL(C.SITUACAO_SEFAZ, C.SITUACAO) = 'A' OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D')) "
                "AND R.ID_CUPOM = C.ID_CUPOM AND FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
                "AND FP.CODIGO_FORMA_PGTO_SEFAZ = '01'), 0) FROM DUAL").arg(id));
            EXPECT_EQ(money(cash.toDouble()), movTotals.first());

            // voided ranges of the closing
            const QSet<QString> ranges = column(QStringLiteral(
                "SELECT TO_CHAR(NUMERO_INICIAL) FROM VORTA_PDV.NFCE_INUTILIZACAO WHERE ID_FECHAMENTO = :ID UNION "
                "SELECT TO_CHAR(NUMERO_INICIAL) FROM VORTA_PDV.INUTILIZACAO_NFE WHERE ID_FECHAMENTO = :ID"), id);
            QSet<QString> listedRanges;
            it = QRegularExpression(QStringLiteral("(?m)^\\s*NFC?E\\s+\\d+\\s+(\\d+)\\s+\\d+\\s")).globalMatch(b.section(QStringLiteral("Inutilizações")));
            while (it.hasNext()) listedRanges.insert(it.next().captured(1));
            EXPECT_EQ(ranges, listedRanges);
            sawVoided = sawVoided || !ranges.isEmpty();

            // contingency documents of the closing, when it is flagged
            const QSet<QString> keys = column(QStringLiteral(
                "SELECT C.CHAVE_ACESSO FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F WHERE F.ID_FECHAMENTO = :ID "
                "AND NVL(C.ID_FECHAMENTO, C.ID_FECHAMENTO_OFFLINE) = F.ID_FECHAMENTO AND C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV "
                "AND C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D' AND F.EXISTE_DOCUMENTO_PENDENTE = 1"), id);
            QSet<QString> listedKeys;
            it = QRegularExpression(QStringLiteral("\\b(\\d{44})\\b")).globalMatch(b.section(QStringLiteral("Documentos Pendentes de Transmissão")));
            while (it.hasNext()) listedKeys.insert(it.next().captured(1));
            EXPECT_EQ(keys, listedKeys);
            sawPending = sawPending || !keys.isEmpty();

            // coupons the terminal listed that the back office does not hold
            const QSet<QString> missing = column(QStringLiteral(
                "SELECT TO_CHAR(CP.ID_CUPOM_OFFLINE) FROM VORTA_PDV.CONCILIACAO_PDV CP WHERE CP.ID_FECHAMENTO = :ID "
                "AND NOT EXISTS (SELECT 1 FROM VORTA_PDV.CUPOM C WHERE C.ID_CUPOM_OFFLINE = CP.ID_CUPOM_OFFLINE)"), id);
            QSet<QString> listedMissing;
            it = QRegularExpression(QStringLiteral("(\\d{5,})\\s+[ACD]\\b")).globalMatch(b.section(QStringLiteral("Cupons em Falta na Retaguarda")));
            while (it.hasNext()) listedMissing.insert(it.next().captured(1));
            EXPECT_EQ(missing, listedMissing);
            sawMissing = sawMissing || !missing.isEmpty();

            // the latest integration error of the closing
            const QString message = one(QStringLiteral(
                "SELECT NVL(FR.ERRO_PROCESSAMENTO, FE.EPROCESSAMENTO) FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FR, "
                "VORTA_PDV.FECHAMENTO FE WHERE FE.ID_FECHAMENTO = %1 AND FR.ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO "
                "AND FR.ID_FILA_RECEPCAO_FECHAMENTO = (SELECT MAX(ID_FILA_RECEPCAO_FECHAMENTO) FROM "
                "VORTA_PDV.FILA_RECEPCAO_FECHAMENTO WHERE ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO)").arg(id));
            EXPECT_EQ(!message.isEmpty(), b.text.contains(QStringLiteral("Mensagem de Integração:")));
            if (!message.isEmpty()) {
                EXPECT_TRUE(b.text.simplified().contains(message.simplified())) << message.toStdString();
            }
            sawMessage = sawMessage || !message.isEmpty();

            // card payments per operator: credit, debit and their total
            const auto card = conn->query(QStringLiteral(
                "SELECT NVL(SUM(DECODE(FP.CODIGO_FORMA_PGTO_SEFAZ, '03', R.VALOR, 0)), 0), "
                "NVL(SUM(DECODE(FP.CODIGO_FORMA_PGTO_SEFAZ, '04', R.VALOR, 0)), 0), NVL(SUM(R.VALOR), 0) "
                "FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F, VORTA_PDV.CUPOM_RECEBIMENTO R, VORTA_PDV.FORMA_PAGAMENTO FP "
                "WHERE F.ID_FECHAMENTO = :ID AND C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND C.ID_USUARIO = F.ID_USUARIO "
                "AND C.CRIACAO_DATA BETWEEN F.DATA_ABERTURA AND F.DATA_FECHAMENTO "
                "AND (C.SITUACAO = 'A' OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D')) "
                "AND R.ID_CUPOM = C.ID_CUPOM AND FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO "
                "AND FP.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04') AND %1").arg(kCounts), {{QStringLiteral("ID"), id}}).rows[0];
            const QString cards = b.section(QStringLiteral("Resumo Operadoras de Cartões"));
            if (card[2].toDouble() > 0) {
                sawCards = true;
                EXPECT_EQ((QStringList{money(card[0].toDouble()), money(card[1].toDouble()), money(card[2].toDouble())}),
                          amountsOf(totalLine(cards)))
                    << cards.toStdString();
            } else {
                EXPECT_TRUE(cards.isEmpty());
            }
        }
        EXPECT_TRUE(sawMissing && sawPending && sawVoided && sawMessage && sawCards);
    }
}

// Movement states of an offline terminal's troubled closing: each code of
// the legend on a sale, and each closing state in the state box.
TEST_F(MovimentoCaixa, StatesOfSalesAndClosings)
{
    const QString text = run(day(1, lastDay.addDays(-6), lastDay));
    for (const char* code : {"ST", "TR", "ER", "AP", "OK"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\s+NFCE\\s+\\d+\\s+%1\\s").arg(QLatin1String(code))).match(text).hasMatch())
            << code;
    for (const char* state : {"Conciliado", "Fechado", "Divergente", "Pendente"})
        EXPECT_TRUE(text.contains(QLatin1String(state))) << state;
    // the legend
    for (const char* legend : {"Aguar. Processamento", "Erro de Processamento", "Situação Diferente PDV", "Contingência ñ Transmitida"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(legend))) << legend;
}

// By day: one block per opening time of the day, its lines the sums of the
// closings opened then; the till still open shows "Aberto"; the day's detail
// lists are those of the company's closings only.
TEST_F(MovimentoCaixa, ByDayBlocksAddUpTheClosingsOfTheirOpening)
{
    const QString text = run(day(1, lastDay, lastDay) << QStringLiteral("--por-dia"));
    const std::vector<Block> found =
        blocks(text, kDayHeader);
    const auto openings = conn->query(QStringLiteral(
        "SELECT DISTINCT TO_CHAR(NVL(F.DATA_ABERTURA, F.DATA_FECHAMENTO), 'DD/MM/YYYY HH24:MI') FROM VORTA_PDV.FECHAMENTO F, "
        "VORTA_PDV.PDV P WHERE P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND P.CODIGO_EMPRESA = 1 "
        "AND TRUNC(NVL(F.DATA_ABERTURA, F.DATA_FECHAMENTO)) = :D"),
        {{QStringLiteral("D"), lastDay.startOfDay()}});
    ASSERT_EQ(openings.rows.size(), found.size()) << text.toStdString();
    EXPECT_FALSE(text.contains(kClosingHeader));
    bool sawOpen = false;
    for (const Block& b : found) {
        SCOPED_TRACE(b.key.toStdString());
        QMap<QString, QStringList> expected;
        for (const auto& r : conn->query(QStringLiteral(
                 "SELECT FP.DESCRICAO, SUM(I.ABERTURA_VALOR), SUM(I.SUPRIMENTO_VALOR), SUM(I.SANGRIA_VALOR), "
                 "SUM(I.CANCELAMENTO_VALOR), SUM(I.VENDA_VALOR) FROM VORTA_PDV.FECHAMENTO F, VORTA_PDV.PDV P, "
                 "VORTA_PDV.FECHAMENTO_ITEM I, VORTA_PDV.FORMA_PAGAMENTO FP WHERE P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV "
                 "AND P.CODIGO_EMPRESA = 1 AND I.ID_FECHAMENTO = F.ID_FECHAMENTO AND FP.ID_FORMA_PAGAMENTO = I.ID_FORMA_PAGAMENTO "
                 "AND TO_CHAR(NVL(F.DATA_ABERTURA, F.DATA_FECHAMENTO), 'DD/MM/YYYY HH24:MI') = :A GROUP BY FP.DESCRICAO"),
                                         {{QStringLiteral("A"), b.key}})
                                 .rows)
            expected.insert(r[0].toString(), {money(r[1].toDouble()), money(r[2].toDouble()), money(r[3].toDouble()),
                                               money(r[4].toDouble()), money(r[5].toDouble()),
                                               money(r[1].toDouble() + r[2].toDouble() + r[5].toDouble() - r[3].toDouble())});
        QMap<QString, QStringList> lines = amountLines(b.head());
        lines.remove(QStringLiteral("TOTAL"));
        EXPECT_EQ(show(expected), show(lines));
        sawOpen = sawOpen || b.head().contains(QStringLiteral("Aberto"));
    }
    EXPECT_TRUE(sawOpen);
}

// The detail lists of a day take the closings of the selected company only,
// not those of another company on the same day.
TEST_F(MovimentoCaixa, ByDayListsKeepToTheSelectedCompany)
{
    // a day on which the other company has missing coupons and voided ranges
    const QDate dia = QDate::fromString(one(QStringLiteral(
        "SELECT TO_CHAR(MAX(TRUNC(F.DATA_ABERTURA)), 'YYYY-MM-DD') FROM VORTA_PDV.FECHAMENTO F, VORTA_PDV.PDV P "
        "WHERE P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND P.CODIGO_EMPRESA = 2 "
        "AND EXISTS (SELECT 1 FROM VORTA_PDV.CONCILIACAO_PDV CP WHERE CP.ID_FECHAMENTO = F.ID_FECHAMENTO) "
        "AND EXISTS (SELECT 1 FROM VORTA_PDV.NFCE_INUTILIZACAO I WHERE I.ID_FECHAMENTO = F.ID_FECHAMENTO)")), QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(dia.isValid());
    const QString text = run(day(1, dia, dia) << QStringLiteral("--por-dia"));
    ASSERT_TRUE(text.contains(QStringLiteral("Movimentações do Caixa")));
    const QDate lastDay = dia;
    const QSet<QString> others = [&] {
        QSet<QString> s;
        for (const auto& r : conn->query(QStringLiteral(
                 "SELECT TO_CHAR(CP.ID_CUPOM_OFFLINE) FROM VORTA_PDV.CONCILIACAO_PDV CP, VORTA_PDV.FECHAMENTO F, VORTA_PDV.PDV P "
                 "WHERE F.ID_FECHAMENTO = CP.ID_FECHAMENTO AND P.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV AND P.CODIGO_EMPRESA = 2 "
                 "AND TRUNC(F.DATA_ABERTURA) = :D UNION SELECT TO_CHAR(I.NUMERO_INICIAL) FROM VORTA_PDV.NFCE_INUTILIZACAO I, "
                 "VORTA_PDV.PDV P WHERE P.SEQUENCIAL_PDV = I.ID_PDV AND P.CODIGO_EMPRESA = 2 AND TRUNC(I.DATA_CRIACAO) = :D"),
                                         {{QStringLiteral("D"), lastDay.startOfDay()}})
                                 .rows)
            s.insert(r[0].toString());
        return s;
    }();
    ASSERT_FALSE(others.isEmpty());
    for (const QString& id : others) EXPECT_FALSE(QRegularExpression(QStringLiteral("\\b%1\\b").arg(id)).match(text).hasMatch()) << id.toStdString();
}

// The company's POS options choose the layout: PIX, boleto or deferred
// payment give the landscape layout with their three movement columns.
TEST_F(MovimentoCaixa, LayoutFollowsTheCompanysPaymentOptions)
{
    struct Case {
        qlonglong empresa;
        bool landscape;
    } const cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        QString pdf;
        const QString text = run(day(c.empresa, lastDay, lastDay), &pdf);
        const QSizeF size = rg::test::pdfPageSize(pdf);
        EXPECT_EQ(c.landscape, size.width() > size.height());
        const QRegularExpression extra(QStringLiteral("Ticket\\s+PIX\\s+Boleto\\s+A Prazo\\s+Troco"));
        EXPECT_EQ(c.landscape, extra.match(text).hasMatch());
        EXPECT_TRUE(text.contains(QStringLiteral("Fechamento de Caixa (Retaguarda)")));
        EXPECT_TRUE(text.contains(QStringLiteral("KESTRANI - Software")));
        EXPECT_TRUE(text.contains(QStringLiteral("Usuário: VORTA$ADMIN")));
    }
    // the same company with its options switched off prints portrait
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET UTILIZA_PIX = 0, UTILIZA_BOLETO = 0, UTILIZA_APRAZO = NULL "
                                 "WHERE CODIGO_EMPRESA = 1"));
    QString pdf;
    run(day(1, lastDay, lastDay), &pdf);
    EXPECT_LT(rg::test::pdfPageSize(pdf).width(), rg::test::pdfPageSize(pdf).height());
}

// Without the card-operator option the list is left out.
TEST_F(MovimentoCaixa, CardOperatorSummaryOnlyWithItsOption)
{
    EXPECT_TRUE(run(day(1, lastDay, lastDay)).contains(QStringLiteral("Resumo Operadoras de Cartões")));
    EXPECT_FALSE(run(day(1, lastDay, lastDay) << QStringLiteral("--sem-operadoras")).contains(QStringLiteral("Resumo Operadoras de Cartões")));
}

// The demo's generated activity holds every case the report shows.
TEST_F(MovimentoCaixa, DemoActivityHasEverySituation)
{
    struct Case {
        const char* what;
        const char* sql;
    } const cases[] = {
        {"open", "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO WHERE SITUACAO_FECHAMENTO = 'A' AND DATA_FECHAMENTO IS NULL"},
        {"pending", "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO WHERE SITUACAO_FECHAMENTO = 'P'"},
        {"divergent", "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO WHERE SITUACAO_FECHAMENTO = 'D'"},
        {"reconciled", "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO WHERE SITUACAO_FECHAMENTO = 'C'"},
        {"closed", "SELECT COUNT(*) FROM VORTA_PDV.FECHAMENTO WHERE SITUACAO_FECHAMENTO IS NULL"},
        {"voided NFC-e", "SELECT COUNT(*) FROM VORTA_PDV.NFCE_INUTILIZACAO"},
        {"voided NF-e", "SELECT COUNT(*) FROM VORTA_PDV.INUTILIZACAO_NFE"},
        {"pending documents", "SELECT COUNT(*) FROM VORTA_PDV.CUPOM C, VORTA_PDV.FECHAMENTO F WHERE F.ID_FECHAMENTO = C.ID_FECHAMENTO_OFFLINE "
                              "AND F.EXISTE_DOCUMENTO_PENDENTE = 1 AND C.SITUACAO = 'D' AND C.TIPO_EMISSAO_NFCE <> 1"},
        {"card operations", "SELECT COUNT(*) FROM VORTA_PDV.TEF_OPERACAO WHERE TEF_TIPO = 'CRT'"},
        {"cancelled card operations", "SELECT COUNT(*) FROM VORTA_PDV.TEF_OPERACAO WHERE TEF_TIPO = 'CNC'"},
        {"missing coupons", "SELECT COUNT(*) FROM VORTA_PDV.CONCILIACAO_PDV CP WHERE NOT EXISTS "
                            "(SELECT 1 FROM VORTA_PDV.CUPOM C WHERE C.ID_CUPOM_OFFLINE = CP.ID_CUPOM_OFFLINE)"},
        {"integration errors", "SELECT COUNT(*) FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO WHERE ERRO_PROCESSAMENTO IS NOT NULL"},
        {"withdrawals", "SELECT COUNT(*) FROM VORTA_PDV.MOVIMENTO_BANCARIO M, VORTA_PDV.PARAMETRO_EMPRESA P "
                        "WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SANGRIA"},
        {"supplies", "SELECT COUNT(*) FROM VORTA_PDV.MOVIMENTO_BANCARIO M, VORTA_PDV.PARAMETRO_EMPRESA P "
                     "WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SUPRIMENTOS"},
    };
    for (const Case& c : cases) EXPECT_GT(one(QLatin1String(c.sql)).toLongLong(), 0) << c.what;
}

} // namespace
