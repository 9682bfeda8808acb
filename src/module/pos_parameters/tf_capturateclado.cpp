/*
 * Captures keystrokes as a list of characters. An application-wide event filter takes each key
 * press aimed at this window before its controls, turns Enter into CR and other keys that produce
 * text into their characters, and appends one list item per character, labelled by rotuloDe but
 * holding the raw character. Neither button ever takes the focus, so keys keep reaching the
 * filter; one deletes the selected item, the other appends CR LF. OK and Sair set the confirmed
 * flag and close through done, which joins the items' raw characters into Teclas, as does a plain
 * close.
 */
#include "pos_parameters/tf_capturateclado.h"

#include "ui/retranslate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

namespace {
constexpr const char* kCtx = "TF_CapturaTeclado";

// How a captured character reads in the list: control characters by their
// code, so that CR and LF are visible.
QString rotuloDe(QChar c)
{
    // Only codes below 32 are relabelled: CR gives "#13", LF "#10", tab "#9", while "A" stays "A".
    if (c.unicode() < 32) return QStringLiteral("#%1").arg(int(c.unicode()));
    return QString(c);
}
} // namespace

TF_CapturaTeclado::TF_CapturaTeclado(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CapturaTeclado"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Capturar teclas digitadas");
    B_Ok = addToolButton("B_Ok", "&Confirmar", "Fechar a tela");
    connect(B_Ok, &QToolButton::clicked, this, [this] { B_OkClick(); });
    // Sair's base connection is replaced so that leaving always clears the confirmed flag through
    // B_SairClick.
    disconnect(B_Sair, nullptr, this, nullptr);
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    auto* layout = new QVBoxLayout(clientArea());
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    tr.caption(Label1, kCtx, "Pressione as teclas desejadas para serem capturadas automaticamente.");
    layout->addWidget(Label1);
    ListBoxTeclas = new QListWidget(clientArea());
    ListBoxTeclas->setObjectName(QStringLiteral("ListBoxTeclas"));
    ListBoxTeclas->setFlow(QListView::TopToBottom);
    ListBoxTeclas->setWrapping(true);
    ListBoxTeclas->setResizeMode(QListView::Adjust);
    ListBoxTeclas->setGridSize(QSize(80, 20));   // five columns across the window
    ListBoxTeclas->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(ListBoxTeclas, 1);
    auto* botoes = new QHBoxLayout;
    btnExcluiItem = new QPushButton(clientArea());
    btnExcluiItem->setObjectName(QStringLiteral("btnExcluiItem"));
    tr.caption(btnExcluiItem, kCtx, "&Excluir Seleção");
    btnPadraoEnter = new QPushButton(clientArea());
    btnPadraoEnter->setObjectName(QStringLiteral("btnPadraoEnter"));
    tr.caption(btnPadraoEnter, kCtx, "&Padrão (#13#10)");
    for (QPushButton* b : {btnExcluiItem, btnPadraoEnter}) {
        b->setFocusPolicy(Qt::NoFocus);   // Enter and blank are captured, never press a button
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    layout->addLayout(botoes);
    connect(btnExcluiItem, &QPushButton::clicked, this, [this] { btnExcluiItemClick(); });
    connect(btnPadraoEnter, &QPushButton::clicked, this, [this] { btnPadraoEnterClick(); });
    // Installed on the application, the filter sees every object's events, hence the window test
    // before capturing.
    qApp->installEventFilter(this);
    resize(420, 260);
}

bool TF_CapturaTeclado::eventFilter(QObject* watched, QEvent* event)
{
    // the window sees every key before its controls: a key that makes a
    // character is captured, Esc included only as the base's close
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys aimed at other windows pass through untouched.
        if (w && w->window() == this) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                // Return and keypad Enter both give a single CR whatever their text; returning
                // true consumes the key so no control or default button acts on it.
                FormKeyPress(QChar(13));
                return true;
            }
            // Esc, Alt combinations and keys without text (Shift alone, arrows) fall through to
            // the base, so Alt accelerators such as "&Confirmar" still work. A key whose text
            // holds several characters adds one item per character.
            if (ke->key() != Qt::Key_Escape && !ke->text().isEmpty() && !(ke->modifiers() & Qt::AltModifier)) {
                for (QChar c : ke->text()) FormKeyPress(c);
                return true;
            }
        }
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

void TF_CapturaTeclado::FormKeyPress(QChar tecla)
{
    auto* item = new QListWidgetItem(rotuloDe(tecla), ListBoxTeclas);
    // The raw character is kept apart from the label, because a control character's label ("#13")
    // differs from the character itself.
    item->setData(Qt::UserRole, QString(tecla));
}

void TF_CapturaTeclado::btnExcluiItemClick()
{
    if (ListBoxTeclas->count() == 0) return;
    // Only a current item that is also selected is deleted; with no selection the click does
    // nothing.
    if (QListWidgetItem* i = ListBoxTeclas->currentItem(); i && i->isSelected()) delete i;
}

void TF_CapturaTeclado::btnPadraoEnterClick()
{
    FormKeyPress(QChar(13));
    FormKeyPress(QChar(10));
}

void TF_CapturaTeclado::B_OkClick()
{
    confirmado_ = true;
    done(QDialog::Accepted);
}

void TF_CapturaTeclado::B_SairClick()
{
    confirmado_ = false;
    done(QDialog::Rejected);
}

void TF_CapturaTeclado::FormClose()
{
    // The string is rebuilt from the list on every call, so repeated calls agree: items "%",
    // "#13", "#10" give "%" followed by CR and LF.
    teclas_.clear();
    for (int i = 0; i < ListBoxTeclas->count(); ++i) teclas_ += ListBoxTeclas->item(i)->data(Qt::UserRole).toString();
}

void TF_CapturaTeclado::closeEvent(QCloseEvent* event)
{
    FormClose();
    TF_Single_Form5::closeEvent(event);
}

void TF_CapturaTeclado::done(int result)
{
    // Closing through OK or Sair goes through done, so Teclas is filled on those paths as well as
    // on a plain close.
    FormClose();
    TF_Single_Form5::done(result);
}

} // namespace rg::pdv
