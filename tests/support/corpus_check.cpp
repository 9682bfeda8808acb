// Linked into the screen tests: every statement the datasets send while a
// test runs must be a case of the SQL corpus (blanks and line breaks aside),
// so that the module and the corpus cannot drift apart. Only what goes
// through the dataset layer is seen, that is what module code sends; the
// rows a test writes or reads on its connection itself are not, nor what a
// test sends through the datasets inside an OwnStatements.
#include "corpus_check.h"

#include "corpus.h"
#include "data/query.h"

#include <QSet>
#include <gtest/gtest.h>

namespace rg::test {

namespace {

int ownStatements = 0;

class SentStatementsAreCorpusCases : public ::testing::Environment {
public:
    void SetUp() override
    {
        static const QSet<QString> known = [] {
            QSet<QString> set;
            for (const CorpusCase& c : loadCorpus()) set.insert(normaliseStatement(c.sql));
            return set;
        }();
        rg::data::setSentStatementObserver([](const QString& sql) {
            if (ownStatements > 0 || known.contains(normaliseStatement(sql))) return;
            ADD_FAILURE() << "The module sent a statement that is no case of the SQL corpus: add it to the corpus file of "
                             "its screen in "
                          << corpusDir().toStdString() << " (or, when the test wrote it, send it inside an OwnStatements).\n"
                          << "<<<\n" << sql.trimmed().toStdString() << "\n>>>";
        });
    }
    void TearDown() override { rg::data::setSentStatementObserver({}); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SentStatementsAreCorpusCases);

} // namespace

OwnStatements::OwnStatements() { ++ownStatements; }
OwnStatements::~OwnStatements() { --ownStatements; }

} // namespace rg::test
