/*
 * Builds the detail form of one card network: a code display, a network drop-down fed by the
 * VORTA_PDV.CARTAO_REDE catalogue and a default check box, all three bound to the data source
 * passed in. The form's own catalogue query only fills the drop-down's list; the row being edited
 * lives in the caller's source. Each time the form is shown, the framework's opening runs first,
 * and then the catalogue is read again and the list refreshed.
 */
#include "pos_parameters/tf_parametropdvempresaredecartaocreditodetalhe.h"

#include "data/datasource.h"
#include "data/query.h"
#include "framework/form_builder.h"
#include "ui/dbcontrols.h"
#include "ui/retranslate.h"

#include <QFormLayout>
#include <QLabel>

namespace rg::pdv {

namespace {
// Translation context shared by the window caption and every label and check box caption of this
// form.
constexpr const char* kCtx = "TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe";
}

TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe::TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe(rg::data::DataSource* redes,
                                                                                             QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresaRedeCartaoCreditoDetalhe"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Rede Cartão Crédito Detalhe");

    qryCartaoRede = rg::framework::newQuery(this, "qryCartaoRede",
                                            {QStringLiteral("SELECT ID_CARTAO_REDE, DESCRICAO FROM VORTA_PDV.CARTAO_REDE")});
    dsCartaoRede = rg::framework::newDataSource(this, "dsCartaoRede", qryCartaoRede);

    auto* form = new QFormLayout(clientArea());
    // Each label gets its object name and a caption translated under kCtx, the same context as the
    // window caption.
    auto rotulo = [&](const char* nome, const char* texto) {
        auto* l = new QLabel(clientArea());
        l->setObjectName(QLatin1String(nome));
        tr.caption(l, kCtx, texto);
        return l;
    };
    txtCodigo = new rg::ui::DBText(clientArea());
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setDataSource(redes);
    txtCodigo->setDataField(QStringLiteral("ID_REDE_CARTAO_CREDITO"));
    form->addRow(rotulo("lblCodigo", "Código"), txtCodigo);

    // the list shows and stores the network's name
    dblpkCartaoRede = new rg::ui::DBLookupComboBox(clientArea());
    dblpkCartaoRede->setObjectName(QStringLiteral("dblpkCartaoRede"));
    dblpkCartaoRede->setDataSource(redes);
    dblpkCartaoRede->setDataField(QStringLiteral("DESCRICAO"));
    dblpkCartaoRede->setListSource(dsCartaoRede);
    // Because the key is the description, two catalogue rows with the same description cannot be
    // told apart in the stored value.
    dblpkCartaoRede->setKeyField(QStringLiteral("DESCRICAO"));
    dblpkCartaoRede->setListField(QStringLiteral("DESCRICAO"));
    form->addRow(rotulo("lblRede", "Rede"), dblpkCartaoRede);

    chkPadrao = new rg::ui::DBCheckBox(clientArea());
    chkPadrao->setObjectName(QStringLiteral("chkPadrao"));
    tr.caption(chkPadrao, kCtx, "Padrão");
    // PADRAO is read and written as the texts "1" and "0", so only those exact values show the box
    // checked or unchecked.
    chkPadrao->setValueChecked(QStringLiteral("1"));
    chkPadrao->setValueUnchecked(QStringLiteral("0"));
    chkPadrao->setDataSource(redes);
    chkPadrao->setDataField(QStringLiteral("PADRAO"));
    form->addRow(QString(), chkPadrao);

    // The show hook goes through FormShowDetalhe rather than the plain FormShow, so the catalogue
    // is read again on every show.
    OnShow = [this] { FormShowDetalhe(); };
    InitialFocus = dblpkCartaoRede;
    resize(420, 200);
}

void TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe::FormShowDetalhe()
{
    FormShow();
    // Closed and opened again so the catalogue is read anew on each show, not only once at
    // construction.
    qryCartaoRede->Close();
    qryCartaoRede->Open();
    // The combo's list is rebuilt after the reopen so it offers the rows just read.
    dblpkCartaoRede->refreshList();
}

} // namespace rg::pdv
