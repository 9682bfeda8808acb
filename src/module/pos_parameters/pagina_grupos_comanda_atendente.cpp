/*
 * Builds and runs three pages of the PDV parameter editor: the material groups exported to the
 * terminals with each group's print location, the company's print locations for order tickets, and
 * the front-of-store attendants. The constructor creates three queries with cached updates and
 * their update SQL, hooks their events, builds the pages and chains into the editor's OnShow and
 * BeforeLeaving hooks. Each posted row is applied and committed at once from AfterPost, and the
 * location and attendant queries are filtered by the company read from the editor's main table.
 * FormShow reopens the lists and enables the controls by the user's rights. The add, change and
 * delete handlers first save the editor's record, then open a dialog or a search, and reopen the
 * lists on leaving.
 */
#include "pos_parameters/pagina_grupos_comanda_atendente.h"

#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"
#include "pos_parameters/tf_parametropdvempresadetalhelocalimpressao.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/database_name.h"
#include "db/exception.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/tf_entrygrid5.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rg::pdv {

using rg::data::DataSetState;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Returns false for a null query, and true only in Edit or Insert state.
bool editando(const rg::data::Query* q)
{
    return q && (q->State() == DataSetState::Edit || q->State() == DataSetState::Insert);
}

// Built once and shared. Only active groups are listed, ordered by family name and then group
// code, so the grid's grouping by NOME_FAMILIA keeps each family's rows together. A family with
// code 12 and name X shows as "12 - X".
const QStringList& sqlGrupos()
{
    static const QStringList s = {
        QStringLiteral("SELECT /*PRG # 9073*/"),
        QStringLiteral("   GRUPO.CODIGO_FAMILIA ,"),
        QStringLiteral("   GRUPO.CODIGO_GRUPO ,"),
        QStringLiteral("   GRUPO.NOME NOME_GRUPO ,"),
        QStringLiteral("   FAMILIA.CODIGO_FAMILIA || ' - ' || FAMILIA.NOME NOME_FAMILIA,"),
        QStringLiteral("   GRUPO.EXPORTAR_MODULO_PDV,"),
        QStringLiteral("   GRUPO.ID_LOCAL_IMPRESSAO"),
        QStringLiteral("FROM"),
        QStringLiteral("   VORTA_MAT.GRUPO GRUPO,"),
        QStringLiteral("   VORTA_MAT.FAMILIA FAMILIA"),
        QStringLiteral("WHERE GRUPO.CODIGO_FAMILIA       = FAMILIA.CODIGO_FAMILIA"),
        QStringLiteral("  AND GRUPO.ATIVO                = 1"),
        QStringLiteral("ORDER BY FAMILIA.NOME, GRUPO.CODIGO_GRUPO"),
    };
    return s;
}

// The two location queries share this text and differ only in their ORDER BY: by id for the edited
// list, by description for the drop-down. The order text is appended as given and must be a column
// expression.
QStringList sqlLocais(const char* ordem)
{
    return {QStringLiteral("SELECT /*PRG # 9073*/"),
            QStringLiteral("L.*"),
            QStringLiteral("FROM"),
            QStringLiteral("   VORTA_PDV.LOCAL_IMPRESSAO L"),
            QStringLiteral("where l.codigo_empresa = :codigo_empresa"),
            QStringLiteral("ORDER BY ") + QLatin1String(ordem)};
}

// Lists the company's attendants joined to their entities, which supply the code and name shown in
// the grid.
const QStringList& sqlAtendentes()
{
    static const QStringList s = {
        QStringLiteral("select a.id_atendente,"),
        QStringLiteral("       e.id_entidade,"),
        QStringLiteral("       e.codigo_entidade,"),
        QStringLiteral("       e.nome,"),
        QStringLiteral("       a.codigo_empresa"),
        QStringLiteral(" from vorta_pdv.atendente_frente_loja a,"),
        QStringLiteral("      vorta_ven.entidade e"),
        QStringLiteral("where a.id_entidade = e.id_entidade"),
        QStringLiteral("  and a.codigo_empresa =:codigo_empresa"),
        QStringLiteral("order by e.nome"),
    };
    return s;
}

// The people who may become attendants: sales agents of the attendant kind
// who are not attendants of any company yet (sent as one line).
QString sqlPesquisaAtendente()
{
    // The NOT EXISTS check drops any entity that is already an attendant of any company, not just
    // of this one. The columns are aliased "Chave" and "Nome" for the editor's search.
    return QStringLiteral("SELECT E.ID_ENTIDADE \"Chave\",               E.NOME \"Nome\"          FROM VORTA_VEN.ENTIDADE E,"
                          "               VORTA_FIN.REPRESENTANTE R         WHERE E.ID_ENTIDADE = R.ID_ENTIDADE"
                          "           AND NOT EXISTS (SELECT L.ID_ENTIDADE                             FROM "
                          "VORTA_PDV.ATENDENTE_FRENTE_LOJA L                            WHERE L.ID_ENTIDADE = E.ID_ENTIDADE)"
                          "           AND R.TIPO_AGENTE = 'A'         ORDER BY E.NOME");
}

