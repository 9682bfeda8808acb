#include "framework/search_dialog.h"

#include "data/datasource.h"
#include "data/query.h"
#include "framework/form_builder.h"
#include "ui/apperrors.h"
#include "ui/querymodel.h"
#include "ui/retranslate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rg::framework {

SearchDialog::SearchDialog(const char* context, QWidget* parent) : QDialog(parent)
{
    auto& tr = rg::ui::Retranslator::of(this);
    tr.caption(this, context, "Pesquisa ");
    resize(560, 400);

    Query = newQuery(this, "Query");
    DataSource1 = newDataSource(this, "DataSource1", Query);

    layout_ = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new rg::ui::QueryModel(this);
    gridModel->setReadOnly(true);
    gridModel->setDataSource(DataSource1);
    rg::ui::bindTableView(DBGrid1, gridModel);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout_->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_OK = new QPushButton(this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    tr.caption(B_OK, context, "&OK");
    B_Cancela = new QPushButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    tr.caption(B_Cancela, context, "&Cancela");
    for (QPushButton* b : {B_OK, B_Cancela}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout_->addLayout(buttons);

    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OK->click(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { rg::ui::runGuarded([this, c] { TitleClick(c); }); });
}

QString SearchDialog::fieldNameOfColumn(int column) const
{
    return column >= 0 && column < int(gridModel->columns().size()) ? gridModel->columns()[size_t(column)].field : QString();
}

void SearchDialog::setSearchPanel(QWidget* panel) { layout_->insertWidget(0, panel); }

void SearchDialog::addButton(QPushButton* button)
{
    button->setAutoDefault(false);
    auto* buttons = static_cast<QHBoxLayout*>(layout_->itemAt(layout_->count() - 1)->layout());
    buttons->insertWidget(1 + buttonsBeforeOk_++, button);
}

} // namespace rg::framework
