#include "framework/pesquisa_global.h"

#include "framework/tf_pesquisaglobal.h"
#include "framework/tf_pesquisaglobal5.h"
#include "ui/placement.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace rg::framework {

namespace {

QPointer<TF_PesquisaGlobal> g_pesquisaGlobal;
QPointer<TF_PesquisaGlobal2> g_pesquisaGlobal2;
QPointer<TF_PesquisaGlobal5> g_pesquisaGlobal5;

template <class T>
T& shared(QPointer<T>& kept)
{
    if (!kept) kept = new T(nullptr);
    return *kept;
}

} // namespace

void installSearchDialogs(TF_PesquisaGlobal* pesquisaGlobal, TF_PesquisaGlobal2* pesquisaGlobal2,
                          TF_PesquisaGlobal5* pesquisaGlobal5)
{
    g_pesquisaGlobal = pesquisaGlobal;
    g_pesquisaGlobal2 = pesquisaGlobal2;
    g_pesquisaGlobal5 = pesquisaGlobal5;
}

TF_PesquisaGlobal& PesquisaGlobal() { return shared(g_pesquisaGlobal); }
TF_PesquisaGlobal2& PesquisaGlobal2() { return shared(g_pesquisaGlobal2); }
TF_PesquisaGlobal5& PesquisaGlobal5() { return shared(g_pesquisaGlobal5); }

QVariant AbrePesquisa(QWidget* caller, const PesquisaLookup& lookup)
{
    TF_PesquisaGlobal5& dialog = PesquisaGlobal5();
    dialog.setSubject(lookup.subject);
    // the dialog belongs to the module, not to the screen: it stays above the
    // caller's window and opens in its middle
    if (QWidget* owner = caller ? caller->window() : nullptr) {
        dialog.winId();
        if (owner->windowHandle() && dialog.windowHandle()) dialog.windowHandle()->setTransientParent(owner->windowHandle());
        const QRect area = owner->frameGeometry();
        QRect g = dialog.frameGeometry();
        g.moveCenter(area.center());
        dialog.move(g.topLeft());
    }
    return dialog.Open(lookup.sql, lookup.resultColumn, lookup.orderColumn, lookup.showSearch, lookup.comparison,
                       lookup.searchColumn);
}

} // namespace rg::framework
