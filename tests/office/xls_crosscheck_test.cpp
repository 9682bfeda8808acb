// Workbooks written by XlsWriter checked with olefile and xlrd, which verify what
// freexl does not: the mini stream's chains, texts cut across many records,
// column widths, number formats and fonts.
#include "office/xlswriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using rg::office::XlsWriter;

QJsonObject text(const QString& s) { return {{QStringLiteral("text"), s}}; }
QJsonObject number(double v) { return {{QStringLiteral("number"), v}}; }
QJsonObject boolean(bool v) { return {{QStringLiteral("bool"), v}}; }
QJsonObject date(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return {{QStringLiteral("date"), QJsonArray{y, m, d, h, n, s}}};
}
QJsonObject with(QJsonObject cell, const char* key, const QJsonValue& value)
{
    cell.insert(QString::fromLatin1(key), value);
    return cell;
}
QJsonObject bold(const QString& s) { return with(text(s), "bold", true); }

class XlsCrossCheck : public testing::Test {
protected:
    // Saves the workbook and runs the checker on it; fails with its report.
    void check(const XlsWriter& w, const QJsonObject& expected)
    {
        const QString xls = dir.filePath(QStringLiteral("livro.xls"));
        const QString json = dir.filePath(QStringLiteral("esperado.json"));
        w.save(xls);
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(expected).toJson(QJsonDocument::Compact));
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(XLS_CHECK_SCRIPT), xls, json});
        ASSERT_TRUE(p.waitForFinished(120000)) << "the checker did not finish";
        const QByteArray report = p.readAll();
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 77)
            GTEST_SKIP() << "olefile and xlrd are not installed (python3-olefile, python3-xlrd)";
        EXPECT_EQ(p.exitCode(), 0) << report.toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(XlsCrossCheck, SmallWorkbookInTheMiniStream)
{
    XlsWriter w;
    w.setHeader({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                 QStringLiteral("Data"), QStringLiteral("Emissão"), QStringLiteral("Ativo"),
                 QStringLiteral("Hora")});
    w.setColumnWidth(0, 30);
    w.setColumnFormat(2, QStringLiteral("#,##0.00"));
    w.addRow({1, QStringLiteral("Ação à vista"), 1234.5, QDate(2026, 1, 5),
              QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9)), true, QTime(23, 59, 58)});
    w.addRow({QVariant(), QStringLiteral("Preço € 5"), -0.125, QDate(1900, 3, 1),
              QDateTime(QDate(2024, 2, 29), QTime(0, 0)), false, QVariant()});

    const QJsonArray rows{
        QJsonArray{bold(QStringLiteral("Código")), bold(QStringLiteral("Descrição")), bold(QStringLiteral("Valor")),
                   bold(QStringLiteral("Data")), bold(QStringLiteral("Emissão")), bold(QStringLiteral("Ativo")),
                   bold(QStringLiteral("Hora"))},
        QJsonArray{with(number(1), "bold", false), text(QStringLiteral("Ação à vista")),
                   with(number(1234.5), "format", QStringLiteral("#,##0.00")),
                   with(date(2026, 1, 5), "format", QStringLiteral("dd/mm/yyyy")),
                   with(date(2026, 1, 5, 7, 8, 9), "format", QStringLiteral("dd/mm/yyyy hh:mm:ss")),
                   boolean(true),
                   with(date(0, 0, 0, 23, 59, 58), "format", QStringLiteral("hh:mm:ss"))},
        QJsonArray{QJsonValue(), text(QStringLiteral("Preço € 5")),
                   with(number(-0.125), "format", QStringLiteral("#,##0.00")), date(1900, 3, 1),
                   with(date(2024, 2, 29), "format", QStringLiteral("dd/mm/yyyy")), boolean(false), QJsonValue()},
    };
    // Widths in 1/256 of a character: as set, or the longest value plus two,
    // at least eight.
    const QJsonObject widths{{QStringLiteral("0"), 30 * 256},
                             {QStringLiteral("1"), 14 * 256},
                             {QStringLiteral("3"), 12 * 256},
                             {QStringLiteral("4"), 21 * 256},
                             {QStringLiteral("5"), 8 * 256}};
    check(w, {{QStringLiteral("mini"), true},
              {QStringLiteral("sheets"),
               QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Plan1")},
                                      {QStringLiteral("widths"), widths},
                                      {QStringLiteral("rows"), rows}}}}});
}

TEST_F(XlsCrossCheck, LongestTextsAcrossManyRecords)
{
    QString wide;
    for (int i = 0; i < 20000; ++i)
        wide.append(i % 2 ? QChar(u'€') : QChar(u'ç'));
    QStringList texts;
    for (int i = 0; i < 500; ++i)
        texts << QStringLiteral("Item nº %1").arg(i);
    texts << QString(XlsWriter::kMaxTextLength, u'a') << wide << QStringLiteral("depois") << wide + u'x'
          << QString(XlsWriter::kMaxTextLength, u'Ω');

    XlsWriter w;
    w.addSheet(QStringLiteral("Textos"));
    QJsonArray rows;
    for (const QString& t : texts) {
        w.addRow({t});
        rows.append(QJsonArray{text(t)});
    }
    w.addSheet(QStringLiteral("Números"));
    w.addRow({1.5, -2, 1e15});
    check(w, {{QStringLiteral("mini"), false},
              {QStringLiteral("sheets"),
               QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Textos")},
                                      {QStringLiteral("rows"), rows}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("Números")},
                                      {QStringLiteral("rows"),
                                       QJsonArray{QJsonArray{number(1.5), number(-2), number(1e15)}}}}}}});
}

} // namespace
