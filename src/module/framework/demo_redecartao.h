#pragma once
// A small maintenance screen of the card networks (VORTA_PDV.CARTAO_REDE)
// built on the list screen and the detail editor: the framework's own example,
// used by the screenshots and by the framework's tests. Its statements carry
// no program tag, so the rights are those of the screen in use in the session.
#include "framework/tf_detailgrid5.h"
#include "framework/tf_entrygrid5.h"

namespace rg::ui {
class DBEdit;
class DBGrid;
class DBText;
} // namespace rg::ui

namespace rg::framework {

class TF_DemoRedeCartaoDetalhe;

class TF_DemoRedeCartao : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DemoRedeCartao(QWidget* parent = nullptr);
    ~TF_DemoRedeCartao() override;

    // Creates a screen and makes it the module-wide reference of the class,
    // as the screen exports do.
    static TF_DemoRedeCartao* create(QWidget* owner);

    rg::ui::DBGrid* cxGrid1;
    // Created with the screen, released with it.
    TF_DemoRedeCartaoDetalhe* Detalhe;

    void MainTableAfterInsert();
    void MainTableBeforePost();
};

class TF_DemoRedeCartaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // owner: the list screen whose records this editor edits.
    explicit TF_DemoRedeCartaoDetalhe(TF_DemoRedeCartao* owner);

    TF_DemoRedeCartao* ListScreen() const { return owner_; }

    rg::ui::DBText* dbtxtCodigo;
    rg::ui::DBEdit* dbedtDescricao;

    // Completes the description: blanks at both ends go.
    void dbedtDescricaoExit();

private:
    TF_DemoRedeCartao* owner_;
};

} // namespace rg::framework
