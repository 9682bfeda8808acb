#include "framework/tf_pesquisaglobal.h"

#include "data/query.h"
#include "framework/sql_literal.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"
#include "data/errors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rg::framework {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : SearchDialog("TF_PesquisaGlobal", parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    auto& tr = rg::ui::Retranslator::of(this);
    const char* ctx = "TF_PesquisaGlobal";

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    tr.caption(RadioConteudo, ctx, "Conteúdo");
    tr.hint(RadioConteudo, ctx, "Considera o conteúdo do campo para executar a pesquisa");
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    tr.caption(RadioIniciado, ctx, "Iniciado por");
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    tr.caption(RadioFinalizado, ctx, "Finalizado por");
    B_Localiza = new QPushButton(Panel1);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    tr.caption(B_Localiza, ctx, "&Localizar");
    pl->addWidget(Word_Search, 1);
    pl->addWidget(RadioConteudo);
    pl->addWidget(RadioIniciado);
    pl->addWidget(RadioFinalizado);
    pl->addWidget(B_Localiza);
    setSearchPanel(Panel1);
    B_Localiza->setAutoDefault(false);

    connect(B_Localiza, &QPushButton::clicked, this, [this] { rg::ui::runGuarded([this] { B_LocalizaClick(); }); });
    connect(B_OK, &QPushButton::clicked, this, [this] {
        Values.clear();
        if (Query->Active() && !Query->IsEmpty())
            for (int i = 0; i < Query->FieldCount(); ++i) Values.push_back(Query->Fields(i).Value());
        done(QDialog::Accepted);
    });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

QString TF_PesquisaGlobal::searchPattern() const
{
    const QString t = Word_Search->text().trimmed();
    if (RadioIniciado->isChecked()) return t + u'%';
    if (RadioFinalizado->isChecked()) return u'%' + t;
    return u'%' + t.toUpper() + u'%';
}

void TF_PesquisaGlobal::B_LocalizaClick()
{
    Query->Close();
    Query->ParamByName(QStringLiteral("WordSearch")).setAsString(searchPattern());
    Query->Open();
}

void TF_PesquisaGlobal::prepare()
{
    Word_Search->clear();
    Panel1->setVisible(ShowSearch);
    B_LocalizaClick();
}

QVariant TF_PesquisaGlobal::Open()
{
    prepare();
    const int r = rg::ui::DialogService::instance().execModal(this);
    QVariant value;
    if (r == QDialog::Accepted && ResultColumn >= 1 && ResultColumn <= int(Values.size()))
        value = Values[size_t(ResultColumn - 1)];
    Query->Close();
    return value;
}

QString TF_PesquisaGlobal::orderedStatement(const QString& sql, const QString& column)
{
    const QString lower = sql.toLower();
    const int w = int(lower.indexOf(QLatin1String("where")));
    const int o = int(lower.indexOf(QLatin1String("order by")));
    const int endBefore = w >= 0 ? w : (o >= 0 ? o : int(sql.size()));
    QString out = sql.left(endBefore).trimmed();
    if (w >= 0) {
        const int condEnd = (o > w) ? o : int(sql.size());
        out += QStringLiteral(" where ") + sql.mid(w + 5, condEnd - w - 5).trimmed();
    }
    const QString quoted = quotedName(column);
    const QString currentOrder = o >= 0 ? sql.mid(o + 8).trimmed() : QString();
    if (currentOrder.compare(quoted, Qt::CaseInsensitive) == 0)
        out += QStringLiteral(" order by ") + currentOrder;   // already ordered by it
    else
        out += QStringLiteral(" order by ") + quoted;
    return out;
}

void TF_PesquisaGlobal::TitleClick(int column)
{
    const QString name = fieldNameOfColumn(column);
    if (name.isEmpty() || !Query->FindField(name)) return;
    const QString previous = Query->SQL().Text();
    const QString pattern = Query->FindParam(QStringLiteral("WordSearch")) ? Query->ParamByName(QStringLiteral("WordSearch")).AsString()
                                                                            : QString();
    auto setStatement = [this, &pattern](const QString& text) {
        Query->Close();
        Query->SQL().setText(text);
        if (Query->FindParam(QStringLiteral("WordSearch"))) Query->ParamByName(QStringLiteral("WordSearch")).setAsString(pattern);
    };
    setStatement(orderedStatement(previous, Query->FindField(name)->FieldName()));
    try {
        Query->Open();
    } catch (...) {
        rg::ui::DialogService::instance().messageDlg(QStringLiteral("Erro no filtro!"), rg::ui::MessageKind::Error, rg::ui::Ok);
        setStatement(previous);
        Query->Open();
        rg::data::Abort();
    }
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (Word_Search->hasFocus()) B_Localiza->click();
        else B_OK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace rg::framework
