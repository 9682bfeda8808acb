// The payment-form screens: the list screen that ex_F_FormaPagamentoPDV opens
// and its editor for the screenshots.
#include "framework/screen_registry.h"

#include "data/query.h"
#include "payment_forms/tf_formapagamentopdv.h"
#include "payment_forms/tf_formapagamentopdvdetalhe.h"

void rg_register_payment_forms_screens(rg::framework::ScreenRegistry& registry)
{
    using rg::pdv::TF_FormaPagamentoPDV;
    registry.setScreenFactory(QStringLiteral("TF_FormaPagamentoPDV"),
                              [](QWidget* owner) -> QDialog* { return new TF_FormaPagamentoPDV(owner); });
    registry.addScreenshotTarget(
        {QStringLiteral("TF_FormaPagamentoPDVDetalhe"), QStringLiteral("Forma de Pagamento"), [](QWidget* owner) -> QDialog* {
             // the editor belongs to its list screen, which lives hidden
             // beside the main window for as long as the picture needs it
             auto* list = new TF_FormaPagamentoPDV(owner);
             list->setAttribute(Qt::WA_DontShowOnScreen);
             list->MainTable->Open();
             list->MainTable->First();
             list->MainTable->Edit();
             auto* editor = list->Detalhe();
             editor->FormShowDetalhe();
             return editor;
         }});
}
