#include "main_window.h"

#include "module_loader.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace rg::host {

namespace {
QString languageName(int language)
{
    switch (language) {
    case 2: return QStringLiteral("Español");
    case 3: return QStringLiteral("English");
    default: return QStringLiteral("Português");
    }
}
} // namespace

HostMainWindow::HostMainWindow(ModuleLoader& module, const SessionInfo& session, QWidget* parent)
    : QMainWindow(parent), module_(module)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(QStringLiteral("Retaguarda - PDV"));

    QMenu* pdv = menuBar()->addMenu(QStringLiteral("&PDV"));
    pdv->setObjectName(QStringLiteral("mnuPDV"));
    struct Entry { const char* name; QString caption; RgScreenFn ModuleLoader::*fn; };
    const Entry entries[] = {
        {"actFormaPagamentoPDV", QStringLiteral("Forma de Pagamento"), &ModuleLoader::ex_F_FormaPagamentoPDV},
        {"actParametroPDVEmpresa", QStringLiteral("Parâmetros PDV por Empresa"), &ModuleLoader::ex_F_ParametroPDVEmpresa},
        {"actRVendasECFFormaPagamento", QStringLiteral("Relação de Vendas de ECF por Forma de Pagamento"),
         &ModuleLoader::ex_F_RVendasECFFormaPagamento},
        {"actRelatorioMovimentoCaixa", QStringLiteral("Relatório de Movimento de Caixa"),
         &ModuleLoader::ex_F_Relatorio_Movimento_Caixa},
        {"actRAnaliseVenda", QStringLiteral("Relatório de Analise de Venda"), &ModuleLoader::Ex_F_RAnaliseVenda},
    };
    for (const Entry& e : entries) {
        QAction* a = pdv->addAction(e.caption);
        a->setObjectName(QLatin1String(e.name));
        const auto fn = e.fn;
        connect(a, &QAction::triggered, this, [this, fn] {
            if (RgScreenFn f = module_.*fn) f(nullptr, modal() ? 1 : 0);
        });
    }
    pdv->addSeparator();
    modal_ = pdv->addAction(QStringLiteral("Abrir as telas em modo modal"));
    modal_->setObjectName(QStringLiteral("actModal"));
    modal_->setCheckable(true);
    modal_->setChecked(true);
    pdv->addSeparator();
    QAction* quit = pdv->addAction(QStringLiteral("&Sair"));
    quit->setObjectName(QStringLiteral("actSair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(QStringLiteral("Retaguarda do PDV"), central);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto* info = new QLabel(QStringLiteral("Banco de dados: %1\nUsuário: %2\nIdioma: %3\n\n"
                                           "Abra as telas do PDV pelo menu \"PDV\".")
                                .arg(session.database, session.user, languageName(session.language)),
                            central);
    info->setObjectName(QStringLiteral("lblSessao"));
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(info);
    layout->addStretch(1);
    setCentralWidget(central);
    statusBar()->showMessage(QStringLiteral("Módulo: %1").arg(module_.path()));
    resize(720, 420);
}

bool HostMainWindow::modal() const { return modal_->isChecked(); }

} // namespace rg::host
