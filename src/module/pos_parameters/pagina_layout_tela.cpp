// The page "Layout Tela" of the parameter editor: the terminal screen's
// background picture and menu position, above the editor's colour group
// (the ribbon colour enabled only for the ribbon menu). Also the object that
// holds the editor's pages of integration, e-mail and accounting.
#include "pos_parameters/paginas_integracao.h"

#include "pos_parameters/paginas_integracao_montagem.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "ui/apperrors.h"
#include "ui/dbcontrols.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace rg::pdv {

PaginasIntegracao::PaginasIntegracao(TF_ParametroPDVEmpresaDetalhe* editor) : QObject(editor), e_(editor)
{
    setObjectName(QStringLiteral("PaginasIntegracao"));
    montaLayoutTela();
    montaExportacao();
    montaEmail();
    montaWebServices();
    montaContabilidade();

    connect(editor->PgeControlParametros, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* pagina = e_->PgeControlParametros->widget(i);
        rg::ui::runGuarded([this, pagina] { PaginaMudou(pagina); });
    });
}

PaginasIntegracao::~PaginasIntegracao() = default;

PaginasIntegracao* PaginasIntegracao::de(const QObject* editor)
{
    return editor ? editor->findChild<PaginasIntegracao*>(QStringLiteral("PaginasIntegracao"), Qt::FindDirectChildrenOnly) : nullptr;
}

void PaginasIntegracao::PaginaMudou(QWidget* pagina)
{
    if (pagina == e_->TabExpImp) BloqueiaTabelasPreco();
}

void PaginasIntegracao::montaLayoutTela()
{
    QWidget* pagina = e_->TabLayoutTela;
    // the editor's colour group is on the page already: the picture and the
    // menu position go above it
    auto* layout = qobject_cast<QBoxLayout*>(pagina->layout());
    if (!layout) layout = new QVBoxLayout(pagina);

    auto* imagem = new QWidget(pagina);
    imagem->setObjectName(QStringLiteral("pnlImagemFundo"));
    auto* hi = new QHBoxLayout(imagem);
    hi->setContentsMargins(0, 0, 0, 0);
    hi->addWidget(montagem::rotulo(imagem, "lblImagemFundo", "Arquivo Imagem Fundo"));
    DBEdtImagemFundo = montagem::liga(new rg::ui::DBEdit(imagem), e_, "DBEdtImagemFundo", "ARQUIVO_IMAGEM_FUNDO");
    hi->addWidget(DBEdtImagemFundo, 1);
    btnImagemFundo = new QToolButton(imagem);
    btnImagemFundo->setObjectName(QStringLiteral("btnImagemFundo"));
    btnImagemFundo->setText(QStringLiteral("..."));
    btnImagemFundo->setFocusPolicy(Qt::NoFocus);
    hi->addWidget(btnImagemFundo);

    DBRGPosicaoMenu = montagem::radio(pagina, e_, "DBRGPosicaoMenu", "Posição Menu", "POSICAO_MENU",
                                      {QStringLiteral("Vertical"), QStringLiteral("Horizontal"), QStringLiteral("Ribbon")},
                                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, 3);
    layout->insertWidget(0, imagem);
    layout->insertWidget(1, DBRGPosicaoMenu);

    montagem::aoClicar(DBRGPosicaoMenu, this, [this] { DBRGPosicaoMenuClick(); });
    connect(btnImagemFundo, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { btnImagemFundoClick(); }); });
}

void PaginasIntegracao::DBRGPosicaoMenuClick()
{
    // only the ribbon menu has a colour of its own; the stored colour stays
    e_->DBRGRibbon->setEnabled(DBRGPosicaoMenu->itemIndex() == 2);
}

void PaginasIntegracao::btnImagemFundoClick() { e_->SelecionaArquivo(DBEdtImagemFundo, QStringLiteral("All Files(*.*)|*.*")); }

} // namespace rg::pdv
