#pragma once
// The accounting inconsistencies recorded for a failed operation of the online
// accounting integration, in a grid with a count footer, and their printed list.
#include "framework/tf_global_form5.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QTableView;
class QToolButton;

namespace rg::data { class Query; }

namespace rg::ui { class QueryModel; }

namespace rg::framework {


class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    rg::data::Query* Q_Inconsistencia;
    QTableView* cxGrid1;
    rg::ui::QueryModel* gridModel;
    QLabel* footerCount;   // "Total:,0" under the company column
    QToolButton* B_Imprime;

    // Texts of the printed list, prepared on creation.
    QString CompanyText() const { return companyText_; }
    QString PeriodText() const { return periodText_; }

    void FormCreate();
    void B_ImprimeClick();

    // What the module supplies: the current company's name and the server's
    // clock (its shared routines), and the printing of the list.
    struct Services {
        std::function<QString()> nomeEmpresaAtual;
        std::function<QDateTime()> dataHoraServidor;
        std::function<void(TF_ProcessarContabilizacaoInconsistencia&)> imprime;
    };
    static Services& services();

private:
    void refreshFooter();
    QString companyText_;
    QString periodText_;
};

} // namespace rg::framework
