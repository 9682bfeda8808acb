// Linked into the screen tests: every statement the datasets send while a
// test runs must be a case of the SQL corpus (blanks and line breaks aside),
// so that the module and the corpus cannot drift apart. Only what goes
// through the dataset layer is seen, that is what module code sends; the
// rows a test writes or reads on its connection itself are not.
#include "corpus.h"

#include "data/query.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class SentStatementsAreCorpusCases : public ::testing::Environment {
public:
    void SetUp() override
    {
        static const QSet<QString> known = [] {
            QSet<QString> set;
            for (const rg::test::CorpusCase& c : rg::test::loadCorpus()) set.insert(rg::test::normaliseStatement(c.sql));
            return set;
        }();
        rg::data::setSentStatementObserver([](const QString& sql) {
            if (known.contains(rg::test::normaliseStatement(sql))) return;
            ADD_FAILURE() << "the module sent a statement that is no case of the SQL corpus; add it to the corpus file of its screen ("
                          << rg::test::corpusDir().toStdString() << "):\n"
                          << sql.toStdString();
        });
    }
    void TearDown() override { rg::data::setSentStatementObserver({}); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SentStatementsAreCorpusCases);

} // namespace
