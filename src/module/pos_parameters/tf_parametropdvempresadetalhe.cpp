/*
 * Builds and drives the editor of one company's POS-parameter record. Every control is bound to
 * the list screen's DS_MainTable, so it reads and writes the list's current record. The
 * constructor lays out twelve tab pages, fills the General and colour pages itself and hands the
 * other pages to helper objects. Each code lookup is stored under its number in lookups_, and its
 * exit and search go through the shared search definitions with a ContextoPesquisa built from the
 * record and the company combo. FormShowDetalhe runs on show and sets up a new or existing record,
 * then reruns the enable rules. It and DBLCBoxEmpresaCloseUp refresh the list's Q_Estado and
 * TabelaPrecoDescentralizada, which VisaoDetalhe and the store rules read.
 */
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "pos_parameters/pagina_grupos_comanda_atendente.h"
#include "pos_parameters/pagina_movimentacao_caixa.h"
#include "pos_parameters/paginas_integracao.h"
#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/paginas_integracao_montagem.h"
#include "pos_parameters/paginas_terminais.h"
#include "pos_parameters/pesquisas.h"
#include "pos_parameters/regras_gravacao.h"
#include "pos_parameters/tf_parametropdvempresa.h"

#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "db/helpers.h"
#include "framework/form_builder.h"
#include "framework/pesquisa_global.h"
#include "ui/apperrors.h"
#include "ui/dbcontrols.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::pdv {

using rg::ui::DBCheckBox;
using rg::ui::DBRadioGroup;

// What the store rules read of the editor.
class VisaoDetalhe : public VisaoEditor {
public:
    // Keeps a non-owning pointer to the editor; the editor holds this view in visao_, created in
    // its constructor, so the view never outlives it.
    explicit VisaoDetalhe(TF_ParametroPDVEmpresaDetalhe* e) : e_(e) {}

    QString senhaSupervisor() const override { return e_->edtSenhaSupervisor->text(); }
    QString empresaSelecionada() const override { return e_->DBLCBoxEmpresa->currentText(); }
    bool imprimeCopiaConvenio() const override { return e_->DBCheckBoxImprimirComprovanteConvenio->isChecked(); }
    int copiasConvenio() const override { return e_->cxDBSpinEditQuantidadeComprovanteConvenio->value(); }
    // Looks the line edit up by object name among all of the editor's descendants. When no edit
    // has that name, it returns an empty string, so a missing control reads as blank text rather
    // than failing.
    QString textoEdit(const char* edit) const override
    {
        auto* w = e_->findChild<QLineEdit*>(QLatin1String(edit));
        return w ? w->text() : QString();
    }
    // Returns one colour per entry of CaixasCores in index order, which is the order of
    // ColunasCores used in montaCores, not the order of the boxes on screen.
    std::vector<CorTerminal> cores() const override
    {
        std::vector<CorTerminal> c;
        for (const CaixaCor* caixa : e_->CaixasCores) c.push_back(caixa->cor());
        return c;
    }
    // A control counts as focusable only if it exists, is enabled and its focus policy includes
    // tab focus. The lookup buttons set Qt::NoFocus, so they are never focusable.
    bool podeFocar(const char* controle) const override
    {
        QWidget* w = e_->findChild<QWidget*>(QLatin1String(controle));
        return w && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    }
    void foca(const char* controle) override
    {
        // Nothing happens for a control that cannot take focus or that already has it, so repeated
        // calls leave the current page alone.
        if (!podeFocar(controle)) return;
        QWidget* w = e_->findChild<QWidget*>(QLatin1String(controle));
        if (w->hasFocus()) return;
        // the page holding the control comes to the front first
        for (QWidget* p = w; p && p != e_; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
        // The loop above walks from the control up to the editor. Whenever an ancestor's
        // grandparent is a QTabWidget that lists that ancestor as a page, the page is made
        // current. A control in pgcFormasVenda therefore brings forward both its inner page and
        // TabGeral before it takes focus.
        w->setFocus(Qt::OtherFocusReason);
    }

private:
    // Not owned: the editor owns this view.
    TF_ParametroPDVEmpresaDetalhe* e_;
};

namespace {

using montagem::aoClicar;
using montagem::emColunas;

// Turns integers into decimal strings for radio-group captions or stored values, keeping the order
// given; numeros({1, 0}) gives "1", "0".
QStringList numeros(std::initializer_list<int> ns)
{
    QStringList l;
    for (int n : ns) l << QString::number(n);
    return l;
}

} // namespace

// ds_ is the list's DS_MainTable, so the editor works on the list's current record and lista must
// not be null. The order of the steps matters: lookups_ is sized before montaGeral binds the
// lookups by number, and the pages exist before the helpers fill them.
TF_ParametroPDVEmpresaDetalhe::TF_ParametroPDVEmpresaDetalhe(TF_ParametroPDVEmpresa* lista, QWidget* parent)
    : TF_DetailGrid5(parent), lista_(lista), ds_(lista->DS_MainTable), visao_(std::make_unique<VisaoDetalhe>(this))
{
    setObjectName(QStringLiteral("F_ParametroPDVEmpresaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Parâmetros PDV por Empresa"));

    // Q_Empresa feeds the company combo. qryParametros reads TABELA_PRECO_DESCENTRALIZADA for one
    // company and is reopened with a new CODIGO_EMPRESA in FormShowDetalhe and
    // DBLCBoxEmpresaCloseUp.
    Q_Empresa = rg::framework::newQuery(this, "Q_Empresa", SQLEmpresasPermitidas());
    DS_Empresa = rg::framework::newDataSource(this, "DS_Empresa", Q_Empresa);
    qryParametros = rg::framework::newQuery(this, "qryParametros", SQLTabelaPrecoDescentralizada());

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* topo = new QFrame(clientArea());
    topo->setObjectName(QStringLiteral("pnlEmpresa"));
    auto* topoLayout = new QHBoxLayout(topo);
    topoLayout->setContentsMargins(0, 0, 0, 0);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), topo);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    DBLCBoxEmpresa = new rg::ui::DBLookupComboBox(topo);
    DBLCBoxEmpresa->setObjectName(QStringLiteral("DBLCBoxEmpresa"));
    // The combo writes the chosen key into the record's CODIGO_EMPRESA. Its list comes from
    // Q_Empresa, is keyed on CODIGO_EMPRESA and shows RAZAO_SOCIAL.
    DBLCBoxEmpresa->setDataSource(ds_);
    DBLCBoxEmpresa->setDataField(QStringLiteral("CODIGO_EMPRESA"));
    DBLCBoxEmpresa->setListSource(DS_Empresa);
    DBLCBoxEmpresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLCBoxEmpresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
    topoLayout->addWidget(lblEmpresa);
    topoLayout->addWidget(DBLCBoxEmpresa, 1);
    layout->addWidget(topo);

    PgeControlParametros = new QTabWidget(clientArea());
    PgeControlParametros->setObjectName(QStringLiteral("PgeControlParametros"));
    layout->addWidget(PgeControlParametros, 1);
    // Each call makes a page as a child of PgeControlParametros and appends its tab, so the order
    // of the calls below is the order of the tabs.
    auto pagina = [this](const char* nome, const char* legenda) {
        auto* w = new QWidget(PgeControlParametros);
        w->setObjectName(QLatin1String(nome));
        PgeControlParametros->addTab(w, QString::fromUtf8(legenda));
        return w;
    };
    TabGeral = pagina("TabGeral", "Geral");
    TabLayoutTela = pagina("TabLayoutTela", "Layout Tela");
    TabMovCaixa = pagina("TabMovCaixa", "Movimentação Caixa");
    TabExpImp = pagina("TabExpImp", "Exportação/Importação");
    tabGrupoFamiliaExportar = pagina("tabGrupoFamiliaExportar", "Grupo de Família à Exportar");
    tbLocalImpressao = pagina("tbLocalImpressao", "Comanda");
    tsAtendenteFrenteLoja = pagina("tsAtendenteFrenteLoja", "Atendente");
    TabPontosVenda = pagina("TabPontosVenda", "Pontos de Venda");
    tabConfiguracaoEmail = pagina("tabConfiguracaoEmail", "Configuração de E-Mail");
    TabNFe = pagina("TabNFe", "NFe");
    TabSheet3 = pagina("TabSheet3", "WebServices eCAX");
    tbContabilidade = pagina("tbContabilidade", "Contabilidade");

    // Must come before montaGeral, because ligaLookup writes slot number-1; binding lookup 24
    // needs at least 24 search definitions.
    lookups_.resize(Pesquisas().size());
    montaGeral();
    montaCores();
    // "Layout Tela" (above the colours), "Exportação/Importação", e-mail, eCAX, accounting
    new PaginasIntegracao(this);
    // Only this helper is kept, because FormShowDetalhe calls MovCaixa->FormShow on every show;
    // the other helpers are given the editor and are not stored here.
    MovCaixa = new PaginaMovimentacaoCaixa(this);
    // "Pontos de Venda" and "NFe": the company's terminals
    new PaginasTerminais(this);

    // activated fires only on a user choice. UpdateRecord first pushes the chosen key into
    // CODIGO_EMPRESA, which DBLCBoxEmpresaCloseUp then reads from the record to reopen Q_Estado.
    connect(DBLCBoxEmpresa, &QComboBox::activated, this, [this](int) {
        rg::ui::runGuarded([this] {
            DBLCBoxEmpresa->UpdateRecord();
            DBLCBoxEmpresaCloseUp();
        });
    });

    // Opens the global search with the lookup's SQL. The dialog title is assuntoPesquisa_, which
    // PesquisaLookup sets just before calling this.
    Pesquisar = [this](const QString& sql) {
        return rg::framework::AbrePesquisa(this, {sql, 1, QString(), true, 3, 2, assuntoPesquisa_});
    };
    // An empty result means no file was chosen, and SelecionaArquivo then leaves the field as it
    // is.
    EscolheArquivo = [](const QString& filter, const QString& folder) {
        return rg::ui::DialogService::instance().openFileName(QString(), filter, folder);
    };
    // Every show runs FormShowDetalhe, which replaces this initial focus with the combo for a new
    // record and with DBRGModeloPesquisa for an existing one.
    OnShow = [this] { FormShowDetalhe(); };
    InitialFocus = DBEdtClientePadrao;
    // "Grupo de Família à Exportar", "Comanda" and "Atendente": the lists
    // kept beside the record (they follow the editor's show step)
    new PaginasGruposComandaAtendente(this);
    resize(980, 700);
}

