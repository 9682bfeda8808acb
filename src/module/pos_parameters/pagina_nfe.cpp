// The "NFe" page of the parameter editor: the NF-e service status the
// company's Manager eDoc reports, the change of the NF-e emission mode, and
// the contingency reasons of the current terminal.
#include "pos_parameters/paginas_terminais.h"

#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/field.h"
#include "data/query.h"
#include "edoc/tf_edoc.h"
#include "ui/apperrors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rg::pdv {

// Builds the NFe tab inside editor_->TabNFe: a group box holding the mode combo with its "Alterar"
// button, three empty labels that MostraStatusNFe fills with the environment and the SEFAZ and
// SCAN situations, and the contingency reason label and combo, which start hidden.
void PaginasTerminais::montaNFe()
{
    QWidget* pagina = editor_->TabNFe;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    grpGerenciadorEDoc = new QGroupBox(QStringLiteral("Gerenciador eDoc NFe"), pagina);
    grpGerenciadorEDoc->setObjectName(QStringLiteral("grpGerenciadorEDoc"));
    auto* g = new QGridLayout(grpGerenciadorEDoc);
    auto rotulo = [this](const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), grpGerenciadorEDoc);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    g->addWidget(rotulo("lblModo", "Modo"), 0, 0);
    cbxModo = new QComboBox(grpGerenciadorEDoc);
    cbxModo->setObjectName(QStringLiteral("cbxModo"));
    cbxModo->addItems(rg::edoc::ModosNFe());
    // No mode is selected until a status reading sets IndiceModo.
    cbxModo->setCurrentIndex(-1);
    g->addWidget(cbxModo, 0, 1);
    btnAlterarModo = new QPushButton(QStringLiteral("Alterar"), grpGerenciadorEDoc);
    btnAlterarModo->setObjectName(QStringLiteral("btnAlterarModo"));
    g->addWidget(btnAlterarModo, 0, 2);
    g->addWidget(rotulo("lblAmbiente", "Ambiente"), 1, 0);
    lblAmbienteNFe = rotulo("lblAmbienteNFe", "");
    g->addWidget(lblAmbienteNFe, 1, 1, 1, 2);
    g->addWidget(rotulo("lblSituacaoSEFAZ", "Situação SEFAZ"), 2, 0);
    lblSEFAZ = rotulo("lblSEFAZ", "");
    g->addWidget(lblSEFAZ, 2, 1, 1, 2);
    g->addWidget(rotulo("lblSituacaoSCAN", "Situação SCAN"), 3, 0);
    lblSCAN = rotulo("lblSCAN", "");
    g->addWidget(lblSCAN, 3, 1, 1, 2);
    lblMotivoContingencia = rotulo("lblMotivoContingencia", "Motivo Contingência");
    g->addWidget(lblMotivoContingencia, 4, 0);
    cbxMotivoContingencia = new QComboBox(grpGerenciadorEDoc);
    cbxMotivoContingencia->setObjectName(QStringLiteral("cbxMotivoContingencia"));
    g->addWidget(cbxMotivoContingencia, 4, 1, 1, 2);
    lblMotivoContingencia->hide();
    cbxMotivoContingencia->hide();
    g->setColumnStretch(1, 1);
    layout->addWidget(grpGerenciadorEDoc);
    layout->addStretch(1);

    connect(btnAlterarModo, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnAlterarModoClick(); }); });
    // QComboBox::activated fires only when the user picks an item, not on setCurrentIndex, so
    // MostraStatusNFe setting the mode does not load the contingency reasons.
    connect(cbxModo, &QComboBox::activated, this, [this](int) { rg::ui::runGuarded([this] { cbxModoCloseUp(); }); });
}

// Returns 0 when the terminal list is closed or empty; otherwise it returns the company code of
// the current terminal row, which both the status reading and the mode change use.
int PaginasTerminais::codigoEmpresaTerminal() const
{
    if (!Q_PontoVenda->Active() || Q_PontoVenda->IsEmpty()) return 0;
    return int(Q_PontoVenda->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
}

void PaginasTerminais::MostraStatusNFe()
{
    // Reads nothing unless the NFe tab is the current page; PaginaMudou calls this right after
    // reopening the terminal list, so the company code comes from a fresh row.
    if (editor_->PgeControlParametros->currentWidget() != editor_->TabNFe) return;
    // a failure was shown as a warning; what was read so far (nothing) is
    // shown: never the mode of an earlier reading, which may be stale
    const rg::edoc::ResultadoStatus r = rg::edoc::AtualizaStatusNFe(Manager, codigoEmpresaTerminal(), {});
    status_ = r.status;
    lblAmbienteNFe->setText(status_.Ambiente);
    lblSEFAZ->setText(status_.SituacaoSEFAZ);
    lblSCAN->setText(status_.SituacaoSCAN);
    cbxModo->setCurrentIndex(status_.IndiceModo);
}

void PaginasTerminais::btnAlterarModoClick()
{
    // With no mode selected, currentText() is empty and that empty text is what gets sent.
    rg::edoc::AlteraModoNFe(Manager, codigoEmpresaTerminal(), cbxModo->currentText());
}

void PaginasTerminais::cbxModoCloseUp() { CarregaMotivosContingencia(); }

// Splits the current terminal's CONTINGENCIA_MOTIVO on ';' and adds each trimmed, non-empty part,
// so "A; ;B" adds two items, "A" and "B". Items are appended to whatever the combo already holds,
// and nothing happens when the list is closed or empty.
void PaginasTerminais::CarregaMotivosContingencia()
{
    if (!Q_PontoVenda->Active() || Q_PontoVenda->IsEmpty()) return;
    const QString motivo = Q_PontoVenda->FieldByName(QStringLiteral("CONTINGENCIA_MOTIVO")).AsString();
    for (const QString& parte : motivo.split(QLatin1Char(';')))
        if (!parte.trimmed().isEmpty()) cbxMotivoContingencia->addItem(parte.trimmed());
    // Leaves no reason preselected after loading.
    cbxMotivoContingencia->setCurrentIndex(-1);
}

} // namespace rg::pdv
