// The "Pontos de Venda" page of the parameter editor: the company's terminal
// list, the add / modify / delete buttons that open the terminal dialog, and
// the sending of the initial data to the active terminals.
#include "pos_parameters/paginas_terminais.h"

#include "pos_parameters/ponto_venda.h"
#include "pos_parameters/regras_ponto_venda.h"
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"
#include "pos_parameters/tf_parametropdvempresadetalhepontovenda.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/exception.h"
#include "framework/form_builder.h"
#include "ui/apperrors.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"

#include <QHeaderView>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rg::pdv {

namespace {

// Shorthand for the UTF-8 literals with accented captions used on this page.
QString u(const char* s) { return QString::fromUtf8(s); }

// True only for a non-null query in Edit or Insert state; abreDialogo and btnExcluiPontoVendaClick
// use it to decide whether the main record must be saved before the terminal dialog runs.
bool editando(const rg::data::Query* t)
{
    return t && (t->State() == rg::data::DataSetState::Edit || t->State() == rg::data::DataSetState::Insert);
}

} // namespace

// What the terminal rules read of the terminal dialog that is open.
class VisaoDialogoPontoVenda : public VisaoPontoVenda {
public:
    explicit VisaoDialogoPontoVenda(PaginasTerminais* p) : p_(p) {}
    // With no dialog open, the rules see an empty password instead of failing.
    QString senhaAberturaCaixa() const override
    {
        auto* d = p_->Dialogo();
        return d ? d->edtSenhaAberturaCaixa->text() : QString();
    }
    QString senhaBanco() const override
    {
        auto* d = p_->Dialogo();
        return d ? d->edtSenhaBanco->text() : QString();
    }
    // Does nothing when no dialog is open.
    void foca(const char* controle) override
    {
        if (auto* d = p_->Dialogo()) d->Foca(controle);
    }

private:
    PaginasTerminais* p_;
};

// Wires the terminal list: the query gets its update object before cached updates are switched on,
// and the data source is created on the finished query. The rule events read the company, the
// clock and the dialog lazily, at the moment each event runs.
PaginasTerminais::PaginasTerminais(TF_ParametroPDVEmpresaDetalhe* editor)
    : QObject(editor), UPD_PontoVenda(std::make_unique<rg::data::UpdateSql>()), editor_(editor),
      visao_(std::make_unique<VisaoDialogoPontoVenda>(this))
{
    setObjectName(QStringLiteral("PaginasTerminais"));
    Q_PontoVenda = rg::framework::newQuery(editor, "Q_PontoVenda", SQLPontoVenda());
    PreparaAtualizacaoPontoVenda(*UPD_PontoVenda);
    Q_PontoVenda->setUpdateObject(UPD_PontoVenda.get());
    Q_PontoVenda->setCachedUpdates(true);
    DS_PontoVenda = rg::framework::newDataSource(editor, "DS_PontoVenda", Q_PontoVenda);

    EventosPontoVenda eventos;
    eventos.empresa = [this] { return empresaRegistro(); };
    eventos.visao = visao_.get();
    eventos.contexto.estado = editor->Lista()->Q_Estado;
    eventos.contexto.mostra = [](const Mensagem& m) { Mostra(m); };
    // Agora is checked on every call, so a clock set after construction is still used; without
    // one, the current time is used.
    eventos.contexto.agora = [this] { return Agora ? Agora() : QDateTime::currentDateTime(); };
    eventos.manager = &Manager;
    eventos.marcaTipoEmissao = &TipoEmissaoAlterado;
    eventos.aposTipoEmissao = [this](rg::edoc::ResultadoTipoEmissao r) { UltimoTipoEmissao = r; };
    LigaEventosPontoVenda(*Q_PontoVenda, std::move(eventos));

    montaPontosVenda();
    montaNFe();

    // The page is looked up from the index when the signal arrives, and PaginaMudou runs under
    // runGuarded.
    connect(editor->PgeControlParametros, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* pagina = editor_->PgeControlParametros->widget(i);
        rg::ui::runGuarded([this, pagina] { PaginaMudou(pagina); });
    });
}

