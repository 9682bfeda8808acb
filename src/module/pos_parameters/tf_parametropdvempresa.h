#pragma once
// The POS parameters per company: the list screen, one line per company. New,
// changed and deleted records go to its one editor; the store rules run when
// the record is posted.
#include "framework/tf_entrygrid5.h"

namespace rg::data { class Query; }
namespace rg::ui { class DBGrid; }

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalhe;

class TF_ParametroPDVEmpresa : public rg::framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametroPDVEmpresa(QWidget* parent = nullptr);
    ~TF_ParametroPDVEmpresa() override;

    rg::ui::DBGrid* cxGrdParamEmpresa;
    // The SAT obligation of the company's state (parameter codigo_empresa).
    rg::data::Query* Q_Estado;
    // Whether price tables belong to each company (1) or are shared (0); set
    // by the editor, read by the store rules and the price-table lookups.
    int TabelaPrecoDescentralizada = 0;

    // The editor, created with the screen and released with it.
    TF_ParametroPDVEmpresaDetalhe* Detalhe() const;

    void B_LocalizaClick() override;

    void MainTableAfterOpen();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableAfterPost();
};

} // namespace rg::pdv
