// The module's real screens and the extra windows shown by the screenshot
// command. Screens not written yet keep their placeholder.
#include "entry/module_app.h"

#include "data/query.h"
#include "demo_redecartao.h"
#include "payment_forms/tf_formapagamentopdv.h"
#include "payment_forms/tf_formapagamentopdvdetalhe.h"
#include "tf_erro.h"
#include "tf_filtroglobal2.h"
#include "tf_pesquisaglobal5.h"

#include <QPlainTextEdit>

namespace rg::module {

namespace {

// An editor is owned by its list screen: the list lives (hidden) beside the
// main window for as long as the screenshot needs its editor.
template <typename List>
QDialog* editorOf(QWidget* owner, bool edit)
{
    auto* list = new List(owner);
    list->setAttribute(Qt::WA_DontShowOnScreen);
    list->MainTable->Open();
    list->MainTable->First();
    if (edit) list->MainTable->Edit();
    return list->Detalhe();
}

} // namespace

void registerModuleScreens(ModuleApplication& app)
{
    app.setScreenFactory(QStringLiteral("TF_FormaPagamentoPDV"), [](QWidget* owner) -> QDialog* {
        auto* s = new rg::pdv::TF_FormaPagamentoPDV(owner);
        return s;
    });
    app.addScreenshotTarget({QStringLiteral("TF_FormaPagamentoPDVDetalhe"), QStringLiteral("Forma de Pagamento"),
                             [](QWidget* owner) -> QDialog* {
                                 auto* ed = editorOf<rg::pdv::TF_FormaPagamentoPDV>(owner, true);
                                 static_cast<rg::pdv::TF_FormaPagamentoPDVDetalhe*>(ed)->FormShowDetalhe();
                                 return ed;
                             }});
    app.addScreenshotTarget({QStringLiteral("TF_DemoRedeCartao"), QStringLiteral("Redes de Cartão"),
                             [](QWidget* owner) -> QDialog* { return rg::framework::TF_DemoRedeCartao::create(owner); }});
    app.addScreenshotTarget({QStringLiteral("TF_Erro"), QStringLiteral("Mensagem"), [](QWidget* owner) -> QDialog* {
                                 auto* e = new rg::framework::TF_Erro(owner);
                                 e->Memo1->setPlainText(QStringLiteral("Registro já cadastrado! Já existe um registro com as mesmas informações."));
                                 return e;
                             }});
    app.addScreenshotTarget({QStringLiteral("TF_PesquisaGlobal5"), QStringLiteral("Pesquisa "),
                             [](QWidget* owner) -> QDialog* { return new rg::framework::TF_PesquisaGlobal5(owner); }});
    app.addScreenshotTarget({QStringLiteral("TF_FiltroGlobal2"), QStringLiteral("Filtro"),
                             [](QWidget* owner) -> QDialog* { return new rg::framework::TF_FiltroGlobal2(owner); }});
}

} // namespace rg::module
