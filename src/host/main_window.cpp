#include "main_window.h"

#include "module_loader.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::host {

namespace {

constexpr const char* kCtx = "HostMainWindow";

struct Screen {
    const char* name;
    const char* caption;      // the screen's own caption
    const char* iconTheme;    // freedesktop icon name
    QStyle::StandardPixmap fallback;
    Qt::Key key;              // Ctrl + this key
    RgScreenFn ModuleLoader::*fn;
};

const Screen kScreens[] = {
    {"actFormaPagamentoPDV", QT_TRANSLATE_NOOP("HostMainWindow", "Forma de Pagamento"), "wallet-open",
     QStyle::SP_DialogApplyButton, Qt::Key_1, &ModuleLoader::ex_F_FormaPagamentoPDV},
    {"actParametroPDVEmpresa", QT_TRANSLATE_NOOP("HostMainWindow", "Parâmetros PDV por Empresa"), "preferences-system",
     QStyle::SP_FileDialogDetailedView, Qt::Key_2, &ModuleLoader::ex_F_ParametroPDVEmpresa},
    {"actRVendasECFFormaPagamento", QT_TRANSLATE_NOOP("HostMainWindow", "Relação de Vendas de ECF por Forma de Pagamento"),
     "x-office-spreadsheet", QStyle::SP_FileDialogListView, Qt::Key_3, &ModuleLoader::ex_F_RVendasECFFormaPagamento},
    {"actRelatorioMovimentoCaixa", QT_TRANSLATE_NOOP("HostMainWindow", "Relatório de Movimento de Caixa"), "document-print-preview",
     QStyle::SP_FileDialogContentsView, Qt::Key_4, &ModuleLoader::ex_F_Relatorio_Movimento_Caixa},
    {"actRAnaliseVenda", QT_TRANSLATE_NOOP("HostMainWindow", "Relatório de Análise de Venda"), "x-office-presentation",
     QStyle::SP_FileDialogInfoView, Qt::Key_5, &ModuleLoader::Ex_F_RAnaliseVenda},
};

// The launcher's texts are looked up under "HostMainWindow" (not under the
// class's full name, which a member tr() would use).
QString text(const char* source) { return QCoreApplication::translate(kCtx, source); }

QIcon screenIcon(const Screen& s, const QStyle* style)
{
    QIcon icon = QIcon::fromTheme(QLatin1String(s.iconTheme));
    return icon.isNull() ? style->standardIcon(s.fallback) : icon;
}

} // namespace

const char* screenCaption(int screen) { return kScreens[screen].caption; }