PaginasTerminais::~PaginasTerminais()
{
    // the list goes before its update object and the rules' view
    delete dialogo_.data();
    // The dialog is deleted first, then the data source, then the query; deleting a null dialog
    // pointer does nothing.
    delete DS_PontoVenda;
    delete Q_PontoVenda;
}

// Finds this page object among the editor's direct children by its fixed object name; a null
// editor yields null.
PaginasTerminais* PaginasTerminais::de(const QObject* editor)
{
    return editor ? editor->findChild<PaginasTerminais*>(QStringLiteral("PaginasTerminais"), Qt::FindDirectChildrenOnly) : nullptr;
}

TF_ParametroPDVEmpresaDetalhePontoVenda* PaginasTerminais::Dialogo() const { return dialogo_; }

// Yields 0 when the main table is missing or closed, or has no CODIGO_EMPRESA field;
// AbrePontoVenda then opens the list with company 0.
qlonglong PaginasTerminais::empresaRegistro() const
{
    rg::data::Query* t = editor_->Lista()->MainTable;
    if (!t || !t->Active()) return 0;
    rg::data::Field* f = t->FindField(QStringLiteral("CODIGO_EMPRESA"));
    return f ? f->AsInteger() : 0;
}

void PaginasTerminais::montaPontosVenda()
{
    QWidget* pagina = editor_->TabPontosVenda;
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* topo = new QFrame(pagina);
    topo->setObjectName(QStringLiteral("pnlPontoVendaTopo"));
    auto* topoLayout = new QHBoxLayout(topo);
    topoLayout->setContentsMargins(0, 0, 0, 0);
    btnEnviarDadosIniciais = new QPushButton(u("Enviar Dados Iniciais"), topo);
    btnEnviarDadosIniciais->setObjectName(QStringLiteral("btnEnviarDadosIniciais"));
    topoLayout->addWidget(btnEnviarDadosIniciais);
    topoLayout->addStretch(1);
    layout->addWidget(topo);

    auto* meio = new QHBoxLayout();
    cxGrdPontoVenda = new rg::ui::DBGrid(pagina);
    cxGrdPontoVenda->setObjectName(QStringLiteral("cxGrdPontoVenda"));
    cxGrdPontoVenda->setLook(rg::ui::DBGrid::Look::WindowsStandard);
    cxGrdPontoVenda->setDataSource(DS_PontoVenda);
    auto coluna = [](const char* campo, const char* legenda, int largura) {
        rg::ui::GridColumn c;
        c.field = QLatin1String(campo);
        c.caption = QString::fromUtf8(legenda);
        c.width = largura;
        c.readOnly = true;
        return c;
    };
    // The mode column shows its value through a combo offering the three integration modes, and
    // the grid as a whole stays read-only.
    rg::ui::GridColumn modo = coluna("MODO_INTEGRACAO", "Modo", 90);
    modo.kind = rg::ui::GridColumn::Kind::ComboBox;
    modo.items = {QStringLiteral("ONLINE"), QStringLiteral("OFFLINE"), QStringLiteral("GIGA")};
    rg::ui::GridColumn ativo = coluna("ATIVO", "Ativo", 50);
    ativo.kind = rg::ui::GridColumn::Kind::CheckBox;
    cxGrdPontoVenda->header()->setStretchLastSection(true);   // the columns fill the page
    cxGrdPontoVenda->setColumns({coluna("CODIGO_PDV", "Código", 70), coluna("NOME_PDV", "Descrição", 260), modo, ativo,
                                 coluna("USUARIO_ENVIO_DADOS", "Usuário", 140), coluna("DATA_ENVIO_DADOS", "Data", 160)});
    cxGrdPontoVenda->setReadOnly(true);
    // who sent the initial data and when, under their own band
    cxGrdPontoVenda->setBands({{QString(), 0, 3}, {u("Envio Dados Iniciais"), 4, 5}});
    meio->addWidget(cxGrdPontoVenda, 1);

    auto* lado = new QVBoxLayout();
    auto botao = [pagina, lado](const char* nome, const char* legenda) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), pagina);
        b->setObjectName(QLatin1String(nome));
        lado->addWidget(b);
        return b;
    };
    btnAdicionaPontoVenda = botao("btnAdicionaPontoVenda", "Adiciona");
    btnModificaPontoVenda = botao("btnModificaPontoVenda", "Modifica");
    btnExcluiPontoVenda = botao("btnExcluiPontoVenda", "Exclui");
    lado->addStretch(1);
    meio->addLayout(lado);
    layout->addLayout(meio, 1);

    // The menu's actions are also added to the grid with WidgetShortcut, so Insert, Return and
    // Ctrl+Delete act only while the grid has focus.
    pmnPontoVenda = new QMenu(cxGrdPontoVenda);
    pmnPontoVenda->setObjectName(QStringLiteral("pmnPontoVenda"));
    mniAdiciona = pmnPontoVenda->addAction(u("&Adiciona"));
    mniAdiciona->setShortcut(QKeySequence(Qt::Key_Insert));
    mniModifica = pmnPontoVenda->addAction(u("&Modifica"));
    mniModifica->setShortcut(QKeySequence(Qt::Key_Return));
    mniExclui = pmnPontoVenda->addAction(u("&Exclui"));
    mniExclui->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {mniAdiciona, mniModifica, mniExclui}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        cxGrdPontoVenda->addAction(a);
    }
    cxGrdPontoVenda->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrdPontoVenda, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmnPontoVenda->popup(cxGrdPontoVenda->viewport()->mapToGlobal(p)); });

    // The buttons, the menu items and a double-click share the same guarded handlers, so each path
    // gets the same enabled-button check inside the handler.
    connect(btnAdicionaPontoVenda, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnAdicionaPontoVendaClick));
    connect(btnModificaPontoVenda, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnModificaPontoVendaClick));
    connect(btnExcluiPontoVenda, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnExcluiPontoVendaClick));
    connect(btnEnviarDadosIniciais, &QPushButton::clicked, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnEnviarDadosIniciaisClick));
    connect(mniAdiciona, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnAdicionaPontoVendaClick));
    connect(mniModifica, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnModificaPontoVendaClick));
    connect(mniExclui, &QAction::triggered, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnExcluiPontoVendaClick));
    connect(cxGrdPontoVenda, &rg::ui::DBGrid::recordDoubleClicked, this, rg::ui::guardedSlot(this, &PaginasTerminais::btnModificaPontoVendaClick));
}

