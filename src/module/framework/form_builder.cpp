#include "framework/form_builder.h"

#include "data/datasource.h"
#include "db/database_name.h"
#include "data/query.h"
#include "ui/datacontrol.h"
#include "ui/dbcontrols.h"
#include "ui/retranslate.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rg::framework {

rg::data::Query* newQuery(QObject* parent, const char* objectName, const QStringList& sql)
{
    auto* q = new rg::data::Query(parent);
    q->setObjectName(QLatin1String(objectName));
    q->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    if (!sql.isEmpty()) q->SQL().setLines(sql);
    return q;
}

rg::data::DataSource* newDataSource(QObject* parent, const char* objectName, rg::data::Query* query)
{
    auto* ds = new rg::data::DataSource(parent);
    ds->setObjectName(QLatin1String(objectName));
    ds->setDataSet(query);
    return ds;
}

namespace {

// Keeps every button of a toolbar in view: the toolbar is never narrower
// than its buttons, so the window's smallest width shows them all instead of
// hiding some behind the overflow arrow. Followed again when buttons are
// shown, hidden or renamed (another language).
class WholeToolbar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::LanguageChange: {
            QPointer<QToolBar> bar(static_cast<QToolBar*>(watched));
            QMetaObject::invokeMethod(
                this, [bar] { if (bar) bar->setMinimumWidth(bar->sizeHint().width()); }, Qt::QueuedConnection);
            break;
        }
        default: break;
        }
        return false;
    }
};

} // namespace

ToolbarFrame buildToolbarFrame(QDialog* window, ToolbarPanel kind)
{
    ToolbarFrame f;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto newBar = [](QWidget* parent) {
        auto* bar = new QToolBar(parent);
        bar->setObjectName(QStringLiteral("ToolBar1"));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->installEventFilter(new WholeToolbar(bar));
        return bar;
    };
    if (kind == ToolbarPanel::Bare) {
        f.toolBar = newBar(window);
        layout->addWidget(f.toolBar);
    } else {
        f.panel = new QFrame(window);
        f.panel->setObjectName(QStringLiteral("Panel_ToolBar"));
        f.panel->setFixedHeight(37);
        auto* pl = new QVBoxLayout(f.panel);
        if (kind == ToolbarPanel::Plain) {
            pl->setContentsMargins(2, 2, 2, 2);
            f.toolBar = newBar(f.panel);
            pl->addWidget(f.toolBar);
        } else {
            pl->setContentsMargins(0, 0, 0, 0);
            pl->setSpacing(0);
            f.topPanel = new QFrame(f.panel);
            f.topPanel->setObjectName(QStringLiteral("Panel_TopToolBar"));
            auto* tl = new QVBoxLayout(f.topPanel);
            tl->setContentsMargins(2, 2, 2, 2);
            f.toolBar = newBar(f.topPanel);
            tl->addWidget(f.toolBar);
            pl->addWidget(f.topPanel);
            f.bevel = new QFrame(f.panel);
            f.bevel->setObjectName(QStringLiteral("Bevel_Panel"));
            f.bevel->setFrameShape(QFrame::HLine);
            f.bevel->setFrameShadow(QFrame::Sunken);
            pl->addWidget(f.bevel);
        }
        layout->addWidget(f.panel);
    }
    f.client = new QWidget(window);
    f.client->setObjectName(QStringLiteral("rg_client"));
    layout->addWidget(f.client, 1);
    return f;
}

QToolButton* addToolButton(QToolBar* bar, const char* objectName, const char* context, const char* caption, const char* hint)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(objectName));
    // as wide as its caption needs, never narrower than its neighbours
    b->setFixedHeight(26);
    b->setMinimumWidth(70);
    b->setFocusPolicy(Qt::NoFocus);
    if (context) {
        auto& tr = rg::ui::Retranslator::of(bar->window());
        tr.caption(b, context, caption);
        if (hint) tr.hint(b, context, hint);
    } else {
        b->setText(QString::fromUtf8(caption));
        if (hint) b->setToolTip(QString::fromUtf8(hint));
    }
    bar->addWidget(b);
    return b;
}

FormBuilder::FormBuilder(QWidget* area, rg::data::DataSource* source, const char* context, int columns)
    : area_(area), source_(source), context_(context), columns_(columns), grid_(new QGridLayout(area))
{
}

void FormBuilder::caption(QObject* target, const char* text)
{
    if (context_) {
        rg::ui::Retranslator::of(area_->window()).caption(target, context_, text);
    } else if (auto* l = qobject_cast<QLabel*>(target)) {
        l->setText(QString::fromUtf8(text));
    }
}

QLabel* FormBuilder::label(const char* objectName, const char* text)
{
    auto* l = new QLabel(area_);
    l->setObjectName(QLatin1String(objectName));
    if (text && *text) caption(l, text);
    return l;
}

void FormBuilder::bind(rg::ui::DataControl* control, QWidget* widget, const char* objectName, const QString& field)
{
    widget->setObjectName(QLatin1String(objectName));
    control->setDataSource(source_);
    control->setDataField(field);
}

void FormBuilder::place(QWidget* w, int column, int span)
{
    grid_->addWidget(w, row_, column, 1, span > 0 ? span : columns_ - column);
    ++row_;
}

void FormBuilder::addRow(QLabel* l, QWidget* w, int span)
{
    grid_->addWidget(l, row_, 0);
    grid_->addWidget(w, row_, 1, 1, span > 0 ? span : columns_ - 1);
    ++row_;
}

CodeLookup FormBuilder::lookup(const char* labelName, const char* text, const char* editName, const QString& fieldName,
                               const char* buttonName, const char* descriptionName, int codeWidth)
{
    CodeLookup l;
    l.code = bound<rg::ui::DBEdit>(editName, fieldName);
    l.code->setMaximumWidth(codeWidth);
    l.button = new QToolButton(area_);
    l.button->setObjectName(QLatin1String(buttonName));
    l.button->setText(QStringLiteral("..."));
    l.button->setFocusPolicy(Qt::NoFocus);
    l.description = label(descriptionName, "");
    rg::ui::markAsData(l.description);   // what the code stands for: data
    grid_->addWidget(label(labelName, text), row_, 0);
    grid_->addWidget(l.code, row_, 1);
    grid_->addWidget(l.button, row_, 2);
    grid_->addWidget(l.description, row_, 3, 1, columns_ - 3 > 0 ? columns_ - 3 : 1);
    ++row_;
    return l;
}

void FormBuilder::finish()
{
    grid_->setColumnStretch(columns_ - 1, 1);
    grid_->setRowStretch(row_, 1);
}

} // namespace rg::framework
