#pragma once
// "Relatório de Movimento de Caixa": the selection screen of the cash
// movement report. Company (from the companies the user may see), period,
// point of sale and operator (0: all), the by-day option and the card-operator
// summary; "&Visualiza" previews and "&Imprime" prints the layout the
// company's POS options choose.
#include "framework/tf_print_form5.h"
#include "reports/movimento_caixa_dados.h"

#include <QVariant>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace rg::data { class Query; }
namespace rg::report { class Report; }

namespace rg::reports {

namespace movimento_caixa { class RelFechamento; }

class TF_Relatorio_Movimento_Caixa_Retaguarda : public rg::framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Relatorio_Movimento_Caixa_Retaguarda(QWidget* parent = nullptr);
    ~TF_Relatorio_Movimento_Caixa_Retaguarda() override;

    rg::data::Query* qryEmpresa;
    QComboBox* cmbEmpresa;
    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QLineEdit* edtPontodeVenda;
    QToolButton* btnPontodeVenda;
    QLabel* lblDescricaoPDV;
    QLineEdit* edtOperadora;
    QToolButton* btnOperadora;
    QLabel* lblDescricaoOperadora;
    QCheckBox* chkTotalizarFecha;
    QCheckBox* chkOperadorasCartao;
    // the report's queries: parameters, closings and the detail lists
    movimento_caixa::Dados* dados;

    // On showing: the company list reopened on the current company, both
    // dates the server's day.
    void FormShow();

    // The company of the list's current row (0 without one).
    qlonglong empresa() const;
    // Moves the list to a company; false when the user may not see it.
    bool selecionaEmpresa(qlonglong codigo);
    // A code field's whole number (0 when empty) and its display.
    static qlonglong codigo(const QLineEdit* edit);
    static void setCodigo(QLineEdit* edit, qlonglong value);
    // The filter fields as the run binds them.
    movimento_caixa::Filtro filtro() const;

    // Exit lookups: the name of the typed code, "< Todos >" for 0. A code
    // that is not found shows its message, empties the name and keeps the
    // focus in the field; false then.
    bool edtPontodeVendaExit();
    bool edtOperadoraExit();
    // The search dialogs (F3 in the code fields does the same).
    void btnPontodeVendaClick();
    void btnOperadoraClick();
    // The company list: remembered on entering, a different company on
    // leaving or choosing clears both code fields.
    void cmbEmpresaEnter();
    void cmbEmpresaExit();

    // Steps of a run up to the layout: the company's parameters and its
    // closings, the layout of the company's options and the group header of
    // the by-day option. Null (after the message) when no closing matches.
    const rg::report::Report* MontaRelatorio();
    // The toolbar's action: prints with "&Imprime", previews otherwise.
    void Executa(QToolButton* sender);

    // The layout of each kind, made on first use and kept with the screen.
    movimento_caixa::RelFechamento& layout(movimento_caixa::Layout kind);
    movimento_caixa::RelFechamento* layoutCriado(movimento_caixa::Layout kind) const;

    // The search dialog: the statement in, the chosen code out (null when
    // cancelled). Replaceable for tests; TF_PesquisaGlobal5 by default.
    std::function<QVariant(const QString& sql)> Pesquisar;
    QString assuntoPesquisa_;   // what the open lookup searches (its title)

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool buscaNome(QLineEdit* edit, QLabel* label, const QString& tabela, const QString& nome, const QString& chave,
                   const QString& mensagem);
    void escolhe(QLineEdit* edit, const QString& sql);
    void preencheEmpresas();

    QString empresaLembrada_;
    std::unique_ptr<movimento_caixa::RelFechamento> retrato_;
    std::unique_ptr<movimento_caixa::RelFechamento> paisagem_;
};

// A preview window showing the first page of a layout, for the screenshots:
// the latest troubled closing of an offline terminal of a company that uses
// that layout (the latest closing when there is none); an empty preview when
// the database has no closings for that layout.
QDialog* previaMovimentoCaixa(QWidget* owner, movimento_caixa::Layout layout);

} // namespace rg::reports