// Columns start read-only with width 0. Callers turn readOnly off for the few cells the user may
// change.
rg::ui::GridColumn coluna(const char* campo, const char* legenda, int largura = 0)
{
    rg::ui::GridColumn c;
    c.field = QLatin1String(campo);
    c.caption = QString::fromUtf8(legenda);
    c.width = largura;
    c.readOnly = true;
    return c;
}

} // namespace

// The three update objects are created in the initializer list, so they exist before the queries
// below are pointed at them.
PaginasGruposComandaAtendente::PaginasGruposComandaAtendente(TF_ParametroPDVEmpresaDetalhe* editor)
    : QObject(editor), e_(editor), updGrupoFamilia_(std::make_unique<rg::data::UpdateSql>()),
      updLocalImpressao_(std::make_unique<rg::data::UpdateSql>()), updAtendente_(std::make_unique<rg::data::UpdateSql>())
{
    setObjectName(QStringLiteral("PaginasGruposComandaAtendente"));

    // Groups are only changed here, never added or removed, so only modify SQL is set. The rows
    // are matched by the OLD_ values of the family and group codes.
    qryGrupoFamilia = rg::framework::newQuery(editor, "qryGrupoFamilia", sqlGrupos());
    dsGrupoFamilia = rg::framework::newDataSource(editor, "dsGrupoFamilia", qryGrupoFamilia);
    // groups are only changed here, never added or removed
    updGrupoFamilia_->setModifySQL({QStringLiteral("update VORTA_MAT.GRUPO"), QStringLiteral("set"),
                                    QStringLiteral("  EXPORTAR_MODULO_PDV = :EXPORTAR_MODULO_PDV,"),
                                    QStringLiteral("  ID_LOCAL_IMPRESSAO  = :ID_LOCAL_IMPRESSAO"), QStringLiteral("where"),
                                    QStringLiteral("  CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA and"),
                                    QStringLiteral("  CODIGO_GRUPO = :OLD_CODIGO_GRUPO")});
    // With cached updates, changes stay in the query until ApplyUpdates, which each AfterPost hook
    // calls right away.
    qryGrupoFamilia->setCachedUpdates(true);
    qryGrupoFamilia->setUpdateObject(updGrupoFamilia_.get());

    Q_LocalImpressao = rg::framework::newQuery(editor, "Q_LocalImpressao", sqlLocais("L.id_local_impressao"));
    Ds_LocalImpressao = rg::framework::newDataSource(editor, "Ds_LocalImpressao", Q_LocalImpressao);
    updLocalImpressao_->setModifySQL({QStringLiteral("update VORTA_PDV.LOCAL_IMPRESSAO"), QStringLiteral("set"),
                                      QStringLiteral("  DESCRICAO = :DESCRICAO,"), QStringLiteral("  CAMINHO_IMPRESSORA = :CAMINHO_IMPRESSORA,"),
                                      QStringLiteral("  CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral("where"),
                                      QStringLiteral("  ID_LOCAL_IMPRESSAO = :OLD_ID_LOCAL_IMPRESSAO")});
    updLocalImpressao_->setInsertSQL({QStringLiteral("insert into VORTA_PDV.LOCAL_IMPRESSAO"),
                                      QStringLiteral("  (ID_LOCAL_IMPRESSAO, DESCRICAO, CAMINHO_IMPRESSORA,CODIGO_EMPRESA)"),
                                      QStringLiteral("values"),
                                      QStringLiteral("  (:ID_LOCAL_IMPRESSAO, :DESCRICAO, :CAMINHO_IMPRESSORA,:CODIGO_EMPRESA)")});
    updLocalImpressao_->setDeleteSQL({QStringLiteral("delete from VORTA_PDV.LOCAL_IMPRESSAO"), QStringLiteral("where"),
                                      QStringLiteral("  ID_LOCAL_IMPRESSAO = :OLD_ID_LOCAL_IMPRESSAO")});
    Q_LocalImpressao->setCachedUpdates(true);
    Q_LocalImpressao->setUpdateObject(updLocalImpressao_.get());
    // A second, read-only reading of the same table, ordered by description, that feeds the
    // print-location drop-down of the groups grid.
    q_BuscaLocalImpressao = rg::framework::newQuery(editor, "q_BuscaLocalImpressao", sqlLocais("L.descricao"));
    ds_BuscaLocalImpressao = rg::framework::newDataSource(editor, "ds_BuscaLocalImpressao", q_BuscaLocalImpressao);

    qryAtendente = rg::framework::newQuery(editor, "qryAtendente", sqlAtendentes());
    dsAtendente = rg::framework::newDataSource(editor, "dsAtendente", qryAtendente);
    updAtendente_->setModifySQL({QStringLiteral("update vorta_pdv.atendente_frente_loja"), QStringLiteral("set"),
                                 QStringLiteral("  ID_ATENDENTE =:ID_ATENDENTE,"), QStringLiteral("  ID_ENTIDADE =:ID_ENTIDADE,"),
                                 QStringLiteral("  CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral("where"),
                                 QStringLiteral("  ID_ATENDENTE = :OLD_ID_ATENDENTE")});
    updAtendente_->setInsertSQL({QStringLiteral("insert into vorta_pdv.atendente_frente_loja"),
                                 QStringLiteral("  (ID_ATENDENTE, ID_ENTIDADE, CODIGO_EMPRESA)"), QStringLiteral("values"),
                                 QStringLiteral("  (:ID_ATENDENTE, :ID_ENTIDADE, :CODIGO_EMPRESA)")});
    updAtendente_->setDeleteSQL({QStringLiteral("delete from vorta_pdv.atendente_frente_loja"), QStringLiteral("where"),
                                 QStringLiteral("  ID_ATENDENTE = :OLD_ID_ATENDENTE")});
    qryAtendente->setCachedUpdates(true);
    qryAtendente->setUpdateObject(updAtendente_.get());

    // Events are hooked before the pages are built. At this point q_BuscaLocalImpressao is not
    // open yet, so the first colunasGrupos offers only the blank choice.
    ligaEventos();
    montaGrupos();
    montaComanda();
    montaAtendente();

    // entering the groups page shows every family open
    connect(e_->PgeControlParametros, &QTabWidget::currentChanged, this, [this](int) {
        // Expanding only when the groups tab becomes current keeps other tab changes from touching
        // the grid.
        if (e_->PgeControlParametros->currentWidget() == e_->tabGrupoFamiliaExportar) cxGridGrupoFamiliaExportarDBTableView1->expandAll();
    });
    // the lists follow the record each time the editor is shown
    auto mostraEditor = std::move(e_->OnShow);
    // Whatever OnShow held before is moved into this lambda and runs first. FormShow then runs
    // under runGuarded, so an error in it does not escape the show handler.
    e_->OnShow = [this, mostraEditor] {
        if (mostraEditor) mostraEditor();
        rg::ui::runGuarded([this] { FormShow(); });
    };
    // "&Novo", "&Grava", "&Sair" and closing the window: attendants first
    e_->BeforeLeaving.push_back([this] { return e_->ReadOnlyMode() || ValidaAtendente(); });
    // a group's print location chosen on a row not yet left is written
    // before the editor saves, starts a new record or closes, not lost
    e_->BeforeLeaving.push_back([this] {
        // Posting here runs the group query's BeforePost and AfterPost, so the row is written to
        // the database before the editor moves on.
        if (!e_->ReadOnlyMode() && editando(qryGrupoFamilia)) qryGrupoFamilia->Post();
        return true;
    });
}

// The data sources and queries are deleted in the body, so they are gone before the unique_ptr
// members holding their update objects are destroyed after it. Each data source goes before its
// query.
PaginasGruposComandaAtendente::~PaginasGruposComandaAtendente()
{
    // the lists go before their update objects
    for (QObject* o : std::initializer_list<QObject*>{dsGrupoFamilia, qryGrupoFamilia, Ds_LocalImpressao, Q_LocalImpressao,
                                                      ds_BuscaLocalImpressao, q_BuscaLocalImpressao, dsAtendente, qryAtendente})
        delete o;
}

// Finds the instance as a direct child of the editor by the object name the constructor sets.
// Returns null for a null editor or when none is found.
PaginasGruposComandaAtendente* PaginasGruposComandaAtendente::de(const QObject* editor)
{
    return editor ? editor->findChild<PaginasGruposComandaAtendente*>(QStringLiteral("PaginasGruposComandaAtendente"),
                                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Returns 0 when the main table is missing or closed, or when it has no CODIGO_EMPRESA field.
qlonglong PaginasGruposComandaAtendente::empresa() const
{
    rg::data::Query* t = e_->Lista()->MainTable;
    if (!t || !t->Active()) return 0;
    rg::data::Field* f = t->FindField(QStringLiteral("CODIGO_EMPRESA"));
    return f ? f->AsInteger() : 0;
}

void PaginasGruposComandaAtendente::ligaEventos()
{
    // groups: a group not exported keeps no print location; a posted row is
    // written at once; ticking "Exportar" posts the row
    qryGrupoFamilia->BeforePost = [](rg::data::Query& r) {
        // A group with EXPORTAR_MODULO_PDV 0 has its location cleared before posting, so unticking
        // a group that had location 5 writes null.
        if (r.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).AsInteger() == 0) r.FieldByName(QStringLiteral("ID_LOCAL_IMPRESSAO")).Clear();
    };
    qryGrupoFamilia->AfterPost = [](rg::data::Query& r) {
        r.ApplyUpdates();
        r.CommitUpdates();
    };
    qryGrupoFamilia->AfterOpen = [](rg::data::Query& r) {
        // The OnChange handler is installed after each open, on the field objects of that opening.
        // Ticking or unticking posts the row at once, which runs BeforePost and then AfterPost
        // writes it. The captured reference is the query this handler belongs to.
        r.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).OnChange = [&r](rg::data::Field&) {
            if (editando(&r)) r.Post();
        };
    };

    // The company parameter is bound at every open, so each reopen after the editor moves to
    // another record lists that record's company.
    auto ligaEmpresa = [this](rg::data::Query& r) { r.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa()); };
    Q_LocalImpressao->BeforeOpen = ligaEmpresa;
    q_BuscaLocalImpressao->BeforeOpen = ligaEmpresa;
    // Each fresh reading of the location list rebuilds the groups grid's columns, so the drop-down
    // shows the locations as they are now.
    q_BuscaLocalImpressao->AfterOpen = [this](rg::data::Query&) { colunasGrupos(); };
    Q_LocalImpressao->AfterInsert = [this](rg::data::Query& r) {
        // A new location gets its id from the sequence and the current company as soon as it is
        // inserted, before the dialog fills in the rest.
        r.FieldByName(QStringLiteral("ID_LOCAL_IMPRESSAO")).setAsInteger(rg::module::ProximoSequence(QStringLiteral("VORTA_PDV.SQ_LOCAL_IMPRESSAO")));
        r.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa());
    };
    Q_LocalImpressao->BeforePost = [](rg::data::Query& r) {
        auto& dialogos = rg::ui::DialogService::instance();
        // Abort stops the Post. The description is checked first, so a row with both fields blank
        // reports only the missing description.
        if (r.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
            dialogos.attention(u("Descrição Não Informada!\rVerifique por favor."));
            rg::data::Abort();
        }
        if (r.FieldByName(QStringLiteral("CAMINHO_IMPRESSORA")).AsString().trimmed().isEmpty()) {
            dialogos.attention(u("Caminho de Local Impressão Não Informado!\rVerifique por favor."));
            rg::data::Abort();
        }
    };
    Q_LocalImpressao->AfterPost = [](rg::data::Query& r) {
        r.ApplyUpdates();
        r.CommitUpdates();
    };

    qryAtendente->BeforeOpen = ligaEmpresa;
    // For attendants the company is set on the new record and the id from the sequence after the
    // insert. Both are in place before btnNovoAtendenteClick sets the entity and posts.
    qryAtendente->OnNewRecord = [this](rg::data::Query& r) { r.FieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa()); };
    qryAtendente->AfterInsert = [](rg::data::Query& r) {
        r.FieldByName(QStringLiteral("ID_ATENDENTE"))
            .setAsInteger(rg::module::ProximoSequence(QStringLiteral("VORTA_PDV.SQ_ATENDENTE_FRENTE_LOJA")));
    };
    qryAtendente->AfterPost = [](rg::data::Query& r) {
        r.ApplyUpdates();
        r.CommitUpdates();
    };
}

