#pragma once
// The detail of one print location of a company: its name and the printer
// the order tickets go to, chosen from the workstation's printers. Its
// controls are bound to the parameter editor's print-location list, whose
// rules decide what may be stored.
#include "framework/tf_detailgrid5.h"

#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressaofiltraimpressora.h"

class QToolButton;

namespace rg::data { class DataSource; }
namespace rg::ui { class DBEdit; }

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalheLocalImpressao : public rg::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // locais: the data source of the editor's print-location list.
    TF_ParametroPDVEmpresaDetalheLocalImpressao(rg::data::DataSource* locais, QWidget* parent = nullptr);

    rg::ui::DBEdit* dbeCodigoLocalImpressao;
    rg::ui::DBEdit* dbeDescricao;
    rg::ui::DBEdit* dbeCaminho;
    QToolButton* btnPesquisaImpressora;

    // Where the printer chooser takes the printers from (empty: the
    // installed ones).
    FonteImpressoras Impressoras;

    // The printer chooser; a chosen name becomes the location's printer.
    void btnPesquisaImpressoraClick();

private:
    rg::data::DataSource* locais_;
};

} // namespace rg::pdv
