#include "entry/placeholder_screen.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rg::module {

QString PlaceholderScreen::notAvailableText()
{
    return QCoreApplication::translate("PlaceholderScreen", "Esta tela ainda não está disponível nesta versão do módulo.");
}

PlaceholderScreen::PlaceholderScreen(const QString& className, const QString& caption, QWidget* owner)
    : QDialog(owner, Qt::Window)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    layout->addWidget(title);
    auto* text = new QLabel(notAvailableText(), this);
    text->setObjectName(QStringLiteral("lblIndisponivel"));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("B_Sair"));
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Sair"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 200);
}

} // namespace rg::module
