/*
 * Keeps the table of engine SQL functions the fuzz targets call, finds entries in it by SQLite or
 * Oracle name, and opens the in-memory database the targets run on. The table is built once, on
 * the first call, and returned by reference, so pointers returned by functionNamed stay valid for
 * the rest of the program. openDatabase can also load each .sql file of the schema directory, in
 * name order.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>

namespace rg::fuzz {

const std::vector<FunctionSpec>& functions()
{
    // The fields run name, Oracle name, minimum and maximum argument counts (-1 means any number),
    // date result and aggregate. Order matters: for an unknown name the functions target takes the
    // entry at the name's length modulo the table size, so inserting or moving entries changes
    // which function a given input reaches.
    static const std::vector<FunctionSpec> list = {
        {"ora_add", nullptr, 2, 2, true, false},          {"ora_sub", nullptr, 2, 2, true, false},
        {"ora_mul", nullptr, 2, 2, false, false},          {"ora_div", nullptr, 2, 2, false, false},
        {"ora_neg", nullptr, 1, 1, false, false},          {"ora_chain", nullptr, 2, -1, false, false},          {"ora_mod", "MOD", 2, 2, false, false},
        {"ora_floor", "FLOOR", 1, 1, false, false},        {"ora_ceil", "CEIL", 1, 1, false, false},
        {"ora_abs", "ABS", 1, 1, false, false},            {"ora_sign", "SIGN", 1, 1, false, false},
        {"ora_sqrt", "SQRT", 1, 1, false, false},          {"ora_power", "POWER", 2, 2, false, false},
        {"ora_trunc", "TRUNC", 1, 2, true, false},        {"ora_round", "ROUND", 1, 2, true, false},
        {"ora_concat", "CONCAT", 0, -1, false, false},     {"ora_upper", "UPPER", 1, 1, false, false},
        {"ora_lower", "LOWER", 1, 1, false, false},        {"ora_initcap", "INITCAP", 1, 1, false, false},
        {"ora_length", "LENGTH", 1, 1, false, false},      {"ora_substr", "SUBSTR", 2, 3, false, false},
        {"ora_instr", "INSTR", 2, 4, false, false},        {"ora_trim", nullptr, 1, 2, false, false},
        {"ora_ltrim", "LTRIM", 1, 2, false, false},        {"ora_rtrim", "RTRIM", 1, 2, false, false},
        {"ora_lpad", "LPAD", 2, 3, false, false},          {"ora_rpad", "RPAD", 2, 3, false, false},
        {"ora_replace", "REPLACE", 2, 3, false, false},    {"ora_translate", "TRANSLATE", 3, 3, false, false},
        {"ora_chr", "CHR", 1, 1, false, false},            {"ora_ascii", "ASCII", 1, 1, false, false},
        {"ora_regexp_replace", "REGEXP_REPLACE", 2, 3, false, false},
        {"ora_regexp_like", "REGEXP_LIKE", 2, 3, false, false},
        {"ora_greatest", "GREATEST", 1, -1, false, false}, {"ora_least", "LEAST", 1, -1, false, false},
        {"ora_to_date", "TO_DATE", 1, 2, true, false},     {"ora_to_char", "TO_CHAR", 1, 2, false, false},
        {"ora_to_number", "TO_NUMBER", 1, 2, false, false},
        {"ora_extract", nullptr, 2, 2, false, false},
        {"ora_add_months", "ADD_MONTHS", 2, 2, true, false},
        {"ora_last_day", "LAST_DAY", 1, 1, true, false},
        {"ora_months_between", "MONTHS_BETWEEN", 2, 2, false, false},
        {"ora_sum", "SUM", 1, 1, false, true},             {"ora_avg", "AVG", 1, 1, false, true},
        {"ora_as_text", nullptr, 1, 1, false, false},      {"ora_as_type_of", nullptr, 2, 2, false, false},
        {"ora_cast_text", nullptr, 3, 3, false, false},
    };
    return list;
}

const FunctionSpec* functionNamed(const QString& name)
{
    // A linear scan that ignores case; the first entry that matches wins. Entries with a null
    // Oracle name match only by their SQLite name.
    for (const FunctionSpec& f : functions())
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0 || (f.oracle && name.compare(QLatin1String(f.oracle), Qt::CaseInsensitive) == 0))
            return &f;
    // With no match, the functions target falls back to a table entry and the seed cutter skips
    // the call.
    return nullptr;
}

std::unique_ptr<rg::sql::Connection> openDatabase(bool withSchema)
{
    // Each call opens a fresh, private in-memory database.
    auto c = rg::sql::Connection::open(QStringLiteral(":memory:"), {.create = true, .durable = false});
    if (!withSchema) return c;
    QDir dir(QStringLiteral(RG_SCHEMA_DIR));
    // Scripts run in name order, so a file that depends on tables from another must sort after it.
    // A file that cannot be opened is skipped.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) c->executeScript(QString::fromUtf8(f.readAll()));
    }
    return c;
}

} // namespace rg::fuzz
