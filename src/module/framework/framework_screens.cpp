// The framework's own windows, pictured by the screenshot command as a clerk
// sees them in use: the card-network list with its rows, the error dialog
// with a refusal of the database and its technical menu open, the search
// dialog after a search that found several rows, the filter dialog with two
// criteria.
#include "framework/screen_registry.h"

#include "data/query.h"
#include "framework/demo_redecartao.h"
#include "framework/tf_erro.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/tf_pesquisaglobal5.h"
#include "ui/dbgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rg::framework {

namespace {

QDialog* erroEmUso(QWidget* owner)
{
    auto* e = new TF_Erro(owner);
    // a save refused by a unique key: the text the database gives for it
    e->Memo1->setPlainText(TF_Erro::mensagemExibida(
        QStringLiteral("ORA-00001: unique constraint (VORTA_PDV.UK_FORMA_PAGAMENTO_CODIGO) violated")));
    // the memo's menu open over it: "Copiar informações técnicas", "Fechar"
    auto* menu = new QMenu(e);
    menu->setWindowFlags(Qt::Widget);
    menu->addActions(e->PopupMenu1->actions());
    menu->adjustSize();
    menu->move(e->width() / 2 - menu->width() / 2 + 40, e->height() / 2 - menu->height() / 2 + 10);
    menu->setActiveAction(e->Copiarinformaestcnicas1);
    menu->show();
    return e;
}

QDialog* pesquisaEmUso(QWidget* owner)
{
    auto* d = new TF_PesquisaGlobal5(owner);
    d->setSubject(QStringLiteral("Espécie de Cobrança"));
    d->prepare(QStringLiteral("SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                              "FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO"),
               QString(), true, 3, 2);
    d->Word_Search->setText(QStringLiteral("cart"));
    d->B_LocalizaClick();   // several rows found: the dialog stays open on them
    return d;
}

QDialog* filtroEmUso(QWidget* owner)
{
    // the filter of the card-network list, which lives hidden beside the
    // main window for as long as the picture needs it
    TF_DemoRedeCartao* lista = TF_DemoRedeCartao::create(owner);
    lista->setAttribute(Qt::WA_DontShowOnScreen);
    lista->MainTable->Open();
    auto* d = new TF_FiltroGlobal2(owner);
    QHash<QString, QString> captions = lista->filterFieldCaptions();
    for (int c = 0; c < lista->cxGrid1->columnCount(); ++c)
        captions.insert(lista->cxGrid1->column(c).field, lista->cxGrid1->column(c).caption);
    d->setFieldCaptions(captions);
    d->setFlagFields(lista->FlagFields);
    d->prepare(*lista->MainTable);
    // "Descrição" CONTENDO "PAG", OU "Código" MAIOR 5
    d->addCriterion();
    d->addCriterion();
    const auto& rows = d->rows();
    rows[0].DBComboBox1->setCurrentIndex(rows[0].DBComboBox1->findData(QStringLiteral("DESCRICAO")));
    rows[0].DBComboBox2->setCurrentIndex(rows[0].DBComboBox2->findData(QStringLiteral("CONTENDO")));
    rows[0].DBEdit1->setText(QStringLiteral("PAG"));
    rows[1].DBComboBox1->setCurrentIndex(rows[1].DBComboBox1->findData(QStringLiteral("ID_CARTAO_REDE")));
    rows[1].DBComboBox2->setCurrentIndex(rows[1].DBComboBox2->findData(QStringLiteral("MAIOR")));
    rows[1].DBEdit1->setText(QStringLiteral("5"));
    rows[1].DBComboBox3->setCurrentIndex(rows[1].DBComboBox3->findData(QStringLiteral("OU")));
    d->adjustSize();
    return d;
}

} // namespace

void registerFrameworkScreens(ScreenRegistry& registry)
{
    registry.addScreenshotTarget({QStringLiteral("TF_DemoRedeCartao"), QStringLiteral("Redes de Cartão"),
                                  [](QWidget* owner) -> QDialog* { return TF_DemoRedeCartao::create(owner); }});
    registry.addScreenshotTarget({QStringLiteral("TF_Erro"), QStringLiteral("Mensagem"), erroEmUso});
    registry.addScreenshotTarget({QStringLiteral("TF_PesquisaGlobal5"), QStringLiteral("Pesquisa "), pesquisaEmUso});
    registry.addScreenshotTarget({QStringLiteral("TF_FiltroGlobal2"), QStringLiteral("Filtro"), filtroEmUso});
}

} // namespace rg::framework
