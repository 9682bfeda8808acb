#include "framework/tf_global_form5.h"

#include "framework/form_builder.h"
#include "framework/form_keys.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    rg::ui::Retranslator::of(this).caption(this, "TF_Global_Form5", "<Inserir um Título>");
    const ToolbarFrame frame = buildToolbarFrame(this, ToolbarPanel::Bevelled);
    Panel_ToolBar = frame.panel;
    Panel_TopToolBar = frame.topPanel;
    Bevel_Panel = frame.bevel;
    ToolBar1 = frame.toolBar;
    client_ = frame.client;
}

QToolButton* TF_Global_Form5::addToolButton(const char* objectName, const char* caption, const char* hint)
{
    return rg::framework::addToolButton(ToolBar1, objectName, trContext(), caption, hint);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);
    B_Sair = rg::framework::addToolButton(ToolBar1, "B_Sair", "TF_Single_Form5", "&Sair", "Fechar a tela");
    connect(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = PopupMenu1->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    rg::ui::Retranslator::of(this).caption(Sair1, "TF_Single_Form5", "&Sair");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WidgetShortcut);   // shown in the menu; Esc is handled by the window
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    // key preview: Enter is seen before the focused control
    qApp->installEventFilter(this);
}

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Sair1->trigger();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

bool TF_Single_Form5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && w->window() == this && w == focusWidget()) {
            if (enterMovesFocus(this, static_cast<QKeyEvent*>(event), true)) return true;
        }
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

} // namespace rg::framework
