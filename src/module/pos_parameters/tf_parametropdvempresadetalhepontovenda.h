#pragma once
// The detail of one point-of-sale terminal of a company: a row of the
// parameter editor's terminal list, edited in place (the dialog has no query
// of its own for the row). Its rules decide what is editable when, the three
// code lookups, the printer list of the company's Manager, the reader
// settings, and the emission-type mark that makes the editor switch the
// Manager's NFC-e mode after the row is stored.
#include "framework/tf_detailgrid5.h"

#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace rg::data { class DataSource; class Query; }
namespace rg::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBSpinEdit;
class DBText;
class DBTimeEdit;
} // namespace rg::ui

namespace rg::pdv {

class PaginasTerminais;
class TF_ParametroPDVEmpresaDetalhe;

class TF_ParametroPDVEmpresaDetalhePontoVenda : public rg::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ParametroPDVEmpresaDetalhePontoVenda(PaginasTerminais* paginas, QWidget* parent = nullptr);
    ~TF_ParametroPDVEmpresaDetalhePontoVenda() override;

    // Upper part
    rg::ui::DBEdit* edtCodigoEquipamento;
    rg::ui::DBEdit* edtNomeEquipamento;
    rg::ui::DBEdit* edtModelo;
    rg::ui::DBEdit* edtNumeroSerie;
    rg::ui::DBEdit* edtSerieNota;
    rg::ui::DBEdit* edtModeloDocumento;
    QToolButton* btnModeloDocumento;
    rg::ui::DBText* txtModeloDocumento;
    rg::ui::DBEdit* edtContaCaixa;
    QToolButton* btnContaCaixa;
    rg::ui::DBText* txtContaCaixa;
    QLineEdit* edtSenhaAberturaCaixa;
    QToolButton* btnSenhaAbertura;
    rg::ui::DBCheckBox* cbAtivo;
    rg::ui::DBComboBox* cbMidia;
    rg::ui::DBComboBox* cbMODO;
    rg::ui::DBCheckBox* chkUtilizaNFe;
    QGroupBox* grpbxUtilizaNFe;
    rg::ui::DBEdit* edtSerieNFE;

    QTabWidget* pdcParametros;
    QWidget* tbsConexao;
    QWidget* tbsPDV;
    // "Conexões"
    rg::ui::DBComboBox* cbConexaoBancoDados;
    rg::ui::DBEdit* edtHost;
    rg::ui::DBEdit* edtUsuarioBanco;
    QLineEdit* edtSenhaBanco;
    QToolButton* btnSenhaConexao;
    rg::ui::DBEdit* edtHostAgente;
    rg::ui::DBEdit* edtPortaAgente;
    rg::ui::DBEdit* edtHostws;
    rg::ui::DBEdit* edtURLws;
    rg::ui::DBEdit* edtPortaws;
    rg::ui::DBEdit* edtServicews;

