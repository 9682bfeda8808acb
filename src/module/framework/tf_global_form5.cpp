#include "tf_global_form5.h"

#include "form_keys.h"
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    auto* pl = new QVBoxLayout(Panel_ToolBar);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto* tl = new QVBoxLayout(Panel_TopToolBar);
    tl->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(Panel_TopToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tl->addWidget(ToolBar1);
    pl->addWidget(Panel_TopToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    pl->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("rg_client"));
    layout->addWidget(client_, 1);
}

QToolButton* TF_Global_Form5::addToolButton(const char* objectName, const char* caption, const char* hint)
{
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFixedSize(70, 26);
    b->setFocusPolicy(Qt::NoFocus);
    rg::ui::Retranslator::of(this).caption(b, trContext(), caption);
    if (hint) rg::ui::Retranslator::of(this).hint(b, trContext(), hint);
    ToolBar1->addWidget(b);
    return b;
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);
    B_Sair = new QToolButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setFixedSize(70, 26);
    B_Sair->setFocusPolicy(Qt::NoFocus);
    rg::ui::Retranslator::of(this).caption(B_Sair, "TF_Single_Form5", "&Sair");
    rg::ui::Retranslator::of(this).hint(B_Sair, "TF_Single_Form5", "Fechar a tela");
    ToolBar1->addWidget(B_Sair);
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
