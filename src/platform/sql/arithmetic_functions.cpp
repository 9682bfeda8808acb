// The arithmetic operators with Oracle's value rules: whole numbers stay
// exact, other results are rounded to 15 significant digits, a date plus or
// minus a number of days is a date, a date minus a date a number of days.
// Long chains of one level of operators run as one call (ora_chain).
#include "function_values.h"

#include "calendar.h"
#include "engine_limits.h"

#include <cmath>
#include <sqlite3.h>

namespace rg::sql::fn {

namespace {

// A date moved by a number of days (fractions are seconds); false when the
// result would leave the calendar (error set).
bool shiftDate(sqlite3_context* ctx, int64_t secs, double days, int64_t& out)
{
    // the calendar spans about 3.65 million days: anything further is outside
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6) { fail(ctx, limits::kDateOutOfRange); return false; }
    // llround rounds a fractional day to the nearest second, so 1.5 days adds 129600 seconds; the
    // earlier 4.0e6 bound keeps days * 86400 far inside int64.
    out = secs + int64_t(std::llround(days * 86400.0));
    // A shift that passes the coarse bound can still land outside the calendar, so the exact
    // result is checked as well.
    if (!limits::dateInRange(out)) { fail(ctx, limits::kDateOutOfRange); return false; }
    return true;
}

// --- arithmetic ---------------------------------------------------------------

void oraAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // A null in either operand gives null before any type check, so NULL + a date is null, not an
    // error.
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t ds;
    if (textIsDate(a[0], ds) || textIsDate(a[1], ds)) {
        // Either side may be the date: 3 + date and date + 3 both move the date by three days.
        int dateArg = textIsDate(a[0], ds) ? 0 : 1;
        int64_t other;
        // A date on both sides is refused before any number is read.
        if (textIsDate(a[1 - dateArg], other)) { fail(ctx, "ORA-00975: date + date not allowed"); return; }
        Num n;
        if (!getNum(ctx, a[1 - dateArg], n)) return;
        int64_t r;
        if (shiftDate(ctx, ds, n.asDouble(), r)) resultDate(ctx, r);
        return;
    }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    // Two integers stay exact in int64, and only on overflow does the sum fall back to doubles,
    // e.g. INT64_MAX + 1 gives a rounded floating result.
    if (x.isInt && y.isInt) {
        int64_t r;
        if (!__builtin_add_overflow(x.i, y.i, &r)) { sqlite3_result_int64(ctx, r); return; }
    }
    resultNum(ctx, x.asDouble() + y.asDouble());
}