    // "eCAX"
    QTabWidget* pgcECAX;
    QWidget* tbsGeral;
    QWidget* tbsLeitor;
    QWidget* tbsTEF;
    QWidget* tbsSAT;
    QComboBox* cmbImpressoras;
    rg::ui::DBEdit* edtNFCE_IMPRESSORA;
    rg::ui::DBLookupComboBox* cbTipoEmissao;
    rg::data::Query* Q_TipoEmissao;
    rg::data::DataSource* DS_TipoEmissao;
    rg::ui::DBEdit* edtmotivoContingencia;
    rg::ui::DBEdit* dteContingenciaData;
    rg::ui::DBTimeEdit* dbTimeFinalExpediente;
    rg::ui::DBRadioGroup* rgpFormaImpressao;
    rg::ui::DBCheckBox* chkGERAR_MOV_CAIXA_FECHAMENTO;
    QLabel* lblContaFechamento1;
    QLabel* lblContaFechamento2;
    rg::ui::DBEdit* edtSEQUENCIAL_CONTA_CORRENTE_FECH;
    QToolButton* btnSEQUENCIAL_CONTA_CORRENTE_FECH;
    rg::ui::DBText* txtSEQUENCIAL_CONTA_CORRENTE_FECH;
    QGroupBox* grpFormaContingenciaAutomatica;
    rg::ui::DBCheckBox* chkFormaContingenciaAutomatica;
    rg::ui::DBSpinEdit* spnTempoFormaContingenciaAutomatica;
    rg::ui::DBCheckBox* chktTansmitirContingenciaAutomaticamente;
    rg::ui::DBSpinEdit* spnTempoTransmitir;
    rg::ui::DBCheckBox* chkMovFechamentoRetaguarda;
    rg::ui::DBCheckBox* chkControleContingenciaAutomatica;
    rg::ui::DBSpinEdit* edtControleContingenciaAutomatica;
    // "Leitor"
    rg::ui::DBRadioGroup* rgpTipoLeitor;
    rg::ui::DBComboBox* cmbPorta;
    rg::ui::DBComboBox* cmbBitsPorSegundo;
    rg::ui::DBComboBox* cmbBitsDeDados;
    rg::ui::DBComboBox* cmbParidade;
    rg::ui::DBComboBox* cmbBitsDeParada;
    rg::ui::DBComboBox* cmbControleFluxo;
    rg::ui::DBEdit* edtInicioString;
    QToolButton* b_Psq_IniLeitorString;
    rg::ui::DBEdit* edtFimString;
    QToolButton* b_Psq_FimLeitorString;
    rg::ui::DBEdit* edtTamanhoString;
    // "TEF"
    rg::ui::DBEdit* cmbRequisicaoTEF;
    QToolButton* btnRequisicaoTEF;
    rg::ui::DBEdit* cmbRespostaTEF;
    QToolButton* btnRespostaTEF;
    // "SAT"
    rg::ui::DBEdit* DBEditIPSAT;
    rg::ui::DBEdit* DBEditPortaSAT;
    rg::ui::DBEdit* DBEditSerieSAT;
    rg::ui::DBMemo* DBMemoSatSignAC;
    rg::ui::DBEdit* DBEditVersaoSat;
    rg::ui::DBEdit* DBEditNumeroSerieEquipSAT;

    // How a lookup searches: the statement in, the chosen value out (null:
    // cancelled). By default the shared search dialog.
    std::function<QVariant(const QString& sql, int colunaPesquisa)> Pesquisar;
    // How a folder is chosen (empty: cancelled). By default the dialog service.
    std::function<QString(const QString& inicial)> EscolhePasta;

    // Handlers
    void FormShowPontoVenda();
    void btnModeloDocumentoClick();
    void edtModeloDocumentoExit();
    void btnContaCaixaClick();
    void edtContaCaixaExit();
    void btnSEQUENCIAL_CONTA_CORRENTE_FECHClick();
    void edtSEQUENCIAL_CONTA_CORRENTE_FECHExit();
    void chkGERAR_MOV_CAIXA_FECHAMENTOClick();
    void cbMidiaChange();
    void cbMODOChange();
    void chkUtilizaNFeClick();
    void rgpFormaImpressaoPropertiesEditValueChanged();
    void cmbImpressorasChange();
    void rgpTipoLeitorPropertiesChange();
    void cmbRequisicaoTEFButtonClick(rg::ui::DBEdit* campo);
    void pdcParametrosChange();
    void cbTipoEmissaoExit();
    // Both password buttons: the new password through the password dialog,
    // stored at once with the row, which stays open in edit.
    void btnSenhaAberturaClick(QToolButton* botao);
    // The characters a serial reader sends before / after a reading.
    void b_Psq_IniLeitorStringClick();
    void b_Psq_FimLeitorStringClick();

    // The printer list of the company's Manager with the current printer.
    void CarregaImpressoras(const QString& atual);
    // The focus to a control named by the terminal rules.
    void Foca(const char* controle);

private:
    rg::data::Query* linha() const;
    bool inserindo() const;
    bool editando() const;
    QString texto(const char* coluna) const;
    void regraImpressao();
    void regraNFe();
    // One of the three lookups: 0 document model, 1 cash account, 2 closing account.
    void pesquisa(int qual);
    void saida(int qual);
    void capturaTeclas(const char* coluna);

    PaginasTerminais* paginas_;
    rg::data::DataSource* ds_;
    int satUtiliza_ = 0;
    QVariant tipoEmissaoAoAbrir_;
    bool carregandoImpressoras_ = false;
};

} // namespace rg::pdv
