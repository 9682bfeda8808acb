#include "payment_forms/tf_formapagamentopdvdetalhe.h"

#include "payment_forms/payment_form_rules.h"
#include "framework/form_builder.h"
#include "framework/pesquisa_global.h"

#include "data/datasource.h"
#include "data/query.h"
#include "db/helpers.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace rg::pdv {

namespace {
constexpr const char* kCtx = "TF_FormaPagamentoPDVDetalhe";

// Editable on the window colour, or read-only on the button face, both from
// the palette of the clerk's desktop.
void habilitaNaCorDaJanela(QWidget* w, bool editavel)
{
    rg::module::HabilitaEdicao(w, editavel);
    const QPalette sistema = QApplication::palette(w);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, sistema.color(editavel ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

// The kinds of payment in columns, filled column by column (two to a column
// for the ten kinds in five columns).
void emColunas(rg::ui::DBRadioGroup* g, int colunas)
{
    const int n = int(g->items().size());
    const int porColuna = (n + colunas - 1) / colunas;
    delete g->layout();
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < n; ++i) grid->addWidget(g->button(i), i % porColuna, i / porColuna);
}
} // namespace

TF_FormaPagamentoPDVDetalhe::TF_FormaPagamentoPDVDetalhe(rg::data::DataSource* dsMainTable, QWidget* parent)
    : TF_DetailGrid5(parent), ds_(dsMainTable)
{
    setObjectName(QStringLiteral("F_FormaPagamentoPDVDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Forma de Pagamento"));
    rg::framework::FormBuilder form(clientArea(), ds_);
    dbtxtCodigo = form.field<rg::ui::DBText>("lblCodigo", "Código", "dbtxtCodigo", QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
    dbedtDescricao = form.field<rg::ui::DBEdit>("lblDescricao", "Descrição", "dbedtDescricao", QStringLiteral("DESCRICAO"));

    dbrgTipoPgto = form.bound<rg::ui::DBRadioGroup>("dbrgTipoPgto", QStringLiteral("TIPO_PAGAMENTO"));
    dbrgTipoPgto->setTitle(QStringLiteral("Tipo Pagamento"));
    QStringList captions, values;
    for (const OpcaoTipoPagamento& o : OpcoesTipoPagamento()) {
        captions << o.caption;
        values << QString::number(o.valor);
    }
    dbrgTipoPgto->setItems(captions, values);
    emColunas(dbrgTipoPgto, 5);
    form.place(dbrgTipoPgto);

    rg::framework::CodeLookup l = form.lookup("lblEspecieCobranca", "Espécie Cobrança", "dbedtEspecieCobranca",
                                              QStringLiteral("ID_ESPECIE_COBRANCA"), "btnEspecieCobranca", "dbtxtEspecieCobranca");
    dbedtEspecieCobranca = l.code;
    btnEspecieCobranca = l.button;
    dbtxtEspecieCobranca = l.description;
    l = form.lookup("lblTipoBaixa", "Tipo Baixa", "dbedtTipoBaixa", QStringLiteral("CODIGO_TIPO_BAIXA"), "btnTipoBaixa",
                    "dbtxtTipoBaixa");
    dbedtTipoBaixa = l.code;
    btnTipoBaixa = l.button;
    dbtxtTipoBaixa = l.description;
    l = form.lookup("lblHistoricoBancTitulo", "Histórico Bancário", "dbedtHistoricoBanc",
                    QStringLiteral("CODIGO_HISTORICO_BANCARIO"), "btnHistoricoBanc", "lblHistoricoBanc");
    dbedtHistoricoBanc = l.code;
    btnHistoricoBanc = l.button;
    lblHistoricoBanc = l.description;

    dbcbAtiva = form.bound<rg::ui::DBCheckBox>("dbcbAtiva", QStringLiteral("ATIVO"));
    dbcbAtiva->setText(QStringLiteral("Ativa"));
    dbChkIncluirNoFechamento = form.bound<rg::ui::DBCheckBox>("dbChkIncluirNoFechamento", QStringLiteral("INCLUIR_NO_FECHAMENTO"));
    dbChkIncluirNoFechamento->setText(QStringLiteral("Incluir no Movimento Bancário de Fechamento"));
    form.grid()->addWidget(dbcbAtiva, form.row(), 1);
    form.grid()->addWidget(dbChkIncluirNoFechamento, form.row(), 2, 1, 2);
    form.skipRow();

    Q_CodigoSefaz = rg::framework::newQuery(this, "Q_CodigoSefaz", SQLCodigoSefaz());
    DS_CodigoSefaz = rg::framework::newDataSource(this, "DS_CodigoSefaz", Q_CodigoSefaz);
    edtCODIGO_PAGAMENTO_SEFAZ = form.field<rg::ui::DBLookupComboBox>("lblMeioPagamentoSefaz", "Meio Pagamento SEFAZ",
                                                                     "edtCODIGO_PAGAMENTO_SEFAZ",
                                                                     QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ"));
    edtCODIGO_PAGAMENTO_SEFAZ->setListSource(DS_CodigoSefaz);
    edtCODIGO_PAGAMENTO_SEFAZ->setKeyField(QStringLiteral("CODIGO"));
    edtCODIGO_PAGAMENTO_SEFAZ->setListField(QStringLiteral("FORMA_PAGAMENTO"));
    dbeDescricaoMeioPagamento = form.field<rg::ui::DBEdit>("lblDescricaoMeioPagamento", "Descrição Meio Pagamento",
                                                           "dbeDescricaoMeioPagamento",
                                                           QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"));
    dbeDescricaoMeioPagamento->setCharCase(rg::ui::DBEdit::CharCase::Upper);
    form.finish();

    // exit handlers, searches (button and F3)
    dbedtEspecieCobranca->OnExit = [this](QWidget*) { dbedtEspecieCobrancaExit(); };
    dbedtTipoBaixa->OnExit = [this](QWidget*) { dbedtTipoBaixaExit(); };
    dbedtHistoricoBanc->OnExit = [this](QWidget*) { dbedtHistoricoBancExit(); };
    edtCODIGO_PAGAMENTO_SEFAZ->OnExit = [this](QWidget*) { edtCODIGO_PAGAMENTO_SEFAZExit(); };
    connect(btnEspecieCobranca, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_FormaPagamentoPDVDetalhe::btnEspecieCobrancaClick));
    connect(btnTipoBaixa, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_FormaPagamentoPDVDetalhe::btnTipoBaixaClick));
    connect(btnHistoricoBanc, &QToolButton::clicked, this, rg::ui::guardedSlot(this, &TF_FormaPagamentoPDVDetalhe::btnHistoricoBancClick));
    const auto f3 = [this](rg::ui::DBEdit* edit, QToolButton* button) {
        connect(edit, &rg::ui::DBEdit::searchRequested, this, [button] {
            if (button->isEnabled()) button->click();
        });
    };
    f3(dbedtEspecieCobranca, btnEspecieCobranca);
    f3(dbedtTipoBaixa, btnTipoBaixa);
    f3(dbedtHistoricoBanc, btnHistoricoBanc);

    // the kind is written as soon as it is chosen
    if (auto* group = dbrgTipoPgto->findChild<QButtonGroup*>())
        connect(group, &QButtonGroup::idClicked, this, [this](int) {
            rg::ui::runGuarded([this] {
                dbrgTipoPgto->UpdateRecord();
                dbrgTipoPgtoChange();
            });
        });
    // the SEFAZ drop-down: click, close-up, enter and exit
    connect(edtCODIGO_PAGAMENTO_SEFAZ, &QComboBox::activated, this, rg::ui::guardedSlot(this, &TF_FormaPagamentoPDVDetalhe::edtCODIGO_PAGAMENTO_SEFAZExit));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == edtCODIGO_PAGAMENTO_SEFAZ && old != now) rg::ui::runGuarded([this] { edtCODIGO_PAGAMENTO_SEFAZExit(); });
    });

    Pesquisar = [this](const Pesquisa& p) {
        return rg::framework::AbrePesquisa(this, {p.sql, 1, QString(), true, p.comparacao, p.coluna, p.assunto});
    };
    OnShow = [this] { FormShowDetalhe(); };
    InitialFocus = dbedtDescricao;
    resize(560, 420);
}