void oraSub(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t d0, d1;
    bool isD0 = textIsDate(a[0], d0), isD1 = textIsDate(a[1], d1);
    // The gap between two dates is in days, with the fraction coming from the seconds: 12:00 minus
    // 00:00 of the same day gives 0.5.
    if (isD0 && isD1) { resultNum(ctx, double(d0 - d1) / 86400.0); return; }
    if (isD0) {
        Num n;
        if (!getNum(ctx, a[1], n)) return;
        int64_t r;
        // date - n is a shift by -n days, so the same calendar checks apply.
        if (shiftDate(ctx, d0, -n.asDouble(), r)) resultDate(ctx, r);
        return;
    }
    // number - date is refused.
    if (isD1) { fail(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    if (x.isInt && y.isInt) {
        int64_t r;
        if (!__builtin_sub_overflow(x.i, y.i, &r)) { sqlite3_result_int64(ctx, r); return; }
    }
    resultNum(ctx, x.asDouble() - y.asDouble());
}

void oraMul(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    if (x.isInt && y.isInt) {
        int64_t r;
        if (!__builtin_mul_overflow(x.i, y.i, &r)) { sqlite3_result_int64(ctx, r); return; }
    }
    resultNum(ctx, x.asDouble() * y.asDouble());
}

void oraDiv(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    // The zero test is on the double value, so both 0 and 0.0 divisors fail.
    if (y.asDouble() == 0) { fail(ctx, "ORA-01476: divisor is equal to zero"); return; }
    // The exact integer path needs an even division and leaves out INT64_MIN / -1, whose result
    // does not fit int64; 7 / 2 goes to doubles and gives 3.5.
    if (x.isInt && y.isInt && y.i != 0 && !(x.i == INT64_MIN && y.i == -1) && x.i % y.i == 0) {
        sqlite3_result_int64(ctx, x.i / y.i);
        return;
    }
    resultNum(ctx, x.asDouble() / y.asDouble());
}

// ora_chain('+-*', a, b, c, d): a chain of one level of operators, left to
// right, link by link as ora_add, ora_sub, ora_mul and ora_div would give it.
// Long chains come here so that SQLite never nests one call per link.
struct ChainValue {
    sqlite3_value* raw = nullptr; // the first operand, before any link
    // kind is read only after raw has been cleared: Number uses n, Date uses secs, and Null holds
    // no value.
    enum Kind { Null, Number, Date } kind = Null;
    Num n;
    int64_t secs = 0;
};

// Until the first link stores a result, the accumulator is still the raw first argument, so each
// of these helpers looks at raw before it looks at kind.
bool chainIsNull(const ChainValue& c) { return c.raw ? isNull(c.raw) : c.kind == ChainValue::Null; }

bool chainDate(const ChainValue& c, int64_t& secs)
{
    if (c.raw) return textIsDate(c.raw, secs);
    if (c.kind != ChainValue::Date) return false;
    secs = c.secs;
    return true;
}

bool chainNum(sqlite3_context* ctx, const ChainValue& c, Num& n)
{
    if (c.raw) return getNum(ctx, c.raw, n);
    if (c.kind == ChainValue::Number) { n = c.n; return true; }
    // Reached when an earlier link left a Date in the accumulator and the operator needs a number,
    // e.g. ora_chain('+*', d, 1, 2) fails at the '*'.
    fail(ctx, "ORA-01722: invalid number"); // a date where a number belongs
    return false;
}

// Clearing raw marks the accumulator as computed, so later reads use kind and n.
void chainSetInt(ChainValue& c, int64_t i)
{
    c.raw = nullptr;
    c.kind = ChainValue::Number;
    c.n.isInt = true;
    c.n.i = i;
}

// As resultNum returns it.
bool chainSetNumber(sqlite3_context* ctx, ChainValue& c, double d)
{
    if (!std::isfinite(d)) { fail(ctx, "ORA-01426: numeric overflow"); return false; }
    d = round15(d);
    // A result that is whole after rounding and below 9e15 becomes an exact integer: 2.5 * 2 gives
    // the integer 5, while 2.5 * 3 stays the double 7.5.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) { chainSetInt(c, int64_t(d)); return true; }
    c.raw = nullptr;
    c.kind = ChainValue::Number;
    c.n.isInt = false;
    c.n.d = d;
    return true;
}

// On a failed shift the accumulator is left as it was, and the error is already set on ctx.
bool chainSetDate(sqlite3_context* ctx, ChainValue& c, int64_t from, double days)
{
    int64_t r;
    if (!shiftDate(ctx, from, days, r)) return false;
    c.raw = nullptr;
    c.kind = ChainValue::Date;
    c.secs = r;
    return true;
}

bool chainLink(sqlite3_context* ctx, ChainValue& acc, char op, sqlite3_value* b)
{
    // Once the accumulator is null, each later link returns at once without reading its operator
    // or operand, so the chain ends null.
    if (chainIsNull(acc) || isNull(b)) { acc.raw = nullptr; acc.kind = ChainValue::Null; return true; }
    int64_t da, db;
    // Only the '+' and '-' cases use these date tests.
    const bool isDa = chainDate(acc, da), isDb = textIsDate(b, db);
    Num x, y;
    switch (op) {
    case '+':
        if (isDa || isDb) {
            if (isDa && isDb) { fail(ctx, "ORA-00975: date + date not allowed"); return false; }
            if (isDa) return getNum(ctx, b, y) && chainSetDate(ctx, acc, da, y.asDouble());
            // number + date: the accumulator becomes the date moved by the accumulator's own value
            // in days.
            return chainNum(ctx, acc, x) && chainSetDate(ctx, acc, db, x.asDouble());
        }
        if (!chainNum(ctx, acc, x) || !getNum(ctx, b, y)) return false;
        if (int64_t r; x.isInt && y.isInt && !__builtin_add_overflow(x.i, y.i, &r)) { chainSetInt(acc, r); return true; }
        return chainSetNumber(ctx, acc, x.asDouble() + y.asDouble());
    case '-':
        // The day gap between two dates is rounded like any other number result.
        if (isDa && isDb) return chainSetNumber(ctx, acc, double(da - db) / 86400.0);
        if (isDa) return getNum(ctx, b, y) && chainSetDate(ctx, acc, da, -y.asDouble());
        if (isDb) { fail(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"); return false; }
        if (!chainNum(ctx, acc, x) || !getNum(ctx, b, y)) return false;
        if (int64_t r; x.isInt && y.isInt && !__builtin_sub_overflow(x.i, y.i, &r)) { chainSetInt(acc, r); return true; }
        return chainSetNumber(ctx, acc, x.asDouble() - y.asDouble());
    case '*':
        if (!chainNum(ctx, acc, x) || !getNum(ctx, b, y)) return false;
        if (int64_t r; x.isInt && y.isInt && !__builtin_mul_overflow(x.i, y.i, &r)) { chainSetInt(acc, r); return true; }
        return chainSetNumber(ctx, acc, x.asDouble() * y.asDouble());
    case '/':
        if (!chainNum(ctx, acc, x) || !getNum(ctx, b, y)) return false;
        if (y.asDouble() == 0) { fail(ctx, "ORA-01476: divisor is equal to zero"); return false; }
        if (x.isInt && y.isInt && y.i != 0 && !(x.i == INT64_MIN && y.i == -1) && x.i % y.i == 0) { chainSetInt(acc, x.i / y.i); return true; }
        return chainSetNumber(ctx, acc, x.asDouble() / y.asDouble());
    default:
        fail(ctx, "ORA-00900: invalid SQL statement (operator of a chain)");
        return false;
    }
}

void oraChain(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // The first argument is the operator string, one character per link, and its byte count is the
    // number of links.
    const char* ops = argc > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(a[0])) : nullptr;
    const int links = argc > 0 ? sqlite3_value_bytes(a[0]) : 0;
    // Each link needs one operand after the first: '+-' expects four arguments in all (ops, a, b,
    // c), and any other count is refused.
    if (!ops || argc != links + 2) { fail(ctx, "ORA-00909: invalid number of arguments"); return; }
    ChainValue acc;
    // The first operand is kept raw so that a chain without links returns it unchanged, with its
    // SQLite type.
    acc.raw = a[1];
    for (int i = 0; i < links; ++i)
        if (!chainLink(ctx, acc, ops[i], a[i + 2])) return;
    // raw is still set only when no link ran (an empty operator string), because every link that
    // succeeds clears it.
    if (acc.raw) { sqlite3_result_value(ctx, acc.raw); return; }
    switch (acc.kind) {
    case ChainValue::Null: sqlite3_result_null(ctx); return;
    case ChainValue::Date: resultDate(ctx, acc.secs); return;
    case ChainValue::Number:
        if (acc.n.isInt) sqlite3_result_int64(ctx, acc.n.i);
        else sqlite3_result_double(ctx, acc.n.d);
        return;
    }
}

void oraNeg(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    // Negating INT64_MIN would overflow int64, so only that value goes through doubles.
    if (x.isInt && x.i != INT64_MIN) sqlite3_result_int64(ctx, -x.i);
    else resultNum(ctx, -x.asDouble());
}

} // namespace

void registerArithmeticFunctions(sqlite3* db, FunctionHost* host)
{
    // The count -1 lets ora_chain take any number of arguments; its own count check then enforces
    // the shape.
    static const FunctionEntry entries[] = {
        {"ora_add", 2, oraAdd, true}, {"ora_sub", 2, oraSub, true}, {"ora_mul", 2, oraMul, true},
        {"ora_div", 2, oraDiv, true}, {"ora_neg", 1, oraNeg, true}, {"ora_chain", -1, oraChain, true},
    };
    registerEntries(db, host, entries);
}

} // namespace rg::sql::fn
