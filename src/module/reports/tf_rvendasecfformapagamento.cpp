/*
 * Builds the selection screen of the ECF sales report on the client area of TF_Print_Form5: a
 * company list, three code filters (point of sale, payment form, user), each with a search button
 * and a description label, and a date period. Leaving a code field looks its description up, and
 * zero means "all". A search button runs a statement built with the chosen company, then calls the
 * same exit lookup. Both toolbar buttons go through Executa, which checks the period, opens the
 * report and summary queries with the same six parameters, and builds the report over pipelines
 * kept in members.
 */
#include "reports/tf_rvendasecfformapagamento.h"

#include "reports/sales_report_sql.h"
#include "reports/selection_fields.h"

#include "data/query.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/query_pipeline.h"
#include "framework/pesquisa_global.h"
#include "report/reportdef.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace rg::reports {

namespace {

// Shown by naoLocalizado when a typed code finds no row; the text is converted with
// QString::fromUtf8 because of its accented letters.
const char* const kMsgPontoVenda = "Ponto de Venda não localizado!\rVerifique se o código foi digitado corretamente.";
const char* const kMsgFormaPagamento =
    "Forma de Pagamento não localizada!\rVerifique se o código foi digitado corretamente.";
const char* const kMsgUsuario = "Usuário não localizado!\rVerifique se o código foi digitado corretamente.";

// NoFocus keeps the "..." buttons out of the tab chain, so Tab goes from code to code as the
// constructor's tab order sets it.
QToolButton* botaoPesquisa(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The caption is converted from UTF-8 because most captions carry accented letters.
QLabel* rotulo(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Creates the three queries, then lays out the grid: row 0 holds the company, rows 1 to 3 the code
// filters and row 4 the period. It wires the exits and buttons, and sets the default hooks last,
// once every widget they touch exists.
TF_RVendasECFFormaPagamento::TF_RVendasECFFormaPagamento(QWidget* parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RVendasECFFormaPagamento"));
    setWindowTitle(QStringLiteral("Relação de Vendas de ECF por Forma de Pagamento"));

    // The queries are created once. FormShow reopens qryEmpresa, and AbreConsultas closes and
    // reopens the other two on every run.
    qryEmpresa = rg::framework::newQuery(this, "qryEmpresa", {QString::fromUtf8(sql::kEmpresasVendasECF)});
    qryRelatorio = rg::framework::newQuery(this, "qryRelatorio", {QString::fromUtf8(sql::kRelatorioVendasECF)});
    qryResumoFormasPagamento =
        rg::framework::newQuery(this, "qryResumoFormasPagamento", {QString::fromUtf8(sql::kResumoFormasPagamento)});

    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(10, 10, 10, 10);
    cbEmpresa = new QComboBox(area);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(380);
    grid->addWidget(rotulo(area, "lblEmpresa", "Empresa"), 0, 0);
    // The company list spans columns 1 to 4.
    grid->addWidget(cbEmpresa, 0, 1, 1, 4);

    // One entry per code filter holds its caption, its object names, its initial description and
    // the addresses of the members to fill, so one loop builds all three rows.
    struct Linha {
        const char* legenda;
        const char* nomeEdit;
        const char* nomeBotao;
        const char* nomeTexto;
        const char* inicial;
        CodigoEdit** edit;
        QToolButton** botao;
        QLabel** texto;
    };
    const Linha linhas[] = {
        {"Ponto de Venda", "edtPontoVenda", "btnPontoVenda", "txtPontoVenda", "<Todos>", &edtPontoVenda, &btnPontoVenda,
         &txtPontoVenda},
        {"Forma de Pagamento", "edtFormaPagamento", "btnFormaPagamento", "txtFormaPagamento", "<Todas>", &edtFormaPagamento,
         &btnFormaPagamento, &txtFormaPagamento},
        {"Usuário", "edtUsuario", "btnUsuario", "txtUsuario", "<Todos>", &edtUsuario, &btnUsuario, &txtUsuario},
    };
    // Rows 1 to 3 take the filters; row ends at 4, where the period goes.
    int row = 1;
    for (const Linha& l : linhas) {
        *l.edit = new CodigoEdit(area);
        (*l.edit)->setObjectName(QLatin1String(l.nomeEdit));
        (*l.edit)->setFixedWidth(70);
        *l.botao = botaoPesquisa(area, l.nomeBotao);
        *l.texto = rotulo(area, l.nomeTexto, l.inicial);
        // The caption label gets an empty object name. The description spans columns 3 and 4.
        grid->addWidget(rotulo(area, "", l.legenda), row, 0);
        grid->addWidget(*l.edit, row, 1);
        grid->addWidget(*l.botao, row, 2);
        grid->addWidget(*l.texto, row, 3, 1, 2);
        ++row;
    }
    edtDataInicial = new DataEdit(area);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new DataEdit(area);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(rotulo(area, "lblA", "a"));
    periodo->addWidget(edtDataFinal);
    periodo->addStretch(1);
    grid->addWidget(rotulo(area, "lblPeriodo", "Período"), row, 0);
    grid->addLayout(periodo, row, 1, 1, 4);
    // Only column 4 stretches, so extra width goes to the descriptions and the company list rather
    // than the code fields.
    grid->setColumnStretch(4, 1);

    // tab order: company, the three codes, the period
    setTabOrder(cbEmpresa, edtPontoVenda);
    setTabOrder(edtPontoVenda, edtFormaPagamento);
    setTabOrder(edtFormaPagamento, edtUsuario);
    setTabOrder(edtUsuario, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);

    // OnExit is assigned on the edit itself. Each handler, like each button click below, goes
    // through rg::ui::guardedSlot.
    edtPontoVenda->OnExit = rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::edtPontoVendaExit);
    edtFormaPagamento->OnExit = rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit);
    edtUsuario->OnExit = rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::edtUsuarioExit);
    connect(btnPontoVenda, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::btnPontoVendaClick));
    connect(btnFormaPagamento, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::btnFormaPagamentoClick));
    connect(btnUsuario, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_RVendasECFFormaPagamento::btnUsuarioClick));
    for (auto [edit, button] : {std::pair{edtPontoVenda, btnPontoVenda}, std::pair{edtFormaPagamento, btnFormaPagamento},
                                std::pair{edtUsuario, btnUsuario}}) {
        // A search request from a code field clicks its button only while that button is enabled,
        // so a disabled filter cannot be searched this way either.
        connect(edit, &CodigoEdit::searchRequested, this, [button] {
            if (button->isEnabled()) button->click();
        });
    }

    // These are defaults and can be replaced after construction. pesquisa and naoLocalizado test
    // the hooks before calling them, so an empty hook skips the search or the warning.
    Atencao = [](const QString& text) { rg::ui::DialogService::instance().attention(text); };
    Pesquisar = [this](const QString& statement) {
        // The result is the chosen code as a QVariant. pesquisa treats a null or invalid one as a
        // cancel.
        return rg::framework::AbrePesquisa(this, {statement, 1, QString(), true, 3, 2, QString()});
    };
    // Preview and print share Executa; the pressed button is passed on to RunReport.
    B_VisualizaClick = [this](QToolButton* sender) { Executa(sender); };
    B_ImprimeClick = [this](QToolButton* sender) { Executa(sender); };
}

