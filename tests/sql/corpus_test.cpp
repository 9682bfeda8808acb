// Runs every statement and block the back office sends, each on a fresh copy
// of the empty schema with its own setup rows, and compares the results.
#include "corpus.h"
#include "schema/erp.h"
#include "sql/connection.h"
#include "sql/json.h"
#ifdef RG_CORPUS_ON_SERVER
#include "server_db.h"
#else
#include "test_db.h"
#endif

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace rg::sql;

namespace {

using Case = rg::test::CorpusCase;
using Check = rg::test::CorpusCheck;

// Loads the corpus on the first call and hands the same vector to the test generator, the name
// generator and the well-formedness test, so an index from Range always picks the same case.
const std::vector<Case>& cases()
{
    static const std::vector<Case> c = rg::test::loadCorpus(QStringLiteral(RG_CORPUS_DIR));
    return c;
}

// Reports through ok whether the text is valid JSON with an array at the top; when it is not, the
// array returned is empty.
QJsonArray parseArray(const QString& json, bool* ok)
{
    QJsonParseError err;
    QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &err);
    *ok = err.error == QJsonParseError::NoError && d.isArray();
    return d.array();
}

// Serialises one row compactly inside a one-element array, since a QJsonDocument holds only an
// array or an object; QJsonObject keeps its keys sorted, so equal rows give equal strings whatever
// order the JSON listed their columns in.
QString canon(const QJsonValue& v) { return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)); }

// Rows compared in order when the statement orders them, as a multiset otherwise.
::testing::AssertionResult sameRows(const QString& sql, const QString& expected, const ResultSet& got)
{
    bool ok = false;
    QJsonArray want = parseArray(expected, &ok);
    if (!ok) return ::testing::AssertionFailure() << "bad expected JSON: " << expected.toStdString();
    QJsonArray have = parseArray(toJson(got), &ok);
    QStringList a, b;
    for (const auto& v : want) a << canon(v);
    for (const auto& v : have) b << canon(v);
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression orderBy(QStringLiteral("ORDER\\s+BY"), QRegularExpression::CaseInsensitiveOption);
    // only an ORDER BY of the outermost query fixes the order of the rows
    const QString code = QString(sql).remove(comments);
    int last = -1;
    for (auto it = orderBy.globalMatch(code); it.hasNext();) last = it.next().capturedStart();
    bool ordered = last >= 0;
    if (ordered) {
        const QString tail = code.mid(last);
        // The last ORDER BY belongs to the outermost query only when the text after it closes no
        // more parentheses than it opens: in SELECT * FROM (SELECT A FROM T ORDER BY A) the tail
        // has one ')' and no '(', so rows compare unordered, while a tail ORDER BY NVL(A, 0) has
        // one of each and order counts.
        ordered = tail.count(u')') <= tail.count(u'(');
    }
    // Without an outer ORDER BY both lists are sorted before comparing, which matches them as
    // multisets: a duplicate row must appear as often on both sides.
    if (!ordered) { a.sort(); b.sort(); }
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.toStdString() << "\n     got " << toJson(got).toStdString();
}

class Corpus : public ::testing::TestWithParam<size_t> {};