void PaginasGruposComandaAtendente::montaGrupos()
{
    QWidget* pagina = e_->tabGrupoFamiliaExportar;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    grpGrupoFamiliaExportar = new QGroupBox(u("Grupo de Família à Exportar"), pagina);
    grpGrupoFamiliaExportar->setObjectName(QStringLiteral("grpGrupoFamiliaExportar"));
    auto* g = new QVBoxLayout(grpGrupoFamiliaExportar);
    cxGridGrupoFamiliaExportarDBTableView1 = new rg::ui::DBGrid(grpGrupoFamiliaExportar);
    cxGridGrupoFamiliaExportarDBTableView1->setObjectName(QStringLiteral("cxGridGrupoFamiliaExportarDBTableView1"));
    cxGridGrupoFamiliaExportarDBTableView1->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    cxGridGrupoFamiliaExportarDBTableView1->setDataSource(dsGrupoFamilia);
    // The last column takes the spare width.
    cxGridGrupoFamiliaExportarDBTableView1->header()->setStretchLastSection(true);   // the columns fill the page
    colunasGrupos();
    g->addWidget(cxGridGrupoFamiliaExportarDBTableView1, 1);
    auto* obs = new QLabel(u("Obs.: O Grupo Família checado será replicado para todas as empresas que possuirem Ponto de Venda ativos."),
                           grpGrupoFamiliaExportar);
    obs->setObjectName(QStringLiteral("lblObsGrupoFamilia"));
    obs->setWordWrap(true);
    g->addWidget(obs);
    layout->addWidget(grpGrupoFamiliaExportar, 1);
}