HostMainWindow::HostMainWindow(ModuleLoader& module, const SessionInfo& session, QWidget* parent)
    : QMainWindow(parent), module_(module), session_(session)
{
    setObjectName(QStringLiteral("HostMainWindow"));

    pdv_ = menuBar()->addMenu(QString());
    pdv_->setObjectName(QStringLiteral("mnuPDV"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    title_ = new QLabel(central);
    title_->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = title_->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title_->setFont(f);
    layout->addWidget(title_);
    hint_ = new QLabel(central);
    hint_->setObjectName(QStringLiteral("lblDica"));
    layout->addWidget(hint_);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    for (int i = 0; i < int(std::size(kScreens)); ++i) {
        const Screen& s = kScreens[i];
        QAction* a = pdv_->addAction(screenIcon(s, style()), QString());
        a->setObjectName(QLatin1String(s.name));
        a->setShortcut(QKeySequence(Qt::CTRL | s.key));
        connect(a, &QAction::triggered, this, [this, i] { open(i); });
        screens_.push_back(a);

        auto* b = new QToolButton(central);
        b->setObjectName(QStringLiteral("btn") + QLatin1String(s.name).mid(3));
        b->setIcon(screenIcon(s, style()));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setMinimumSize(200, 96);
        connect(b, &QToolButton::clicked, this, [this, i] { open(i); });
        grid->addWidget(b, i / 3, i % 3);
        buttons_.push_back(b);
    }
    layout->addLayout(grid, 1);
    setCentralWidget(central);

    pdv_->addSeparator();
    modal_ = pdv_->addAction(QString());
    modal_->setObjectName(QStringLiteral("actModal"));
    modal_->setCheckable(true);
    modal_->setChecked(true);
    modal_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    pdv_->addSeparator();
    quit_ = pdv_->addAction(QString());
    quit_->setObjectName(QStringLiteral("actSair"));
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit_, &QAction::triggered, this, &QWidget::close);

    // the language of the session, applied at once
    idioma_ = menuBar()->addMenu(QString());
    idioma_->setObjectName(QStringLiteral("mnuIdioma"));
    auto* group = new QActionGroup(this);
    const char* const names[] = {"Português", "Español", "English"};   // each in its own language
    for (int l = 1; l <= 3; ++l) {
        QAction* a = idioma_->addAction(QString::fromUtf8(names[l - 1]));
        a->setObjectName(QStringLiteral("actIdioma%1").arg(l));
        a->setCheckable(true);
        a->setChecked(l == session_.language);
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_0 + l)));
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, l] { setLanguage(l); });
        languages_.push_back(a);
    }

    database_ = new QLabel(this);
    database_->setObjectName(QStringLiteral("lblBanco"));
    user_ = new QLabel(this);
    user_->setObjectName(QStringLiteral("lblUsuario"));
    company_ = new QLabel(this);
    company_->setObjectName(QStringLiteral("lblEmpresa"));
    statusBar()->addWidget(database_, 2);
    statusBar()->addWidget(user_, 1);
    statusBar()->addWidget(company_, 2);

    translator_ = std::make_unique<QTranslator>();
    setLanguage(session_.language);
    resize(760, 440);
}

HostMainWindow::~HostMainWindow()
{
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool HostMainWindow::modal() const { return modal_->isChecked(); }

void HostMainWindow::open(int screen)
{
    if (RgScreenFn f = module_.*(kScreens[screen].fn)) f(nullptr, modal() ? 1 : 0);
}

void HostMainWindow::setLanguage(int language)
{
    if (language < 1 || language > 3) language = 1;
    if (ModuleLanguage && language != session_.language && !ModuleLanguage(language)) {
        // the module keeps its language while its screens are open
        for (QAction* a : languages_) a->setChecked(a == languages_[size_t(session_.language - 1)]);
        QMessageBox::information(this, windowTitle(), text("Feche as telas do PDV abertas antes de trocar o idioma."));
        return;
    }
    session_.language = language;
    QCoreApplication::removeTranslator(translator_.get());
    if (language != 1 && translator_->load(QStringLiteral(":/i18n/rg_host_%1.qm").arg(language == 2 ? QStringLiteral("es") : QStringLiteral("en"))))
        QCoreApplication::installTranslator(translator_.get());
    retranslate();
}

void HostMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void HostMainWindow::retranslate()
{
    setWindowTitle(text("Retaguarda - PDV"));
    pdv_->setTitle(text("&PDV"));
    idioma_->setTitle(text("&Idioma"));
    title_->setText(text("Retaguarda do PDV"));
    hint_->setText(text("Escolha uma tela (ou Ctrl+1 a Ctrl+5):"));
    for (size_t i = 0; i < screens_.size(); ++i) {
        const QString caption = text(kScreens[i].caption);
        screens_[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        buttons_[i]->setText(caption);
        buttons_[i]->setToolTip(caption + QStringLiteral(" (") + screens_[i]->shortcut().toString(QKeySequence::NativeText) + u')');
    }
    modal_->setText(text("Abrir as telas em modo &modal"));
    quit_->setText(text("&Sair"));
    database_->setText(text("Banco de dados: %1").arg(session_.database));
    user_->setText(text("Usuário: %1").arg(session_.user));
    company_->setText(text("Empresa: %1").arg(session_.company.isEmpty() ? text("(não informada)") : session_.company));
}

} // namespace rg::host