void PaginasTerminais::AbrePontoVenda()
{
    Q_PontoVenda->Close();
    Q_PontoVenda->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresaRegistro());
    Q_PontoVenda->Open();
}

// Both tabs reopen the list: the NFe tab also needs it, because the company code and the
// contingency reasons are read from the current terminal row.
void PaginasTerminais::PaginaMudou(QWidget* pagina)
{
    if (pagina == editor_->TabPontosVenda) {
        AbrePontoVenda();
    } else if (pagina == editor_->TabNFe) {
        AbrePontoVenda();
        MostraStatusNFe();
    }
}

// Opens the terminal dialog to add (novo) or modify. The check against the button's enabled state
// also covers the menu shortcuts and the double-click, which bypass the button itself.
void PaginasTerminais::abreDialogo(bool novo)
{
    QPushButton* botao = novo ? btnAdicionaPontoVenda : btnModificaPontoVenda;
    if (!botao->isEnabled()) return;
    // the list is reopened whatever happens in between
    struct Reabre {
        PaginasTerminais* p;
        ~Reabre()
        {
            delete p->dialogo_.data();
            rg::ui::runGuarded([this] { p->AbrePontoVenda(); });
        }
    } reabre{this};
    try {
        dialogo_ = new TF_ParametroPDVEmpresaDetalhePontoVenda(this, editor_);
        rg::data::Query* registro = editor_->Lista()->MainTable;
        // A main record being edited is saved first and then put back into Edit, so the editor
        // stays in editing mode while the terminal dialog works.
        if (editando(registro)) {
            editor_->Grava();
            registro->Edit();
        }
    } catch (const rg::data::EAbort&) {
        return;
    } catch (...) {
        rg::ui::DialogService::instance().messageBox(
            u("Ocorreu um erro ao tentar gravar os Parametros PDV. Segue abaixo o erro retornado.\r") +
                rg::module::errorText(std::current_exception()),
            u("Parametros PDV Empresa"), rg::ui::Icon::Error, rg::ui::Ok);
        return;
    }
    // The hook receives the dialog before it runs, so a test can act on it.
    if (AoCriarDialogo) AoCriarDialogo(dialogo_);
    if (novo)
        dialogo_->NovoRegistro(*Q_PontoVenda);
    else
        dialogo_->AlteraRegistro(*Q_PontoVenda);
}