TF_FormaPagamentoPDVDetalhe::~TF_FormaPagamentoPDVDetalhe() = default;

rg::data::Query* TF_FormaPagamentoPDVDetalhe::tabela() const { return ds_ ? ds_->DataSet() : nullptr; }

bool TF_FormaPagamentoPDVDetalhe::editando() const
{
    const rg::data::Query* t = tabela();
    return t && (t->State() == rg::data::DataSetState::Edit || t->State() == rg::data::DataSetState::Insert);
}

int TF_FormaPagamentoPDVDetalhe::tipoPagamento() const
{
    rg::data::Query* t = tabela();
    rg::data::Field* f = t && t->Active() ? t->FindField(QStringLiteral("TIPO_PAGAMENTO")) : nullptr;
    return f ? int(f->AsInteger()) : 0;
}

// The joined description of a code, kept with the row so that the list
// shows it too.
void TF_FormaPagamentoPDVDetalhe::escreveDescricao(const char* campo, const QVariant& valor)
{
    if (!editando()) return;
    rg::data::Field* f = tabela()->FindField(QLatin1String(campo));
    if (f && f->Value() != valor) f->setValue(valor);
}

bool TF_FormaPagamentoPDVDetalhe::event(QEvent* e)
{
    const bool r = TF_DetailGrid5::event(e);
    if (e->type() == QEvent::WindowActivate) rg::ui::runGuarded([this] { edtCODIGO_PAGAMENTO_SEFAZExit(); });
    return r;
}

