#pragma once
// Reading back the PDFs the reports write, with poppler's tools.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace rg::test {

// The text of a PDF, one page after the other (form feeds between pages).
inline QString pdfText(const QString& file, bool layout = false)
{
    QProcess p;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfInfo(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page size in points; invalid when pdfinfo cannot read the file.
inline QSizeF pdfPageSize(const QString& file)
{
    const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(pdfInfo(file));
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

inline int pdfPages(const QString& file)
{
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(pdfInfo(file));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace rg::test
