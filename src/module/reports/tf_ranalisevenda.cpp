/*
 * Builds the sales analysis selection screen: a company drop-down and a start and end date inside
 * the inherited client area, plus the company, detail and summary queries. When the program shows
 * the screen, FormShow fills the companies and sets both dates to today. Both toolbar buttons call
 * Executa. It checks the period, reopens the detail and summary queries with the chosen company
 * and dates, then builds the report over pipelines on those queries and hands it to RunReport. The
 * pipelines are members, and AbreConsultas drops them before it closes and reopens the queries
 * they wrap.
 */
#include "reports/tf_ranalisevenda.h"

#include "reports/sales_report_sql.h"
#include "reports/selection_fields.h"

#include "data/field.h"
#include "data/query.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/query_pipeline.h"
#include "report/reportdef.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

namespace rg::reports {

namespace {

QLabel* rotulo(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

TF_RAnaliseVenda::TF_RAnaliseVenda(QWidget* parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RAnaliseVenda"));
    setWindowTitle(QStringLiteral("Relatório de Analise de Venda"));

    qryEmpresa = rg::framework::newQuery(this, "qryEmpresa", {QString::fromUtf8(sql::kEmpresasAnaliseVenda)});
    Q_RelatorioGeral = rg::framework::newQuery(this, "Q_RelatorioGeral", {QString::fromUtf8(sql::kRelatorioGeral)});
    Q_RelatorioResumo = rg::framework::newQuery(this, "Q_RelatorioResumo", {QString::fromUtf8(sql::kRelatorioResumo)});

    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(10, 10, 10, 10);
    cbEmpresa = new QComboBox(area);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(340);
    grid->addWidget(rotulo(area, "lblEmpresa", "Empresa"), 0, 0);
    grid->addWidget(cbEmpresa, 0, 1);
    edtDataInicial = new DataEdit(area);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new DataEdit(area);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(rotulo(area, "lblA", "a"));
    periodo->addWidget(edtDataFinal);
    periodo->addStretch(1);
    grid->addWidget(rotulo(area, "lblPeriodo", "Período"), 1, 0);
    grid->addLayout(periodo, 1, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(cbEmpresa, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);

    // Executa and the tests can reach the warning only through this member, so a test can replace
    // it and capture the text instead of opening a dialog.
    Atencao = [](const QString& text) { rg::ui::DialogService::instance().attention(text); };
    // Preview and print share one path; the pressed button goes on to RunReport unchanged.
    B_VisualizaClick = [this](QToolButton* sender) { Executa(sender); };
    B_ImprimeClick = [this](QToolButton* sender) { Executa(sender); };
}

TF_RAnaliseVenda::~TF_RAnaliseVenda() = default;

void TF_RAnaliseVenda::showEvent(QShowEvent* event)
{
    TF_Print_Form5::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, so
    // only a show by the program resets the company and the dates.
    if (!event->spontaneous()) rg::ui::runGuarded([this] { FormShow(); });
}

void TF_RAnaliseVenda::FormShow()
{
    // Key 0 is the "all companies" entry; reloadCompanies selects it only when the reopened list
    // has it.
    reloadCompanies(cbEmpresa, *qryEmpresa, 0);
    edtDataInicial->setDate(QDate::currentDate());
    edtDataFinal->setDate(QDate::currentDate());
}

qlonglong TF_RAnaliseVenda::Empresa() const { return selectedCompany(cbEmpresa); }

bool TF_RAnaliseVenda::ValidaPeriodo() { return validaPeriodo(edtDataInicial, edtDataFinal, Atencao); }

void TF_RAnaliseVenda::AbreConsultas()
{
    // The old pipelines wrap these same queries, so they are released before any query is closed
    // and reopened.
    dadosGeral_.reset();
    dadosResumo_.reset();
    for (rg::data::Query* q : {Q_RelatorioGeral, Q_RelatorioResumo}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(Empresa());
        // Both dates are bound at midnight of their day, with no time part from the masked fields.
        q->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        q->ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(edtDataFinal->date(), QTime(0, 0)));
        q->Open();
    }
}

std::unique_ptr<rg::report::Report> TF_RAnaliseVenda::MontaRelatorio()
{
    // the whole that each company's contribution is a share of: the sum of
    // the companies' totals, counted the way the table counts them
    double totalLojas = 0;
    // Every summary row is added. For example, rows with TOTAL 100 and 250 give totalLojas 350,
    // and the first company's share is 100 of 350.
    for (Q_RelatorioResumo->First(); !Q_RelatorioResumo->Eof(); Q_RelatorioResumo->Next())
        totalLojas += Q_RelatorioResumo->FieldByName(QStringLiteral("TOTAL")).AsFloat();
    // The sum left the cursor at Eof; rewinding lets the summary pipeline start from the first
    // row.
    Q_RelatorioResumo->First();
    dadosGeral_ = std::make_unique<rg::framework::QueryPipeline>(Q_RelatorioGeral);
    dadosResumo_ = std::make_unique<rg::framework::QueryPipeline>(Q_RelatorioResumo);
    CabecalhoAnaliseVenda c;
    c.empresa = cbEmpresa->currentText();
    c.periodo = edtDataInicial->text() + QStringLiteral(" a ") + edtDataFinal->text();
    c.usuario = rg::module::UsuarioBanco();
    return relatorioAnaliseVenda(dadosGeral_.get(), dadosResumo_.get(), c, totalLojas, Q_RelatorioResumo->IsEmpty());
}

void TF_RAnaliseVenda::Executa(QToolButton* sender)
{
    // validaPeriodo has already shown the warning and focused the field, so nothing is opened.
    if (!ValidaPeriodo()) return;
    AbreConsultas();
    // The report is owned here and destroyed once RunReport returns; the pipelines stay in the
    // members until the next run.
    const std::unique_ptr<rg::report::Report> relatorio = MontaRelatorio();
    RunReport(sender, *relatorio);
}

} // namespace rg::reports
