#include "payment_forms/tf_formapagamentopdv.h"

#include "payment_forms/payment_form_rules.h"
#include "payment_forms/terminal_check.h"
#include "payment_forms/tf_formapagamentopdvdetalhe.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

TF_FormaPagamentoPDV::TF_FormaPagamentoPDV(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_FormaPagamentoPDV"));
    setWindowTitle(QStringLiteral("Forma de Pagamento"));

    MainTable->SQL().setLines(SQLFormaPagamento());
    PreparaAtualizacao(*UPD_MainTable);
    MainTable->AfterInsert = [this](rg::data::Query&) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](rg::data::Query&) { MainTableBeforePost(); };
    MainTable->BeforeDelete = [this](rg::data::Query&) { MainTableBeforeDelete(); };

    cxGrid1 = new rg::ui::DBGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(DS_MainTable);
    rg::ui::GridColumn codigo;
    codigo.field = QStringLiteral("CODIGO_FORMA_PAGAMENTO");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 70;
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rg::ui::GridColumn descricao;
    descricao.field = QStringLiteral("DESCRICAO");
    descricao.caption = QStringLiteral("Descrição");
    descricao.width = 360;
    cxGrid1->setColumns({codigo, descricao});
    cxGrid1->setReadOnly(true);
    cxGrid1->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    setListGrid(cxGrid1);
    KeyField = QStringLiteral("ID_FORMA_PAGAMENTO");
    // the filter offers the editor's captions for the other fields
    FilterCaptions = {{QStringLiteral("TIPO_PAGAMENTO"), QStringLiteral("Tipo Pagamento")},
                      {QStringLiteral("ATIVO"), QStringLiteral("Ativa")},
                      {QStringLiteral("ID_ESPECIE_COBRANCA"), QStringLiteral("Espécie Cobrança")},
                      {QStringLiteral("ESPECIE_COBRANCA"), QStringLiteral("Descrição Espécie Cobrança")},
                      {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa")},
                      {QStringLiteral("TIPO_BAIXA"), QStringLiteral("Descrição Tipo Baixa")},
                      {QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico Bancário")},
                      {QStringLiteral("CODIGO_FORMA_PGTO_SEFAZ"), QStringLiteral("Meio Pagamento SEFAZ")},
                      {QStringLiteral("INCLUIR_NO_FECHAMENTO"), QStringLiteral("Incluir no Movimento Bancário de Fechamento")},
                      {QStringLiteral("DESC_MEIO_PAGAMENTO_SEFAZ"), QStringLiteral("Descrição Meio Pagamento")},
                      {QStringLiteral("ID_FORMA_PAGAMENTO"), QStringLiteral("Identificador")}};
    FlagFields = {QStringLiteral("ATIVO"), QStringLiteral("INCLUIR_NO_FECHAMENTO")};
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    setButtonVisible(B_Localiza, false);
    setButtonVisible(B_Print, false);

    TerminalEmOperacao = [] { return PDVEmOperacao(0); };
    MayChange = [this] { return !(TerminalEmOperacao && TerminalEmOperacao()); };
    // the editor belongs to the application, not to this window (the list
    // screen still releases it)
    setEditor(new TF_FormaPagamentoPDVDetalhe(DS_MainTable, nullptr));
    resize(520, 420);
}

TF_FormaPagamentoPDV::~TF_FormaPagamentoPDV() = default;

TF_FormaPagamentoPDVDetalhe* TF_FormaPagamentoPDV::Detalhe() const
{
    return static_cast<TF_FormaPagamentoPDVDetalhe*>(editor());
}

void TF_FormaPagamentoPDV::B_LocalizaClick()
{
    MainTable->Close();
    MainTable->Open();
}

void TF_FormaPagamentoPDV::MainTableAfterInsert() { PreencheNovoRegistro(*MainTable); }

void TF_FormaPagamentoPDV::MainTableBeforePost()
{
    const std::optional<FalhaValidacao> falha = ValidaFormaPagamento(*MainTable);
    if (!falha) return;
    MostraFalha(*falha);
    if (falha->focaHistorico && Detalhe()) Detalhe()->FocaHistoricoBancario();
    rg::data::Abort();
}

void TF_FormaPagamentoPDV::MainTableBeforeDelete()
{
    if (!RegistroPadraoSistema(MainTable->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).AsInteger())) return;
    rg::ui::DialogService::instance().attention(QString::fromUtf8(kMsgExclusaoNaoPermitida));
    rg::data::Abort();
}

} // namespace rg::pdv
