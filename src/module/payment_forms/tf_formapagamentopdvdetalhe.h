#pragma once
// The payment forms of the terminals: the detail editor of one form, bound to
// the list screen's DS_MainTable.
#include "framework/tf_detailgrid5.h"

#include <QVariant>
#include <functional>

class QLabel;
class QToolButton;

namespace rg::data { class DataSource; class Query; }
namespace rg::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
} // namespace rg::ui

namespace rg::pdv {

struct Pesquisa;

class TF_FormaPagamentoPDVDetalhe : public rg::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_FormaPagamentoPDVDetalhe(rg::data::DataSource* dsMainTable, QWidget* parent = nullptr);
    ~TF_FormaPagamentoPDVDetalhe() override;

    rg::ui::DBText* dbtxtCodigo;
    rg::ui::DBEdit* dbedtDescricao;
    rg::ui::DBRadioGroup* dbrgTipoPgto;
    rg::ui::DBEdit* dbedtEspecieCobranca;
    QToolButton* btnEspecieCobranca;
    QLabel* dbtxtEspecieCobranca;
    rg::ui::DBEdit* dbedtTipoBaixa;
    QToolButton* btnTipoBaixa;
    QLabel* dbtxtTipoBaixa;
    rg::ui::DBEdit* dbedtHistoricoBanc;
    QToolButton* btnHistoricoBanc;
    QLabel* lblHistoricoBanc;
    rg::ui::DBCheckBox* dbcbAtiva;
    rg::ui::DBCheckBox* dbChkIncluirNoFechamento;
    rg::data::Query* Q_CodigoSefaz;
    rg::data::DataSource* DS_CodigoSefaz;
    rg::ui::DBLookupComboBox* edtCODIGO_PAGAMENTO_SEFAZ;
    rg::ui::DBEdit* dbeDescricaoMeioPagamento;

    // How a lookup button searches: the search statement in, the chosen code
    // out (null: cancelled). By default the shared search dialog.
    std::function<QVariant(const Pesquisa&)> Pesquisar;

    // Handlers (the published names of the editor).
    void FormShowDetalhe();
    void dbrgTipoPgtoChange();
    void edtCODIGO_PAGAMENTO_SEFAZExit();
    void dbedtEspecieCobrancaExit();
    void dbedtTipoBaixaExit();
    void dbedtHistoricoBancExit();
    void btnEspecieCobrancaClick();
    void btnTipoBaixaClick();
    void btnHistoricoBancClick();

    // The bank-history edit takes the focus (a refused history).
    void FocaHistoricoBancario();

protected:
    bool event(QEvent* e) override;

private:
    rg::data::Query* tabela() const;
    bool editando() const;
    int tipoPagamento() const;
    void escreveDescricao(const char* campo, const QVariant& valor);
    void pesquisa(rg::ui::DBEdit* edit, const Pesquisa& p, void (TF_FormaPagamentoPDVDetalhe::*exit)());

    rg::data::DataSource* ds_;
};

} // namespace rg::pdv
