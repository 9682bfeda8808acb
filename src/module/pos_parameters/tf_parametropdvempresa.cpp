/*
 * Builds the list screen of the POS parameters per company: a read-only grid of company code and
 * name over MainTable, whose statement and update setup come from the parameter-record helpers,
 * with one editor created here and reached through Detalhe. The table's events drive the editor.
 * After each open the buttons refresh and the current record's supervisor password goes to the
 * editor; after an insert the new record's defaults are filled, the ribbon choice is disabled and
 * the colours are reloaded. Before a post the saving rules run on the editor's view with Q_Estado;
 * after it the company chooser is locked. The print button is hidden and its menu item triggers
 * the find button, which reloads the table.
 */
#include "pos_parameters/tf_parametropdvempresa.h"

#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/regras_gravacao.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/datasource.h"
#include "data/query.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

TF_ParametroPDVEmpresa::TF_ParametroPDVEmpresa(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresa"));
    setWindowTitle(QStringLiteral("Parâmetros PDV por Empresa"));
    // hidden before anything refreshes the buttons: the menu's print item
    // follows this button's enabled state and serves "&Localiza" here
    setButtonVisible(B_Print, false);

    MainTable->SQL().setLines(SQLParametroEmpresa());
    PreparaAtualizacaoParametro(*UPD_MainTable);
    MainTable->AfterOpen = [this](rg::data::Query&) { MainTableAfterOpen(); };
    MainTable->AfterInsert = [this](rg::data::Query&) { MainTableAfterInsert(); };
    MainTable->BeforePost = [this](rg::data::Query&) { MainTableBeforePost(); };
    MainTable->AfterPost = [this](rg::data::Query&) { MainTableAfterPost(); };

    // Q_Estado is not opened here; it only reaches the saving rules before each post.
    Q_Estado = rg::framework::newQuery(this, "Q_Estado", SQLEstado());

    cxGrdParamEmpresa = new rg::ui::DBGrid(clientArea());
    cxGrdParamEmpresa->setObjectName(QStringLiteral("cxGrdParamEmpresa"));
    cxGrdParamEmpresa->setDataSource(DS_MainTable);
    rg::ui::GridColumn codigo;
    codigo.field = QStringLiteral("CODIGO_EMPRESA");
    codigo.caption = QStringLiteral("Código");
    codigo.width = 90;
    rg::ui::GridColumn empresa;
    empresa.field = QStringLiteral("RAZAO_SOCIAL_EMPRESA");
    empresa.caption = QStringLiteral("Empresa");
    empresa.width = 512;
    cxGrdParamEmpresa->setColumns({codigo, empresa});
    cxGrdParamEmpresa->header()->setDefaultAlignment(Qt::AlignCenter);
    cxGrdParamEmpresa->setReadOnly(true);
    cxGrdParamEmpresa->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    setListGrid(cxGrdParamEmpresa);
    // Records of this list are keyed by the company code, one parameter record per company.
    KeyField = QStringLiteral("CODIGO_EMPRESA");
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrdParamEmpresa);

    // the menu's print item finds a record here: "&Localiza", Ctrl+L
    disconnect(Imprime1, &QAction::triggered, B_Print, nullptr);
    rg::ui::Retranslator::of(this).caption(Imprime1, "TF_EntryGrid5", "&Localiza");
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(Imprime1, &QAction::triggered, B_Localiza, [this] { B_Localiza->click(); });

    // the editor belongs to the application, not to this window (the list
    // screen still releases it)
    setEditor(new TF_ParametroPDVEmpresaDetalhe(this, nullptr));
    resize(640, 420);
}

TF_ParametroPDVEmpresa::~TF_ParametroPDVEmpresa() = default;

TF_ParametroPDVEmpresaDetalhe* TF_ParametroPDVEmpresa::Detalhe() const
{
    // The cast holds because the only editor this screen sets is the TF_ParametroPDVEmpresaDetalhe
    // created in its constructor.
    return static_cast<TF_ParametroPDVEmpresaDetalhe*>(editor());
}

void TF_ParametroPDVEmpresa::B_LocalizaClick()
{
    // Closing before opening runs the statement again, so "Localiza" here reloads every company's
    // row.
    MainTable->Close();
    MainTable->Open();
}

void TF_ParametroPDVEmpresa::MainTableAfterOpen()
{
    RefreshButtons();
    if (TF_ParametroPDVEmpresaDetalhe* e = Detalhe())
        e->MostraSenhaSupervisor(MainTable->IsEmpty() ? QString()
                                                      : MainTable->FieldByName(QStringLiteral("SENHA_SUPERVISOR")).AsString());
    // The display format is set again after every open, so a reload keeps it.
    MainTable->FieldByName(QStringLiteral("VALOR_OBRIGA_ENDERECO")).setDisplayFormat(QLatin1String(kFormatoValorEndereco));
}

void TF_ParametroPDVEmpresa::MainTableAfterInsert()
{
    PreencheNovoParametro(*MainTable);
    if (TF_ParametroPDVEmpresaDetalhe* e = Detalhe()) {
        // A new record starts with the ribbon choice disabled and its colours reloaded.
        e->DBRGRibbon->setEnabled(false);
        e->CarregaCores();
    }
}

void TF_ParametroPDVEmpresa::MainTableBeforePost()
{
    TF_ParametroPDVEmpresaDetalhe* e = Detalhe();
    ContextoRegras ctx;
    // The rules receive the list's decentralised price-table setting, the state query and a way to
    // show their messages.
    ctx.tabelaPrecoDescentralizada = TabelaPrecoDescentralizada;
    ctx.estado = Q_Estado;
    ctx.mostra = [](const Mensagem& m) { Mostra(m); };
    // The rules read the editor's view, so the checks act on the editor's controls even though the
    // post belongs to this table.
    AplicaRegrasGravacao(*MainTable, *e->Visao(), ctx);
}

void TF_ParametroPDVEmpresa::MainTableAfterPost()
{
    RefreshButtons();
    // After any successful post the company chooser stays disabled; the test skips a redundant
    // disable.
    if (TF_ParametroPDVEmpresaDetalhe* e = Detalhe(); e && e->DBLCBoxEmpresa->isEnabled()) e->DBLCBoxEmpresa->setEnabled(false);
}

} // namespace rg::pdv