// The groups grid's columns; the print-location drop-down offers the
// company's locations as q_BuscaLocalImpressao last read them.
void PaginasGruposComandaAtendente::colunasGrupos()
{
    rg::ui::GridColumn familia = coluna("NOME_FAMILIA", "Família");
    familia.visible = false;
    rg::ui::GridColumn grupo = coluna("CODIGO_GRUPO", "Grupo", 70);
    grupo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rg::ui::GridColumn exportar = coluna("EXPORTAR_MODULO_PDV", "Exportar", 70);
    exportar.kind = rg::ui::GridColumn::Kind::CheckBox;
    exportar.readOnly = false;
    rg::ui::GridColumn local = coluna("ID_LOCAL_IMPRESSAO", "Local Impressão", 200);
    local.kind = rg::ui::GridColumn::Kind::ComboBox;
    local.readOnly = false;
    // the first choice takes the location away
    local.items << QString();
    local.values << QString();
    rg::data::Query* q = q_BuscaLocalImpressao;
    if (q->Active()) {
        // Walks every location, then returns to the first row, which is where the query is left.
        for (q->First(); !q->Eof(); q->Next()) {
            local.items << q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
            local.values << q->FieldByName(QStringLiteral("ID_LOCAL_IMPRESSAO")).AsString();
        }
        q->First();
    }
    rg::ui::DBGrid* grid = cxGridGrupoFamiliaExportarDBTableView1;
    grid->setColumns({familia, grupo, coluna("NOME_GRUPO", "Descrição", 300), exportar, local});
    // Grouping by column 0, the hidden family column, shows the groups under one expandable row
    // per family.
    grid->setGroupColumn(0);
    grid->expandAll();
}

