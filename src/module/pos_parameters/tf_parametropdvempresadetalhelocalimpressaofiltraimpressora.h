#pragma once
// The printer chooser of a print location: the printers this workstation's
// print system knows (by the queue names under which the terminals address
// them), the default printer selected. Its result is the chosen name, empty
// when the user cancelled or no printer was chosen.
#include "framework/tf_filtroglobal2.h"

#include <QStringList>
#include <functional>

class QListWidget;

namespace rg::pdv {

// The workstation's printers in the print system's order, and its default
// printer (empty: none).
struct ImpressorasEstacao {
    QStringList nomes;
    QString padrao;
};
using FonteImpressoras = std::function<ImpressorasEstacao()>;

// The printers CUPS (or the platform's print system) knows, through Qt.
ImpressorasEstacao ImpressorasInstaladas();

class TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora : public rg::framework::TFilter5 {
    Q_OBJECT
public:
    // fonte: where the printers come from (empty: the installed ones).
    explicit TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora(FonteImpressoras fonte = {}, QWidget* parent = nullptr);

    QListWidget* ListBoxImp;

    // The chosen printer; empty unless the dialog closed with OK on a name.
    QString Impressora() const { return impressora_; }

    // Fills the list and selects the default printer, then runs the dialog
    // modally; returns the modal result.
    int Executa();

    void FormShow();
    void SpeedButton2Click();   // OK
    void SpeedButton1Click();   // cancel
    void ListBoxImpDblClick();

private:
    FonteImpressoras fonte_;
    QString impressora_;
};

} // namespace rg::pdv
