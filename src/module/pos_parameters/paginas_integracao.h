#pragma once
// The parameter editor's pages of what the terminals show and exchange:
// "Layout Tela" (background picture, menu position; the colour boxes are the
// editor's own), "Exportação/Importação" (intervals, batch sizes and the
// back-office codes of the exported sales, with the price tables locked once
// a terminal received its initial data), "Configuração de E-Mail" (the error
// log e-mails), "WebServices eCAX" (offline terminals) and "Contabilidade"
// (how sales are booked). One object, child of the editor, builds the five
// pages on the editor's empty tabs; every control is bound to the list
// screen's record.
#include <QObject>
#include <QString>

class QGroupBox;
class QToolButton;
class QWidget;

namespace rg::ui {
class DBCheckBox;
class DBEdit;
class DBMemo;
class DBNumberEdit;
class DBRadioGroup;
class DBTimeEdit;
} // namespace rg::ui

namespace rg::pdv {

class TF_ParametroPDVEmpresaDetalhe;

class PaginasIntegracao : public QObject {
    Q_OBJECT
public:
    explicit PaginasIntegracao(TF_ParametroPDVEmpresaDetalhe* editor);
    ~PaginasIntegracao() override;

    // The pages of the editor (null when the editor has none).
    static PaginasIntegracao* de(const QObject* editor);

    // "Layout Tela"
    rg::ui::DBEdit* DBEdtImagemFundo;
    QToolButton* btnImagemFundo;
    rg::ui::DBRadioGroup* DBRGPosicaoMenu;

    // "Exportação/Importação"
    rg::ui::DBTimeEdit* edtIntervaloTempoParaIntegracao;
    rg::ui::DBNumberEdit* edtQtdeCuponsIntegracao;
    rg::ui::DBTimeEdit* edtINTERVALO_COMUNICACAO_OFFLINE;
    rg::ui::DBNumberEdit* DBE_QtdSequencesCliente;
    QGroupBox* grpVenda;
    QGroupBox* grpContasReceber;
    QGroupBox* grpEstoque;
    QGroupBox* grpNotaFiscalEletronica;
    QGroupBox* grpSAT;
    rg::ui::DBEdit* edtCategoriaPedido;
    rg::ui::DBEdit* edtTabelaPrecoAVista;
    rg::ui::DBEdit* edtTabelaPrecoAPrazo;
    rg::ui::DBEdit* edtTabelaPrecoLimite;
    rg::ui::DBEdit* edtTabelaPrecoPromocao;
    QToolButton* btnTabelaPrecoAVista;
    QToolButton* btnTabelaPrecoAPrazo;
    QToolButton* btnTabelaPrecoLimite;
    QToolButton* btnTabelaPrecoPromocao;
    rg::ui::DBEdit* edtEspecieNota;
    rg::ui::DBEdit* edtEspecieTitulo;
    rg::ui::DBEdit* edtEspecieCheque;
    rg::ui::DBEdit* edtContaContabil;
    rg::ui::DBEdit* edtEmpresaLocal;
    rg::ui::DBEdit* edtEspecieTituloNFe;
    rg::ui::DBEdit* edtEspecieTituloSAT;
    rg::ui::DBEdit* edtAlmoxarifado;
    rg::ui::DBEdit* edtTipoMovimentacaoCancelamento;
    rg::ui::DBEdit* edtCategoriaNFE;
    rg::ui::DBCheckBox* DBCBoxHabCupomNFe;
    rg::ui::DBEdit* edtModeloDocSAT;
    rg::ui::DBCheckBox* DBCBoxHabCupomSAT;

    // "Configuração de E-Mail"
    rg::ui::DBCheckBox* cbAtivarEnvioEmail;
    rg::ui::DBTimeEdit* edtIntervaloNotificacaoEmail;
    rg::ui::DBMemo* mmEmailDestinatario;
    QGroupBox* grpFormatoEmail;
    rg::ui::DBEdit* edtAssuntoEmailNotificacao;
    rg::ui::DBMemo* mmMensagemEmailNotificacao;

    // "WebServices eCAX"
    QGroupBox* grpECAXOffline;
    rg::ui::DBCheckBox* DBCheckBox1;
    rg::ui::DBNumberEdit* edtQtdeCarga;

    // "Contabilidade"
    QGroupBox* grpContabilizarSaidas;
    rg::ui::DBRadioGroup* rdgContabilizar;
    rg::ui::DBEdit* edtAcrescimo;
    rg::ui::DBEdit* edtDesconto;

    // Handlers.
    void DBRGPosicaoMenuClick();
    void btnImagemFundoClick();
    // Locks the four export price tables while any terminal of the company
    // in the company box has received its initial data; unlocks them
    // otherwise. A failing count leaves them as they were.
    void BloqueiaTabelasPreco();
    // The interval edit enabled, recipients, subject and message editable,
    // exactly while "Ativar Envio Email Logs com Erro" is ticked; they
    // follow the box also when the record under it changes.
    void cbAtivarEnvioEmailClick();

    // The page shown changed.
    void PaginaMudou(QWidget* pagina);

private:
    void montaLayoutTela();
    void montaExportacao();
    void montaEmail();
    void montaWebServices();
    void montaContabilidade();

    TF_ParametroPDVEmpresaDetalhe* e_;
};

} // namespace rg::pdv
