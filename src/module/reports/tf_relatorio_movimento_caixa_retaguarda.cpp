/*
 * Builds and runs the cash movement selection screen: a company list copied row by row from
 * qryEmpresa, two masked dates, point of sale and operator code fields with search buttons and
 * name labels, and two options. The current row of qryEmpresa, not the combo, is what empresa()
 * and filtro() read. So every company change moves the query first, and preencheEmpresas copies
 * that position to the combo. Leaving a field, F3 and the buttons go through the event filter and
 * the exit handlers, which look up names. A run opens dados with filtro() and prepares the layout
 * that dados chooses; each kind is made once.
 */
#include "reports/tf_relatorio_movimento_caixa_retaguarda.h"

#include "reports/movimento_caixa_layout.h"
#include "reports/movimento_caixa_sql.h"

#include "data/field.h"
#include "data/query.h"
#include "db/helpers.h"
#include "format/format.h"
#include "framework/form_builder.h"
#include "framework/pesquisa_global.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/reportviewer.h"
#include "report/tf_preview.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace rg::reports {

namespace mc = movimento_caixa;

namespace {

const QString kTodos = QStringLiteral("< Todos >");
const QString kSemRegistros = QStringLiteral("Não Foram Encontrados Registros Para os Parâmetros Informados.");

QLineEdit* campoData(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // Every position takes a digit, and '_' shows the untyped positions, so a part-filled date
    // keeps underscores that parseDate does not accept.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(90);
    return e;
}

QLineEdit* campoCodigo(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Dots are let through so that the grouped text written by setCodigo can be edited again;
    // codigo strips them. The 15-character limit keeps any number typed within qlonglong.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), e));
    e->setMaximumWidth(90);
    return e;
}

QToolButton* botaoPesquisa(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in the code field, so opening the search does not
    // first run that field's exit lookup.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* rotulo(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TF_Relatorio_Movimento_Caixa_Retaguarda::TF_Relatorio_Movimento_Caixa_Retaguarda(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_Relatorio_Movimento_Caixa_Retaguarda"));
    setWindowTitle(QStringLiteral("Relatório de Movimento de Caixa"));

    qryEmpresa = rg::framework::newQuery(this, "qryEmpresa", {mc::kEmpresas});
    // The data object is a child of the screen; the layouts made in layout() read it.
    dados = new mc::Dados(this);

    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    int row = 0;

    cmbEmpresa = new QComboBox(area);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(360);
    grid->addWidget(rotulo(area, "lblEmpresa", QStringLiteral("Empresa")), row, 0);
    grid->addWidget(cmbEmpresa, row++, 1, 1, 3);

    edtDataInicial = campoData(area, "edtDataInicial");
    edtDataFinal = campoData(area, "edtDataFinal");
    QLabel* periodo = rotulo(area, "lblPeriodo", QStringLiteral("Período"));
    periodo->setToolTip(QStringLiteral("Período de Vencimento dos Títulos"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(edtDataInicial);
    datas->addWidget(rotulo(area, "lblA", QStringLiteral("a")));
    datas->addWidget(edtDataFinal);
    datas->addStretch(1);
    grid->addWidget(periodo, row, 0);
    grid->addLayout(datas, row++, 1, 1, 3);

    edtPontodeVenda = campoCodigo(area, "edtPontodeVenda");
    btnPontodeVenda = botaoPesquisa(area, "btnPontodeVenda");
    lblDescricaoPDV = rotulo(area, "lblDescricaoPDV", kTodos);
    grid->addWidget(rotulo(area, "lblPontodeVenda", QStringLiteral("Ponto de Venda")), row, 0);
    grid->addWidget(edtPontodeVenda, row, 1);
    grid->addWidget(btnPontodeVenda, row, 2);
    grid->addWidget(lblDescricaoPDV, row++, 3);

    edtOperadora = campoCodigo(area, "edtOperadora");
    btnOperadora = botaoPesquisa(area, "btnOperadora");
    lblDescricaoOperadora = rotulo(area, "lblDescricaoOperadora", kTodos);
    grid->addWidget(rotulo(area, "lblOperadora", QStringLiteral("Operadora")), row, 0);
    grid->addWidget(edtOperadora, row, 1);
    grid->addWidget(btnOperadora, row, 2);
    grid->addWidget(lblDescricaoOperadora, row++, 3);

    chkTotalizarFecha = new QCheckBox(QStringLiteral("Agrupar Fechamentos por Dia"), area);
    chkTotalizarFecha->setObjectName(QStringLiteral("chkTotalizarFecha"));
    chkTotalizarFecha->setChecked(false);
    grid->addWidget(chkTotalizarFecha, row++, 1, 1, 3);
    chkOperadorasCartao = new QCheckBox(QStringLiteral("Resumo Operadoras Cartão"), area);
    chkOperadorasCartao->setObjectName(QStringLiteral("chkOperadorasCartao"));
    chkOperadorasCartao->setChecked(true);
    grid->addWidget(chkOperadorasCartao, row++, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    setTabOrder(cmbEmpresa, edtDataInicial);
    setTabOrder(edtDataInicial, edtDataFinal);
    setTabOrder(edtDataFinal, edtPontodeVenda);
    setTabOrder(edtPontodeVenda, edtOperadora);
    setTabOrder(edtOperadora, chkTotalizarFecha);
    setTabOrder(chkTotalizarFecha, chkOperadorasCartao);

    setCodigo(edtPontodeVenda, 0);
    setCodigo(edtOperadora, 0);

    connect(btnPontodeVenda, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnPontodeVendaClick(); }));
    connect(btnOperadora, &QToolButton::clicked, this, rg::ui::guardedSlot([this] { btnOperadoraClick(); }));
    // activated fires only on a user's choice, not on the programmatic changes in
    // preencheEmpresas.
    connect(cmbEmpresa, &QComboBox::activated, this, rg::ui::guardedSlot([this] { cmbEmpresaExit(); }));

    Pesquisar = [this](const QString& sql) {
        // assuntoPesquisa_ is read when the dialog opens, so escolhe sets it before calling
        // Pesquisar.
        return rg::framework::AbrePesquisa(this, {sql, 1, QString(), true, 3, 3, assuntoPesquisa_});
    };
    B_VisualizaClick = [this](QToolButton* sender) { Executa(sender); };
    B_ImprimeClick = [this](QToolButton* sender) { Executa(sender); };
}

TF_Relatorio_Movimento_Caixa_Retaguarda::~TF_Relatorio_Movimento_Caixa_Retaguarda()
{
    // the layouts read the queries; they go first
    retrato_.reset();
    paisagem_.reset();
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::showEvent(QShowEvent* event)
{
    TF_Print_Form5::showEvent(event);
    if (!event->spontaneous()) rg::ui::runGuarded([this] { FormShow(); });
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::preencheEmpresas()
{
    // clear, addItem and setCurrentIndex would otherwise emit the list's signals while it is half
    // built.
    const QSignalBlocker block(cmbEmpresa);
    cmbEmpresa->clear();
    // The walk below moves the cursor, so the current row (1-based) is saved and restored. Combo
    // index atual - 1 then matches that row: query row 3 selects item 2, and atual 0 leaves no
    // item selected.
    const int atual = qryEmpresa->RecNo();
    for (qryEmpresa->First(); !qryEmpresa->Eof(); qryEmpresa->Next())
        cmbEmpresa->addItem(qryEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    if (atual > 0) qryEmpresa->setRecNo(atual);
    cmbEmpresa->setCurrentIndex(atual - 1);
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::FormShow()
{
    qryEmpresa->Close();
    // Reopening picks up companies added since the last show.
    qryEmpresa->Open();
    qryEmpresa->Locate(QStringLiteral("CODIGO_EMPRESA"), rg::module::EmpresaAtual());
    preencheEmpresas();
    // Remembering the shown company stops the first exit from the list from counting as a change
    // and resetting the codes.
    empresaLembrada_ = cmbEmpresa->currentText();
    // The day comes from the server clock, not the workstation's.
    const QString hoje = rg::fmt::dateText(rg::module::DataHoraServidor().date());
    edtDataInicial->setText(hoje);
    edtDataFinal->setText(hoje);
}

qlonglong TF_Relatorio_Movimento_Caixa_Retaguarda::empresa() const
{
    // Without an open query or a row, 0 is returned, the same value the code fields use for all.
    if (!qryEmpresa->Active() || qryEmpresa->IsEmpty()) return 0;
    return qryEmpresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

bool TF_Relatorio_Movimento_Caixa_Retaguarda::selecionaEmpresa(qlonglong codigo)
{
    // When Locate fails, the list and the remembered text are left as they were.
    if (!qryEmpresa->Active() || !qryEmpresa->Locate(QStringLiteral("CODIGO_EMPRESA"), codigo)) return false;
    preencheEmpresas();
    // Updated so the next exit from the list does not treat the moved company as a user change.
    empresaLembrada_ = cmbEmpresa->currentText();
    return true;
}

qlonglong TF_Relatorio_Movimento_Caixa_Retaguarda::codigo(const QLineEdit* edit)
{
    QString t = edit->text();
    // "1.234" becomes "1234" and then 1234. An empty or non-numeric text gives 0 from toLongLong.
    t.remove(u'.');
    return t.trimmed().toLongLong();
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(QLineEdit* edit, qlonglong value)
{
    edit->setText(rg::fmt::formatFloat(QStringLiteral("#,0"), double(value)));
}

mc::Filtro TF_Relatorio_Movimento_Caixa_Retaguarda::filtro() const
{
    mc::Filtro f;
    f.empresa = empresa();
    // an empty or impossible date binds null and so finds nothing
    f.dataInicial = rg::fmt::parseDate(edtDataInicial->text()).value_or(QDate());
    f.dataFinal = rg::fmt::parseDate(edtDataFinal->text()).value_or(QDate());
    f.pontoVenda = codigo(edtPontodeVenda);
    f.operador = codigo(edtOperadora);
    f.porDia = chkTotalizarFecha->isChecked();
    f.operadorasCartao = chkOperadorasCartao->isChecked();
    return f;
}

bool TF_Relatorio_Movimento_Caixa_Retaguarda::buscaNome(QLineEdit* edit, QLabel* label, const QString& tabela,
                                                        const QString& nome, const QString& chave, const QString& mensagem)
{
    const qlonglong valor = codigo(edit);
    // The field is rewritten in the display format first; a typed "0012" is read as 12, and that
    // is what gets displayed.
    setCodigo(edit, valor);
    if (valor == 0) {
        label->setText(kTodos);
        return true;
    }
    QVariant achado;
    try {
        achado = rg::module::BuscaValor(tabela, nome, chave, valor);
    } catch (const std::exception&) {
        achado = QVariant();   // a failing lookup counts as not found
    }
    if (achado.isNull()) {
        rg::ui::DialogService::instance().messageDlg(mensagem, rg::ui::MessageKind::Error, rg::ui::Ok);
        label->clear();
        // the typed code stays and the focus with it
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    label->setText(achado.toString());
    return true;
}

bool TF_Relatorio_Movimento_Caixa_Retaguarda::edtPontodeVendaExit()
{
    return buscaNome(edtPontodeVenda, lblDescricaoPDV, QStringLiteral("VORTA_PDV.PDV"), QStringLiteral("NOME_PDV"),
                     QStringLiteral("SEQUENCIAL_PDV"),
                     QStringLiteral("O Ponto de Venda informado não foi localizado. Por favor verifique!"));
}

bool TF_Relatorio_Movimento_Caixa_Retaguarda::edtOperadoraExit()
{
    return buscaNome(edtOperadora, lblDescricaoOperadora, QStringLiteral("VORTA_PDV.USUARIO"), QStringLiteral("NOME"),
                     QStringLiteral("ID_USUARIO"), QStringLiteral("O Código Operador não foi localizado. Por favor verifique!"));
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::escolhe(QLineEdit* edit, const QString& sql)
{
    // the dialog's title names what is searched
    assuntoPesquisa_ = edit == edtPontodeVenda ? rg::ui::translated("TF_Relatorio_Movimento_Caixa_Retaguarda", "Ponto de Venda")
                                               : rg::ui::translated("TF_Relatorio_Movimento_Caixa_Retaguarda", "Operador");
    // the code field has the focus while the search is open, and keeps it
    // when the search is cancelled
    edit->setFocus(Qt::OtherFocusReason);
    // Without Pesquisar, nothing opens and the result is null, the same as a cancel.
    const QVariant v = Pesquisar ? Pesquisar(sql) : QVariant();
    if (v.isNull()) return;
    setCodigo(edit, v.toLongLong());
    // taking the focus and leaving it runs the field's lookup
    edit->setFocus(Qt::OtherFocusReason);
    // The lookup is called directly, so a chosen code is checked and named even though the field
    // never lost the focus.
    if (edit == edtPontodeVenda) edtPontodeVendaExit();
    else edtOperadoraExit();
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::btnPontodeVendaClick()
{
    // The point of sale search is limited to the company on the query's current row; the operator
    // search below is a fixed statement.
    escolhe(edtPontodeVenda, mc::pesquisaPdv(empresa()));
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::btnOperadoraClick() { escolhe(edtOperadora, mc::kPesquisaOperador); }

void TF_Relatorio_Movimento_Caixa_Retaguarda::cmbEmpresaEnter() { empresaLembrada_ = cmbEmpresa->currentText(); }

void TF_Relatorio_Movimento_Caixa_Retaguarda::cmbEmpresaExit()
{
    const QString texto = cmbEmpresa->currentText();
    // Both activated and the list's focus out call this, so the remembered text makes the second
    // call do nothing.
    if (texto == empresaLembrada_) return;
    empresaLembrada_ = texto;
    // The query row is found by the shown name, and empresa() then reads that row's code.
    qryEmpresa->Locate(QStringLiteral("RAZAO_SOCIAL"), texto);
    setCodigo(edtPontodeVenda, 0);
    setCodigo(edtOperadora, 0);
    edtPontodeVendaExit();
    edtOperadoraExit();
}

mc::RelFechamento& TF_Relatorio_Movimento_Caixa_Retaguarda::layout(mc::Layout kind)
{
    std::unique_ptr<mc::RelFechamento>& slot = kind == mc::Layout::Paisagem ? paisagem_ : retrato_;
    // Made on first use over dados and reused by every later run of the same kind; layoutCriado
    // only reports what exists and never creates.
    if (!slot) slot = std::make_unique<mc::RelFechamento>(*dados, kind);
    return *slot;
}

mc::RelFechamento* TF_Relatorio_Movimento_Caixa_Retaguarda::layoutCriado(mc::Layout kind) const
{
    return kind == mc::Layout::Paisagem ? paisagem_.get() : retrato_.get();
}

const rg::report::Report* TF_Relatorio_Movimento_Caixa_Retaguarda::MontaRelatorio()
{
    // filtro() is read at the moment of the run, so the current field texts are what gets bound.
    if (!dados->Abre(filtro())) {
        rg::ui::DialogService::instance().messageBox(kSemRegistros, QStringLiteral("Informação"), rg::ui::Icon::Information);
        return nullptr;
    }
    // The kind comes from dados after it opens, from the company's options. The report belongs to
    // the layout, so the pointer stays valid while the screen exists.
    return &layout(dados->layout()).prepara();
}

void TF_Relatorio_Movimento_Caixa_Retaguarda::Executa(QToolButton* sender)
{
    // Null means no closing matched and the message was already shown, so nothing is previewed or
    // printed.
    if (const rg::report::Report* rep = MontaRelatorio()) RunReport(sender, *rep);
}

bool TF_Relatorio_Movimento_Caixa_Retaguarda::eventFilter(QObject* watched, QEvent* event)
{
    const bool campoCodigo = watched == edtPontodeVenda || watched == edtOperadora;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == cmbEmpresa) cmbEmpresaEnter();
        break;
    case QEvent::FocusOut:
        if (watched == cmbEmpresa) {
            rg::ui::runGuarded([this] { cmbEmpresaExit(); });
        } else if (campoCodigo) {
            // another window taking the focus (a message, the search dialog)
            // is no exit from the field
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            // Any other focus loss, such as Tab or a mouse click elsewhere, runs the field's
            // lookup.
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
                rg::ui::runGuarded([this, watched] {
                    if (watched == edtPontodeVenda) edtPontodeVendaExit();
                    else edtOperadoraExit();
                });
        }
        break;
    case QEvent::KeyPress:
        if (campoCodigo && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            QToolButton* b = watched == edtPontodeVenda ? btnPontodeVenda : btnOperadora;
            // F3 is consumed even when the button is disabled, so the key never reaches the field.
            if (b->isEnabled()) b->click();
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event, and the focus events handled above, still reach the base filter.
    return TF_Print_Form5::eventFilter(watched, event);
}

QDialog* previaMovimentoCaixa(QWidget* owner, mc::Layout layout)
{
    auto* previa = new rg::report::TF_Preview(owner);
    previa->setWindowState(Qt::WindowNoState);
    previa->resize(1024, 768);
    // The query has no Qt parent; the unique_ptr frees it when the function returns.
    std::unique_ptr<rg::data::Query> q(rg::framework::newQuery(nullptr, "qryPrevia",
        {QStringLiteral("SELECT * FROM ("),
         QStringLiteral("SELECT PDV.CODIGO_EMPRESA, PDV.SEQUENCIAL_PDV, TRUNC(FE.DATA_FECHAMENTO) DIA"),
         QStringLiteral("  FROM VORTA_PDV.FECHAMENTO FE"),
         QStringLiteral(" INNER JOIN VORTA_PDV.PDV PDV ON PDV.SEQUENCIAL_PDV = FE.SEQUENCIAL_PDV"),
         QStringLiteral(" INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA"),
         QStringLiteral(" WHERE FE.DATA_FECHAMENTO IS NOT NULL"),
         QStringLiteral("   AND DECODE(NVL(PE.UTILIZA_PIX,0) + NVL(PE.UTILIZA_BOLETO,0) + NVL(PE.UTILIZA_APRAZO,0), 0, 0, 1) = :PAISAGEM"),
         QStringLiteral(" ORDER BY CASE WHEN PDV.MODO_INTEGRACAO = 'OFFLINE' AND FE.SITUACAO_FECHAMENTO IN ('P','D') THEN 0 ELSE 1 END,"),
         QStringLiteral("          TRUNC(FE.DATA_FECHAMENTO) DESC, PDV.SEQUENCIAL_PDV)"),
         QStringLiteral(" WHERE ROWNUM = 1")}));
    // The DECODE turns the sum of the three company flags into 0 or 1. For example, PIX 1, boleto
    // 0 and a-prazo 0 give 1, which matches only when the landscape kind asks for 1.
    q->ParamByName(QStringLiteral("PAISAGEM")).setAsInteger(layout == mc::Layout::Paisagem ? 1 : 0);
    q->Open();
    // With no closing for this kind, the caller gets an empty preview window.
    if (q->IsEmpty()) return previa;
    TF_Relatorio_Movimento_Caixa_Retaguarda screen;
    // The screen is never shown, so FormShow is called directly to open the company list.
    screen.FormShow();
    // A company missing from this user's list leaves the preview empty.
    if (!screen.selecionaEmpresa(q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger())) return previa;
    const QString dia = rg::fmt::dateText(q->FieldByName(QStringLiteral("DIA")).AsDateTime().date());
    screen.edtDataInicial->setText(dia);
    screen.edtDataFinal->setText(dia);
    // Only the point of sale is set; the operator stays 0 (all) from the constructor.
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(screen.edtPontodeVenda, q->FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsInteger());
    if (const rg::report::Report* rep = screen.MontaRelatorio())
        previa->viewer()->setDocument(rg::report::layoutReport(*rep));
    return previa;
}

} // namespace rg::reports