void TF_FormaPagamentoPDVDetalhe::FormShowDetalhe()
{
    InitialFocus = dbedtDescricao;
    FormShow();

    Q_CodigoSefaz->Close();
    Q_CodigoSefaz->Open();

    rg::data::Query* t = tabela();
    rg::data::Field* codigo = t && t->Active() ? t->FindField(QStringLiteral("CODIGO_FORMA_PAGAMENTO")) : nullptr;
    const bool sistema = codigo && RegistroPadraoSistema(codigo->AsInteger());
    habilitaNaCorDaJanela(dbedtDescricao, !sistema);
    const bool inserindo = t && t->State() == rg::data::DataSetState::Insert;
    dbrgTipoPgto->setEnabled(!sistema && inserindo);
    // why what is grey is grey
    explainLock(dbedtDescricao, sistema ? rg::ui::translated(kCtx, "Forma de pagamento padrão do sistema (códigos 1 a 6): "
                                                                   "a descrição não pode ser alterada.")
                                        : QString());
    explainLock(dbrgTipoPgto,
                sistema    ? rg::ui::translated(kCtx, "Forma de pagamento padrão do sistema: o tipo de pagamento não pode ser alterado.")
                : !inserindo ? rg::ui::translated(kCtx, "O tipo de pagamento não muda depois de gravado: os PDVs e as vendas já usam "
                                                        "esta forma de pagamento.")
                             : QString());
    const std::vector<OpcaoTipoPagamento>& opcoes = OpcoesTipoPagamento();
    for (size_t i = 0; i < opcoes.size(); ++i)
        if (QRadioButton* b = dbrgTipoPgto->button(int(i))) {
            b->setEnabled(opcoes[i].selecionavel);
            explainLock(b, opcoes[i].selecionavel
                               ? QString()
                               : rg::ui::translated(kCtx, "Tipo reservado às formas de pagamento padrão do sistema."));
        }

    dbrgTipoPgtoChange();
    dbedtEspecieCobrancaExit();
    dbedtTipoBaixaExit();
    dbedtHistoricoBancExit();
    edtCODIGO_PAGAMENTO_SEFAZExit();
}

void TF_FormaPagamentoPDVDetalhe::dbrgTipoPgtoChange()
{
    const bool aceita = AceitaBaixaEHistorico(tipoPagamento());
    habilitaNaCorDaJanela(dbedtTipoBaixa, aceita);
    habilitaNaCorDaJanela(dbedtHistoricoBanc, aceita);
    btnTipoBaixa->setEnabled(aceita);
    btnHistoricoBanc->setEnabled(aceita);
    const QString motivo = aceita ? QString() : rg::ui::translated(kCtx, "Duplicata não usa tipo de baixa nem histórico bancário.");
    explainLock(dbedtTipoBaixa, motivo);
    explainLock(dbedtHistoricoBanc, motivo);
}

void TF_FormaPagamentoPDVDetalhe::edtCODIGO_PAGAMENTO_SEFAZExit()
{
    QVariant codigo = edtCODIGO_PAGAMENTO_SEFAZ->keyValue();
    if (codigo.isNull()) {
        rg::data::Field* f = edtCODIGO_PAGAMENTO_SEFAZ->field();
        codigo = f ? f->Value() : QVariant();
    }
    const bool outros = codigo.toString().trimmed() == QStringLiteral("99");
    rg::module::HabilitaEdicao(dbeDescricaoMeioPagamento, outros);
    explainLock(dbeDescricaoMeioPagamento,
                outros ? QString() : rg::ui::translated(kCtx, "Informada só com o meio de pagamento SEFAZ 99 - Outros."));
}

void TF_FormaPagamentoPDVDetalhe::dbedtEspecieCobrancaExit()
{
    rg::data::Field* f = dbedtEspecieCobranca->field();
    if (!f || f->IsNull()) {
        dbtxtEspecieCobranca->setText(QString::fromUtf8(kVazioEspecie));
        escreveDescricao("ESPECIE_COBRANCA", QVariant());
        return;
    }
    const QVariant descricao = DescricaoEspecieCobranca(f->Value());
    if (descricao.isNull()) {
        rg::ui::DialogService::instance().attention(QString::fromUtf8(kMsgEspecieInvalida));
        if (editando()) f->Clear();
        dbtxtEspecieCobranca->setText(QString::fromUtf8(kVazioEspecie));
        escreveDescricao("ESPECIE_COBRANCA", QVariant());
        dbedtEspecieCobranca->setFocus(Qt::OtherFocusReason);
        return;
    }
    dbtxtEspecieCobranca->setText(descricao.toString());
    escreveDescricao("ESPECIE_COBRANCA", descricao.toString());
}