void PaginasGruposComandaAtendente::montaComanda()
{
    rg::data::DataSource* ds = e_->Lista()->DS_MainTable;
    QWidget* pagina = e_->tbLocalImpressao;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    grpLocalImpressao = new QGroupBox(u("Local Impressão"), pagina);
    grpLocalImpressao->setObjectName(QStringLiteral("grpLocalImpressao"));
    auto* v = new QVBoxLayout(grpLocalImpressao);

    auto* topo = new QFrame(grpLocalImpressao);
    topo->setObjectName(QStringLiteral("pnlFormaImprimirItemComanda"));
    auto* ht = new QHBoxLayout(topo);
    ht->setContentsMargins(0, 0, 0, 0);
    auto* lblForma = new QLabel(u("Forma de Imprimir Item na Comanda"), topo);
    lblForma->setObjectName(QStringLiteral("lblFormaImprimirItemComanda"));
    ht->addWidget(lblForma);
    cxrgFormaImprimirItemComanda = new rg::ui::DBRadioGroup(topo);
    cxrgFormaImprimirItemComanda->setObjectName(QStringLiteral("cxrgFormaImprimirItemComanda"));
    // The captions map to the values "0" and "1" stored in COMANDA_FORMA_IMPRIMIR_ITEM.
    cxrgFormaImprimirItemComanda->setItems({QStringLiteral("Junto"), QStringLiteral("Separado")}, {QStringLiteral("0"), QStringLiteral("1")});
    cxrgFormaImprimirItemComanda->setDataSource(ds);
    cxrgFormaImprimirItemComanda->setDataField(QStringLiteral("COMANDA_FORMA_IMPRIMIR_ITEM"));
    {   // three columns
        // The radio group's own layout is replaced by a grid that places button i at row i / 3,
        // column i % 3. With the two items, both sit in row 0, in columns 0 and 1.
        delete cxrgFormaImprimirItemComanda->layout();
        auto* gr = new QGridLayout(cxrgFormaImprimirItemComanda);
        gr->setContentsMargins(6, 2, 6, 2);
        for (int i = 0; i < cxrgFormaImprimirItemComanda->items().size(); ++i)
            gr->addWidget(cxrgFormaImprimirItemComanda->button(i), i / 3, i % 3);
    }
    // three columns across the panel: room for the captions in every language
    ht->addWidget(cxrgFormaImprimirItemComanda, 1);
    DBCheckBox4 = new rg::ui::DBCheckBox(topo);
    DBCheckBox4->setObjectName(QStringLiteral("DBCheckBox4"));
    DBCheckBox4->setText(u("Imprimir Valor Total \"por Pessoa\" "));
    DBCheckBox4->setDataSource(ds);
    DBCheckBox4->setDataField(QStringLiteral("IMPRIMIR_VALOR_PESSOA"));
    ht->addWidget(DBCheckBox4);
    v->addWidget(topo);

    auto* meio = new QHBoxLayout();
    cxGridDBTableView3 = new rg::ui::DBGrid(grpLocalImpressao);
    cxGridDBTableView3->setObjectName(QStringLiteral("cxGridDBTableView3"));
    cxGridDBTableView3->setDataSource(Ds_LocalImpressao);
    rg::ui::GridColumn empresaCol = coluna("CODIGO_EMPRESA", "Código Empresa");
    empresaCol.visible = false;
    rg::ui::GridColumn codigo = coluna("ID_LOCAL_IMPRESSAO", "Código", 70);
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cxGridDBTableView3->header()->setStretchLastSection(true);
    cxGridDBTableView3->setColumns({empresaCol, codigo, coluna("DESCRICAO", "Descrição", 220), coluna("CAMINHO_IMPRESSORA", "Caminho", 260)});
    // The grid is read-only: locations change only through the buttons, the menu, the shortcuts or
    // a double click, each of which opens the dialog.
    cxGridDBTableView3->setReadOnly(true);
    meio->addWidget(cxGridDBTableView3, 1);

    auto* lado = new QVBoxLayout();
    auto botao = [&](const char* nome, const char* legenda, const char* dica) {
        auto* b = new QPushButton(u(legenda), grpLocalImpressao);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(u(dica));
        b->setAutoDefault(false);
        lado->addWidget(b);
        return b;
    };
    B_Adiciona = botao("B_Adiciona", "Adiciona", "Inclui Local Impressão");
    B_Altera = botao("B_Altera", "Altera", "Altera Local Impressão");
    B_Exclui = botao("B_Exclui", "Exclui", "Exclui Local Impressão");
    lado->addStretch(1);
    meio->addLayout(lado);
    v->addLayout(meio, 1);
    auto* obs = new QLabel(u("Obs.: Local Impressão que esta disponível para ser utilizado na comanda"), grpLocalImpressao);
    obs->setObjectName(QStringLiteral("lblObsLocalImpressao"));
    v->addWidget(obs);
    layout->addWidget(grpLocalImpressao, 1);

    popLocalImpressao = new QMenu(cxGridDBTableView3);
    popLocalImpressao->setObjectName(QStringLiteral("popLocalImpressao"));
    auto item = [&](const char* nome, const char* legenda, const QKeySequence& teclas) {
        QAction* a = popLocalImpressao->addAction(u(legenda));
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(teclas);
        // With WidgetShortcut, Insert, Return and Ctrl+Delete act only while the locations grid
        // has focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        cxGridDBTableView3->addAction(a);
        return a;
    };
    Adiciona1 = item("mniAdicionaLocalImpressao", "&Adiciona", QKeySequence(Qt::Key_Insert));
    MenuItem2 = item("mniModificaLocalImpressao", "&Modifica", QKeySequence(Qt::Key_Return));
    MenuItem3 = item("mniExcluiLocalImpressao", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    cxGridDBTableView3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridDBTableView3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popLocalImpressao->popup(cxGridDBTableView3->viewport()->mapToGlobal(p)); });

    // The buttons and the menu items share the handlers, and each handler checks its button's
    // enabled state. A disabled button therefore also makes its shortcut and menu item do nothing.
    connect(B_Adiciona, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_AdicionaClick));
    connect(B_Altera, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_AlteraClick));
    connect(B_Exclui, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_ExcluiClick));
    connect(Adiciona1, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_AdicionaClick));
    connect(MenuItem2, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_AlteraClick));
    connect(MenuItem3, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_ExcluiClick));
    // A double click on a row opens the change dialog, just like Altera.
    connect(cxGridDBTableView3, &rg::ui::DBGrid::recordDoubleClicked, this, rg::ui::guardedSlot(this, &PaginasGruposComandaAtendente::B_AlteraClick));
}

