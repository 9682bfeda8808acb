#pragma once
// The parameter editor's pages of the lists kept beside the record:
// "Grupo de Família à Exportar" (which product groups go to the terminals
// and where their items print on order tickets), "Comanda" (the company's
// print locations) and "Atendente" (the company's attendants). A row of these
// lists is written as soon as it is posted; before a print location or an
// attendant changes, the parameter record is stored, so that the company's
// record exists.
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressaofiltraimpressora.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace rg::data { class DataSource; class Query; class UpdateSql; }
namespace rg::ui {
class DBCheckBox;
class DBGrid;
class DBRadioGroup;
} // namespace rg::ui

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalhe;
class TF_ParametroPDVEmpresaDetalheLocalImpressao;

class PaginasGruposComandaAtendente : public QObject {
    Q_OBJECT
public:
    explicit PaginasGruposComandaAtendente(TF_ParametroPDVEmpresaDetalhe* editor);
    ~PaginasGruposComandaAtendente() override;

    // The pages of the editor (null when the editor has none).
    static PaginasGruposComandaAtendente* de(const QObject* editor);

    // "Grupo de Família à Exportar"
    rg::data::Query* qryGrupoFamilia;
    rg::data::DataSource* dsGrupoFamilia;
    QGroupBox* grpGrupoFamiliaExportar;
    rg::ui::DBGrid* cxGridGrupoFamiliaExportarDBTableView1;

    // "Comanda"
    rg::data::Query* Q_LocalImpressao;
    rg::data::DataSource* Ds_LocalImpressao;
    rg::data::Query* q_BuscaLocalImpressao;
    rg::data::DataSource* ds_BuscaLocalImpressao;
    QGroupBox* grpLocalImpressao;
    rg::ui::DBRadioGroup* cxrgFormaImprimirItemComanda;
    rg::ui::DBCheckBox* DBCheckBox4;
    rg::ui::DBGrid* cxGridDBTableView3;
    QMenu* popLocalImpressao;
    QAction* Adiciona1;
    QAction* MenuItem2;
    QAction* MenuItem3;
    QPushButton* B_Adiciona;
    QPushButton* B_Altera;
    QPushButton* B_Exclui;

    // "Atendente"
    rg::data::Query* qryAtendente;
    rg::data::DataSource* dsAtendente;
    rg::ui::DBCheckBox* chkUtilizaAtendente;
    QFrame* pnlAtendente;
    rg::ui::DBGrid* cxGridDBTableAtendente;
    QPushButton* btnNovoAtendente;
    QPushButton* btnExcluiAtendente;

    // Where the print-location dialog's printer chooser takes the printers
    // from (empty: the installed ones).
    FonteImpressoras Impressoras;

    // What the editor does with these pages when it is shown: the lists
    // reopened for the record's company, the buttons as the user's rights
    // allow, the attendant controls as the check box says.
    void FormShow();

    // Handlers.
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void chkUtilizaAtendenteClick();
    void btnNovoAtendenteClick();
    void btnExcluiAtendenteClick();
    // With attendants switched on, the company must have one: otherwise the
    // user is told and false comes back (the calling action stops).
    bool ValidaAtendente();

    void ReabreLocaisImpressao();
    void ReabreAtendentes();

private:
    void montaGrupos();
    void montaComanda();
    void montaAtendente();
    void ligaEventos();
    void colunasGrupos();
    qlonglong empresa() const;
    // The parameter record may be stored and the list changed as asked.
    bool podeGravar(bool insere, bool altera, bool exclui) const;
    void exigePermissao(bool insere, bool altera, bool exclui) const;
    // Stores the parameter record when it is being edited and puts it into
    // edit again. With caixa, a failure is shown in the "Parametros PDV
    // Empresa" box and false comes back; without, it propagates.
    bool gravaRegistro(bool caixa);

    TF_ParametroPDVEmpresaDetalhe* e_;
    std::unique_ptr<rg::data::UpdateSql> updGrupoFamilia_;
    std::unique_ptr<rg::data::UpdateSql> updLocalImpressao_;
    std::unique_ptr<rg::data::UpdateSql> updAtendente_;
};

} // namespace rg::pdv
