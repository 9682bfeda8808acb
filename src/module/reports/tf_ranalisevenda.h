#pragma once
// "Relatório de Analise de Venda": the selection screen of the sales analysis
// (company or all of the user's companies, period) and its run to the
// preview or the printer.
#include "framework/tf_print_form5.h"
#include "reports/relatorio_analisevenda.h"

#include <functional>
#include <memory>

class QComboBox;
class QToolButton;

namespace rg::data { class Query; }
namespace rg::framework { class QueryPipeline; }
namespace rg::report { class Report; }

namespace rg::reports {

class DataEdit;

class TF_RAnaliseVenda : public rg::framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RAnaliseVenda(QWidget* parent = nullptr);
    ~TF_RAnaliseVenda() override;

    QComboBox* cbEmpresa;
    DataEdit* edtDataInicial;
    DataEdit* edtDataFinal;

    rg::data::Query* qryEmpresa;
    rg::data::Query* Q_RelatorioGeral;
    rg::data::Query* Q_RelatorioResumo;

    // The warning box of a refused check; by default the dialog service's.
    std::function<void(const QString&)> Atencao;

    // Reopens the company list, selects "0 - < Todas >" and today's date.
    void FormShow();
    qlonglong Empresa() const;   // 0: all the user's companies; -1: none chosen
    bool ValidaPeriodo();
    void AbreConsultas();
    std::unique_ptr<rg::report::Report> MontaRelatorio();
    void Executa(QToolButton* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<rg::framework::QueryPipeline> dadosGeral_;
    std::unique_ptr<rg::framework::QueryPipeline> dadosResumo_;
};

} // namespace rg::reports
