/*
 * Maps each Mensagem kind to the dialog service call that shows it: a plain attention box, the
 * system box titled "Atenção" with a warning icon, or a warning, error or information dialog, each
 * with a single OK button.
 */
#include "pos_parameters/mensagens.h"

#include "ui/dialogs.h"

namespace rg::pdv {

void Mostra(const Mensagem& m)
{
    auto& d = rg::ui::DialogService::instance();
    switch (m.tipo) {
    case Mensagem::Tipo::Atencao: d.attention(m.texto); break;
    case Mensagem::Tipo::AtencaoSistema: d.messageBox(m.texto, QStringLiteral("Atenção"), rg::ui::Icon::Warning, rg::ui::Ok); break;
    case Mensagem::Tipo::Aviso: d.messageDlg(m.texto, rg::ui::MessageKind::Warning, rg::ui::Ok); break;
    case Mensagem::Tipo::Erro: d.messageDlg(m.texto, rg::ui::MessageKind::Error, rg::ui::Ok); break;
    case Mensagem::Tipo::Informacao: d.messageDlg(m.texto, rg::ui::MessageKind::Information, rg::ui::Ok); break;
    }
}

} // namespace rg::pdv