void PaginasGruposComandaAtendente::montaAtendente()
{
    QWidget* pagina = e_->tsAtendenteFrenteLoja;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);
    chkUtilizaAtendente = new rg::ui::DBCheckBox(pagina);
    chkUtilizaAtendente->setObjectName(QStringLiteral("chkUtilizaAtendente"));
    chkUtilizaAtendente->setText(u("Utiliza Atendente Comanda/Cupom"));
    chkUtilizaAtendente->setDataSource(e_->Lista()->DS_MainTable);
    chkUtilizaAtendente->setDataField(QStringLiteral("UTILIZA_ATENDENTE"));
    layout->addWidget(chkUtilizaAtendente);
    connect(chkUtilizaAtendente, &QCheckBox::clicked, this, [this](bool) {
        rg::ui::runGuarded([this] {
            // UpdateRecord writes the check box state to UTILIZA_ATENDENTE before
            // chkUtilizaAtendenteClick reads the box to enable the attendant controls.
            chkUtilizaAtendente->UpdateRecord();
            chkUtilizaAtendenteClick();
        });
    });

    pnlAtendente = new QFrame(pagina);
    pnlAtendente->setObjectName(QStringLiteral("pnlAtendente"));
    auto* h = new QHBoxLayout(pnlAtendente);
    h->setContentsMargins(0, 0, 0, 0);
    cxGridDBTableAtendente = new rg::ui::DBGrid(pnlAtendente);
    cxGridDBTableAtendente->setObjectName(QStringLiteral("cxGridDBTableAtendente"));
    cxGridDBTableAtendente->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    cxGridDBTableAtendente->setDataSource(dsAtendente);
    rg::ui::GridColumn codigo = coluna("CODIGO_ENTIDADE", "Código", 90);
    codigo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cxGridDBTableAtendente->header()->setStretchLastSection(true);
    cxGridDBTableAtendente->setColumns({codigo, coluna("NOME", "Nome", 320)});
    cxGridDBTableAtendente->setReadOnly(true);
    h->addWidget(cxGridDBTableAtendente, 1);
    auto* lado = new QVBoxLayout();
    auto botao = [&](const char* nome, const char* legenda, const char* dica) {
        auto* b = new QPushButton(u(legenda), pnlAtendente);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(u(dica));
        b->setAutoDefault(false);
        lado->addWidget(b);
        return b;
    };
    btnNovoAtendente = botao("btnNovoAtendente", "Inclui", "Inclui Atendente");
    btnExcluiAtendente = botao("btnExcluiAtendente", "Exclui", "Exclui Atendente");
    lado->addStretch(1);
    h->addLayout(lado);
    layout->addWidget(pnlAtendente, 1);
    connect(btnNovoAtendente, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnNovoAtendenteClick(); }); });
    connect(btnExcluiAtendente, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnExcluiAtendenteClick(); }); });
}

