#include "data/sqltext.h"

#include <gtest/gtest.h>

using namespace rg::data;

TEST(ParamNames, ParsedLikeTheQueryDoes)
{
    struct Case {
        const char* sql;
        QStringList names;
    };
    const Case cases[] = {
        {"select * from t where a = :A and b = :b", {"A", "b"}},
        {"select * from t where a = :Nome or b = :NOME or c = :nome", {"Nome"}},   // one parameter, first spelling
        {"select '10:30' h, a::b from t where x = :x", {"x"}},                    // literal and doubled colon
        {"select * from t /*BLK(R) where a = ::a BLK(R)*/ where b = :b", {"b"}},  // inactive block
        {"select * from t -- :skipped\n where c = :c", {"c"}},
        {"select \":notparam\" from t where d = :\"Quoted Name\"", {"Quoted Name"}},
        {"select * from t where k = :1 and j = :OLD_ID", {"1", "OLD_ID"}},
        {"select 'it''s :no' from t where z=:z_1$#", {"z_1$#"}},
        {"select a from t where x = :", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseParamNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

TEST(StatementText, CommentOnlyAndLeadingKeyword)
{
    struct Case {
        const char* sql;
        bool commentOnly;
        const char* keyword;
    };
    const Case cases[] = {
        {"/* inserido para permitir inserir */", true, ""},
        {"  /* a */ \n -- b\n", true, ""},
        {"", false, ""},
        {"   ", false, ""},
        {"/* x */ update t set a = 1", false, "UPDATE"},
        {"/*PRG# 9065*/delete from t", false, "DELETE"},
        {"'text'", false, ""},
        {"begin null; end;", false, "BEGIN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCommentOnly(QString::fromUtf8(c.sql)), c.commentOnly) << c.sql;
        EXPECT_EQ(leadingKeyword(QString::fromUtf8(c.sql)), QString::fromUtf8(c.keyword)) << c.sql;
    }
}
