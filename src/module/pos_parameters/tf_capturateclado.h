#pragma once
// Records the characters a reader sends before and after a barcode: every
// character typed while the window is active becomes one item of the list,
// Enter included.
#include "framework/tf_global_form5.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace rg::pdv {

class TF_CapturaTeclado : public rg::framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CapturaTeclado(QWidget* parent = nullptr);

    QLabel* Label1;
    QListWidget* ListBoxTeclas;
    QPushButton* btnExcluiItem;
    QPushButton* btnPadraoEnter;
    QToolButton* B_Ok;

    // Results, read after the window closed.
    bool Confirmado() const { return confirmado_; }
    QString Teclas() const { return teclas_; }

    void FormKeyPress(QChar tecla);
    void btnExcluiItemClick();
    void btnPadraoEnterClick();
    void B_OkClick();
    void B_SairClick();
    void FormClose();

protected:
    const char* trContext() const override { return "TF_CapturaTeclado"; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool confirmado_ = false;
    QString teclas_;
};

} // namespace rg::pdv
