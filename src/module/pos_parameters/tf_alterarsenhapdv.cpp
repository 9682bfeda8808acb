/*
 * Builds the password-change dialog: two star-masked fields of at most 30 characters in a form,
 * whose OK runs checks before the base closes the dialog. Each showing clears both fields and the
 * last accepted password, so every opening starts empty. OK stores the trimmed password only once
 * all three checks pass, and cancel clears it, so NovaSenha is filled only after an accepted OK.
 */
#include "pos_parameters/tf_alterarsenhapdv.h"

#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace rg::pdv {

namespace {
constexpr const char* kCtx = "TF_AlterarSenhaPDV";
constexpr int kTamanhoSenha = 30;
} // namespace

TF_AlterarSenhaPDV::TF_AlterarSenhaPDV(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_AlterarSenhaPDV"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Alterar Senha");
    tr.hint(SpeedButton2, kCtx, "Grava Alteração");
    tr.hint(SpeedButton1, kCtx, "Cancela Alteração");

    auto* form = new QFormLayout(clientArea());
    auto campo = [&](const char* nome, const char* rotulo) {
        auto* e = new QLineEdit(clientArea());
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(kTamanhoSenha);
        e->setEchoMode(QLineEdit::Password);
        auto* l = new QLabel(clientArea());
        // The label takes the field's name past its first three letters: "edtNovaSenha" gives
        // "lblNovaSenha", "edtConfirmarSenha" gives "lblConfirmarSenha".
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(nome).mid(3));
        tr.caption(l, kCtx, rotulo);
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    edtNovaSenha = campo("edtNovaSenha", "Nova Senha");
    edtConfirmarSenha = campo("edtConfirmarSenha", "Confirmar Senha");

    // the base's OK and cancel closed at once: here they check first
    disconnect(SpeedButton2, nullptr, this, nullptr);
    disconnect(SpeedButton1, nullptr, this, nullptr);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    resize(300, 120);
}

void TF_AlterarSenhaPDV::showEvent(QShowEvent* event)
{
    FormShow();
    TFilter5::showEvent(event);
}

void TF_AlterarSenhaPDV::FormShow()
{
    edtNovaSenha->clear();
    edtConfirmarSenha->clear();
    novaSenha_.clear();
    edtNovaSenha->setFocus(Qt::OtherFocusReason);
}

void TF_AlterarSenhaPDV::SpeedButton2Click()
{
    // Both texts are trimmed before comparing: "  ab " and "ab" match, and a password of blanks
    // counts as empty.
    const QString nova = edtNovaSenha->text().trimmed();
    const QString confirmacao = edtConfirmarSenha->text().trimmed();
    auto recusa = [this](const char* texto, QLineEdit* foco) {
        rg::ui::DialogService::instance().messageDlg(rg::ui::translated(kCtx, texto), rg::ui::MessageKind::Error, rg::ui::Ok);
        // The focus moves only when the field lacks it already, and the dialog stays open.
        if (!foco->hasFocus()) foco->setFocus(Qt::OtherFocusReason);
    };
    // The first failing check decides alone: with both fields empty only the new-password message
    // shows.
    if (nova.isEmpty()) return recusa("É necessário informar uma nova senha. Por favor verifique!", edtNovaSenha);
    if (confirmacao.isEmpty())
        return recusa("É necessário informar a confirmação da nova senha. Por favor verifique!", edtConfirmarSenha);
    if (nova != confirmacao)
        return recusa("A Confirmação da Nova Senha não confere com a senha digitada. Por favor verifique!", edtConfirmarSenha);
    novaSenha_ = nova;
    TFilter5::SpeedButton2Click();
}

void TF_AlterarSenhaPDV::SpeedButton1Click()
{
    novaSenha_.clear();
    TFilter5::SpeedButton1Click();
}

} // namespace rg::pdv
