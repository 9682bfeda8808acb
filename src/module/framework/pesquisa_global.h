#pragma once
// The module's one instance of each search dialog. Every lookup button opens
// the same TF_PesquisaGlobal5, so what the clerk last typed, the case option
// and the state of "&Localizar" are there again at the next lookup.
//
// The module creates the three dialogs at start-up and installs them here;
// they are freed at its exit. Without them (a test, the tool program) the
// first use creates one, which then serves every later use.
#include <QString>
#include <QVariant>

class QWidget;

namespace rg::framework {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;

void installSearchDialogs(TF_PesquisaGlobal* pesquisaGlobal, TF_PesquisaGlobal2* pesquisaGlobal2,
                          TF_PesquisaGlobal5* pesquisaGlobal5);
TF_PesquisaGlobal& PesquisaGlobal();
TF_PesquisaGlobal2& PesquisaGlobal2();
TF_PesquisaGlobal5& PesquisaGlobal5();

// One lookup's call of TF_PesquisaGlobal5::Open.
struct PesquisaLookup {
    QString sql;
    int resultColumn = 1;
    QString orderColumn;
    bool showSearch = true;
    int comparison = 3;     // "Contendo"
    int searchColumn = 2;   // the description
    QString subject;        // what is searched, named in the title
};

// Opens the shared TF_PesquisaGlobal5 over the caller's window (centred on
// it) and returns the chosen value, null when cancelled.
QVariant AbrePesquisa(QWidget* caller, const PesquisaLookup& lookup);

} // namespace rg::framework
