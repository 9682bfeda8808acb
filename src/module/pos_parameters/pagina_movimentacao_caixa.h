#pragma once
// The page "Movimentação Caixa" of the parameter editor: the bank histories
// of the till movements, the operations that ask for the supervisor password
// and the password itself, the TEF settings and the company's card networks.
// The networks are rows of their own, written as soon as each is confirmed;
// whatever happens on the way, a company with networks keeps exactly one
// default network.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace rg::data { class DataSource; class Query; class UpdateSql; }
namespace rg::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
} // namespace rg::ui

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalhe;
class TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe;
class TF_AlterarSenhaPDV;

class PaginaMovimentacaoCaixa : public QObject {
    Q_OBJECT
public:
    explicit PaginaMovimentacaoCaixa(TF_ParametroPDVEmpresaDetalhe* editor);
    ~PaginaMovimentacaoCaixa() override;

    QTabWidget* PageControlMovimentacao;
    QWidget* TabSheet1;   // "Caixa"
    QWidget* TabSheet2;   // "Permissões"
    QWidget* tbTEF;       // "Cartão de Crédito"
    QToolButton* btnSenhaSupervisor;
    rg::ui::DBCheckBox* chkUtilizarTEF;
    rg::ui::DBComboBox* cmbTipoTEF;
    rg::ui::DBEdit* cmbRequisicaoTEF;
    QToolButton* btnRequisicaoTEF;
    rg::ui::DBEdit* cmbRespostaTEF;
    QToolButton* btnRespostaTEF;
    rg::ui::DBRadioGroup* rdgComprovanteTEF;
    rg::ui::DBGrid* cxGridRede;
    QPushButton* btnIncluirRede;
    QPushButton* btnAlterarRede;
    QPushButton* btnExcluirRede;

    rg::data::Query* qryRedeCartaoCredito;
    rg::data::DataSource* dsRedeCartaoCredito;

    // How the network dialog is run on the list (the editor's dialog and the
    // framework call by default): tests step in here.
    std::function<void(TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe&)> AoCriarDialogoRede;

    // What the editor does with this page when it is shown: the networks of
    // the record's company, the TEF controls.
    void FormShow();

    // Handlers.
    void btnSenhaSupervisorClick();
    void chkUtilizarTEFClick();
    void cmbRequisicaoTEFButtonClick(rg::ui::DBEdit* edit);
    void btnIncluirRedeClick();
    void btnAlterarRedeClick();
    void btnExcluirRedeClick();

    // The company's networks from the database again.
    void ReabreRedes();
    // Makes the company's networks have exactly one default: none, and the
    // lowest code becomes it; more than one, and the lowest of them keeps it.
    void GaranteRedePadrao();

private:
    void montaCaixa();
    void montaPermissoes();
    void montaTEF();
    void ligaEventosRedes();
    qlonglong empresa() const;
    // A button that writes is refused, as "&Grava" refuses, to a user
    // without the right to do so.
    void exigePermissao(bool insere, bool altera, bool exclui) const;
    // Include or alter through the network dialog.
    void editaRede(bool inclui);
    void defineRedePadrao(qlonglong id);

    TF_ParametroPDVEmpresaDetalhe* e_;
    std::unique_ptr<rg::data::UpdateSql> updRedes_;
};

} // namespace rg::pdv
