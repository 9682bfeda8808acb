#include "framework/tf_processarcontabilizacaoinconsistencia.h"

#include "data/query.h"
#include "format/format.h"
#include "data/datasource.h"
#include "framework/form_builder.h"
#include "ui/querymodel.h"
#include "ui/apperrors.h"
#include "ui/retranslate.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace rg::framework {

TF_ProcessarContabilizacaoInconsistencia::Services& TF_ProcessarContabilizacaoInconsistencia::services()
{
    static Services s;
    return s;
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    rg::ui::Retranslator::of(this).caption(this, "TF_ProcessarContabilizacaoInconsistencia", "Inconsistências Contábeis");
    resize(760, 420);

    B_Imprime = new QToolButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setFixedSize(70, 26);
    B_Imprime->setFocusPolicy(Qt::NoFocus);
    rg::ui::Retranslator::of(this).caption(B_Imprime, "TF_ProcessarContabilizacaoInconsistencia", "&Imprime");
    ToolBar1->insertWidget(ToolBar1->actions().value(0), B_Imprime);
    // enabled once the module supplies the printed list
    B_Imprime->setEnabled(bool(services().imprime));
    connect(B_Imprime, &QToolButton::clicked, this, [this] { rg::ui::runGuarded([this] { B_ImprimeClick(); }); });

    Q_Inconsistencia = newQuery(this, "Q_Inconsistencia");
    Q_Inconsistencia->SQL().setLines({QStringLiteral("select i.*,"), QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
                                      QStringLiteral("from vorta_fis.inconsistencia_contabilizacao i"),
                                      QStringLiteral("order by i.data,"), QStringLiteral("i.especie")});

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    cxGrid1 = new QTableView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    gridModel = new rg::ui::QueryModel(this);
    gridModel->setReadOnly(true);
    std::vector<rg::ui::GridColumn> columns;
    for (const auto& [caption, field, width] : {std::tuple{"Empresa", "CODIGO_EMPRESA", 60}, std::tuple{"Data", "DATA", 80},
                                                std::tuple{"Chave", "CHAVE", 120}, std::tuple{"Espécie", "ESPECIE", 70},
                                                std::tuple{"Documento", "DOCUMENTO", 80},
                                                std::tuple{"Descrição", "DESCRICAO", 320}}) {
        rg::ui::GridColumn c;
        c.caption = QString::fromUtf8(caption);
        c.field = QLatin1String(field);
        c.width = width;
        columns.push_back(c);
    }
    gridModel->setColumns(columns);
    gridModel->setDataSource(newDataSource(this, "DS_Inconsistencia", Q_Inconsistencia));
    rg::ui::bindTableView(cxGrid1, gridModel);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(cxGrid1, 1);
    footerCount = new QLabel(clientArea());
    footerCount->setObjectName(QStringLiteral("footerCount"));
    layout->addWidget(footerCount);
    connect(gridModel, &QAbstractItemModel::modelReset, this, &TF_ProcessarContabilizacaoInconsistencia::refreshFooter);

    // open as soon as the screen exists
    Q_Inconsistencia->Open();
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::refreshFooter()
{
    const int n = gridModel->rowCount();
    footerCount->setText(rg::fmt::formatFloat(QStringLiteral("Total:,0"), n));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // Texts of the printed list: the company and a one-day period on the
    // server's date. Without the module's routines they stay empty.
    const Services& s = services();
    companyText_ = s.nomeEmpresaAtual ? s.nomeEmpresaAtual() : QString();
    if (s.dataHoraServidor) {
        const QString day = rg::fmt::dateText(s.dataHoraServidor().date());
        periodText_ = day + QStringLiteral(" a ") + day;
    }
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // the printed list belongs to the report screens; nothing prints until
    // the module supplies it
    if (services().imprime) services().imprime(*this);
}

} // namespace rg::framework
