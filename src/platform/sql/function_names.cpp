/*
 * Maps each Oracle built-in name to the engine function that carries it out and to the kind of
 * call it is. The constant table is the single source. byName builds a hash over it on first use,
 * keyed by the upper-case Oracle name. findBuiltin and engineFunction look names up through that
 * hash, and builtinFunctions hands out the whole table. Several Oracle names share one engine
 * function, such as SUBSTR and SUBSTRB, or the five date names that all become ora_sysdate.
 */
#include "function_names.h"

#include <QHash>

#include <cstdlib>

namespace rg::sql {

namespace {

using K = BuiltinFunction::Kind;

// Each Oracle name must appear only once, since QHash::insert lets a later entry with the same
// name replace the earlier one. Names are written in upper case because lookups compare them
// exactly.
constexpr BuiltinFunction kBuiltins[] = {
    // numbers
    {"ROUND", "ora_round", K::Scalar}, {"TRUNC", "ora_trunc", K::Scalar}, {"MOD", "ora_mod", K::Scalar},
    {"FLOOR", "ora_floor", K::Scalar}, {"CEIL", "ora_ceil", K::Scalar}, {"ABS", "ora_abs", K::Scalar},
    {"SIGN", "ora_sign", K::Scalar}, {"POWER", "ora_power", K::Scalar}, {"SQRT", "ora_sqrt", K::Scalar},
    {"TO_NUMBER", "ora_to_number", K::Scalar},
    {"GREATEST", "ora_greatest", K::Scalar}, {"LEAST", "ora_least", K::Scalar}, {"NULLIF", "nullif", K::Scalar},
    // texts
    {"SUBSTR", "ora_substr", K::Scalar}, {"SUBSTRB", "ora_substr", K::Scalar}, {"INSTR", "ora_instr", K::Scalar},
    {"LENGTH", "ora_length", K::Scalar}, {"LENGTHB", "ora_length", K::Scalar},
    {"UPPER", "ora_upper", K::Scalar}, {"LOWER", "ora_lower", K::Scalar}, {"INITCAP", "ora_initcap", K::Scalar},
    {"LTRIM", "ora_ltrim", K::Scalar}, {"RTRIM", "ora_rtrim", K::Scalar}, {"TRIM", "ora_trim", K::Form},
    {"LPAD", "ora_lpad", K::Scalar}, {"RPAD", "ora_rpad", K::Scalar},
    {"REPLACE", "ora_replace", K::Scalar}, {"TRANSLATE", "ora_translate", K::Scalar},
    {"CONCAT", "ora_concat", K::Scalar}, {"CHR", "ora_chr", K::Scalar}, {"ASCII", "ora_ascii", K::Scalar},
    {"REGEXP_REPLACE", "ora_regexp_replace", K::Scalar}, {"REGEXP_LIKE", "ora_regexp_like", K::Scalar},
    {"TO_CHAR", "ora_to_char", K::Scalar},
    // dates
    {"TO_DATE", "ora_to_date", K::Scalar}, {"TO_TIMESTAMP", "ora_to_date", K::Scalar},
    {"ADD_MONTHS", "ora_add_months", K::Scalar}, {"LAST_DAY", "ora_last_day", K::Scalar},
    {"MONTHS_BETWEEN", "ora_months_between", K::Scalar}, {"EXTRACT", "ora_extract", K::Form},
    {"SYSDATE", "ora_sysdate", K::Pseudo}, {"CURRENT_DATE", "ora_sysdate", K::Pseudo},
    {"CURRENT_TIMESTAMP", "ora_sysdate", K::Pseudo}, {"SYSTIMESTAMP", "ora_sysdate", K::Pseudo},
    {"LOCALTIMESTAMP", "ora_sysdate", K::Pseudo},
    // the session
    {"USER", "ora_user", K::Pseudo},
    // aggregates: exact sums; COUNT, MIN and MAX as SQLite has them
    {"SUM", "ora_sum", K::Aggregate}, {"AVG", "ora_avg", K::Aggregate}, {"COUNT", "count", K::Aggregate},
    {"MIN", "min", K::Aggregate}, {"MAX", "max", K::Aggregate},
    // window functions: SQLite's own
    {"ROW_NUMBER", "row_number", K::Window}, {"RANK", "rank", K::Window}, {"DENSE_RANK", "dense_rank", K::Window},
    {"LAG", "lag", K::Window}, {"LEAD", "lead", K::Window}, {"FIRST_VALUE", "first_value", K::Window},
    {"LAST_VALUE", "last_value", K::Window}, {"NTILE", "ntile", K::Window}, {"PERCENT_RANK", "percent_rank", K::Window},
    {"CUME_DIST", "cume_dist", K::Window},
};

// The hash is built once, by a function-local static whose initialization C++ makes thread-safe.
// Its values point into kBuiltins, which lives as long as the program.
const QHash<QString, const BuiltinFunction*>& byName()
{
    static const QHash<QString, const BuiltinFunction*> h = [] {
        QHash<QString, const BuiltinFunction*> m;
        for (const BuiltinFunction& f : kBuiltins) m.insert(QLatin1String(f.oracle), &f);
        return m;
    }();
    return h;
}

} // namespace

// The match is exact, so "round" finds nothing and yields nullptr; identifiers from the lexer
// arrive upper-cased.
const BuiltinFunction* findBuiltin(const QString& oracleName) { return byName().value(oracleName, nullptr); }

QString engineFunction(const char* oracleName)
{
    const BuiltinFunction* f = findBuiltin(QLatin1String(oracleName));
    // Aborting stops the process at once, instead of handing back an empty function name.
    if (!f) std::abort(); // a name the translator writes itself: a fault of the engine
    return QLatin1String(f->engine);
}

// The span views the static array itself, so it stays valid for the program's life.
std::span<const BuiltinFunction> builtinFunctions() { return kBuiltins; }

} // namespace rg::sql
