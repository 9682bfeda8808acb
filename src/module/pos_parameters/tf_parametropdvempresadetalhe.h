#pragma once
// The editor of one company's POS parameter record: the company box over the
// twelve pages, bound to the list screen's record. This holds the frame, the
// "Geral" page, the code lookups (one table drives all of them, see
// pesquisas.h) and the view of its controls that the store rules read.
#include "framework/tf_detailgrid5.h"

#include "pos_parameters/cores.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;

namespace rg::data { class DataSource; class Query; }
namespace rg::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBNumberEdit;
class DBRadioGroup;
class DBSpinEdit;
class DBText;
class DBTimeEdit;
} // namespace rg::ui

namespace rg::pdv {

class PaginaMovimentacaoCaixa;
class TF_ParametroPDVEmpresa;
class VisaoEditor;
struct ContextoPesquisa;
struct DefinicaoPesquisa;

class TF_ParametroPDVEmpresaDetalhe : public rg::framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ParametroPDVEmpresaDetalhe(TF_ParametroPDVEmpresa* lista, QWidget* parent = nullptr);
    ~TF_ParametroPDVEmpresaDetalhe() override;

    // Frame
    QLabel* lblEmpresa;
    rg::ui::DBLookupComboBox* DBLCBoxEmpresa;
    rg::data::Query* Q_Empresa;
    rg::data::DataSource* DS_Empresa;
    rg::data::Query* qryParametros;
    QTabWidget* PgeControlParametros;
    QWidget* TabGeral;
    QWidget* TabLayoutTela;
    QWidget* TabMovCaixa;
    QWidget* TabExpImp;
    QWidget* tabGrupoFamiliaExportar;
    QWidget* tbLocalImpressao;
    QWidget* tsAtendenteFrenteLoja;
    QWidget* TabPontosVenda;
    QWidget* tabConfiguracaoEmail;
    QWidget* TabNFe;
    QWidget* TabSheet3;
    QWidget* tbContabilidade;

    // "Geral", upper panel
    rg::ui::DBRadioGroup* DBRGModeloPesquisa;
    rg::ui::DBRadioGroup* DBRGDadosCliente;
    rg::ui::DBEdit* DBEdtClientePadrao;
    QToolButton* btnClientePadrao;
    rg::ui::DBText* DBTxtClientePadrao;
    rg::ui::DBEdit* edtAgenteVendasPadrao;
    QToolButton* btnAgenteVendasPadrao;
    rg::ui::DBText* txtAgenteVendasPadrao;
    rg::ui::DBEdit* DBEdtTabelaPrecoPadrao;
    QToolButton* btnTabelaPrecoPadrao;
    rg::ui::DBText* DBTxtTabelaPrecoPadrao;
    rg::ui::DBEdit* DBEdtCaminhoHelp;
    QToolButton* btnCaminhoHelp;
    rg::ui::DBEdit* DBEdtMensagemCupom;
    rg::ui::DBNumberEdit* DBEdtDescMaximo;
    rg::ui::DBRadioGroup* DBRGCasasDecPreco;
    rg::ui::DBRadioGroup* DBRGCasasDecQuantidade;
    rg::ui::DBCheckBox* CHK_ObrigaEndereco;
    rg::ui::DBNumberEdit* DBE_ValorObrigatorio;
    rg::ui::DBCheckBox* chkInformarMotivo;
    rg::ui::DBCheckBox* DBCBoxArredondaValor;
    rg::ui::DBCheckBox* DBCBoxProdutosAtivos;
    rg::ui::DBCheckBox* dbChkInformarCPF;
    rg::ui::DBCheckBox* dbChkNaoValidarLimiteCredito;
    rg::ui::DBCheckBox* chkBloquearDigitarCodiBarras;
    rg::ui::DBCheckBox* DBCheckBox7;
    rg::ui::DBCheckBox* chkSOLICITA_TIPO_DOCUMENTO;
    rg::ui::DBCheckBox* DBCheckBox2;
    rg::ui::DBCheckBox* DBCheckBoxImprimirComprovanteConvenio;
    rg::ui::DBCheckBox* DBCBoxComprParcelamento;
    // "Geral", lower panel
    rg::ui::DBEdit* DBDigitoInicialCodigoBarra;
    rg::ui::DBRadioGroup* RGQtDigitoCodBarra;
    rg::ui::DBRadioGroup* RGImprimirImpostosCupom;
    rg::ui::DBRadioGroup* RGCursorPressionarF8;
    rg::ui::DBSpinEdit* cxDBSpinEditQuantidadeComprovanteConvenio;
    rg::ui::DBNumberEdit* DBEdtQtdeFaixaNFE;
    rg::ui::DBCheckBox* ckbAtivaControleCuponsIgnorados;
    rg::ui::DBDateEdit* dteDataInicioCuponIgnorados;
    rg::ui::DBTimeEdit* dteIntervaloCuponsIgnorados;
    // "Geral", third panel
    QTabWidget* pgcFormasVenda;
    rg::ui::DBCheckBox* DBCBoxTelaCheque;
    rg::ui::DBCheckBox* DBCBoxTelaCartao;
    rg::ui::DBCheckBox* chkUtilizaTicket;
    rg::ui::DBCheckBox* chkUtilizaVoucher;
    rg::ui::DBCheckBox* chkUtilizaPIX;
    rg::ui::DBCheckBox* chkUtilizaBoleto;
    rg::ui::DBCheckBox* chkUtilizaAPrazo;
    rg::ui::DBRadioGroup* rgFormaInicarVenda;
    rg::ui::DBCheckBox* cbUtilizaGorjetaComanda;
    QFrame* pnlGorjetaComanda;
    rg::ui::DBNumberEdit* edtPercGorjeta;
    rg::ui::DBEdit* edtProdutoGorjetaSAT;
    QToolButton* btnProdutoGorjetaSAT;
    rg::ui::DBText* txtProdutoGorjetaSAT;
    rg::ui::DBEdit* edtProdutoGorjetaNFCeNFe;
    QToolButton* btnProdutoGorjetaNFCeNFe;
    rg::ui::DBText* txtProdutoGorjetaNFCeNFe;

