#pragma once
// The parameter editor's pages of the company's terminals: "Pontos de Venda"
// (the terminal list with its buttons and the sending of the initial data)
// and "NFe" (the Manager eDoc status and the NF-e mode). One object, child of
// the editor, holds the terminal list Q_PontoVenda that both pages and the
// terminal dialog share, the editor's Manager client and the
// emission-type-changed mark.
#include "edoc/sequencias.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace rg::data { class DataSource; class Query; class UpdateSql; }
namespace rg::ui { class DBGrid; }

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalhe;
class TF_ParametroPDVEmpresaDetalhePontoVenda;
class VisaoPontoVenda;

class PaginasTerminais : public QObject {
    Q_OBJECT
public:
    explicit PaginasTerminais(TF_ParametroPDVEmpresaDetalhe* editor);
    ~PaginasTerminais() override;

    // The pages of the editor (null when the editor has none).
    static PaginasTerminais* de(const QObject* editor);

    TF_ParametroPDVEmpresaDetalhe* Editor() const { return editor_; }

    rg::data::Query* Q_PontoVenda;
    rg::data::DataSource* DS_PontoVenda;
    std::unique_ptr<rg::data::UpdateSql> UPD_PontoVenda;

    // "Pontos de Venda"
    QPushButton* btnEnviarDadosIniciais;
    rg::ui::DBGrid* cxGrdPontoVenda;
    QPushButton* btnAdicionaPontoVenda;
    QPushButton* btnModificaPontoVenda;
    QPushButton* btnExcluiPontoVenda;
    QMenu* pmnPontoVenda;
    QAction* mniAdiciona;
    QAction* mniModifica;
    QAction* mniExclui;

    // "NFe"
    QGroupBox* grpGerenciadorEDoc;
    QComboBox* cbxModo;
    QPushButton* btnAlterarModo;
    QLabel* lblAmbienteNFe;
    QLabel* lblSEFAZ;
    QLabel* lblSCAN;
    QLabel* lblMotivoContingencia;
    QComboBox* cbxMotivoContingencia;

    // The editor's Manager client (made on first use) and the mark the
    // terminal dialog keeps: set when an existing terminal's emission type
    // was changed, read after the terminal is stored.
    rg::edoc::ClienteManager Manager;
    bool TipoEmissaoAlterado = false;
    // What the last emission-type sequence achieved (none yet: not run).
    std::optional<rg::edoc::ResultadoTipoEmissao> UltimoTipoEmissao;

    // The clock of the terminal rules (the contingency start); none: the
    // workstation's clock.
    std::function<QDateTime()> Agora;

    // The terminal dialog while it is open.
    TF_ParametroPDVEmpresaDetalhePontoVenda* Dialogo() const;
    // Runs on each terminal dialog the buttons create, before it opens
    // (tests answer it through the dialog service as a user would).
    std::function<void(TF_ParametroPDVEmpresaDetalhePontoVenda*)> AoCriarDialogo;

    // Q_PontoVenda closed, bound to the record's company and reopened.
    void AbrePontoVenda();
    // The page shown changed.
    void PaginaMudou(QWidget* pagina);

    void btnAdicionaPontoVendaClick();
    void btnModificaPontoVendaClick();
    void btnExcluiPontoVendaClick();
    void btnEnviarDadosIniciaisClick();

    // The status of the NF-e service, read and shown.
    void MostraStatusNFe();
    void btnAlterarModoClick();
    void cbxModoCloseUp();
    void CarregaMotivosContingencia();

    qlonglong empresaRegistro() const;

private:
    void montaPontosVenda();
    void montaNFe();
    // Add (novo) or modify; false when the parameter record could not be stored.
    void abreDialogo(bool novo);
    int codigoEmpresaTerminal() const;

    TF_ParametroPDVEmpresaDetalhe* editor_;
    std::unique_ptr<VisaoPontoVenda> visao_;
    QPointer<TF_ParametroPDVEmpresaDetalhePontoVenda> dialogo_;
    rg::edoc::TStatusNFCe status_;
};

} // namespace rg::pdv
