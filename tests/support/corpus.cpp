#include "corpus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace rg::test {

QString corpusDir() { return QStringLiteral(RG_TEST_CORPUS_DIR); }

std::vector<CorpusCase> loadCorpus(const QString& folder)
{
    std::vector<CorpusCase> out;
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        CorpusCase cur;
        bool inCase = false, inText = false;
        QStringList text;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (!inCase) {
                if (l.startsWith(QLatin1String("-- @case "))) {
                    cur = CorpusCase();
                    cur.id = l.mid(9).trimmed();
                    cur.file = name;
                    cur.line = i + 1;
                    inCase = true;
                    inText = false;
                    text.clear();
                }
                continue;
            }
            if (!inText && l.startsWith(QLatin1String("-- @"))) {
                const QString d = l.mid(4);
                const QString key = d.section(u' ', 0, 0);
                const QString rest = d.section(u' ', 1);
                if (key == QLatin1String("setup")) cur.setup << rest;
                else if (key == QLatin1String("expect")) cur.expect = rest;
                else if (key == QLatin1String("expect-rows")) cur.expectRows = rest.trimmed().toLongLong();
                else if (key == QLatin1String("check")) cur.checks.push_back({rest, QString()});
                else if (key == QLatin1String("check-expect") && !cur.checks.empty()) cur.checks.back().expect = rest;
                else if (key == QLatin1String("param")) {
                    rg::sql::Param p;
                    p.name = rest.section(u' ', 0, 0);
                    const QString kind = rest.section(u' ', 1, 1);
                    const QString value = rest.section(u' ', 2);
                    if (kind == QLatin1String("num")) { p.value = value.toDouble(); p.type = rg::sql::ParamType::Float; }
                    else if (kind == QLatin1String("date")) {
                        p.value = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                        p.type = rg::sql::ParamType::DateTime;
                    } else if (kind == QLatin1String("null")) { p.type = rg::sql::ParamType::Text; }
                    else { p.value = value; p.type = rg::sql::ParamType::Text; }
                    cur.params.push_back(p);
                }
                continue;
            }
            if (l.trimmed() == QLatin1String("/") && l.startsWith(u'/')) {
                cur.sql = text.join(u'\n');
                out.push_back(cur);
                inCase = false;
                continue;
            }
            inText = true;
            text << l;
        }
    }
    return out;
}

QString normaliseStatement(const QString& sql) { return sql.simplified(); }

} // namespace rg::test