TF_RVendasECFFormaPagamento::~TF_RVendasECFFormaPagamento() = default;

void TF_RVendasECFFormaPagamento::showEvent(QShowEvent* event)
{
    TF_Print_Form5::showEvent(event);
    // Only a non-spontaneous show, one raised by the program and not by the window system, reloads
    // the companies. Re-exposing the window therefore keeps the current selection.
    if (!event->spontaneous()) rg::ui::runGuarded([this] { FormShow(); });
}

void TF_RVendasECFFormaPagamento::FormShow()
{
    // Refills the company list from qryEmpresa and preselects the session's current company.
    reloadCompanies(cbEmpresa, *qryEmpresa, rg::module::EmpresaAtual());
}

qlonglong TF_RVendasECFFormaPagamento::Empresa() const { return selectedCompany(cbEmpresa); }

// A code that is not there: the message, the focus back on the code (which
// stays as typed) and no description.
void TF_RVendasECFFormaPagamento::naoLocalizado(CodigoEdit* edit, QLabel* label, const char* mensagem)
{
    // The description is cleared so no stale name stays next to a code that was not found.
    label->clear();
    if (Atencao) Atencao(QString::fromUtf8(mensagem));
    // Focus goes back on the next event-loop turn, after the focus change that fired the exit has
    // finished; set inline, that change would take it away again. The edit is the context object,
    // so the call is dropped if the edit is destroyed. It is also skipped while the field is
    // hidden or disabled.
    QTimer::singleShot(0, edit, [edit] {
        if (edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
    });
}

// Zero means no filter. Otherwise the name is looked up within the chosen company: code 5 with
// company 3 searches CODIGO_PDV 5 under "CODIGO_EMPRESA =3".
void TF_RVendasECFFormaPagamento::edtPontoVendaExit()
{
    const qlonglong codigo = edtPontoVenda->value();
    if (codigo == 0) {
        txtPontoVenda->setText(QStringLiteral("< Todos >"));
        return;
    }
    const QVariant nome = rg::module::BuscaValor(QStringLiteral("VORTA_FIN.PDV"), QStringLiteral("NOME_PDV"),
                                                 QStringLiteral("CODIGO_PDV"), codigo,
                                                 QStringLiteral("CODIGO_EMPRESA =") + QString::number(Empresa()));
    // Returning the void call leaves the handler in one line after the warning.
    if (nome.isNull()) return naoLocalizado(edtPontoVenda, txtPontoVenda, kMsgPontoVenda);
    txtPontoVenda->setText(nome.toString());
}

void TF_RVendasECFFormaPagamento::edtFormaPagamentoExit()
{
    const qlonglong codigo = edtFormaPagamento->value();
    if (codigo == 0) {
        txtFormaPagamento->setText(QStringLiteral("< Todas >"));
        return;
    }
    // Only active payment forms are found. The DECODE shows rows of TIPO_PAGAMENTO 6 as 'A Prazo'
    // instead of their DESCRICAO.
    const QVariant nome = buscaDescricao(QStringLiteral("VORTA_PDV.FORMA_PAGAMENTO"),
                                         QStringLiteral("DECODE(TIPO_PAGAMENTO,6,'A Prazo', DESCRICAO)"),
                                         QStringLiteral("CODIGO_FORMA_PAGAMENTO"), codigo, QStringLiteral("ATIVO = 1"));
    if (nome.isNull()) return naoLocalizado(edtFormaPagamento, txtFormaPagamento, kMsgFormaPagamento);
    txtFormaPagamento->setText(nome.toString());
}

void TF_RVendasECFFormaPagamento::edtUsuarioExit()
{
    const qlonglong codigo = edtUsuario->value();
    if (codigo == 0) {
        txtUsuario->setText(QStringLiteral("< Todos >"));
        return;
    }
    // A user is found only when USUARIO_EMPRESA links it to the chosen company. The closing
    // parenthesis of the EXISTS is appended as a single character.
    const QVariant nome = buscaDescricao(
        QStringLiteral("VORTA_PDV.USUARIO U"), QStringLiteral("U.USERNAME"), QStringLiteral("U.ID_USUARIO"), codigo,
        QStringLiteral(" EXISTS (SELECT 1 FROM VORTA_PDV.USUARIO_EMPRESA UE WHERE UE.ID_USUARIO = U.ID_USUARIO AND "
                       "UE.CODIGO_EMPRESA  = ") +
            QString::number(Empresa()) + u')');
    if (nome.isNull()) return naoLocalizado(edtUsuario, txtUsuario, kMsgUsuario);
    txtUsuario->setText(nome.toString());
}

void TF_RVendasECFFormaPagamento::pesquisa(CodigoEdit* edit, const QString& statement,
                                           void (TF_RVendasECFFormaPagamento::*exit)())
{
    // With no Pesquisar hook the button does nothing.
    if (!Pesquisar) return;
    // the code field has the focus while the search is open, and keeps it
    // when the search is cancelled
    edit->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = Pesquisar(statement);
    // On a cancel the code and its description stay as they were.
    if (codigo.isNull() || !codigo.isValid()) return;
    edit->setValue(codigo.toLongLong());
    // Focus is set again after the dialog closes, so the code field holds it when the exit lookup
    // runs. That lookup then updates the description, or warns and refocuses through
    // naoLocalizado.
    edit->setFocus(Qt::OtherFocusReason);
    (this->*exit)();
}

void TF_RVendasECFFormaPagamento::btnPontoVendaClick()
{
    // The search statement gets the chosen company's key appended at its end.
    pesquisa(edtPontoVenda, QString::fromUtf8(sql::kPesquisaPontoVenda) + QString::number(Empresa()),
             &TF_RVendasECFFormaPagamento::edtPontoVendaExit);
}

void TF_RVendasECFFormaPagamento::btnFormaPagamentoClick()
{
    pesquisa(edtFormaPagamento, QString::fromUtf8(sql::kPesquisaFormaPagamento),
             &TF_RVendasECFFormaPagamento::edtFormaPagamentoExit);
}

void TF_RVendasECFFormaPagamento::btnUsuarioClick()
{
    // Here ") " follows the company key.
    pesquisa(edtUsuario, QString::fromUtf8(sql::kPesquisaUsuario) + QString::number(Empresa()) + QStringLiteral(") "),
             &TF_RVendasECFFormaPagamento::edtUsuarioExit);
}

// The warning, if any, goes through the Atencao hook.
bool TF_RVendasECFFormaPagamento::ValidaPeriodo() { return validaPeriodo(edtDataInicial, edtDataFinal, Atencao); }

void TF_RVendasECFFormaPagamento::AbreConsultas()
{
    // Pipelines from the previous run are dropped first, so none is left over a query that is
    // being closed.
    dadosRelatorio_.reset();
    dadosResumo_.reset();
    for (rg::data::Query* q : {qryRelatorio, qryResumoFormasPagamento}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(Empresa());
        // A zero code is passed to the query as it is.
        q->ParamByName(QStringLiteral("CODIGO_PDV")).setAsInteger(edtPontoVenda->value());
        q->ParamByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(edtFormaPagamento->value());
        q->ParamByName(QStringLiteral("CODIGO_USUARIO")).setAsInteger(edtUsuario->value());
        // Both dates are sent at midnight. Example: a period of the 1st to the 31st sends the 31st
        // at 00:00 as DATA_FINAL.
        q->ParamByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        q->ParamByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(edtDataFinal->date(), QTime(0, 0)));
        q->Open();
    }
}