// Reopens the groups, the two location lists and the attendants for the current record. The groups
// grid can be edited and Altera used only when updating is allowed, while Adiciona and Exclui
// follow the insert and delete rights.
void PaginasGruposComandaAtendente::FormShow()
{
    qryGrupoFamilia->Close();
    qryGrupoFamilia->Open();
    ReabreLocaisImpressao();
    cxGridGrupoFamiliaExportarDBTableView1->setReadOnly(!podeGravar(false, true, false));
    B_Adiciona->setEnabled(podeGravar(true, false, false));
    B_Altera->setEnabled(podeGravar(false, true, false));
    B_Exclui->setEnabled(podeGravar(false, false, true));
    ReabreAtendentes();
    chkUtilizaAtendenteClick();
}

void PaginasGruposComandaAtendente::ReabreLocaisImpressao()
{
    Q_LocalImpressao->Close();
    Q_LocalImpressao->Open();
    q_BuscaLocalImpressao->Close();
    q_BuscaLocalImpressao->Open();
}

void PaginasGruposComandaAtendente::ReabreAtendentes()
{
    qryAtendente->Close();
    qryAtendente->Open();
}

// Reads the editor's current NoInsert, NoUpdate and NoDelete flags. It first refuses when the main
// record's own state is not allowed. For example, a record in Insert state with NoInsert set
// disables all three location buttons, Exclui included. A record in Edit state with NoDelete set
// gives false only for podeGravar(false, false, true).
bool PaginasGruposComandaAtendente::podeGravar(bool insere, bool altera, bool exclui) const
{
    const rg::data::Query* t = e_->Lista()->MainTable;
    const bool registroNovo = t && t->State() == DataSetState::Insert;
    const bool registroEditado = t && t->State() == DataSetState::Edit;
    if ((registroNovo && e_->NoInsert()) || (registroEditado && e_->NoUpdate())) return false;
    return !((insere && e_->NoInsert()) || (altera && e_->NoUpdate()) || (exclui && e_->NoDelete()));
}

// Applies the same rule as podeGravar but reads the rights afresh, and aborts the running action
// instead of returning false.
void PaginasGruposComandaAtendente::exigePermissao(bool insere, bool altera, bool exclui) const
{
    // the rights as they are now, as "&Grava" reads them
    const rg::framework::Permissions p = rg::framework::readPermissions();
    const rg::data::Query* t = e_->Lista()->MainTable;
    const bool registroNovo = t && t->State() == DataSetState::Insert;
    const bool registroEditado = t && t->State() == DataSetState::Edit;
    if ((registroNovo && p.noInsert) || (registroEditado && p.noUpdate)) rg::data::Abort();
    if ((insere && p.noInsert) || (altera && p.noUpdate) || (exclui && p.noDelete)) rg::data::Abort();
}

// Does nothing when the main record is not being edited. Otherwise it saves through the editor's
// Grava and puts the record back into Edit so the user can go on. With caixa false, errors reach
// the caller's guarded slot. With caixa true, an abort returns false silently and any other error
// is shown in a message box, also returning false.
bool PaginasGruposComandaAtendente::gravaRegistro(bool caixa)
{
    rg::data::Query* t = e_->Lista()->MainTable;
    if (!editando(t)) return true;
    if (!caixa) {
        e_->Grava();
        t->Edit();
        return true;
    }
    try {
        e_->Grava();
        t->Edit();
    } catch (const rg::data::EAbort&) {
        return false;
    } catch (...) {
        rg::ui::DialogService::instance().messageBox(
            u("Ocorreu um erro ao tentar gravar os Parametros PDV. Segue abaixo o erro retornado.\r") +
                rg::module::errorText(std::current_exception()),
            u("Parametros PDV Empresa"), rg::ui::Icon::Error, rg::ui::Ok);
        return false;
    }
    return true;
}

void PaginasGruposComandaAtendente::B_AdicionaClick()
{
    if (!B_Adiciona->isEnabled()) return;
    exigePermissao(true, false, false);
    // the lists are read again whatever happens in between
    struct Reabre {
        PaginasGruposComandaAtendente* p;
        ~Reabre() { rg::ui::runGuarded([this] { p->ReabreLocaisImpressao(); }); }
    } reabre{this};
    // A new location is added only once the editor's record is saved. When saving fails, no dialog
    // opens, but the lists are still reopened.
    if (!gravaRegistro(true)) return;
    TF_ParametroPDVEmpresaDetalheLocalImpressao dialogo(Ds_LocalImpressao, e_);
    dialogo.Impressoras = Impressoras;
    dialogo.NovoRegistro(*Q_LocalImpressao);
}

