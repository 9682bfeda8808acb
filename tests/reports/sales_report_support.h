#pragma once
// What the tests of the two sales reports share: the demo database, the
// statements of the corpus, the PDF of a report as text, amounts as the
// reports print them.
#include "demo_database.h"
#include "pdf_check.h"

#include "report/document.h"
#include "report/render.h"
#include "report/valueformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace rg::test {

// The text of a corpus case's statement (tests/sql/corpus/<file>).
inline QString corpusStatement(const QString& file, const QString& id)
{
    const QString path = QStringLiteral(RG_CORPUS_DIR "/") + file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    bool in = false;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (!in) {
            in = l.trimmed() == QStringLiteral("-- @case ") + id;
            continue;
        }
        if (l.startsWith(QLatin1String("-- @")) && out.isEmpty()) continue;
        if (l == QLatin1String("/")) break;
        out << l;
    }
    return out.join(u'\n');
}

// An amount as the reports print it.
inline QString brl(double v) { return rg::report::formatNumber(QStringLiteral("#,0.00;-#,0.00"), v); }

// Amounts in printed text ("1.234,56", "-7,00") back to numbers.
inline double fromBrl(QString text)
{
    text.remove(u'.');
    text.replace(u',', u'.');
    return text.toDouble();
}

class SalesReportTest : public DemoDatabase {
protected:
    // The pages of a laid-out report as pdftotext reads them back (-layout
    // keeps each printed line on one line).
    QStringList pdfPages(const rg::report::Document& doc, const QString& name)
    {
        const QString file = scratch(name);
        QString error;
        EXPECT_TRUE(rg::report::exportPdf(doc, file, &error)) << error.toStdString();
        // the PDF keeps the font's ligatures ("ﬁ") as single characters
        QString text = pdfText(file, true);
        text.replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl"));
        QStringList pages = text.split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    static QStringList linesOf(const QStringList& pages)
    {
        QStringList out;
        for (const QString& p : pages) out += p.split(u'\n');
        return out;
    }
    // The first line in which the pattern occurs; -1 when none.
    static int firstLine(const QStringList& lines, const QRegularExpression& re)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (re.match(lines[i]).hasMatch()) return i;
        return -1;
    }
    // The amounts of the lines that match a pattern whose first group is the amount.
    static std::vector<double> amounts(const QStringList& lines, const QRegularExpression& re)
    {
        std::vector<double> out;
        for (const QString& l : lines)
            if (const auto m = re.match(l); m.hasMatch()) out.push_back(fromBrl(m.captured(1)));
        return out;
    }
};

} // namespace rg::test
