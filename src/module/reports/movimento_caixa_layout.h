#pragma once
// The two layouts of the cash movement report: ppRelFechamento (portrait)
// and ppRelFechamento_Paisagem (landscape, with the PIX, boleto and deferred
// payment columns in the movements). Both print one block per closing (or,
// with the by-day option, per day and opening time): the header with the
// closing's state box, its amounts per payment form and their totals, and
// the closing's detail lists, which the block's footer reopens for the
// closing it finishes.
#include "reports/movimento_caixa_dados.h"

#include <memory>

namespace rg::report { class Report; }

namespace rg::reports::movimento_caixa {

class RelFechamento {
public:
    RelFechamento(Dados& dados, Layout layout);
    ~RelFechamento();
    RelFechamento(const RelFechamento&) = delete;
    RelFechamento& operator=(const RelFechamento&) = delete;

    Layout layout() const;
    // The report as the run prints it: the by-day group header shows only
    // with the by-day option, the closing header only without it (taken
    // from the data's selection).
    const rg::report::Report& prepara();
    // The definition itself (for tests).
    rg::report::Report& report();
    // The company logo is loaded when the layout first prints, once.
    bool logoCarregado() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace rg::reports::movimento_caixa