TF_ParametroPDVEmpresaDetalhe::~TF_ParametroPDVEmpresaDetalhe() = default;

// Null when there is no data source; callers check before using the record.
rg::data::Query* TF_ParametroPDVEmpresaDetalhe::registro() const { return ds_ ? ds_->DataSet() : nullptr; }

// True only while the record is in Edit or Insert. Fields are written directly only in those
// states, for example the address flag in DBRGDadosClienteClick.
bool TF_ParametroPDVEmpresaDetalhe::editando() const
{
    const rg::data::Query* t = registro();
    return t && (t->State() == rg::data::DataSetState::Edit || t->State() == rg::data::DataSetState::Insert);
}

// empresaRegistro is the record's CODIGO_EMPRESA, or 0 when the record is closed or lacks the
// field. empresaSelecionada is the combo key, falling back to empresaRegistro. For example, record
// 0 with combo key 7 gives 7. The main company is looked up only on request and for a positive
// selection. The price-table flag is copied from the list.
ContextoPesquisa TF_ParametroPDVEmpresaDetalhe::contextoPesquisa(bool comEmpresaPrincipal) const
{
    ContextoPesquisa c;
    rg::data::Query* t = registro();
    rg::data::Field* f = t && t->Active() ? t->FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    c.empresaRegistro = f ? f->AsInteger() : 0;
    const QVariant caixa = DBLCBoxEmpresa->keyValue();
    c.empresaSelecionada = caixa.isNull() ? c.empresaRegistro : caixa.toLongLong();
    if (comEmpresaPrincipal && c.empresaSelecionada > 0) c.empresaPrincipal = rg::module::EmpresaPrincipal(c.empresaSelecionada);
    c.tabelaPrecoDescentralizada = lista_->TabelaPrecoDescentralizada;
    return c;
}

