#pragma once
// A message the parameter screens show, with its kind of dialog, so that the
// rules that decide it stay apart from the window that shows it.
#include <QString>
#include <functional>

namespace rg::pdv {

struct Mensagem {
    enum class Tipo {
        Atencao,          // box " Atenção ", warning icon, OK
        AtencaoSistema,   // the system's box "Atenção", warning icon, OK
        Aviso,            // warning dialog ("Advertência"), OK
        Erro,             // error dialog ("Erro"), OK
        Informacao,       // information dialog ("Informação"), OK
    };
    Tipo tipo = Tipo::Atencao;
    QString texto;
};

using MostraMensagem = std::function<void(const Mensagem&)>;

// Shows it through the dialog service.
void Mostra(const Mensagem& m);

} // namespace rg::pdv
