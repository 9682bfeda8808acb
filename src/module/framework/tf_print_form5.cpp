#include "framework/tf_print_form5.h"

#include "framework/form_builder.h"

#include "framework/form_keys.h"
#include "framework/print_services.h"
#include "report/layout.h"
#include "report/document.h"
#include "ui/apperrors.h"
#include "ui/dbgrid.h"
#include "ui/language.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

namespace {
const char* const kContext = "TF_Print_Form5";

void registerCatalogue()
{
    rg::ui::LanguageDispatcher::instance().addCatalogue(QStringLiteral(":/i18n/rg_print"));
}
} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Print_Form5(parent, Kind::Standard) {}

TF_Print_Form5::TF_Print_Form5(QWidget* parent, Kind kind)
    : QDialog(parent), memosKeepEnter_(kind != Kind::Twin)
{
    build(kind);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::build(Kind kind)
{
    const bool twin = kind == Kind::Twin;
    registerCatalogue();
    setObjectName(twin ? QStringLiteral("F_Print_Form") : QStringLiteral("F_Print_Form5"));
    // single, non-resizable border with only the system menu
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);

    const ToolbarFrame frame = buildToolbarFrame(this, ToolbarPanel::Bare);
    ToolBar1 = frame.toolBar;
    client_ = frame.client;
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    rg::ui::Retranslator& tr = rg::ui::Retranslator::of(this);
    auto button = [&](const char* name, const char* caption, const char* hint) {
        return addToolButton(ToolBar1, name, kContext, caption, hint);
    };
    B_Visualiza = button("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = button("B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = button("B_Exportar", "E&xportar", "Exportar");
    B_Envia = button("B_Envia", "&Envia", "Enviar E-mail");
    ToolBar1->addSeparator();
    B_Sair = button("B_Sair", "&Sair", "Fechar a janela");
    // the twin has no export or e-mail commands at all
    for (QAction* a : ToolBar1->actions()) {
        QWidget* w = ToolBar1->widgetForAction(a);
        if (w == B_Exportar || w == B_Envia) a->setVisible(false);
    }

    // The base caption follows the language; a screen that sets its own
    // caption keeps it.
    tr.text(this, kContext, "Relatorio", [this](const QString& text) {
        if (windowTitle().isEmpty() || windowTitle() == captionSet_) {
            captionSet_ = text;
            setWindowTitle(text);
        }
    });

    connect(B_Visualiza, &QToolButton::clicked, this, [this] { wrappedClick(B_Visualiza); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { wrappedClick(B_Imprime); });
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);

    // key preview: the window sees Enter before its controls
    qApp->installEventFilter(this);
    running_ = false;
}

QPrintDialog* TF_Print_Form5::PrintDialog1()
{
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

void TF_Print_Form5::wrappedClick(QToolButton* button)
{
    // Leaving the field being edited runs its exit handler (validation or
    // lookup of what was typed) before the report starts.
    if (QWidget* f = focusWidget()) f->clearFocus();
    if (running_) return;   // a second click while one runs is ignored
    const auto& action = button == B_Imprime ? B_ImprimeClick : B_VisualizaClick;
    running_ = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{running_};
    if (action) rg::ui::runGuarded([&] { action(button); });
}

void TF_Print_Form5::Preview(const rg::report::Report& report)
{
    previewReport(report, nullptr);
}

void TF_Print_Form5::RunReport(QToolButton* sender, const rg::report::Report& report)
{
    if (sender == B_Imprime) {
        const std::shared_ptr<rg::report::Document> doc = rg::report::layoutReport(report);
        printReport(*doc, PrintMode::AskFirst);
        return;
    }
    previewReport(report, this);
}

bool TF_Print_Form5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && w->window() == this && w == focusWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !(key->modifiers() & ~Qt::KeypadModifier)) {
                // the grid component: the next column, from the last back to the first
                if (auto* grid = qobject_cast<rg::ui::DBGrid*>(w)) {
                    grid->selectNextColumn();
                    return true;
                }
                if (!memosKeepEnter_ && (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))) {
                    // the twin moves on from memos as well
                    QWidget* next = w->nextInFocusChain();
                    while (next && next != w) {
                        if (next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
                            next->window() == this) {
                            next->setFocus(Qt::TabFocusReason);
                            break;
                        }
                        next = next->nextInFocusChain();
                    }
                    return true;
                }
                if (enterMovesFocus(this, key, memosKeepEnter_)) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_Print_Form5(parent, Kind::Twin) {}

} // namespace rg::framework
