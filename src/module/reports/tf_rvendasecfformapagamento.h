#pragma once
// "Relação de Vendas de ECF por Forma de Pagamento": the selection screen of
// the ECF sales by payment form report (company, point of sale, payment
// form, user, period) and its run to the preview or the printer.
#include "framework/tf_print_form5.h"
#include "reports/relatorio_vendasecf.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QToolButton;

namespace rg::data { class Query; }
namespace rg::framework { class QueryPipeline; }
namespace rg::report { class Report; }

namespace rg::reports {

class CodigoEdit;
class DataEdit;

class TF_RVendasECFFormaPagamento : public rg::framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RVendasECFFormaPagamento(QWidget* parent = nullptr);
    ~TF_RVendasECFFormaPagamento() override;

    QComboBox* cbEmpresa;
    CodigoEdit* edtPontoVenda;
    QToolButton* btnPontoVenda;
    QLabel* txtPontoVenda;
    CodigoEdit* edtFormaPagamento;
    QToolButton* btnFormaPagamento;
    QLabel* txtFormaPagamento;
    CodigoEdit* edtUsuario;
    QToolButton* btnUsuario;
    QLabel* txtUsuario;
    DataEdit* edtDataInicial;
    DataEdit* edtDataFinal;

    rg::data::Query* qryEmpresa;
    rg::data::Query* qryRelatorio;
    rg::data::Query* qryResumoFormasPagamento;

    // The warning box of a refused check (" Atenção ", OK); by default the
    // dialog service's.
    std::function<void(const QString&)> Atencao;
    // The search of a code: the statement in, the chosen code out (null:
    // cancelled). By default the shared search dialog.
    std::function<QVariant(const QString& sql)> Pesquisar;

    // Reopens the company list and selects the current company.
    void FormShow();
    void edtPontoVendaExit();
    void edtFormaPagamentoExit();
    void edtUsuarioExit();
    void btnPontoVendaClick();
    void btnFormaPagamentoClick();
    void btnUsuarioClick();

    // The key of the chosen company (-1: none).
    qlonglong Empresa() const;
    // The period checks; false after the warning (focus on the date at fault).
    bool ValidaPeriodo();
    // Opens both queries with the six parameters.
    void AbreConsultas();
    // The report over the open queries; valid while the screen lives.
    std::unique_ptr<rg::report::Report> MontaRelatorio();
    // What both toolbar buttons do: checks, queries, preview or print.
    void Executa(QToolButton* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pesquisa(CodigoEdit* edit, const QString& sql, void (TF_RVendasECFFormaPagamento::*exit)());
    void naoLocalizado(CodigoEdit* edit, QLabel* label, const char* mensagem);
    CabecalhoVendasECF cabecalho() const;

    std::unique_ptr<rg::framework::QueryPipeline> dadosRelatorio_;
    std::unique_ptr<rg::framework::QueryPipeline> dadosResumo_;
};

} // namespace rg::reports