// Builds one grid row in columns 0 to 3: a caption named "lbl" plus the edit's name, a DBEdit
// bound to colunaCodigo, a "..." button and a DBText bound to colunaDescricaoRegistro.
// PesquisaLookup later finds the caption by that name. Pesquisa(numero) must return a definition,
// since d is dereferenced.
TF_ParametroPDVEmpresaDetalhe::Lookup& TF_ParametroPDVEmpresaDetalhe::ligaLookup(int numero, QWidget* area, QGridLayout* grid,
                                                                                  int linha, const char* legenda)
{
    const DefinicaoPesquisa* d = Pesquisa(numero);
    Lookup l;
    l.definicao = d;
    auto* rotulo = new QLabel(QString::fromUtf8(legenda), area);
    rotulo->setObjectName(QStringLiteral("lbl") + QLatin1String(d->edit));
    l.edit = new rg::ui::DBEdit(area);
    l.edit->setObjectName(QLatin1String(d->edit));
    l.edit->setDataSource(ds_);
    l.edit->setDataField(QLatin1String(d->colunaCodigo));
    l.edit->setMaximumWidth(100);
    l.botao = new QToolButton(area);
    l.botao->setObjectName(QLatin1String(d->botao));
    l.botao->setText(QStringLiteral("..."));
    l.botao->setFocusPolicy(Qt::NoFocus);
    l.descricao = new rg::ui::DBText(area);
    l.descricao->setObjectName(QLatin1String(d->rotulo));
    l.descricao->setDataSource(ds_);
    l.descricao->setDataField(QLatin1String(d->colunaDescricaoRegistro));
    grid->addWidget(rotulo, linha, 0);
    grid->addWidget(l.edit, linha, 1);
    grid->addWidget(l.botao, linha, 2);
    grid->addWidget(l.descricao, linha, 3);

    // Leaving the edit validates the typed code through SaiLookup, with the same number captured.
    l.edit->OnExit = [this, numero](QWidget*) { SaiLookup(numero); };
    connect(l.botao, &QToolButton::clicked, this, [this, numero] { rg::ui::runGuarded([this, numero] { PesquisaLookup(numero); }); });
    // F3 in the edit clicks the button
    connect(l.edit, &rg::ui::DBEdit::searchRequested, this, [this, numero] {
        // Only an enabled button is clicked, so F3 does nothing while HabilitaGorjeta has disabled
        // the tip-product buttons.
        const Lookup* lk = lookup(numero);
        if (lk && lk->botao->isEnabled()) lk->botao->click();
    });
    // Lookup number 1 goes in slot 0. The returned reference stays valid because lookups_ is sized
    // only once, before any binding.
    lookups_[size_t(numero - 1)] = l;
    return lookups_[size_t(numero - 1)];
}

// Returns null for numbers outside 1 to lookups_.size() and for slots with no definition, so
// callers can pass any number.
const TF_ParametroPDVEmpresaDetalhe::Lookup* TF_ParametroPDVEmpresaDetalhe::lookup(int numero) const
{
    if (numero < 1 || size_t(numero) > lookups_.size()) return nullptr;
    const Lookup& l = lookups_[size_t(numero - 1)];
    return l.definicao ? &l : nullptr;
}

// SaiPesquisa gets the definition, the record, the typed text, the context and a callback that
// shows its messages. The context includes the main company only under the ContaEmpresaPrincipal
// rule.
void TF_ParametroPDVEmpresaDetalhe::SaiLookup(int numero)
{
    const Lookup* l = lookup(numero);
    rg::data::Query* t = registro();
    if (!l || !t) return;
    const bool principal = l->definicao->regra == RegraPropria::ContaEmpresaPrincipal;
    const SaidaPesquisa s =
        SaiPesquisa(*l->definicao, *t, l->edit->text(), contextoPesquisa(principal), [](const Mensagem& m) { Mostra(m); });
    // When the result asks for focus or an interruption, focus goes back to the edit, before
    // rg::data::Abort is called for an interruption.
    if (s.focaEdit || s.interrompe) l->edit->setFocus(Qt::OtherFocusReason);
    if (s.interrompe) rg::data::Abort();
}

// Runs the search for one lookup and writes the choice into the record.
void TF_ParametroPDVEmpresaDetalhe::PesquisaLookup(int numero)
{
    const Lookup* l = lookup(numero);
    rg::data::Query* t = registro();
    if (!l || !t) return;
    const DefinicaoPesquisa& d = *l->definicao;
    // A definition marked soHabilitado ignores a disabled button, even when called directly.
    if (d.soHabilitado && !l->botao->isEnabled()) return;
    if (d.focaAntes) l->edit->setFocus(Qt::OtherFocusReason);
    // the dialog's title names what is searched: the caption of the lookup
    const QLabel* rotulo = findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(d.edit));
    // Read by the Pesquisar lambda as the dialog title, so it must be set before the search opens.
    assuntoPesquisa_ = rotulo ? rotulo->text() : QString();
    const QVariant escolhido =
        Pesquisar ? Pesquisar(d.pesquisa(contextoPesquisa(d.regra == RegraPropria::ContaEmpresaPrincipal))) : QVariant();
    // A null choice ends here, except under ContaEmpresaPrincipal, where GravaEscolha still runs
    // with the null value.
    if (escolhido.isNull() && d.regra != RegraPropria::ContaEmpresaPrincipal) return;
    // When the record cannot enter edit, nothing is written.
    if (!ds_->Edit()) return;
    GravaEscolha(d, *t, escolhido);
    if (escolhido.isNull()) return;
    // A non-null choice is then validated by SaiLookup, as if the user had typed it and left the
    // edit.
    l->edit->setFocus(Qt::OtherFocusReason);
    SaiLookup(numero);
}

