/*
 * Lists the workstation's printers for the user to pick one. FormShow takes the names from the
 * given source, or from QPrinterInfo when none was given, fills the list and selects the default.
 * Executa calls FormShow and then runs the dialog modally. OK, by button or double click, stores
 * the current item's text in impressora_ only when that item is selected; cancel clears it. Both
 * then hand over to the TFilter5 handlers, and Impressora returns the result afterwards.
 */
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressaofiltraimpressora.h"

#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QListWidget>
#include <QPrinterInfo>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

namespace {
constexpr const char* kCtx = "TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora";
}

// Asks Qt for the installed printers in its own order and for the default printer, which is empty
// when there is none.
ImpressorasEstacao ImpressorasInstaladas()
{
    ImpressorasEstacao i;
    i.nomes = QPrinterInfo::availablePrinterNames();
    i.padrao = QPrinterInfo::defaultPrinterName();
    return i;
}

TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora(
    FonteImpressoras fonte, QWidget* parent)
    : TFilter5(parent), fonte_(std::move(fonte))
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Localiza Impressora");

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    ListBoxImp = new QListWidget(clientArea());
    ListBoxImp->setObjectName(QStringLiteral("ListBoxImp"));
    rg::ui::markAsData(ListBoxImp);   // printer names are never translated
    // room for a queue name and for both buttons of the toolbar
    ListBoxImp->setMinimumSize(260, 160);
    layout->addWidget(ListBoxImp);

    // OK and cancel set the result before the window closes
    disconnect(SpeedButton2, nullptr, this, nullptr);
    disconnect(SpeedButton1, nullptr, this, nullptr);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ListBoxImp, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBoxImpDblClick(); });
    resize(360, 280);
}

void TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::FormShow()
{
    // The printers are read on each show, so a printer added between two runs appears.
    const ImpressorasEstacao impressoras = fonte_ ? fonte_() : ImpressorasInstaladas();
    ListBoxImp->clear();
    ListBoxImp->addItems(impressoras.nomes);
    // Finds the default's row, or -1 when there is no default or it is not among the names. For
    // example, names {A, B, C} with default B give row 1, while -1 leaves no row current.
    const int padrao = impressoras.padrao.isEmpty() ? -1 : int(impressoras.nomes.indexOf(impressoras.padrao));
    ListBoxImp->setCurrentRow(padrao);
    // Cleared so that a choice from an earlier run is not returned if this run is cancelled.
    impressora_.clear();
}

int TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::Executa()
{
    FormShow();
    return rg::ui::DialogService::instance().execModal(this);
}

void TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::SpeedButton2Click()
{
    const QListWidgetItem* item = ListBoxImp->currentItem();
    // A current row that is not selected counts as no choice and gives an empty name.
    impressora_ = item && item->isSelected() ? item->text() : QString();
    TFilter5::SpeedButton2Click();
}

void TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::SpeedButton1Click()
{
    impressora_.clear();
    TFilter5::SpeedButton1Click();
}

// A double click acts as OK on the clicked row.
void TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora::ListBoxImpDblClick() { SpeedButton2Click(); }

} // namespace rg::pdv