TEST_P(Corpus, RunsAndGivesItsResult)
{
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(QStringLiteral("%1:%2 %3").arg(c.file).arg(c.line).arg(c.id).toStdString());
#ifdef RG_CORPUS_ON_SERVER
    // On the PostgreSQL server a case runs in a transaction on one shared
    // copy of the schema, undone afterwards (a copy per case costs a third of
    // a second); a case that commits or rolls back itself gets its own copy.
    static std::unique_ptr<Connection> shared;
    // The match is on the raw SQL, so COMMIT or ROLLBACK as a word inside a comment or string also
    // sends the case to its own copy.
    static const QRegularExpression ends(QStringLiteral("\\b(COMMIT|ROLLBACK)\\b"), QRegularExpression::CaseInsensitiveOption);
    QString why;
    std::unique_ptr<Connection> own;
    Connection* conn = nullptr;
    if (c.sql.contains(ends)) {
        own = rg::test::openServerSchema(&why);
        conn = own.get();
    } else {
        if (!shared) shared = rg::test::openServerSchema(&why, true);
        conn = shared.get();
    }
    // When no server schema can be opened the case is skipped with the reason, not failed.
    if (!conn) GTEST_SKIP() << why.toStdString();
    // Rolls the shared transaction back on every way out of the test, including FAIL's early
    // return and thrown exceptions, so the next case starts from the untouched schema; it does
    // nothing when the case owns its connection.
    struct Undo {
        Connection* c;
        bool active;
        ~Undo() { if (active) c->rollback(); }
    } undo{conn, !own};
    if (!own) {
        rg::erp::setProgram(*conn, QString());
        conn->begin();
    }
    Connection* db = conn;
#else
    auto db = rg::test::openFreshSchema();
#endif
    // Company 1 is set before the setup statements, which run in order; the first one that fails
    // ends the case before the statement under test runs.
    rg::erp::setCompany(*db, 1);
    for (const QString& s : c.setup) {
        try {
            db->execute(s);
        } catch (const Error& e) {
            FAIL() << "setup failed: " << e.message().toStdString() << "\n  " << s.toStdString();
        }
    }
    // the connected user exists and may work with every company of the case
    db->execute(QStringLiteral("INSERT INTO VORTA.USUARIO_SISTEMA (ID_USUARIO_SISTEMA, USERNAME, NOME, CODIGO_EMPRESA_PADRAO) "
                               "SELECT NVL(MAX(ID_USUARIO_SISTEMA), 0) + 1, USER, 'Retaguarda', 1 FROM VORTA.USUARIO_SISTEMA "
                               "HAVING COUNT(CASE WHEN USERNAME = USER THEN 1 END) = 0"));
    // Links the user to every company in EMPRESA only while it has no link at all, so links made
    // by the setup rows are kept as they are; the insert above adds the user with the next free ID
    // only when absent, its HAVING yielding no row otherwise.
    db->execute(QStringLiteral("INSERT INTO VORTA.USUARIO_SISTEMA_EMPRESA (ID_USUARIO_SISTEMA, CODIGO_EMPRESA) "
                               "SELECT U.ID_USUARIO_SISTEMA, E.CODIGO_EMPRESA FROM VORTA.USUARIO_SISTEMA U, VORTA_FIS.EMPRESA E "
                               "WHERE U.USERNAME = USER AND NOT EXISTS (SELECT 1 FROM VORTA.USUARIO_SISTEMA_EMPRESA X "
                               "WHERE X.ID_USUARIO_SISTEMA = U.ID_USUARIO_SISTEMA)"));
    try {
        if (Connection::isQuery(c.sql)) {
            ResultSet r = db->query(c.sql, c.params);
            // ${USER} in the expected rows stands for the connected user's name; an empty
            // expectation skips the row check, and a negative expectRows skips the count check.
            if (!c.expect.isEmpty()) EXPECT_TRUE(sameRows(c.sql, QString(c.expect).replace(QLatin1String("${USER}"), db->user()), r));
            if (c.expectRows >= 0) EXPECT_EQ(c.expectRows, (long long)r.rows.size()) << toJson(r).toStdString();
        } else {
            long long n = db->execute(c.sql, c.params);
            if (c.expectRows >= 0) EXPECT_EQ(c.expectRows, n);
        }
    } catch (const Error& e) {
        QString translated;
        // The translation only serves the message; an error from it leaves the text empty.
        try { translated = db->translate(c.sql, c.params); } catch (const Error&) {}
        FAIL() << e.message().toStdString() << "\n  translated: " << translated.toStdString();
    }
    // Checks run afterwards on the same connection, so on the server they see the case's
    // uncommitted changes; ADD_FAILURE lets every check report instead of stopping at the first.
    for (const Check& ch : c.checks) {
        try {
            ResultSet r = db->query(ch.query);
            EXPECT_TRUE(sameRows(ch.query, ch.expect, r)) << "check: " << ch.query.toStdString();
        } catch (const Error& e) {
            ADD_FAILURE() << "check failed: " << e.message().toStdString() << "\n  " << ch.query.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, Corpus, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             QString id = cases()[info.param].id;
                             // gtest test names take only letters, digits and underscores, so
                             // every other character of the id becomes '_'.
                             id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return id.toStdString();
                         });

TEST(CorpusFiles, EveryCaseIsWellFormed)
{
    ASSERT_FALSE(cases().empty());
    QSet<QString> ids;
    for (const Case& c : cases()) {
        EXPECT_FALSE(c.sql.trimmed().isEmpty()) << c.id.toStdString();
        EXPECT_FALSE(ids.contains(c.id)) << "duplicate case id " << c.id.toStdString();
        ids.insert(c.id);
        for (const Check& ch : c.checks) EXPECT_FALSE(ch.expect.isEmpty()) << c.id.toStdString() << ": @check without @check-expect";
        // every bind of the statement has a value
        for (const QString& p : Connection::parameterNames(c.sql)) {
            bool found = false;
            // Bind names match without regard to case, so :c in the SQL is satisfied by a
            // parameter named C.
            for (const Param& v : c.params) found = found || v.name.compare(p, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(found) << c.id.toStdString() << ": no @param for :" << p.toStdString();
        }
    }
}

} // namespace
