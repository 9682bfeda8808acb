// Conditions written by the search and filter dialogs: the lines they build
// and the refusal of values that would not fit their field.
#include "framework/filter_statement.h"
#include "framework/search_statement.h"
#include "framework/sql_literal.h"

#include <gtest/gtest.h>

using namespace rg::framework;
using rg::data::FieldType;

TEST(SearchStatement, WhereLinesByComparisonAndCase)
{
    struct Case {
        SearchRequest request;
        QString line;
    };
    const Case cases[] = {
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("Contendo"), SearchCase::Upper, QStringLiteral(" abc "), true},
         QStringLiteral("WHERE Upper(\"Descrição\") LIKE '%ABC%' ")},
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("Iniciado"), SearchCase::Lower, QStringLiteral("AbC"), true},
         QStringLiteral("WHERE Lower(\"Descrição\") LIKE 'abc%' ")},
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("Finalizado"), SearchCase::Identical, QStringLiteral("AbC"), true},
         QStringLiteral("WHERE \"Descrição\" LIKE '%AbC' ")},
        // the second dialog never wraps the column
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("Contendo"), SearchCase::Upper, QStringLiteral("abc"), false},
         QStringLiteral("WHERE \"Descrição\" LIKE '%ABC%' ")},
        // a typed quote stays inside the text
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("Contendo"), SearchCase::Identical, QStringLiteral("D'Ávila"), true},
         QStringLiteral("WHERE \"Descrição\" LIKE '%D''Ávila%' ")},
        {{QStringLiteral("Descrição"), FieldType::String, QStringLiteral("="), SearchCase::Upper, QStringLiteral("x' OR '1'='1"), true},
         QStringLiteral("WHERE Upper(\"Descrição\") = 'X'' OR ''1''=''1' ")},
        // numbers and dates compared in order are compared as such
        {{QStringLiteral("Código"), FieldType::Integer, QStringLiteral(">="), SearchCase::Upper, QStringLiteral("10"), true},
         QStringLiteral("WHERE \"Código\" >= 10 ")},
        {{QStringLiteral("Valor"), FieldType::Float, QStringLiteral("<"), SearchCase::Upper, QStringLiteral("1.234,5"), true},
         QStringLiteral("WHERE \"Valor\" < 1234.5 ")},
        {{QStringLiteral("Data"), FieldType::DateTime, QStringLiteral("="), SearchCase::Upper, QStringLiteral("5/3/2026"), true},
         QStringLiteral("WHERE \"Data\" = TO_DATE('05/03/2026', 'DD-MM-YYYY') ")},
        // a pattern on a number is a text pattern
        {{QStringLiteral("Código"), FieldType::Integer, QStringLiteral("Iniciado"), SearchCase::Upper, QStringLiteral("1"), true},
         QStringLiteral("WHERE Upper(\"Código\") LIKE '1%' ")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, SearchStatement::whereLine(c.request)) << c.request.text.toStdString();
}

TEST(SearchStatement, ValuesThatDoNotFitTheColumnAreRefused)
{
    SearchRequest number{QStringLiteral("Código"), FieldType::Integer, QStringLiteral("="), SearchCase::Upper, QStringLiteral("1 OR 1=1"), true};
    EXPECT_THROW(SearchStatement::whereLine(number), EInvalidValue);
    SearchRequest date{QStringLiteral("Data"), FieldType::DateTime, QStringLiteral(">"), SearchCase::Upper, QStringLiteral("31/02/2026"), true};
    try {
        SearchStatement::whereLine(date);
        FAIL() << "an impossible date was taken";
    } catch (const EInvalidValue& e) {
        EXPECT_EQ(invalidDateMessage(), e.message());
    }
}

TEST(SearchStatement, ConditionAndOrderingReplaceTheirPredecessors)
{
    QStringList lines = SearchStatement::wrap(QStringLiteral("SELECT 1 \"Código\" FROM DUAL ORDER BY 1"), QStringLiteral(" Descrição "));
    EXPECT_EQ((QStringList{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 \"Código\" FROM DUAL ORDER BY 1"),
                           QStringLiteral(")"), whereMarker(), orderMarker(), QStringLiteral("ORDER BY \"Descrição\"")}),
              lines);
    SearchStatement::setCondition(lines, QStringLiteral("WHERE A"));
    SearchStatement::setCondition(lines, QStringLiteral("WHERE B"));
    SearchStatement::setOrder(lines, QStringLiteral("Código"));
    EXPECT_EQ((QStringList{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 \"Código\" FROM DUAL ORDER BY 1"),
                           QStringLiteral(")"), whereMarker(), QStringLiteral("WHERE B"), orderMarker(),
                           QStringLiteral("ORDER BY \"Código\"")}),
              lines);
    // a typed text that spells a marker is no marker
    SearchStatement::setCondition(lines, QStringLiteral("WHERE \"X\" LIKE '%/* Clausula ORDER BY */%' "));
    SearchStatement::setCondition(lines, QStringLiteral("WHERE C"));
    EXPECT_EQ(1, lines.count(whereMarker()));
    EXPECT_EQ(QStringLiteral("WHERE C"), lines.at(4));
    EXPECT_EQ(orderMarker(), lines.at(5));
}

namespace {

const std::vector<FilterField> kFields{{QStringLiteral("CODIGO"), FieldType::Integer},
                                       {QStringLiteral("DESCRICAO"), FieldType::String},
                                       {QStringLiteral("DATA_CADASTRO"), FieldType::DateTime}};

} // namespace

