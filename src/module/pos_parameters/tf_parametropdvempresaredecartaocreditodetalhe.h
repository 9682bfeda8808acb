#pragma once
// The detail of one card network of a company: the network chosen from the
// catalogue of networks and whether it is the company's default. Its controls
// are bound to the parameter editor's network list, whose rules decide what
// may be stored.
#include "framework/tf_detailgrid5.h"

class QLabel;

namespace rg::data { class DataSource; class Query; }
namespace rg::ui {
class DBCheckBox;
class DBLookupComboBox;
class DBText;
} // namespace rg::ui

namespace rg::pdv {

class TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe : public rg::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // redes: the data source of the editor's network list.
    TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe(rg::data::DataSource* redes, QWidget* parent = nullptr);

    rg::ui::DBText* txtCodigo;
    rg::ui::DBLookupComboBox* dblpkCartaoRede;
    rg::ui::DBCheckBox* chkPadrao;
    rg::data::Query* qryCartaoRede;
    rg::data::DataSource* dsCartaoRede;

    // The framework's opening, then the catalogue read again so that
    // networks added meanwhile are offered.
    void FormShowDetalhe();
};

} // namespace rg::pdv