    // The page "Movimentação Caixa" (its own files).
    PaginaMovimentacaoCaixa* MovCaixa = nullptr;

    // What the other pages hold of the record and the rules need already:
    // the supervisor password ("Movimentação Caixa") and the colours and the
    // ribbon group ("Layout Tela").
    QLineEdit* edtSenhaSupervisor;
    rg::ui::DBRadioGroup* DBRGRibbon;
    // In the order of ColunasCores().
    std::vector<CaixaCor*> CaixasCores;

    // How a lookup button searches: the search statement in, the chosen
    // value out (null: cancelled). By default the shared search dialog.
    std::function<QVariant(const QString& sql)> Pesquisar;
    // What the lookup being searched is called (the dialog's title).
    QString assuntoPesquisa_;
    // How a file is chosen (SelecionaArquivo): by default the dialog service.
    std::function<QString(const QString& filter, const QString& folder)> EscolheArquivo;

    // The list screen's parameters of the editor.
    TF_ParametroPDVEmpresa* Lista() const { return lista_; }
    // What the store rules read of this editor.
    VisaoEditor* Visao() const { return visao_.get(); }
    // The companies and flag the lookups splice into their statements (the
    // head company read only when asked: the accounts' lookups need it).
    ContextoPesquisa contextoPesquisa(bool comEmpresaPrincipal = false) const;

    // Handlers (the published names of the editor).
    void FormShowDetalhe();
    void DBLCBoxEmpresaCloseUp();
    void DBRGDadosClienteClick();
    void CHK_ObrigaEnderecoClick();
    void ckbAtivaControleCuponsIgnoradosClick();
    void DBCheckBoxImprimirComprovanteConvenioClick();
    void HabilitaGorjeta();
    void btnCaminhoHelpClick();
    // The chosen file's full name becomes the edit's text.
    void SelecionaArquivo(QLineEdit* edit, const QString& filter);
    // The colour boxes from the record (CarregaCores).
    void CarregaCores();
    // The record's scrambled password, unscrambled into the password edit.
    void MostraSenhaSupervisor(const QString& senhaCifrada);

    // A lookup's parts by its number (null when its page is not built).
    struct Lookup {
        const DefinicaoPesquisa* definicao = nullptr;
        rg::ui::DBEdit* edit = nullptr;
        QToolButton* botao = nullptr;
        rg::ui::DBText* descricao = nullptr;
    };
    const Lookup* lookup(int numero) const;
    // The exit of a lookup's edit and its search button.
    void SaiLookup(int numero);
    void PesquisaLookup(int numero);

private:
    friend class PaginasIntegracao;
    friend class VisaoDetalhe;
    friend class PaginaMovimentacaoCaixa;
    rg::data::Query* registro() const;
    bool editando() const;
    void montaGeral();
    void montaCores();
    Lookup& ligaLookup(int numero, QWidget* area, QGridLayout* grid, int linha, const char* legenda);

    TF_ParametroPDVEmpresa* lista_;
    rg::data::DataSource* ds_;
    std::unique_ptr<VisaoEditor> visao_;
    std::vector<Lookup> lookups_;
};

} // namespace rg::pdv
