/*
 * Checks three SQL text parsers from rg::data against tables of cases: parameter names, the
 * comment-only check with the leading keyword, and the split of a keyed UPDATE or DELETE into
 * target, condition and assignments. Each test walks a const array of cases and streams the SQL
 * into the failure message, so a failing case shows its own text.
 */
#include "data/sqltext.h"

#include <gtest/gtest.h>

using namespace rg::data;

// Names come back in order of first appearance, and a later name that differs only in case is
// dropped, so ":Nome", ":NOME" and ":nome" give just "Nome". A colon inside a literal, a comment,
// a double-quoted identifier or a "::" starts no parameter, and a bare ":" at the end gives no
// name.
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

// Empty or blank text is not comment-only: there must be a comment and nothing else. The keyword
// comes back upper-cased after any leading comments, and it is empty when the text opens with a
// literal.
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

TEST(RowStatement, TableConditionAndPlainAssignments)
{
    using Pairs = std::vector<std::pair<QString, QString>>;
    struct Case {
        const char* sql;
        const char* target;   // empty: no keyed UPDATE or DELETE
        const char* where;
        Pairs assignments;
    };
    // Only assignments of the plain form "column = :param" are kept. The column is upper-cased and
    // loses its alias prefix, so "i.nome" becomes "NOME", while the parameter keeps its spelling.
    // Without a WHERE, an INSERT or a BEGIN block, there is no target.
    const Case cases[] = {
        {"update VORTA_PDV.FORMA_PAGAMENTO\nset\n  ID_FORMA_PAGAMENTO = :ID_FORMA_PAGAMENTO,\n  DESCRICAO = :DESCRICAO\nwhere\n"
         "  ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO",
         "VORTA_PDV.FORMA_PAGAMENTO", "ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO",
         {{"ID_FORMA_PAGAMENTO", "ID_FORMA_PAGAMENTO"}, {"DESCRICAO", "DESCRICAO"}}},
        // an alias, qualified and lower-case columns, a parameter named apart
        {"UPDATE vorta.item i SET i.nome =:novo_nome, VALOR=:VALOR WHERE i.id = :OLD_ID AND i.tipo = :OLD_TIPO;", "vorta.item i",
         "i.id = :OLD_ID AND i.tipo = :OLD_TIPO", {{"NOME", "novo_nome"}, {"VALOR", "VALOR"}}},
        // assignments of other forms are left out; commas inside calls do not cut
        {"update t set a = nvl(:a, 0), b = :b || 'x', c = sysdate, d = :d, e = (select max(x) from u where u.k = :k) where k = :OLD_K",
         "t", "k = :OLD_K", {{"D", "d"}}},
        // WHERE and commas inside literals, comments and subqueries belong to them
        {"update t set a = :a, /* where, */ b = :b where k = :OLD_K and s in (select s from u where u.t = 'where, x')", "t",
         "k = :OLD_K and s in (select s from u where u.t = 'where, x')", {{"A", "a"}}},
        {"/*PRG# 9065*/delete from VORTA_PDV.FORMA_PAGAMENTO\nwhere\n  ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO\n",
         "VORTA_PDV.FORMA_PAGAMENTO", "ID_FORMA_PAGAMENTO = :OLD_ID_FORMA_PAGAMENTO", {}},
        {"DELETE vorta.item WHERE id = :OLD_ID", "vorta.item", "id = :OLD_ID", {}},
        // no row chosen: nothing to check
        {"update t set a = :a", "", "", {}},
        {"delete from t", "", "", {}},
        {"insert into t (a) values (:a)", "", "", {}},
        {"begin update t set a = :a where k = :OLD_K; end;", "", "", {}},
        {"/* inserido para permitir alterar */", "", "", {}},
    };
    for (const Case& c : cases) {
        const RowStatement r = parseRowStatement(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.target, QString::fromUtf8(c.target)) << c.sql;
        EXPECT_EQ(r.where, QString::fromUtf8(c.where)) << c.sql;
        // *c.target != 0 holds only for a non-empty expected target, so valid() must agree with
        // that.
        EXPECT_EQ(r.valid(), *c.target != 0) << c.sql;
        // Assignments are compared only for valid statements, because the invalid cases list none.
        if (r.valid()) {
            EXPECT_EQ(r.assignments, c.assignments) << c.sql;
        }
    }
}