// Builds the General page in three stacked parts: an upper grid of options and lookups, a lower
// framed grid, and the small tab set pgcFormasVenda. It ends by wiring the rules that enable
// dependent controls.
void TF_ParametroPDVEmpresaDetalhe::montaGeral()
{
    auto* geral = new QVBoxLayout(TabGeral);
    geral->setContentsMargins(4, 4, 4, 4);

    auto check = [this](QWidget* area, const char* nome, const char* legenda, const char* coluna) {
        auto* c = new DBCheckBox(area);
        c->setObjectName(QLatin1String(nome));
        c->setText(QString::fromUtf8(legenda));
        c->setDataSource(ds_);
        c->setDataField(QLatin1String(coluna));
        return c;
    };
    // Each item has a caption and a stored value in the same position. emColunas spreads the items
    // over the given number of columns.
    auto radio = [this](QWidget* area, const char* nome, const char* titulo, const char* coluna, const QStringList& legendas,
                        const QStringList& valores, int colunas) {
        auto* g = new DBRadioGroup(area);
        g->setObjectName(QLatin1String(nome));
        g->setTitle(QString::fromUtf8(titulo));
        g->setItems(legendas, valores);
        g->setDataSource(ds_);
        g->setDataField(QLatin1String(coluna));
        emColunas(g, colunas);
        return g;
    };
    // Generic, so it serves DBEdit, DBNumberEdit, DBSpinEdit, DBDateEdit and DBTimeEdit and
    // returns the same pointer type. area is unused because the widget is already parented by its
    // constructor.
    auto bound = [this](auto* c, QWidget* area, const char* nome, const char* coluna) {
        (void)area;
        c->setObjectName(QLatin1String(nome));
        c->setDataSource(ds_);
        c->setDataField(QLatin1String(coluna));
        return c;
    };
    auto rotulo = [](QWidget* area, const char* nome, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), area);
        l->setObjectName(QLatin1String(nome));
        return l;
    };

    // upper panel
    auto* superior = new QFrame(TabGeral);
    superior->setObjectName(QStringLiteral("pnlGeralSuperior"));
    auto* gs = new QGridLayout(superior);
    gs->setContentsMargins(0, 0, 0, 0);
    // The first caption stores 1 and the second stores 0.
    DBRGModeloPesquisa = radio(superior, "DBRGModeloPesquisa", "Modelo Pesquisa Produto", "MODELO_PESQUISA_PRODUTO",
                               {QStringLiteral("Fechada (Selecionar Produtos)"), QStringLiteral("Aberta")}, numeros({1, 0}), 2);
    // Stores 0, 1 or 2. Only item index 1, which stores "1", enables the address rule, so
    // DBRGDadosClienteClick's itemIndex test and FormShowDetalhe's field test agree.
    DBRGDadosCliente = radio(superior, "DBRGDadosCliente", "Dados Solicitar Cliente", "SOLICITA_CPF_ECF",
                             {QStringLiteral("CPF/CNPJ"), QStringLiteral("CPF/CNPJ e Endereço"), QStringLiteral("Nenhum")},
                             numeros({0, 1, 2}), 3);
    gs->addWidget(DBRGModeloPesquisa, 0, 0, 1, 2);
    gs->addWidget(DBRGDadosCliente, 0, 2, 1, 2);

    auto* codigos = new QWidget(superior);
    auto* gc = new QGridLayout(codigos);
    gc->setContentsMargins(0, 0, 0, 0);
    // Lookups 1, 13 and 2 fill rows 0 to 2, and the returned slots supply the member pointers.
    Lookup& l1 = ligaLookup(1, codigos, gc, 0, "Cliente Padrão");
    DBEdtClientePadrao = l1.edit;
    btnClientePadrao = l1.botao;
    DBTxtClientePadrao = l1.descricao;
    Lookup& l13 = ligaLookup(13, codigos, gc, 1, "Agente Vendas Padrão");
    edtAgenteVendasPadrao = l13.edit;
    btnAgenteVendasPadrao = l13.botao;
    txtAgenteVendasPadrao = l13.descricao;
    Lookup& l2 = ligaLookup(2, codigos, gc, 2, "Tabela Preço Padrão");
    DBEdtTabelaPrecoPadrao = l2.edit;
    btnTabelaPrecoPadrao = l2.botao;
    DBTxtTabelaPrecoPadrao = l2.descricao;
    gc->addWidget(rotulo(codigos, "lblCaminhoHelp", "Caminho Help"), 3, 0);
    DBEdtCaminhoHelp = bound(new rg::ui::DBEdit(codigos), codigos, "DBEdtCaminhoHelp", "CAMINHO_HELP");
    gc->addWidget(DBEdtCaminhoHelp, 3, 1, 1, 3);
    // Not focusable. Clicking it picks a file into CAMINHO_HELP through btnCaminhoHelpClick.
    btnCaminhoHelp = new QToolButton(codigos);
    btnCaminhoHelp->setObjectName(QStringLiteral("btnCaminhoHelp"));
    btnCaminhoHelp->setText(QStringLiteral("..."));
    btnCaminhoHelp->setFocusPolicy(Qt::NoFocus);
    gc->addWidget(btnCaminhoHelp, 3, 4);
    gc->addWidget(rotulo(codigos, "lblMensagemCupom", "Mensagem Cupom"), 4, 0);
    DBEdtMensagemCupom = bound(new rg::ui::DBEdit(codigos), codigos, "DBEdtMensagemCupom", "MENSAGEM_CUPOM");
    gc->addWidget(DBEdtMensagemCupom, 4, 1, 1, 3);
    gc->addWidget(rotulo(codigos, "lblDescMaximo", "Desconto Máximo Permitido"), 5, 0);
    DBEdtDescMaximo = bound(new rg::ui::DBNumberEdit(codigos), codigos, "DBEdtDescMaximo", "PERC_DESCONTO_MAXIMO_VENDA");
    DBEdtDescMaximo->setMaximumWidth(100);
    gc->addWidget(DBEdtDescMaximo, 5, 1);
    gc->addWidget(rotulo(codigos, "lblPercDescMaximo", "%"), 5, 2);
    gc->setColumnStretch(3, 1);
    gs->addWidget(codigos, 1, 0, 1, 4);

    // Captions only, 2 to 5, laid out in four columns.
    DBRGCasasDecPreco = radio(superior, "DBRGCasasDecPreco", "Casas Decimais Para Preço", "CASAS_DECIMAIS_PRECO",
                              numeros({2, 3, 4, 5}), {}, 4);
    DBRGCasasDecQuantidade = radio(superior, "DBRGCasasDecQuantidade", "Casas Decimais Para Quantidade",
                                   "CASAS_DECIMAIS_QUANTIDADE", numeros({0, 1, 2, 3, 4}), {}, 5);
    gs->addWidget(DBRGCasasDecPreco, 2, 0, 1, 2);
    gs->addWidget(DBRGCasasDecQuantidade, 2, 2, 1, 2);

    auto* endereco = new QWidget(superior);
    auto* ge = new QHBoxLayout(endereco);
    ge->setContentsMargins(0, 0, 0, 0);
    CHK_ObrigaEndereco = check(endereco, "CHK_ObrigaEndereco", "Obrigatório informar Endereço para Vendas igual ou superior a R$",
                               "OBRIGATORIO_INFORMAR_ENDERECO");
    // Enabled only while CHK_ObrigaEndereco is checked (CHK_ObrigaEnderecoClick).
    DBE_ValorObrigatorio = bound(new rg::ui::DBNumberEdit(endereco), endereco, "DBE_ValorObrigatorio", "VALOR_OBRIGA_ENDERECO");
    DBE_ValorObrigatorio->setDisplayMask(QLatin1String(kFormatoValorEndereco));
    DBE_ValorObrigatorio->setMaximumWidth(120);
    ge->addWidget(CHK_ObrigaEndereco);
    ge->addWidget(DBE_ValorObrigatorio);
    ge->addStretch(1);
    gs->addWidget(endereco, 3, 0, 1, 4);

    // Pairs a member pointer with its name, caption and column, so one loop creates each check box
    // and stores it in its member.
    struct Marca {
        DBCheckBox** destino;
        const char* nome;
        const char* legenda;
        const char* coluna;
    };
    const Marca marcas[] = {
        {&chkInformarMotivo, "chkInformarMotivo", "Informar motivo para Acréscimo/Desconto", "SOLICITA_MOTIVO_DESC_ACRES"},
        {&DBCBoxArredondaValor, "DBCBoxArredondaValor", "Arredondar Valor Parcela (Facilitar Troco)", "ARREDONDAR_VALOR_PARCELA"},
        {&DBCBoxProdutosAtivos, "DBCBoxProdutosAtivos", "Exibir Somente Produtos Ativos", "PESQUISA_PRODUTO_ATIVO"},
        {&dbChkInformarCPF, "dbChkInformarCPF", "Solicitar CPF ao iniciar venda", "INFORMAR_CPF"},
        {&dbChkNaoValidarLimiteCredito, "dbChkNaoValidarLimiteCredito", "Não Validar Limite Crédito", "NAO_VALIDAR_LIMITE_CREDITO"},
        {&chkBloquearDigitarCodiBarras, "chkBloquearDigitarCodiBarras", "Bloquear digitação do código de barras",
         "BLOQUEAR_DIGITACAO_COD_BARRAS"},
        {&DBCheckBox7, "DBCheckBox7", "Utilizar Valor Unit. Bruto no item em promoção (jogando diferença em desconto)",
         "UTILIZA_VR_BRUTO_PROMOCIONAL"},
        {&chkSOLICITA_TIPO_DOCUMENTO, "chkSOLICITA_TIPO_DOCUMENTO", "Escolher Modelo Documento NFe ou NFCe por Venda",
         "SOLICITA_TIPO_DOCUMENTO"},
        {&DBCheckBox2, "DBCheckBox2", "Sincronizar Carga Dados", "ATUALIZA_SINCRONISMO"},
        {&DBCheckBoxImprimirComprovanteConvenio, "DBCheckBoxImprimirComprovanteConvenio", "Imprimir Cópia Comprovante Convênio",
         "ECAX_IMPRIMIR_COPIA_CONVENIO"},
        {&DBCBoxComprParcelamento, "DBCBoxComprParcelamento", "Imprimir Comprovante Parcelamento", "IMPRIME_PARCELAMENTO_ECF"},
    };
    int i = 0;
    for (const Marca& m : marcas) {
        *m.destino = check(superior, m.nome, m.legenda, m.coluna);
        // Two per row from row 4, each spanning two columns: i=0 goes to row 4 column 0, i=1 to
        // row 4 column 2, and i=10 to row 9 column 0.
        gs->addWidget(*m.destino, 4 + i / 2, (i % 2) * 2, 1, 2);
        ++i;
    }
    geral->addWidget(superior);

    // lower panel
    auto* inferior = new QFrame(TabGeral);
    inferior->setObjectName(QStringLiteral("pnlGeralInferior"));
    inferior->setFrameShape(QFrame::StyledPanel);
    auto* gi = new QGridLayout(inferior);
    gi->addWidget(rotulo(inferior, "lblDigitoInicialCodigoBarra", "Código de Barras Dígito Inicial"), 0, 0);
    DBDigitoInicialCodigoBarra = bound(new rg::ui::DBEdit(inferior), inferior, "DBDigitoInicialCodigoBarra", "DIGITO_INICIAL_BALANCA");
    // The initial digit is a single character.
    DBDigitoInicialCodigoBarra->setMaxLength(1);
    DBDigitoInicialCodigoBarra->setMaximumWidth(40);
    gi->addWidget(DBDigitoInicialCodigoBarra, 0, 1);
    RGQtDigitoCodBarra = radio(inferior, "RGQtDigitoCodBarra", "Quantidade de Dígitos", "QUANTIDADE_CODIGO_BALANCA",
                               numeros({4, 5, 6}), {}, 3);
    gi->addWidget(RGQtDigitoCodBarra, 0, 2);
    RGImprimirImpostosCupom = radio(inferior, "RGImprimirImpostosCupom", "Imprimir Resumo Impostos no Cupom", "IMPRIMIR_IMPOSTO_CUPOM",
                                    {QStringLiteral("Nenhum"), QStringLiteral("Por Imposto"), QStringLiteral("Total Geral")},
                                    numeros({0, 1, 2}), 3);
    gi->addWidget(RGImprimirImpostosCupom, 0, 3);
    RGCursorPressionarF8 = radio(inferior, "RGCursorPressionarF8", "Foco Cursor Ao Pressionar F8 (Finalizar Venda)",
                                 "CURSOR_FINALIZAR_VENDA", {QStringLiteral("Cliente"), QStringLiteral("Formas de Pagamento")},
                                 numeros({0, 1}), 2);
    gi->addWidget(RGCursorPressionarF8, 1, 2, 1, 2);
    gi->addWidget(rotulo(inferior, "lblQuantidadeComprovanteConvenio", "Quantidade Cópia Comprovante de Convênio"), 1, 0);
    cxDBSpinEditQuantidadeComprovanteConvenio =
        bound(new rg::ui::DBSpinEdit(inferior), inferior, "cxDBSpinEditQuantidadeComprovanteConvenio", "ECAX_QTD_COPIA_CONVENIO");
    // Copies range from 0 to 5. The box is enabled only while the copy check box is checked.
    cxDBSpinEditQuantidadeComprovanteConvenio->setRange(0, 5);
    gi->addWidget(cxDBSpinEditQuantidadeComprovanteConvenio, 1, 1);
    gi->addWidget(rotulo(inferior, "lblQtdeFaixaNFE", "Quantidade Faixa NFe"), 2, 0);
    DBEdtQtdeFaixaNFE = bound(new rg::ui::DBNumberEdit(inferior), inferior, "DBEdtQtdeFaixaNFE", "QUANTIDADE_FAIXA_NFE");
    DBEdtQtdeFaixaNFE->setDisplayMask(QStringLiteral("0"));
    DBEdtQtdeFaixaNFE->setMaximumWidth(80);
    gi->addWidget(DBEdtQtdeFaixaNFE, 2, 1);
    auto* cupons = new QWidget(inferior);
    auto* gcup = new QHBoxLayout(cupons);
    gcup->setContentsMargins(0, 0, 0, 0);
    // The check box enables the start date and the interval edit next to it
    // (ckbAtivaControleCuponsIgnoradosClick).
    ckbAtivaControleCuponsIgnorados = check(cupons, "ckbAtivaControleCuponsIgnorados", "Ativar Controle de Cupons Ignorados em ",
                                            "ATIVA_CONTROLE_CUPOM_IGNORADO");
    dteDataInicioCuponIgnorados =
        bound(new rg::ui::DBDateEdit(cupons), cupons, "dteDataInicioCuponIgnorados", "INICIO_CONTROLE_CUPOM_IGNORADO");
    dteIntervaloCuponsIgnorados =
        bound(new rg::ui::DBTimeEdit(cupons), cupons, "dteIntervaloCuponsIgnorados", "INTERVALO_CONT_CUPOM_IGNORADO");
    dteDataInicioCuponIgnorados->setMaximumWidth(100);
    dteIntervaloCuponsIgnorados->setMaximumWidth(60);
    gcup->addWidget(ckbAtivaControleCuponsIgnorados);
    gcup->addWidget(dteDataInicioCuponIgnorados);
    gcup->addWidget(rotulo(cupons, "lblIntervaloCuponsIgnorados", "com um intervalo de "));
    gcup->addWidget(dteIntervaloCuponsIgnorados);
    gcup->addWidget(rotulo(cupons, "lblHoraMinCuponsIgnorados", "Hora/Min"));
    gcup->addStretch(1);
    gi->addWidget(cupons, 3, 0, 1, 4);
    geral->addWidget(inferior);

    // third panel: its own small pages
    pgcFormasVenda = new QTabWidget(TabGeral);
    pgcFormasVenda->setObjectName(QStringLiteral("pgcFormasVenda"));
    auto* formas = new QWidget(pgcFormasVenda);
    formas->setObjectName(QStringLiteral("tsFormaPagamento"));
    auto* gf = new QGridLayout(formas);
    const Marca pagamentos[] = {
        {&DBCBoxTelaCheque, "DBCBoxTelaCheque", "Abrir Tela Cadastro Cheque ao Utilizar esta Forma de Pagamento", "TELA_CADASTRO_CHEQUE"},
        {&DBCBoxTelaCartao, "DBCBoxTelaCartao", "Abrir Tela Cadastro Cartão ao Utilizar esta Forma de Pagamento", "TELA_CADASTRO_CARTAO"},
        {&chkUtilizaTicket, "chkUtilizaTicket", "Utilizar Ticket como Forma de Pagamento", "UTILIZA_TICKET"},
        {&chkUtilizaVoucher, "chkUtilizaVoucher", "Utilizar Voucher como Forma de Pagamento", "UTILIZA_VOUCHER"},
        {&chkUtilizaPIX, "chkUtilizaPIX", "Utilizar PIX como Forma de Pagamento", "UTILIZA_PIX"},
        {&chkUtilizaBoleto, "chkUtilizaBoleto", "Utilizar Boleto como Forma de Pagamento", "UTILIZA_BOLETO"},
        {&chkUtilizaAPrazo, "chkUtilizaAPrazo", "Utilizar A Prazo como Forma de Pagamento", "UTILIZA_APRAZO"},
    };
    i = 0;
    for (const Marca& m : pagamentos) {
        *m.destino = check(formas, m.nome, m.legenda, m.coluna);
        // Four per column: i=0 to 3 fill column 0, rows 0 to 3, and i=4 to 6 fill column 1, rows 0
        // to 2.
        gf->addWidget(*m.destino, i % 4, i / 4);
        ++i;
    }
    pgcFormasVenda->addTab(formas, QStringLiteral("Forma Pagamento"));

    auto* iniciar = new QWidget(pgcFormasVenda);
    iniciar->setObjectName(QStringLiteral("tsFormaIniciarVenda"));
    auto* gin = new QVBoxLayout(iniciar);
    // No title. The three options store "N", "F" and "L" in the order shown.
    rgFormaInicarVenda = radio(iniciar, "rgFormaInicarVenda", "", "FORMA_INICIAR_VENDA",
                               {QStringLiteral("Permanecer com os dados da última venda"),
                                QStringLiteral("Limpar os dados da última venda exceto a fita"),
                                QStringLiteral("Limpar todos os dados da última venda da tela")},
                               {QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("L")}, 1);
    gin->addWidget(rgFormaInicarVenda);
    gin->addStretch(1);
    pgcFormasVenda->addTab(iniciar, QStringLiteral(" Forma Iniciar Venda "));

    auto* gorjeta = new QWidget(pgcFormasVenda);
    gorjeta->setObjectName(QStringLiteral("tsCobrarGorjeta"));
    auto* gg = new QVBoxLayout(gorjeta);
    cbUtilizaGorjetaComanda = check(gorjeta, "cbUtilizaGorjetaComanda", "Cobrar Gorjeta", "COBRAR_GORJETA");
    gg->addWidget(cbUtilizaGorjetaComanda);
    // Holds the percentage and the SAT and NFCe-NFe product lookups (23 and 24). HabilitaGorjeta
    // enables it together with its edits and buttons.
    pnlGorjetaComanda = new QFrame(gorjeta);
    pnlGorjetaComanda->setObjectName(QStringLiteral("pnlGorjetaComanda"));
    auto* gp = new QGridLayout(pnlGorjetaComanda);
    gp->setContentsMargins(0, 0, 0, 0);
    gp->addWidget(rotulo(pnlGorjetaComanda, "lblPercGorjeta", "% Gorjeta"), 0, 0);
    edtPercGorjeta = bound(new rg::ui::DBNumberEdit(pnlGorjetaComanda), pnlGorjetaComanda, "edtPercGorjeta", "PERCENTUAL_GORJETA");
    edtPercGorjeta->setMaximumWidth(100);
    gp->addWidget(edtPercGorjeta, 0, 1);
    Lookup& l23 = ligaLookup(23, pnlGorjetaComanda, gp, 1, "Produto SAT");
    edtProdutoGorjetaSAT = l23.edit;
    btnProdutoGorjetaSAT = l23.botao;
    txtProdutoGorjetaSAT = l23.descricao;
    Lookup& l24 = ligaLookup(24, pnlGorjetaComanda, gp, 2, "Produto NFCe-NFe");
    edtProdutoGorjetaNFCeNFe = l24.edit;
    btnProdutoGorjetaNFCeNFe = l24.botao;
    txtProdutoGorjetaNFCeNFe = l24.descricao;
    gp->setColumnStretch(3, 1);
    gg->addWidget(pnlGorjetaComanda);
    gg->addStretch(1);
    pgcFormasVenda->addTab(gorjeta, QStringLiteral(" Cobrar Gorjeta"));
    geral->addWidget(pgcFormasVenda, 1);

    // dependent controls
    aoClicar(DBRGDadosCliente, this, [this] { DBRGDadosClienteClick(); });
    aoClicar(CHK_ObrigaEndereco, this, [this] { CHK_ObrigaEnderecoClick(); });
    aoClicar(ckbAtivaControleCuponsIgnorados, this, [this] { ckbAtivaControleCuponsIgnoradosClick(); });
    aoClicar(DBCheckBoxImprimirComprovanteConvenio, this, [this] { DBCheckBoxImprimirComprovanteConvenioClick(); });
    aoClicar(cbUtilizaGorjetaComanda, this, [this] { HabilitaGorjeta(); });
    connect(btnCaminhoHelp, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnCaminhoHelpClick(); }); });
}

