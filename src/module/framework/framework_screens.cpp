// The framework's own windows, pictured by the screenshot command.
#include "framework/screen_registry.h"

#include "framework/demo_redecartao.h"
#include "framework/tf_erro.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/tf_pesquisaglobal5.h"

#include <QPlainTextEdit>

namespace rg::framework {

void registerFrameworkScreens(ScreenRegistry& registry)
{
    registry.addScreenshotTarget({QStringLiteral("TF_DemoRedeCartao"), QStringLiteral("Redes de Cartão"),
                                  [](QWidget* owner) -> QDialog* { return TF_DemoRedeCartao::create(owner); }});
    registry.addScreenshotTarget({QStringLiteral("TF_Erro"), QStringLiteral("Mensagem"), [](QWidget* owner) -> QDialog* {
                                      auto* e = new TF_Erro(owner);
                                      e->Memo1->setPlainText(QStringLiteral(
                                          "Registro já cadastrado! Já existe um registro com as mesmas informações."));
                                      return e;
                                  }});
    registry.addScreenshotTarget({QStringLiteral("TF_PesquisaGlobal5"), QStringLiteral("Pesquisa "),
                                  [](QWidget* owner) -> QDialog* { return new TF_PesquisaGlobal5(owner); }});
    registry.addScreenshotTarget({QStringLiteral("TF_FiltroGlobal2"), QStringLiteral("Filtro"),
                                  [](QWidget* owner) -> QDialog* { return new TF_FiltroGlobal2(owner); }});
}

} // namespace rg::framework