void PaginasGruposComandaAtendente::B_AlteraClick()
{
    if (!B_Altera->isEnabled()) return;
    exigePermissao(false, true, false);
    struct Reabre {
        PaginasGruposComandaAtendente* p;
        ~Reabre() { rg::ui::runGuarded([this] { p->ReabreLocaisImpressao(); }); }
    } reabre{this};
    gravaRegistro(false);
    // nothing to change in an empty list
    if (!Q_LocalImpressao->Active() || Q_LocalImpressao->IsEmpty()) return;
    TF_ParametroPDVEmpresaDetalheLocalImpressao dialogo(Ds_LocalImpressao, e_);
    dialogo.Impressoras = Impressoras;
    dialogo.AlteraRegistro(*Q_LocalImpressao);
}

void PaginasGruposComandaAtendente::B_ExcluiClick()
{
    if (!B_Exclui->isEnabled()) return;
    exigePermissao(false, false, true);
    // After a delete only the drop-down list is read again, not the edited location list.
    struct Reabre {
        PaginasGruposComandaAtendente* p;
        ~Reabre()
        {
            rg::ui::runGuarded([this] {
                p->q_BuscaLocalImpressao->Close();
                p->q_BuscaLocalImpressao->Open();
            });
        }
    } reabre{this};
    gravaRegistro(false);
    if (!Q_LocalImpressao->Active() || Q_LocalImpressao->IsEmpty()) return;
    TF_ParametroPDVEmpresaDetalheLocalImpressao dialogo(Ds_LocalImpressao, e_);
    dialogo.ExcluiRegistro(*Q_LocalImpressao, true);
}

void PaginasGruposComandaAtendente::chkUtilizaAtendenteClick()
{
    // The add and delete buttons need both the box ticked and the matching right. Disabling the
    // panel also disables the attendant grid and buttons inside it.
    const bool utiliza = chkUtilizaAtendente->isChecked();
    btnNovoAtendente->setEnabled(utiliza && podeGravar(true, false, false));
    btnExcluiAtendente->setEnabled(utiliza && podeGravar(false, false, true));
    cxGridDBTableAtendente->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    cxGridDBTableAtendente->setGreyed(!utiliza);
    pnlAtendente->setEnabled(utiliza);
}

void PaginasGruposComandaAtendente::btnNovoAtendenteClick()
{
    if (!btnNovoAtendente->isEnabled()) return;
    exigePermissao(true, false, false);
    struct Reabre {
        PaginasGruposComandaAtendente* p;
        ~Reabre() { rg::ui::runGuarded([this] { p->ReabreAtendentes(); }); }
    } reabre{this};
    // Adding requires the editor's record to be saved first. If it is not, no search opens, but
    // the attendants are still reopened.
    if (!gravaRegistro(true)) return;
    e_->assuntoPesquisa_ = u("Atendente");
    // The search is optional on the editor. A missing search, or one that returns nothing, gives a
    // null value, and then no row is added.
    const QVariant escolhido = e_->Pesquisar ? e_->Pesquisar(sqlPesquisaAtendente()) : QVariant();
    if (escolhido.isNull()) return;
    // Append fires OnNewRecord for the company and AfterInsert for the id. Post then writes the
    // row through AfterPost.
    qryAtendente->Append();
    qryAtendente->FieldByName(QStringLiteral("ID_ENTIDADE")).setValue(escolhido);
    qryAtendente->Post();
}

void PaginasGruposComandaAtendente::btnExcluiAtendenteClick()
{
    // An empty or closed list returns before the rights check, so nothing is asked or saved.
    if (!btnExcluiAtendente->isEnabled() || !qryAtendente->Active() || qryAtendente->IsEmpty()) return;
    exigePermissao(false, false, true);
    struct Reabre {
        PaginasGruposComandaAtendente* p;
        ~Reabre() { rg::ui::runGuarded([this] { p->ReabreAtendentes(); }); }
    } reabre{this};
    gravaRegistro(false);
    if (rg::ui::DialogService::instance().messageDlg(u("Deseja excluir o registro?"), rg::ui::MessageKind::Confirmation,
                                                     rg::ui::Yes | rg::ui::No) != rg::ui::Yes)
        return;
    // Delete has no AfterDelete hook, so the delete is applied and committed here directly.
    qryAtendente->Delete();
    qryAtendente->ApplyUpdates();
    qryAtendente->CommitUpdates();
}

bool PaginasGruposComandaAtendente::ValidaAtendente()
{
    // no record open: nothing to guard
    const rg::data::Query* t = e_->Lista()->MainTable;
    // Passes when attendants are not used, or when no record is open.
    if (!chkUtilizaAtendente->isChecked() || !t || !t->Active()) return true;
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q.SQL().setLines({QStringLiteral("SELECT 1"), QStringLiteral("  FROM VORTA_PDV.ATENDENTE_FRENTE_LOJA"),
                      QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // The company is bound as the text of its number, and any matching row is enough to pass.
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(QString::number(empresa()));
    q.Open();
    if (!q.IsEmpty()) return true;
    rg::ui::DialogService::instance().messageDlg(
        u("O campo Utiliza Atendente Comanda/Cupom está marcado, é necessário cadastrar um atendente!"),
        rg::ui::MessageKind::Information, rg::ui::Ok);
    return false;
}

} // namespace rg::pdv
