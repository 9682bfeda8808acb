// The reports of the framework on the command line: the listing of a table
// or statement (for support) and the printed list of the accounting
// inconsistencies.
#include "reports/report_command.h"
#include "reports/sales_reports.h"
#include "reports/movimento_caixa_command.h"

#include "db/database_name.h"

#include "data/field.h"
#include "data/query.h"
#include "framework/query_pipeline.h"
#include "framework/relatorio_inconsistencia.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportdef.h"
#include "framework/tf_listagem5.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace rg::reports {

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The statement of a listing: a table (owner.name) or one query. Anything
// else - several statements, changes to data - is refused.
QString listingStatement(const ReportArgs& args)
{
    const QString table = args.value(QStringLiteral("table")).trimmed();
    const QString sql = args.value(QStringLiteral("sql")).trimmed();
    if (table.isEmpty() == sql.isEmpty()) fail(QStringLiteral("listagem: give either --table NAME or --sql QUERY"));
    if (!table.isEmpty()) {
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
        if (!ident.match(table).hasMatch()) fail(QStringLiteral("listagem: %1 is not a table name").arg(table));
        return QStringLiteral("SELECT * FROM ") + table;
    }
    QString body = sql;
    while (body.endsWith(QLatin1Char(';'))) body.chop(1);
    // leading comments (program tags) do not count
    static const QRegularExpression lead(QStringLiteral("^(\\s|/\\*.*?\\*/|--[^\\n]*\\n)*"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString start = body.mid(lead.match(body).capturedLength()).left(6).toUpper();
    if (!start.startsWith(QLatin1String("SELECT")) && !start.startsWith(QLatin1String("WITH")))
        fail(QStringLiteral("listagem: --sql takes one query (SELECT or WITH)"));
    if (body.contains(QLatin1Char(';'))) fail(QStringLiteral("listagem: --sql takes one statement only"));
    return body;
}

// Screen widths of the columns: what the grid would give them for their data.
// Binary columns are not listed. The check-box columns named in flags print
// 1 and 0 as "Sim" and "Não".
std::vector<rg::framework::ListagemColumn> columnsFor(rg::data::Query& q, const QStringList& flags)
{
    std::vector<int> chars(size_t(q.FieldCount()), 0);
    for (int i = 0; i < q.FieldCount(); ++i) chars[size_t(i)] = int(q.Fields(i).FieldName().size());
    for (q.First(); !q.Eof(); q.Next())
        for (int i = 0; i < q.FieldCount(); ++i)
            chars[size_t(i)] = std::max(chars[size_t(i)], int(q.Fields(i).DisplayText().size()));
    q.First();
    std::vector<rg::framework::ListagemColumn> cols;
    for (int i = 0; i < q.FieldCount(); ++i) {
        if (q.Fields(i).DataType() == rg::data::FieldType::Blob) continue;   // pictures do not list
        // about the width of a bold capital of the listing font per character
        const int px = std::clamp(chars[size_t(i)] * 8 + 12, 40, 360);
        rg::framework::ListagemColumn c{q.Fields(i).FieldName(), q.Fields(i).FieldName(), px, QString(), {}, {}};
        if (flags.contains(c.field, Qt::CaseInsensitive)) {
            c.checked = QStringLiteral("1");
            c.unchecked = QStringLiteral("0");
        }
        cols.push_back(c);
    }
    return cols;
}

std::shared_ptr<rg::report::Document> listagem(const ReportArgs& args)
{
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q.SQL().setText(listingStatement(args));
    q.Open();
    rg::framework::TF_Listagem5 listing;
    QStringList flags;
    for (const QString& f : args.value(QStringLiteral("flags")).split(u',', Qt::SkipEmptyParts)) flags << f.trimmed();
    listing.BuildColumns(&q, columnsFor(q, flags), rg::framework::ListagemGrid::PlainGrid);
    const QString caption = args.value(QStringLiteral("caption"), args.value(QStringLiteral("table"), QStringLiteral("Consulta")));
    listing.setTitle(rg::framework::TF_Listagem5::TituloListagem(caption));
    return listing.Layout();
}

std::shared_ptr<rg::report::Document> inconsistencias(const ReportArgs&)
{
    // the screen itself: its query and the texts it prepares on creation
    rg::framework::TF_ProcessarContabilizacaoInconsistencia screen;
    screen.Q_Inconsistencia->Close();
    screen.Q_Inconsistencia->Open();
    rg::framework::QueryPipeline data(screen.Q_Inconsistencia);
    std::unique_ptr<rg::report::Report> r =
        rg::framework::relatorioInconsistencia(&data, screen.CompanyText(), screen.PeriodText());
    return rg::report::layoutReport(*r);
}

} // namespace

void registerBuiltInReports()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerReport(QStringLiteral("listagem"),
                   QStringLiteral("--table OWNER.NAME | --sql \"SELECT ...\" [--caption TEXT] [--flags COL,...]: listing of a table or query "
                                  "(the flag columns print 1/0 as Sim/Não)"),
                   listagem);
    registerReport(QStringLiteral("inconsistencias"),
                   QStringLiteral("the recorded accounting inconsistencies (VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO)"),
                   inconsistencias);
    registerSalesReports();
    registerMovimentoCaixa();
}

} // namespace rg::reports