// CaixasCores gets one slot per entry of ColunasCores, and each box is stored at its column index,
// not its screen order. The form colour, shown first, is index 14. Row 0 holds the ribbon group,
// rows 1 to 3 the single colours, row 4 the headers and rows 5 to 10 the font and background
// pairs.
void TF_ParametroPDVEmpresaDetalhe::montaCores()
{
    // "Layout Tela": the group "Cores" (ribbon colour, form and button
    // colours, the matrix of the screen objects)
    auto* layout = new QVBoxLayout(TabLayoutTela);
    auto* grupo = new QGroupBox(QStringLiteral("Cores"), TabLayoutTela);
    grupo->setObjectName(QStringLiteral("grpCores"));
    auto* g = new QGridLayout(grupo);
    DBRGRibbon = new DBRadioGroup(grupo);
    DBRGRibbon->setObjectName(QStringLiteral("DBRGRibbon"));
    DBRGRibbon->setTitle(QStringLiteral("Ribbon"));
    DBRGRibbon->setItems({QStringLiteral("Azul"), QStringLiteral("Preto"), QStringLiteral("Cinza")}, numeros({0, 1, 2}));
    DBRGRibbon->setDataSource(ds_);
    DBRGRibbon->setDataField(QStringLiteral("COR_RIBBON"));
    emColunas(DBRGRibbon, 3);
    g->addWidget(DBRGRibbon, 0, 0, 1, 3);

    const QStringList& colunas = ColunasCores();
    CaixasCores.assign(size_t(colunas.size()), nullptr);
    auto caixa = [&](const char* nome, int indice) {
        auto* c = new CaixaCor(grupo);
        c->setObjectName(QLatin1String(nome));
        rg::ui::markAsData(c);   // shows the colour's value
        CaixasCores[size_t(indice)] = c;
        return c;
    };
    struct Simples {
        const char* nome;
        const char* legenda;
        int indice;
    };
    const Simples simples[] = {{"cbColorFormulario", "Formulário", 14},
                               {"cbColorBotAcima", "Botões Acima", 12},
                               {"cbColorBotAbaixo", "Botões Abaixo", 13}};
    int linha = 1;
    for (const Simples& s : simples) {
        g->addWidget(new QLabel(QString::fromUtf8(s.legenda), grupo), linha, 0);
        g->addWidget(caixa(s.nome, s.indice), linha, 1);
        ++linha;
    }
    g->addWidget(new QLabel(QStringLiteral("Objeto"), grupo), linha, 0);
    g->addWidget(new QLabel(QStringLiteral("Fonte"), grupo), linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Fundo"), grupo), linha, 2);
    ++linha;
    struct Objeto {
        const char* legenda;
        const char* fonte;
        int iFonte;
        const char* fundo;
        int iFundo;
    };
    const Objeto objetos[] = {
        {"Título da Grade", "cbColorFonTitGrade", 0, "cbColorFunTitGrade", 1},
        {"Célula 1 da Grade", "cbColorFonCel1Grade", 2, "cbColorFunCel1Grade", 3},
        {"Célula 2 da Grade", "cbColorFonCel2Grade", 4, "cbColorFunCel2Grade", 5},
        {"Célula Selecionada da Grade", "cbColorFonCelSelGrade", 6, "cbColorFunCelSelGrade", 7},
        {"Campo Desabilitado", "cbColorFonCampDesab", 10, "cbColorFunCampDesab", 11},
        {"Campo Selecionado", "cbColorFonCampSelecionado", 8, "cbColorFunCampSelecionado", 9},
    };
    for (const Objeto& o : objetos) {
        g->addWidget(new QLabel(QString::fromUtf8(o.legenda), grupo), linha, 0);
        g->addWidget(caixa(o.fonte, o.iFonte), linha, 1);
        g->addWidget(caixa(o.fundo, o.iFundo), linha, 2);
        ++linha;
    }
    layout->addWidget(grupo);
    layout->addStretch(1);
}

// Does nothing without an open record. Colours are assigned by index up to the shorter of the
// loaded list and CaixasCores.
void TF_ParametroPDVEmpresaDetalhe::CarregaCores()
{
    rg::data::Query* t = registro();
    if (!t || !t->Active()) return;
    const std::vector<CorTerminal> cores = rg::pdv::CarregaCores(*t);
    for (size_t i = 0; i < cores.size() && i < CaixasCores.size(); ++i) CaixasCores[i]->setCor(cores[i]);
}

// Passes the stored value through rg::module::CifraTexto with "D" and an empty third argument and
// shows the result. The store rules read this text back through VisaoDetalhe::senhaSupervisor.
void TF_ParametroPDVEmpresaDetalhe::MostraSenhaSupervisor(const QString& senhaCifrada)
{
    edtSenhaSupervisor->setText(rg::module::CifraTexto(QStringLiteral("D"), senhaCifrada, QString()));
}

// Does nothing without an open record. The numbered steps must stay in this order: the record's
// company must be set before Q_Estado reads it, and the enable handlers run after the record's
// values are known.
void TF_ParametroPDVEmpresaDetalhe::FormShowDetalhe()
{
    rg::data::Query* t = registro();
    if (!t || !t->Active()) return;
    // 1. the first page
    PgeControlParametros->setCurrentWidget(TabGeral);
    InitialFocus = DBEdtClientePadrao;
    // 2. the company list
    Q_Empresa->Close();
    Q_Empresa->Open();
    // 3. new or existing record
    const bool novo = t->State() == rg::data::DataSetState::Insert;
    rg::data::Field& empresa = t->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // A new record gets the current company and an editable combo. Its supervisor password starts
    // empty and editable, and its price tables count as per-company (1) without querying.
    if (novo) {
        DBLCBoxEmpresa->setEnabled(true);
        empresa.setAsInteger(rg::module::EmpresaAtual());
        InitialFocus = DBLCBoxEmpresa;
        edtSenhaSupervisor->clear();
        rg::module::HabilitaEdicao(edtSenhaSupervisor, true);
        qryParametros->Close();
        lista_->TabelaPrecoDescentralizada = 1;
    } else {
        DBLCBoxEmpresa->setEnabled(false);
        InitialFocus = DBRGModeloPesquisa;
        rg::module::HabilitaEdicao(edtSenhaSupervisor, false);
        qryParametros->Close();
        // Uses the combo key, or the record's company when the combo has none. When qryParametros
        // returns no row, the flag becomes 0 (shared price tables).
        qryParametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(contextoPesquisa().empresaSelecionada);
        qryParametros->Open();
        MostraSenhaSupervisor(t->FieldByName(QStringLiteral("SENHA_SUPERVISOR")).AsString());
        lista_->TabelaPrecoDescentralizada =
            qryParametros->IsEmpty() ? 0 : int(qryParametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).AsInteger());
    }
    // 4. colours and the ribbon group
    CarregaCores();
    // The ribbon choice is enabled only when POSICAO_MENU is 2.
    DBRGRibbon->setEnabled(t->FieldByName(QStringLiteral("POSICAO_MENU")).AsInteger() == 2);
    // 5. the copies of the agreement voucher
    DBCheckBoxImprimirComprovanteConvenioClick();
    // the TEF controls, the company's card networks
    MovCaixa->FormShow();
    // 6. the state's SAT obligation, the tip controls
    lista_->Q_Estado->Close();
    // Parameterised with the record's company, which for a new record is the value set in step 3.
    lista_->Q_Estado->ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa.Value());
    lista_->Q_Estado->Open();
    HabilitaGorjeta();
    // 7. the address and the ignored receipts
    CHK_ObrigaEndereco->setEnabled(t->FieldByName(QStringLiteral("SOLICITA_CPF_ECF")).AsInteger() == 1);
    CHK_ObrigaEnderecoClick();
    ckbAtivaControleCuponsIgnoradosClick();

    // The base show runs last, after the record-specific state and focus are set.
    FormShow();
}

