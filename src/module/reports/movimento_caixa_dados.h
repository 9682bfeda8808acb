#pragma once
// The data of the cash movement report: the company's parameters, its
// closings and the six detail lists of a closing block. Each is a query on
// "Data_Base" whose text is set once, when the data is created; a run only
// binds the parameters and reopens them, so every statement is translated
// and prepared once however many closings the report prints.
#include <QDate>
#include <QObject>
#include <QString>

namespace rg::data { class Query; }

namespace rg::reports::movimento_caixa {

// The selection of a run, as the screen's fields hold it.
struct Filtro {
    qlonglong empresa = 0;
    QDate dataInicial;          // invalid: the field is empty or not a date
    QDate dataFinal;
    qlonglong pontoVenda = 0;   // SEQUENCIAL_PDV; 0 all
    qlonglong operador = 0;     // ID_USUARIO; 0 all
    bool porDia = false;        // "Agrupar Fechamentos por Dia"
    bool operadorasCartao = true;  // "Resumo Operadoras Cartão"
};

enum class Layout { Retrato, Paisagem };

// The closing a block finishes: the values of its last row in the closings.
struct Fechamento {
    qlonglong id = 0;             // 0 in the by-day blocks
    QString dataAbertura;         // "dd/mm/yyyy hh:mm"
    qlonglong sequencialPdv = 0;  // 0 in the by-day blocks without a terminal filter
};

class Dados : public QObject {
    Q_OBJECT
public:
    explicit Dados(QObject* parent = nullptr);
    ~Dados() override;

    rg::data::Query* qryParametros_BDE;
    rg::data::Query* qryRelatorio_BDE;
    rg::data::Query* qryRelatorioItem_BDE;
    rg::data::Query* qryINUTILIZACOES_BDE;
    rg::data::Query* qryDocumentosPendentes_BDE;
    rg::data::Query* qryResumoOperadoras_BDE;
    rg::data::Query* qryCuponsEmFalta;
    rg::data::Query* qryMensagemIntegracao;

    // The company's parameters, then its closings for the selection. False
    // when no closing matches.
    bool Abre(const Filtro& filtro);
    const Filtro& filtro() const { return filtro_; }

    // Landscape when the company takes PIX, boleto or deferred payment;
    // portrait otherwise, also when the company has no POS parameters.
    Layout layout() const;
    // "<code> - <name>" of the company and the user named in the footer.
    QString razaoSocial() const;
    QString nomeUsuario() const;

    // Reopens the detail lists for the closing a block finishes (with the
    // by-day option: for the block's day). The card-operator list is opened
    // only with its option; without it the list stays closed.
    void AtualizaDetalhes(const Fechamento& fechamento);
    // The integration message shows when its first row has text.
    bool mostraMensagemIntegracao() const;
    bool mostraResumoOperadoras() const { return filtro_.operadorasCartao; }

private:
    Filtro filtro_;
};

} // namespace rg::reports::movimento_caixa
