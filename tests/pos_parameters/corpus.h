/*
 * Reads a file from RG_CORPUS_DIR and returns its statements by case id. A "-- @case ID" line
 * opens a case, other "-- @" lines before its first text line are skipped, and the lines up to a
 * lone "/" are joined with newlines. An unreadable file gives an empty hash.
 */
#pragma once
// The statements of the SQL corpus by case id, as the engine's acceptance
// test runs them.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace rg::test {

inline QHash<QString, QString> corpusCases(const QString& file)
{
    QFile f(QStringLiteral(RG_CORPUS_DIR "/") + file);
    QHash<QString, QString> cases;
    if (!f.open(QIODevice::ReadOnly)) return cases;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QString id;
    QStringList text;
    bool inText = false;
    for (const QString& l : lines) {
        if (!inText && l.startsWith(QLatin1String("-- @case "))) {
            id = l.mid(9).trimmed();
            text.clear();
            continue;
        }
        if (id.isEmpty()) continue;
        // Once text has started, "-- @" lines and even "-- @case" lines belong to the statement,
        // and a repeated id replaces the earlier text.
        if (!inText && l.startsWith(QLatin1String("-- @"))) continue;
        if (l == QLatin1String("/")) {
            cases.insert(id, text.join(u'\n'));
            id.clear();
            inText = false;
            continue;
        }
        inText = true;
        text << l;
    }
    return cases;
}

} // namespace rg::test
