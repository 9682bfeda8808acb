#pragma once
// The dialog through which every POS password changes (the supervisor's and
// the terminals'): a new password typed twice, shown as stars. It never asks
// for the current one and never shows a password in clear.
#include "framework/tf_filtroglobal2.h"

class QLineEdit;

namespace rg::pdv {

class TF_AlterarSenhaPDV : public rg::framework::TFilter5 {
    Q_OBJECT
public:
    explicit TF_AlterarSenhaPDV(QWidget* parent = nullptr);

    QLineEdit* edtNovaSenha;
    QLineEdit* edtConfirmarSenha;

    // The accepted new password, trimmed; empty unless the dialog closed with OK.
    QString NovaSenha() const { return novaSenha_; }

    void FormShow();
    // OK: the three checks, then the dialog closes with the password.
    void SpeedButton2Click();
    // Cancel: no password.
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString novaSenha_;
};

} // namespace rg::pdv