// Runs after the user picks a company. The price-table flag follows the combo key, and an empty
// result gives 0. Q_Estado follows the record's CODIGO_EMPRESA, which the activated handler has
// already updated. Without a record, Q_Estado gets a null parameter.
void TF_ParametroPDVEmpresaDetalhe::DBLCBoxEmpresaCloseUp()
{
    rg::data::Query* t = registro();
    qryParametros->Close();
    qryParametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(DBLCBoxEmpresa->keyValue());
    qryParametros->Open();
    lista_->TabelaPrecoDescentralizada =
        qryParametros->IsEmpty() ? 0 : int(qryParametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).AsInteger());
    lista_->Q_Estado->Close();
    lista_->Q_Estado->ParamByName(QStringLiteral("codigo_empresa"))
        .setValue(t ? t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value() : QVariant());
    lista_->Q_Estado->Open();
}

// Any option other than index 1 disables the address check box. While the record is being edited,
// it also sets OBRIGATORIO_INFORMAR_ENDERECO to 0. For example, switching to "Nenhum" disables the
// check box and clears the flag. Outside edit mode the field is left as is. The value edit is then
// re-enabled or disabled to match.
void TF_ParametroPDVEmpresaDetalhe::DBRGDadosClienteClick()
{
    const bool endereco = DBRGDadosCliente->itemIndex() == 1;
    CHK_ObrigaEndereco->setEnabled(endereco);
    if (!endereco && editando()) registro()->FieldByName(QStringLiteral("OBRIGATORIO_INFORMAR_ENDERECO")).setAsInteger(0);
    CHK_ObrigaEnderecoClick();
}