CabecalhoVendasECF TF_RVendasECFFormaPagamento::cabecalho() const
{
    const auto descricao = [](CodigoEdit* edit, QLabel* label, const char* todos) {
        // Zero gives the "all" text; otherwise code 12 with the description "Cartão" gives "12 -
        // Cartão".
        return edit->value() == 0 ? QString::fromUtf8(todos)
                                  : QString::number(edit->value()) + QStringLiteral(" - ") + label->text();
    };
    CabecalhoVendasECF c;
    // the list shows "(nn) name"
    const QString empresa = cbEmpresa->currentText();
    // Everything up to ") " is dropped and the key from Empresa is put in front, so "(3) Matriz"
    // becomes "3 - Matriz". Text without ") " is kept whole.
    const int fim = int(empresa.indexOf(QStringLiteral(") ")));
    c.empresa = QString::number(Empresa()) + QStringLiteral(" - ") + (fim >= 0 ? empresa.mid(fim + 2) : empresa);
    c.pontoVenda = descricao(edtPontoVenda, txtPontoVenda, "< Todos >");
    c.formaPagamento = descricao(edtFormaPagamento, txtFormaPagamento, "< Todas >");
    c.usuario = descricao(edtUsuario, txtUsuario, "< Todos >");
    c.periodo = textoData(edtDataInicial->date()) + QStringLiteral(" à ") + textoData(edtDataFinal->date());
    c.usuarioConectado = rg::module::UsuarioBanco();
    return c;
}

std::unique_ptr<rg::report::Report> TF_RVendasECFFormaPagamento::MontaRelatorio()
{
    // The pipelines are members, not locals, so the report, which reads through them, can still
    // use them after this returns. They stay until the next AbreConsultas resets them. IsEmpty
    // comes from the already open report query.
    dadosRelatorio_ = std::make_unique<rg::framework::QueryPipeline>(qryRelatorio);
    dadosResumo_ = std::make_unique<rg::framework::QueryPipeline>(qryResumoFormasPagamento);
    return relatorioVendasECF(dadosRelatorio_.get(), dadosResumo_.get(), cabecalho(), qryRelatorio->IsEmpty());
}

void TF_RVendasECFFormaPagamento::Executa(QToolButton* sender)
{
    // Nothing is opened when the period check fails. The report lives until the end of this call,
    // after RunReport returns.
    if (!ValidaPeriodo()) return;
    AbreConsultas();
    const std::unique_ptr<rg::report::Report> relatorio = MontaRelatorio();
    RunReport(sender, *relatorio);
}

} // namespace rg::reports
