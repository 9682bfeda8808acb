/*
 * Provides the input widgets and helpers shared by the report selection screens. CodigoEdit takes
 * whole-number codes, and on exit restores "0" and calls OnExit. DataEdit takes masked dd/MM/yyyy
 * dates. Company combos store each company key as item data, which fillCompanies writes and
 * selectCompany and selectedCompany read back. buscaDescricao looks up one value by key.
 * validaPeriodo checks a pair of DataEdits in a fixed order and reports the first problem.
 */
#include "reports/selection_fields.h"

#include "db/database_name.h"

#include "data/field.h"
#include "data/query.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace rg::reports {

// The validator accepts up to nine digits and also empty text, so the user can clear the field
// while typing.
CodigoEdit::CodigoEdit(QWidget* parent) : QLineEdit(parent)
{
    // whole numbers, shown with the format "0"
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

// Empty text converts to 0, which is the same value as the default text.
qlonglong CodigoEdit::value() const { return text().trimmed().toLongLong(); }

void CodigoEdit::setValue(qlonglong value) { setText(QString::number(value)); }

// Only a plain F3 is consumed and turned into searchRequested; Shift+F3 and every other key go to
// QLineEdit.
void CodigoEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        emit searchRequested();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Empty text is set back to "0" before OnExit runs, so the handler never sees an empty field.
void CodigoEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // a drop-down opening or another window taking over is no exit
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (text().trimmed().isEmpty()) setText(QStringLiteral("0"));
    if (OnExit) OnExit();
}

DataEdit::DataEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

// With the mask set, an empty field still holds its separators, so they are removed before testing
// for blank.
bool DataEdit::isBlank() const
{
    QString t = text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

// A partly filled date such as "12/03/" fails to parse and gives an invalid QDate, which is
// different from a blank field.
QDate DataEdit::date() const
{
    if (isBlank()) return {};
    return QDate::fromString(text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void DataEdit::setDate(const QDate& date) { setText(date.isValid() ? textoData(date) : QString()); }

// The query is walked from its first row and left back on it, so the caller can read that row
// afterwards.
void fillCompanies(QComboBox* combo, rg::data::Query& query, int keyColumn, int textColumn)
{
    combo->clear();
    for (query.First(); !query.Eof(); query.Next())
        combo->addItem(query.Fields(textColumn).AsString(), query.Fields(keyColumn).AsInteger());
    query.First();
}

// The query is reopened to fetch fresh rows, then column 0 is used as the key and column 1 as the
// text. If the old selection is no longer there, the combo stays on the index that filling left.
void reloadCompanies(QComboBox* combo, rg::data::Query& query, qlonglong selected)
{
    query.Close();
    query.Open();
    fillCompanies(combo, query, 0, 1);
    selectCompany(combo, selected);
}

bool selectCompany(QComboBox* combo, qlonglong key)
{
    const int i = combo->findData(key);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    return true;
}

// Returns -1 when nothing is selected, a value that no real code can take.
qlonglong selectedCompany(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toLongLong();
}

// Only valor is bound, to :1. The other strings go into the statement as written: "SELECT
// resultado FROM tabela WHERE chave = :1", followed by "AND (condicao)" when condicao is given.
// The result is the first column of the first row, as a string, or a null QVariant when no row
// matches.
QVariant buscaDescricao(const QString& tabela, const QString& resultado, const QString& chave, const QVariant& valor,
                        const QString& condicao)
{
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    QStringList lines{QStringLiteral("SELECT ") + resultado + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                      chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty()) lines << QStringLiteral("AND (") + condicao + u')';
    q.SQL().setLines(lines);
    q.ParamByName(QStringLiteral("1")).setValue(valor);
    q.Open();
    if (q.IsEmpty()) return QVariant();
    return QVariant(q.Fields(0).AsString());
}

QString textoData(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// The pattern requires 4-2-2 digits, so "2026-1-5" is rejected before parsing.
QDate dataIso(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!iso.match(text.trimmed()).hasMatch()) return {};
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

// The checks run in order: blank start, blank end, invalid start, invalid end, then reversed
// dates. The first failure sends its message (if atencao is set), moves the focus to the field
// concerned and returns false. Equal dates pass.
bool validaPeriodo(DataEdit* inicial, DataEdit* final, const std::function<void(const QString&)>& atencao)
{
    const auto recusa = [&atencao](DataEdit* campo, const char* mensagem) {
        if (atencao) atencao(QString::fromUtf8(mensagem));
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (inicial->isBlank()) return recusa(inicial, "É necessário informar a Data Inicial. Por favor verifique!");
    if (final->isBlank()) return recusa(final, "É necessário informar a Data Final. Por favor verifique!");
    if (!inicial->date().isValid()) return recusa(inicial, "Data Inicial inválida. Por favor verifique!");
    if (!final->date().isValid()) return recusa(final, "Data Final inválida. Por favor verifique!");
    // a period that ends before it starts would find nothing without a word
    if (final->date() < inicial->date())
        return recusa(inicial, "Data Inicial não pode ser posterior a Data Final! Por favor verifique!");
    return true;
}

} // namespace rg::reports