void PaginasTerminais::btnAdicionaPontoVendaClick() { abreDialogo(true); }

void PaginasTerminais::btnModificaPontoVendaClick() { abreDialogo(false); }

// Follows the same steps as abreDialogo but has no catch: a failing save leaves this method as an
// exception, and Reabre still deletes the dialog and reopens the list during unwinding.
void PaginasTerminais::btnExcluiPontoVendaClick()
{
    if (!btnExcluiPontoVenda->isEnabled()) return;
    struct Reabre {
        PaginasTerminais* p;
        ~Reabre()
        {
            delete p->dialogo_.data();
            rg::ui::runGuarded([this] { p->AbrePontoVenda(); });
        }
    } reabre{this};
    dialogo_ = new TF_ParametroPDVEmpresaDetalhePontoVenda(this, editor_);
    rg::data::Query* registro = editor_->Lista()->MainTable;
    if (editando(registro)) {
        editor_->Grava();
        registro->Edit();
    }
    if (AoCriarDialogo) AoCriarDialogo(dialogo_);
    dialogo_->ExcluiRegistro(*Q_PontoVenda, true);
}

void PaginasTerminais::btnEnviarDadosIniciaisClick()
{
    auto& d = rg::ui::DialogService::instance();
    // PDV_PENDENTES is read from the current row and counts as 0 when the list is closed or empty;
    // below 1, the user is only told that all active terminals already received the data.
    const qlonglong pendentes =
        Q_PontoVenda->Active() && !Q_PontoVenda->IsEmpty() ? Q_PontoVenda->FieldByName(QStringLiteral("PDV_PENDENTES")).AsInteger() : 0;
    if (pendentes < 1) {
        d.messageDlg(u("Todos os pontos de venda ativos já receberam os dados iniciais,\r\nconfira o conteúdo dos campos "
                       "\"Data\" e \"Usuário\" no Grupo \"Envio Dados Iniciais\"."),
                     rg::ui::MessageKind::Information, rg::ui::Ok);
        return;
    }
    // The question offers only Ok, and the sending goes on only when Ok comes back.
    if (d.messageDlg(u("Deseja enviar os dados iniciais para os pontos de venda ativo desta empresa?"), rg::ui::MessageKind::Warning,
                     rg::ui::Ok) != rg::ui::Ok)
        return;
    // A separate query on the list's database runs the sending block for the main record's
    // ID_PARAMETRO_EMPRESA. Afterwards the list is reopened so the "Usuário" and "Data" columns
    // show the new sending.
    rg::data::Query bloco;
    bloco.setDatabaseName(Q_PontoVenda->DatabaseName());
    bloco.SQL().setLines(SQLEnviaDadosIniciais());
    bloco.ParamByName(QStringLiteral("ID_PARAMETRO_EMPRESA"))
        .setValue(editor_->Lista()->MainTable->FieldByName(QStringLiteral("ID_PARAMETRO_EMPRESA")).Value());
    bloco.ExecSQL();
    d.messageDlg(u("Processamento Concluído."), rg::ui::MessageKind::Warning, rg::ui::Ok);
    AbrePontoVenda();
}

} // namespace rg::pdv
