#include "framework/demo_redecartao.h"

#include "framework/module_reference.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/helpers.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QLabel>
#include <QVBoxLayout>

namespace rg::framework {

namespace {
constexpr const char* kCtx = "TF_DemoRedeCartao";
}

TF_DemoRedeCartao::TF_DemoRedeCartao(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_DemoRedeCartao"));
    rg::ui::Retranslator::of(this).caption(this, kCtx, "Redes de Cartão");

    MainTable->SQL().setLines({QStringLiteral("SELECT ID_CARTAO_REDE, DESCRICAO"), QStringLiteral("FROM VORTA_PDV.CARTAO_REDE"),
                               QStringLiteral("ORDER BY ID_CARTAO_REDE")});
    UPD_MainTable->setInsertSQL({QStringLiteral("insert into VORTA_PDV.CARTAO_REDE"), QStringLiteral("  (ID_CARTAO_REDE, DESCRICAO)"),
                                 QStringLiteral("values"), QStringLiteral("  (:ID_CARTAO_REDE, :DESCRICAO)")});
    UPD_MainTable->setModifySQL({QStringLiteral("update VORTA_PDV.CARTAO_REDE"), QStringLiteral("set"),
                                 QStringLiteral("  ID_CARTAO_REDE = :ID_CARTAO_REDE,"), QStringLiteral("  DESCRICAO = :DESCRICAO"),
                                 QStringLiteral("where"), QStringLiteral("  ID_CARTAO_REDE = :OLD_ID_CARTAO_REDE")});
    UPD_MainTable->setDeleteSQL({QStringLiteral("delete from VORTA_PDV.CARTAO_REDE"), QStringLiteral("where"),
                                 QStringLiteral("  ID_CARTAO_REDE = :OLD_ID_CARTAO_REDE")});
    MainTable->AfterInsert = [this](rg::data::Query&) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](rg::data::Query&) { MainTableBeforePost(); };

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    cxGrid1 = new rg::ui::DBGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(DS_MainTable);
    rg::ui::GridColumn codigo;
    codigo.field = QStringLiteral("ID_CARTAO_REDE");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 70;
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rg::ui::GridColumn descricao;
    descricao.field = QStringLiteral("DESCRICAO");
    descricao.caption = QStringLiteral("Descrição");
    descricao.width = 400;
    cxGrid1->setColumns({codigo, descricao});
    cxGrid1->setReadOnly(true);
    cxGrid1->header()->setStretchLastSection(true);   // the columns fill the window
    layout->addWidget(cxGrid1);
    connect(cxGrid1, &rg::ui::DBGrid::recordDoubleClicked, this, [this] { B_Altera->click(); });
    PrintSource = cxGrid1;
    setButtonVisible(B_Localiza, false);

    Detalhe = new TF_DemoRedeCartaoDetalhe(this);
    setEditor(Detalhe);
    ModuleReference<TF_DemoRedeCartaoDetalhe>::set(Detalhe);
}

TF_DemoRedeCartao::~TF_DemoRedeCartao()
{
    ModuleReference<TF_DemoRedeCartaoDetalhe>::release(Detalhe);
    ModuleReference<TF_DemoRedeCartao>::release(this);
}

TF_DemoRedeCartao* TF_DemoRedeCartao::create(QWidget* owner)
{
    auto* screen = new TF_DemoRedeCartao(owner);
    ModuleReference<TF_DemoRedeCartao>::set(screen);
    return screen;
}

void TF_DemoRedeCartao::MainTableAfterInsert()
{
    MainTable->FieldByName(QStringLiteral("ID_CARTAO_REDE"))
        .setAsInteger(rg::module::ProximoCodigo(QStringLiteral("ID_CARTAO_REDE"), QStringLiteral("VORTA_PDV.CARTAO_REDE")));
}

void TF_DemoRedeCartao::MainTableBeforePost()
{
    if (MainTable->FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
        rg::ui::DialogService::instance().attention(QStringLiteral("É necessário informar uma Descrição !"));
        rg::data::Abort();
    }
}

TF_DemoRedeCartaoDetalhe::TF_DemoRedeCartaoDetalhe(TF_DemoRedeCartao* owner) : TF_DetailGrid5(owner), owner_(owner)
{
    setObjectName(QStringLiteral("F_DemoRedeCartaoDetalhe"));
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, kCtx, "Detalhes Rede de Cartão");

    auto* form = new QFormLayout(clientArea());
    dbtxtCodigo = new rg::ui::DBText(clientArea());
    dbtxtCodigo->setObjectName(QStringLiteral("dbtxtCodigo"));
    dbtxtCodigo->setDataSource(owner_->DS_MainTable);
    dbtxtCodigo->setDataField(QStringLiteral("ID_CARTAO_REDE"));
    dbedtDescricao = new rg::ui::DBEdit(clientArea());
    dbedtDescricao->setObjectName(QStringLiteral("dbedtDescricao"));
    dbedtDescricao->setDataSource(owner_->DS_MainTable);
    dbedtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    dbedtDescricao->setCharCase(rg::ui::DBEdit::CharCase::Upper);
    dbedtDescricao->setMaxLength(60);
    dbedtDescricao->OnExit = [this](QWidget*) { dbedtDescricaoExit(); };
    auto* lblCodigo = new QLabel(clientArea());
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    tr.caption(lblCodigo, kCtx, "Código");
    auto* lblDescricao = new QLabel(clientArea());
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    tr.caption(lblDescricao, kCtx, "Descrição");
    form->addRow(lblCodigo, dbtxtCodigo);
    form->addRow(lblDescricao, dbedtDescricao);
    InitialFocus = dbedtDescricao;
}

void TF_DemoRedeCartaoDetalhe::dbedtDescricaoExit()
{
    rg::data::Query* q = owner_->MainTable;
    if (q->State() != rg::data::DataSetState::Edit && q->State() != rg::data::DataSetState::Insert) return;
    rg::data::Field& f = q->FieldByName(QStringLiteral("DESCRICAO"));
    const QString trimmed = f.AsString().trimmed();
    if (trimmed != f.AsString()) f.setAsString(trimmed);
}

} // namespace rg::framework
