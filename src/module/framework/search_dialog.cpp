#include "framework/search_dialog.h"

#include "data/datasource.h"
#include "data/query.h"
#include "framework/form_builder.h"
#include "ui/apperrors.h"
#include "ui/querymodel.h"
#include "ui/retranslate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rg::framework {

SearchDialog::SearchDialog(const char* context, QWidget* parent) : QDialog(parent), context_(context)
{
    auto& tr = rg::ui::Retranslator::of(this);
    tr.text(this, context, "Pesquisa ", [this](const QString&) { showTitle(); });
    resize(640, 420);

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
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setWordWrap(false);
    layout_->addWidget(DBGrid1, 1);
    lblVazio = new QLabel(DBGrid1->viewport());
    lblVazio->setObjectName(QStringLiteral("lblVazio"));
    lblVazio->setAlignment(Qt::AlignCenter);
    lblVazio->setEnabled(false);
    tr.caption(lblVazio, context, "Nenhum registro encontrado");
    lblVazio->hide();
    DBGrid1->viewport()->installEventFilter(this);
    connect(gridModel, &QAbstractItemModel::modelReset, this, &SearchDialog::afterOpen);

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

void SearchDialog::setSubject(const QString& subject)
{
    subject_ = subject;
    showTitle();
}

void SearchDialog::showTitle()
{
    const QString base = rg::ui::translated(context_, "Pesquisa ");
    setWindowTitle(subject_.isEmpty() ? base : base.trimmed() + QStringLiteral(" - ") + subject_);
}

void SearchDialog::afterOpen()
{
    const bool empty = Query->Active() && Query->IsEmpty();
    lblVazio->setGeometry(DBGrid1->viewport()->rect());
    lblVazio->setVisible(empty);
    if (!Query->Active()) return;
    // each column as wide as its widest text, within reason; the last one
    // takes what is left of the grid
    DBGrid1->resizeColumnsToContents();
    constexpr int cap = 600;
    for (int c = 0; c < gridModel->columnCount(); ++c)
        if (DBGrid1->columnWidth(c) > cap) DBGrid1->setColumnWidth(c, cap);
}

void SearchDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) showTitle();
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Resize) lblVazio->setGeometry(DBGrid1->viewport()->rect());
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::setSearchPanel(QWidget* panel) { layout_->insertWidget(0, panel); }

void SearchDialog::addButton(QPushButton* button)
{
    button->setAutoDefault(false);
    auto* buttons = static_cast<QHBoxLayout*>(layout_->itemAt(layout_->count() - 1)->layout());
    buttons->insertWidget(1 + buttonsBeforeOk_++, button);
}

} // namespace rg::framework