void TF_FormaPagamentoPDVDetalhe::dbedtTipoBaixaExit()
{
    rg::data::Field* f = dbedtTipoBaixa->field();
    if (!f || f->IsNull()) {
        dbtxtTipoBaixa->setText(QString::fromUtf8(kVazioTipoBaixa));
        escreveDescricao("TIPO_BAIXA", QVariant());
        return;
    }
    const int tipo = tipoPagamento();
    const QVariant descricao = DescricaoTipoBaixa(f->Value(), tipo);
    if (descricao.isNull()) {
        const QString mensagem = MensagemTipoBaixaInvalido(tipo);
        if (!mensagem.isEmpty()) rg::ui::DialogService::instance().attention(mensagem);
        if (editando()) f->Clear();
        dbtxtTipoBaixa->setText(QString::fromUtf8(kVazioTipoBaixa));
        escreveDescricao("TIPO_BAIXA", QVariant());
        dbedtTipoBaixa->setFocus(Qt::OtherFocusReason);
        return;
    }
    dbtxtTipoBaixa->setText(descricao.toString());
    escreveDescricao("TIPO_BAIXA", descricao.toString());
}

void TF_FormaPagamentoPDVDetalhe::dbedtHistoricoBancExit()
{
    rg::data::Field* f = dbedtHistoricoBanc->field();
    if (!f || f->IsNull()) {
        lblHistoricoBanc->setText(QString::fromUtf8(kVazioHistorico));
        return;
    }
    const QVariant descricao = DescricaoHistoricoBancario(f->Value());
    if (descricao.isNull()) {
        rg::ui::DialogService::instance().attention(QString::fromUtf8(kMsgHistoricoInvalido));
        if (editando()) f->Clear();
        lblHistoricoBanc->setText(QString::fromUtf8(kVazioHistorico));
        dbedtHistoricoBanc->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblHistoricoBanc->setText(descricao.toString());
}

void TF_FormaPagamentoPDVDetalhe::pesquisa(rg::ui::DBEdit* edit, const Pesquisa& p,
                                           void (TF_FormaPagamentoPDVDetalhe::*exit)())
{
    // the code edit has the focus while the search is open, and keeps it
    // when the search is cancelled
    edit->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = Pesquisar ? Pesquisar(p) : QVariant();
    if (codigo.isNull()) return;
    if (!ds_ || !ds_->Edit()) return;
    rg::data::Field* f = edit->field();
    if (!f) return;
    f->setValue(codigo);
    edit->setFocus(Qt::OtherFocusReason);
    (this->*exit)();
}

void TF_FormaPagamentoPDVDetalhe::btnEspecieCobrancaClick()
{
    Pesquisa p = PesquisaEspecieCobranca();
    p.assunto = rg::ui::translated(kCtx, "Espécie de Cobrança");
    pesquisa(dbedtEspecieCobranca, p, &TF_FormaPagamentoPDVDetalhe::dbedtEspecieCobrancaExit);
}

void TF_FormaPagamentoPDVDetalhe::btnTipoBaixaClick()
{
    Pesquisa p = PesquisaTipoBaixa(tipoPagamento());
    p.assunto = rg::ui::translated(kCtx, "Tipo de Baixa");
    pesquisa(dbedtTipoBaixa, p, &TF_FormaPagamentoPDVDetalhe::dbedtTipoBaixaExit);
}

void TF_FormaPagamentoPDVDetalhe::btnHistoricoBancClick()
{
    Pesquisa p = PesquisaHistoricoBancario();
    p.assunto = rg::ui::translated(kCtx, "Histórico Bancário");
    pesquisa(dbedtHistoricoBanc, p, &TF_FormaPagamentoPDVDetalhe::dbedtHistoricoBancExit);
}

void TF_FormaPagamentoPDVDetalhe::FocaHistoricoBancario()
{
    if (dbedtHistoricoBanc->isEnabled() && (dbedtHistoricoBanc->focusPolicy() & Qt::TabFocus) && !dbedtHistoricoBanc->hasFocus())
        dbedtHistoricoBanc->setFocus(Qt::OtherFocusReason);
}

} // namespace rg::pdv
