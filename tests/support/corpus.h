#pragma once
// The SQL corpus (tests/sql/corpus): every statement the back office sends,
// with its binds, setup rows and expected result. Read by the engine's
// acceptance test and by the check that the screens send nothing else
// (corpus_check.cpp).
#include "sql/connection.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace rg::test {

struct CorpusCheck {
    QString query;
    QString expect;
};

struct CorpusCase {
    QString id, file;
    int line = 0;
    QStringList setup;
    rg::sql::Params params;
    QString expect;
    long long expectRows = -1;
    std::vector<CorpusCheck> checks;
    QString sql;
};

// The folder of the corpus files in the source tree.
QString corpusDir();
// Every case of the *.sql files of `dir`, files in name order.
std::vector<CorpusCase> loadCorpus(const QString& dir = corpusDir());

// A statement with every run of blanks and line breaks made one blank, and
// none at either end: two texts that differ only so are the same statement.
QString normaliseStatement(const QString& sql);

} // namespace rg::test
