#pragma once
// The payment forms of the terminals: the list screen. Every new, edit and
// delete first asks whether a terminal is working (PDVEmOperacao) and does
// nothing when it is.
#include "framework/tf_entrygrid5.h"

#include <functional>

namespace rg::ui { class DBGrid; }

namespace rg::pdv {

class TF_FormaPagamentoPDVDetalhe;

class TF_FormaPagamentoPDV : public rg::framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_FormaPagamentoPDV(QWidget* parent = nullptr);
    ~TF_FormaPagamentoPDV() override;

    rg::ui::DBGrid* cxGrid1;

    // The detail editor, created with the screen and released with it.
    TF_FormaPagamentoPDVDetalhe* Detalhe() const;

    // The check before a change (the screen's MayChange): true refuses it
    // (the reason was already shown). By default PDVEmOperacao of every
    // company.
    std::function<bool()> TerminalEmOperacao;

    void B_LocalizaClick() override;

    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();
};

} // namespace rg::pdv