TEST(FilterStatement, ConditionLinesByOperator)
{
    struct Case {
        Criterion c;
        bool first;
        QString line;
    };
    const Case cases[] = {
        {{QStringLiteral("E"), QStringLiteral("DESCRICAO"), QStringLiteral("CONTENDO"), QStringLiteral(" cart "), {}}, true,
         QStringLiteral("  \"DESCRICAO\" LIKE '%cart%'")},
        {{QStringLiteral("OU"), QStringLiteral("DESCRICAO"), QStringLiteral("INICIADO"), QStringLiteral("PIX"), {}}, false,
         QStringLiteral("OR  \"DESCRICAO\" LIKE 'PIX%'")},
        {{QStringLiteral("E"), QStringLiteral("descricao"), QStringLiteral("FINALIZADO"), QStringLiteral("O'B"), {}}, false,
         QStringLiteral("AND  \"DESCRICAO\" LIKE '%O''B'")},
        {{QStringLiteral("E"), QStringLiteral("DATA_CADASTRO"), QStringLiteral("ENTRE"), QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")},
         true, QStringLiteral("  \"DATA_CADASTRO\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY')")},
        {{QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("DENTRO"), QStringLiteral("1,2,3"), {}}, true,
         QStringLiteral("  \"CODIGO\" IN (1,2,3)")},
        {{QStringLiteral("E"), QStringLiteral("DESCRICAO"), QStringLiteral("DENTRO"), QStringLiteral("'A,B', C ,'D''E'"), {}}, true,
         QStringLiteral("  \"DESCRICAO\" IN ('A,B','C','D''E')")},
        {{QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("MAIOR IGUAL"), QStringLiteral("7"), {}}, false,
         QStringLiteral("AND  \"CODIGO\" >= 7")},
        {{QStringLiteral("E"), QStringLiteral("DESCRICAO"), QStringLiteral("NULO"), QStringLiteral("ignored"), {}}, true,
         QStringLiteral("  \"DESCRICAO\" IS NULL ")},
        {{QStringLiteral("E"), QStringLiteral("DESCRICAO"), QStringLiteral("DIFERENTE"), QStringLiteral("X"), {}}, true,
         QStringLiteral("  \"DESCRICAO\" <> 'X'")},
    };
    for (const Case& c : cases) {
        const FilterField* f = nullptr;
        for (const FilterField& k : kFields)
            if (k.name.compare(c.c.campo, Qt::CaseInsensitive) == 0) f = &k;
        ASSERT_TRUE(f);
        EXPECT_EQ(c.line, FilterStatement::conditionLine(c.c, c.first, *f)) << c.c.operador.toStdString();
    }
}

TEST(FilterStatement, RefusesWhatCouldChangeTheStatement)
{
    struct Case {
        Criterion c;
        const char* why;
    };
    const Case cases[] = {
        {{QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("IGUAL"), QStringLiteral("1 OR 1=1"), {}}, "text in a number"},
        {{QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("DENTRO"), QStringLiteral("1) OR (1=1"), {}}, "a list item that is no number"},
        {{QStringLiteral("E"), QStringLiteral("DATA_CADASTRO"), QStringLiteral("IGUAL"), QStringLiteral("2024-01-01"), {}}, "a date not dd/mm/yyyy"},
        {{QStringLiteral("E"), QStringLiteral("DATA_CADASTRO"), QStringLiteral("ENTRE"), QStringLiteral("01/01/2024"), QStringLiteral("x")}, "second date"},
        {{QStringLiteral("E"), QStringLiteral("SENHA\" FROM X --"), QStringLiteral("IGUAL"), QStringLiteral("1"), {}}, "a field of no statement"},
        {{QStringLiteral("E"), QStringLiteral("CODIGO"), QStringLiteral("= 1 OR"), QStringLiteral("1"), {}}, "an operator of no list"},
    };
    for (const Case& c : cases)
        EXPECT_THROW(FilterStatement::build({QStringLiteral("SELECT * FROM(SELECT 1 CODIGO FROM DUAL)")}, {c.c}, kFields), EInvalidValue)
            << c.why;
}

TEST(FilterStatement, SecondRunReplacesTheConditionAndKeepsTheOrdering)
{
    const QStringList base{QStringLiteral("SELECT /*PRG# 9065*/ * FROM( "), QStringLiteral("SELECT CODIGO, DESCRICAO FROM T"),
                           QStringLiteral(")"), orderMarker(), QStringLiteral("ORDER BY \"DESCRICAO\"")};
    const Criterion a{QStringLiteral("E"), QStringLiteral("DESCRICAO"), QStringLiteral("CONTENDO"), QStringLiteral("cart"), {}};
    const Criterion b{QStringLiteral("OU"), QStringLiteral("CODIGO"), QStringLiteral("IGUAL"), QStringLiteral("4"), {}};
    FilterStatementParts first = FilterStatement::build(base, {a, b}, kFields);
    EXPECT_EQ((QStringList{base[0], base[1], base[2], whereMarker(), QStringLiteral("WHERE "),
                           QStringLiteral("  \"DESCRICAO\" LIKE '%cart%'"), QStringLiteral("OR  \"CODIGO\" = 4"), orderMarker(),
                           QStringLiteral("ORDER BY \"DESCRICAO\"")}),
              first.statement());
    EXPECT_EQ(QStringLiteral("AND 1 = 0"), first.testLines.last());

    FilterStatementParts second = FilterStatement::build(first.statement(), {b}, kFields);
    EXPECT_EQ((QStringList{base[0], base[1], base[2], whereMarker(), QStringLiteral("WHERE "), QStringLiteral("  \"CODIGO\" = 4"),
                           orderMarker(), QStringLiteral("ORDER BY \"DESCRICAO\"")}),
              second.statement());

    FilterStatementParts none = FilterStatement::build(second.statement(), {}, kFields);
    EXPECT_EQ(base, none.statement()) << "no criteria: the condition goes";
    EXPECT_EQ(QStringLiteral("WHERE 1 = 0"), none.testLines.last());
}
