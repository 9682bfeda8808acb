/*
 * Edits one print location row of the list bound to the given data source. The constructor lays
 * out code, description and printer-path edits over that source, and btnPesquisaImpressoraClick is
 * the only way to change the printer. That method runs the printer chooser with the Impressoras
 * source. When a name comes back, it puts the list's data set in edit and writes the name to
 * CAMINHO_IMPRESSORA, which the bound edit then shows.
 */
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressao.h"

#include "data/datasource.h"
#include "data/query.h"
#include "db/helpers.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/retranslate.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace rg::pdv {

namespace {
// Translation context passed with every caption and hint this form registers with the
// Retranslator.
constexpr const char* kCtx = "TF_ParametroPDVEmpresaDetalheLocalImpressao";
}

TF_ParametroPDVEmpresaDetalheLocalImpressao::TF_ParametroPDVEmpresaDetalheLocalImpressao(rg::data::DataSource* locais,
                                                                                       QWidget* parent)
    : TF_DetailGrid5(parent), locais_(locais)
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresaDetalheLocalImpressao"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Parametro PDV Detalhe Local Impressão");

    auto* grid = new QGridLayout(clientArea());
    // Makes a label in column 0 of the given row, with its caption registered for translation
    // under kCtx.
    auto rotulo = [&](const char* nome, const char* texto, int linha) {
        auto* l = new QLabel(clientArea());
        l->setObjectName(QLatin1String(nome));
        tr.caption(l, kCtx, texto);
        grid->addWidget(l, linha, 0);
        return l;
    };
    // Builds a data-aware edit bound to the locais data source and the given column; the caller
    // places it in the grid.
    auto edit = [&](const char* nome, const char* coluna) {
        auto* e = new rg::ui::DBEdit(clientArea());
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(locais);
        e->setDataField(QLatin1String(coluna));
        return e;
    };
    rotulo("lblCodigoLocalImpressao", "Código", 0);
    dbeCodigoLocalImpressao = edit("dbeCodigoLocalImpressao", "ID_LOCAL_IMPRESSAO");
    // The code is only shown here: it is read only, skipped by focus and has editing turned off,
    // so it is never typed.
    dbeCodigoLocalImpressao->setOwnReadOnly(true);
    dbeCodigoLocalImpressao->setFocusPolicy(Qt::NoFocus);
    rg::module::HabilitaEdicao(dbeCodigoLocalImpressao, false);
    dbeCodigoLocalImpressao->setMaximumWidth(90);
    grid->addWidget(dbeCodigoLocalImpressao, 0, 1);

    rotulo("lblDescricao", "Descrição", 1);
    dbeDescricao = edit("dbeDescricao", "DESCRICAO");
    dbeDescricao->setCharCase(rg::ui::DBEdit::CharCase::Upper);
    grid->addWidget(dbeDescricao, 1, 1, 1, 2);

    // the printer is only chosen, never typed; stored as the print system
    // names it, shown in capitals
    rotulo("lblCaminho", "Caminho", 2);
    dbeCaminho = edit("dbeCaminho", "CAMINHO_IMPRESSORA");
    dbeCaminho->setCharCase(rg::ui::DBEdit::CharCase::Upper);
    dbeCaminho->setOwnReadOnly(true);
    rg::module::HabilitaEdicao(dbeCaminho, false);
    grid->addWidget(dbeCaminho, 2, 1);
    btnPesquisaImpressora = new QToolButton(clientArea());
    btnPesquisaImpressora->setObjectName(QStringLiteral("btnPesquisaImpressora"));
    btnPesquisaImpressora->setText(QStringLiteral("..."));
    btnPesquisaImpressora->setFocusPolicy(Qt::NoFocus);
    tr.hint(btnPesquisaImpressora, kCtx, "Localiza Impressora");
    grid->addWidget(btnPesquisaImpressora, 2, 2);
    // Column 1 takes the spare width and row 3 the spare height, which keeps the three rows packed
    // at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    connect(btnPesquisaImpressora, &QToolButton::clicked, this,
            [this] { rg::ui::runGuarded([this] { btnPesquisaImpressoraClick(); }); });

    // after "&Novo" (and on opening) typing starts in the description
    InitialFocus = dbeDescricao;
    resize(460, 190);
}

void TF_ParametroPDVEmpresaDetalheLocalImpressao::btnPesquisaImpressoraClick()
{
    QString escolhida;
    {
        // The chooser lives only in this block, so it is destroyed before the record is touched;
        // Impressoras is passed as it is, and an empty source means the installed printers.
        TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora filtro(Impressoras, this);
        filtro.Executa();
        escolhida = filtro.Impressora();
    }
    // An empty name means the chooser was cancelled or closed without a selection, and the record
    // is left as it was.
    if (escolhida.isEmpty()) return;
    rg::data::Query* q = locais_ ? locais_->DataSet() : nullptr;
    // Nothing is written when there is no list, its data set is closed, or it cannot be put in
    // edit; Edit is called only after the first two checks pass.
    if (!q || !q->Active() || !locais_->Edit()) return;
    q->FieldByName(QStringLiteral("CAMINHO_IMPRESSORA")).setAsString(escolhida);
}

} // namespace rg::pdv