void TF_ParametroPDVEmpresaDetalhe::CHK_ObrigaEnderecoClick() { DBE_ValorObrigatorio->setEnabled(CHK_ObrigaEndereco->isChecked()); }

void TF_ParametroPDVEmpresaDetalhe::ckbAtivaControleCuponsIgnoradosClick()
{
    const bool ativo = ckbAtivaControleCuponsIgnorados->isChecked();
    dteDataInicioCuponIgnorados->setEnabled(ativo);
    dteIntervaloCuponsIgnorados->setEnabled(ativo);
}

void TF_ParametroPDVEmpresaDetalhe::DBCheckBoxImprimirComprovanteConvenioClick()
{
    cxDBSpinEditQuantidadeComprovanteConvenio->setEnabled(DBCheckBoxImprimirComprovanteConvenio->isChecked());
}

// The panel, the three edits (through HabilitaEdicao) and both buttons follow the check box. A
// disabled button also blocks F3, and blocks PesquisaLookup for definitions marked soHabilitado.
void TF_ParametroPDVEmpresaDetalhe::HabilitaGorjeta()
{
    const bool cobra = cbUtilizaGorjetaComanda->isChecked();
    pnlGorjetaComanda->setEnabled(cobra);
    for (QWidget* w : {static_cast<QWidget*>(edtPercGorjeta), static_cast<QWidget*>(edtProdutoGorjetaSAT),
                       static_cast<QWidget*>(edtProdutoGorjetaNFCeNFe)})
        rg::module::HabilitaEdicao(w, cobra);
    btnProdutoGorjetaSAT->setEnabled(cobra);
    btnProdutoGorjetaNFCeNFe->setEnabled(cobra);
}

void TF_ParametroPDVEmpresaDetalhe::btnCaminhoHelpClick()
{
    // The filter is written as caption|pattern and limits the choice to .chm files.
    SelecionaArquivo(DBEdtCaminhoHelp, QStringLiteral("Microsoft Compiled HTML Help (*.chm)|*.chm"));
}

// The dialog starts in the application's folder, and an empty choice changes nothing. A data-bound
// edit has its field written after ds_->Edit succeeds, and if Edit fails nothing is written. A
// plain edit just gets the text.
void TF_ParametroPDVEmpresaDetalhe::SelecionaArquivo(QLineEdit* edit, const QString& filter)
{
    const QString arquivo = EscolheArquivo ? EscolheArquivo(filter, QCoreApplication::applicationDirPath()) : QString();
    if (arquivo.isEmpty()) return;
    if (auto* dc = dynamic_cast<rg::ui::DataControl*>(edit)) {
        rg::data::Field* f = dc->field();
        if (f && ds_->Edit()) f->setAsString(arquivo);
        return;
    }
    edit->setText(arquivo);
}

} // namespace rg::pdv
