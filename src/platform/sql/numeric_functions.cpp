// Numeric functions: MOD, FLOOR, CEIL, ABS, SIGN, SQRT, POWER, ROUND and
// TRUNC (of dates too), TO_NUMBER and the number masks of TO_CHAR, GREATEST
// and LEAST, and the exact sums behind SUM and AVG.
#include "function_values.h"

#include "engine_limits.h"

#include <cmath>
#include <sqlite3.h>

namespace rg::sql::fn {

namespace {

// NULL in either argument gives NULL. A zero divisor returns x unchanged. For two integers, C++ %
// is used, so the result takes the dividend's sign: MOD(-7,3) gives -1. A divisor of -1 returns 0
// directly, because x % -1 is always 0 and INT64_MIN % -1 overflows in C++. Other inputs use m -
// n*trunc(m/n), with round15 applied to the quotient first. For example, MOD(7.5,2) gives 7.5/2 =
// 3.75, which truncates to 3, and 7.5 - 6 = 1.5.
void oraMod(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    if (y.asDouble() == 0) { if (x.isInt) sqlite3_result_int64(ctx, x.i); else resultNum(ctx, x.d); return; }
    if (x.isInt && y.isInt) { sqlite3_result_int64(ctx, y.i == -1 ? 0 : x.i % y.i); return; }
    double m = x.asDouble(), n = y.asDouble();
    resultNum(ctx, m - n * std::trunc(round15(m / n)));
}

// Picks at compile time which operation unaryMath performs.
enum class Unary { Floor, Ceil, Abs };

// An integer is already whole, so FLOOR and CEIL return it as is and ABS only negates negatives.
// INT64_MIN is sent down the double path because negating it overflows int64. Doubles pass through
// round15 before floor, ceil or fabs, so FLOOR(-2.5) gives -3.
template <Unary U>
void unaryMath(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    if (x.isInt && x.i != INT64_MIN) {
        sqlite3_result_int64(ctx, U == Unary::Abs && x.i < 0 ? -x.i : x.i);
        return;
    }
    double v = round15(x.asDouble());
    resultNum(ctx, U == Unary::Floor ? std::floor(v) : U == Unary::Ceil ? std::ceil(v) : std::fabs(v));
}

void oraSign(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    double d = x.asDouble();
    // The sign is judged on the double value and returned as the integer 1, -1 or 0.
    sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}

void oraSqrt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    // A negative argument raises ORA-01428 instead of letting std::sqrt produce NaN.
    if (x.asDouble() < 0) { fail(ctx, "ORA-01428: argument is out of range"); return; }
    resultNum(ctx, std::sqrt(x.asDouble()));
}

void oraPower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    // Always computed in double, even for two integers. Whatever std::pow yields goes to
    // resultNum.
    resultNum(ctx, std::pow(x.asDouble(), y.asDouble()));
}

// ROUND/TRUNC of numbers at n decimals, decimal rounding half away from zero
double roundAt(double v, int n, bool trunc)
{
    // Zero, infinities and NaN come back unchanged, since scaling them changes nothing.
    if (v == 0 || !std::isfinite(v)) return v;
    if (n > 308) return v;   // finer than any double holds
    if (n < -308) return 0;  // coarser than any double reaches
    // n may be negative, which rounds to tens, hundreds and so on. For example, v=1234.5 and n=-2
    // give p=0.01 and scaled=12.345; that rounds to 12, and 12/0.01 = 1200.
    double p = std::pow(10.0, n);
    double scaled = v * p;
    // If scaling overflows to infinity, the value is returned as it was, not as infinity.
    if (!std::isfinite(scaled)) return v;
    scaled = round15(scaled);
    // std::round rounds halves away from zero (2.5 gives 3, -2.5 gives -3), and std::trunc drops
    // toward zero.
    double r = trunc ? std::trunc(scaled) : std::round(scaled);
    return r / p;
}

// TRUNC and ROUND: of a date to the unit of its mask, of a number to n places.
template <bool Trunc>
void oraTruncOrRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    // Text that reads as a date is rounded or truncated by date, with the optional second argument
    // as its unit mask, before any numeric conversion is tried.
    if (textIsDate(a[0], secs)) {
        if (Trunc) resultTruncatedDate(ctx, secs, argc > 1 ? a[1] : nullptr);
        else resultRoundedDate(ctx, secs, argc > 1 ? a[1] : nullptr);
        return;
    }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    int n = 0;
    if (argc > 1) {
        // A NULL number of places makes the whole result NULL, as in Oracle.
        if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
        Num p;
        if (!getNum(ctx, a[1], p)) return;
        // The places are truncated toward zero and clamped to -1000..1000 before the int cast, so
        // huge values cannot overflow int; roundAt then treats anything beyond ±308 as a bound.
        n = int(limits::clampToInt64(std::trunc(p.asDouble()), -1000, 1000));
    }
    // An integer has no fractional digits to drop when n >= 0. Negative n still goes through
    // roundAt: ROUND(1250,-2) scales to 12.5, rounds to 13 and gives 1300.
    if (x.isInt && n >= 0) { sqlite3_result_int64(ctx, x.i); return; }
    resultNum(ctx, roundAt(x.asDouble(), n, Trunc));
}

// Exact sums: integers added as integers, the rest with a compensated sum.

struct SumState {
    // Exact running total of the integer terms while it fits in int64.
    int64_t isum = 0;
    double sum = 0, comp = 0; // Neumaier compensated sum of the non-integer part
    // Set once a non-integer term arrives, or after integer overflow; either makes the result a
    // double.
    bool anyFloat = false;
    // After the first overflow, every later integer term is added through the double sum instead.
    bool overflow = false;
    // Net count of non-NULL terms: step adds one and inverse removes one, so a window frame that
    // has emptied returns NULL.
    int64_t count = 0;
    // Set when a value could not be read as a number; sumResult then sets no result of its own.
    bool error = false;
};

void sumAddDouble(SumState* s, double v)
{
    // Neumaier step: the low-order bits lost in sum+v are taken from whichever operand is smaller
    // and kept in comp. For example, sum=1e16 and v=1 give t=1e16, and comp gains (1e16-1e16)+1 =
    // 1.
    double t = s->sum + v;
    if (std::fabs(s->sum) >= std::fabs(v)) s->comp += (s->sum - t) + v;
    else s->comp += (v - t) + s->sum;
    s->sum = t;
}

void sumStepImpl(sqlite3_context* ctx, sqlite3_value* v, int sign)
{
    // SQLite zero-fills this block on first allocation, and those zeros match the defaults of
    // every SumState field.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    // NULLs are skipped and not counted, so SUM and AVG ignore them.
    if (!s || isNull(v)) return;
    Num n;
    if (!getNum(ctx, v, n)) { s->error = true; return; }
    s->count += sign;
    if (n.isInt && !s->overflow) {
        int64_t term, r;
        // The multiply check catches INT64_MIN removed by the inverse step; the add check catches
        // the total leaving int64. On either failure, the integer total moves into the double sum
        // once and isum restarts at 0.
        if (!__builtin_mul_overflow(n.i, int64_t(sign), &term) && !__builtin_add_overflow(s->isum, term, &r)) { s->isum = r; return; }
        s->overflow = true;
        sumAddDouble(s, double(s->isum));
        s->isum = 0;
    }
    // The current term, integer or not, is then added as a double.
    s->anyFloat = true;
    sumAddDouble(s, sign * n.asDouble());
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** a) { sumStepImpl(ctx, a[0], 1); }
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** a) { sumStepImpl(ctx, a[0], -1); }

void sumResult(sqlite3_context* ctx, bool avg)
{
    // Size 0 does not allocate, so a group that never stepped gets a null pointer and a NULL
    // result.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0) { sqlite3_result_null(ctx); return; }
    if (s->error) return;
    // A sum built only from integers without overflow stays an exact int64. AVG always divides in
    // double.
    if (!s->anyFloat && !s->overflow && !avg) { sqlite3_result_int64(ctx, s->isum); return; }
    // The compensation is added last, so the correction it holds is not absorbed before the final
    // total.
    double total = double(s->isum) + (s->sum + s->comp);
    resultNum(ctx, avg ? total / double(s->count) : total);
}

// The same callback serves as final and current value, so ora_sum works both as an aggregate and
// as a window function.
void sumValue(sqlite3_context* ctx) { sumResult(ctx, false); }
void avgValue(sqlite3_context* ctx) { sumResult(ctx, true); }

void oraToNumber(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num n;
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT && argc > 1) {
        QString t = argText(a[0]);
        QString m = argText(a[1]).toUpper();
        // With G or D in the mask, '.' is taken as the group mark and ',' as the decimal mark:
        // '1.234,5' becomes '1234.5'. Otherwise commas are group marks and are removed: '1,234.5'
        // becomes '1234.5'. No other mask character is checked.
        if (m.contains(u'G') || m.contains(u'D')) { t.remove(u'.'); t.replace(u',', u'.'); }
        else t.remove(u',');
        QByteArray u = t.toUtf8();
        if (!parseNumberText(u.constData(), n)) { fail(ctx, "ORA-01722: invalid number"); return; }
    } else if (!getNum(ctx, a[0], n)) {
        return;
    }
    if (n.isInt) sqlite3_result_int64(ctx, n.i); else resultNum(ctx, n.d);
}


// GREATEST/LEAST: NULL when any argument is NULL; the first argument's kind
// decides whether numbers or texts are compared.
template <bool Greatest>
void oraExtreme(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // Any NULL argument makes the result NULL before anything is converted.
    for (int i = 0; i < argc; ++i) if (isNull(a[i])) { sqlite3_result_null(ctx); return; }
    int t0 = sqlite3_value_type(a[0]);
    // Only the first argument's storage type decides the comparison. A numeric first argument
    // converts every other argument to a number, and any failure ends the call.
    if (t0 == SQLITE_INTEGER || t0 == SQLITE_FLOAT) {
        int best = 0;
        Num bn;
        if (!getNum(ctx, a[0], bn)) return;
        for (int i = 1; i < argc; ++i) {
            Num n;
            if (!getNum(ctx, a[i], n)) return;
            // Strict comparison, so on ties the earliest argument wins.
            if (Greatest ? n.asDouble() > bn.asDouble() : n.asDouble() < bn.asDouble()) { bn = n; best = i; }
        }
        Num r;
        getNum(ctx, a[best], r);
        if (r.isInt) sqlite3_result_int64(ctx, r.i); else resultNum(ctx, r.d);
        return;
    }
    // Text comparison uses QString ordering by UTF-16 code units, and numeric arguments after the
    // first are compared as their text.
    QString best = argText(a[0]);
    for (int i = 1; i < argc; ++i) {
        QString s = argText(a[i]);
        if (Greatest ? s > best : s < best) best = s;
    }
    resultText(ctx, best);
}

} // namespace

// TO_CHAR of a number with a mask of 9, 0, '.', ',', D, G, FM, S, MI, L, $
bool formatNumberMask(double v, const QString& maskIn, QString& out)
{
    // The mask is upper-cased so lower-case fm, s, mi, d and g are accepted. maskIn is kept for
    // the width of the overflow marks.
    QString mask = maskIn.toUpper();
    bool fm = false;
    if (mask.startsWith(QLatin1String("FM"))) { fm = true; mask = mask.mid(2); }
    bool leadS = false, trailS = false, trailMI = false, currency = false;
    // Prefixes and suffixes come off in a fixed order: FM, then a leading S, then a trailing MI or
    // S, then L or $. So in 'FMS$999' all three are recognised, but in '$S999' the S is not.
    if (mask.startsWith(u'S')) { leadS = true; mask = mask.mid(1); }
    if (mask.endsWith(QLatin1String("MI"))) { trailMI = true; mask.chop(2); }
    else if (mask.endsWith(u'S')) { trailS = true; mask.chop(1); }
    if (mask.startsWith(u'L') || mask.startsWith(u'$')) { currency = true; mask = mask.mid(1); }
    int dp = -1;
    for (int i = 0; i < mask.size(); ++i) if (mask[i] == u'.' || mask[i] == u'D') { dp = i; break; }
    QString intMask = dp < 0 ? mask : mask.left(dp);
    QString fracMask = dp < 0 ? QString() : mask.mid(dp + 1);
    // Any character left outside these sets makes the function return false and leave out unset.
    for (QChar c : intMask) if (c != u'9' && c != u'0' && c != u',' && c != u'G') return false;
    for (QChar c : fracMask) if (c != u'9' && c != u'0') return false;
    int fracDigits = fracMask.size();
    // The magnitude is rounded first. The minus sign comes only from a nonzero rounded value, so
    // -0.004 with mask '9.99' prints without a sign.
    double r = roundAt(std::fabs(v), fracDigits, false);
    bool negative = v < 0 && r != 0;
    QString digitsText = QString::number(r, 'f', fracDigits);
    QString ip = digitsText.section(u'.', 0, 0), fp = digitsText.section(u'.', 1);
    // A zero integer part prints no digit unless a '0' in the mask forces one.
    if (ip == QLatin1String("0")) ip.clear();
    int intSlots = 0;
    for (QChar c : intMask) if (c == u'9' || c == u'0') ++intSlots;
    // Too few digit slots gives one '#' more than the mask is long: 1234 with '999' gives '####'.
    if (ip.size() > intSlots) { out = QString(maskIn.size() + 1, u'#'); return true; }
    // the first '0' of the mask forces digits from there on
    int firstZero = -1;
    for (int i = 0, slot = 0; i < intMask.size(); ++i) {
        if (intMask[i] == u'0') { firstZero = slot; break; }
        if (intMask[i] == u'9') ++slot;
    }
    QString body;
    int slot = 0;
    bool started = false;
    for (int i = 0; i < intMask.size(); ++i) {
        QChar c = intMask[i];
        if (c == u',' || c == u'G') {
            // A separator prints only after a digit has started, otherwise a space. G prints '.'
            // and ',' prints ',', while D below prints ','.
            body += started ? (c == u'G' ? QChar(u'.') : QChar(u',')) : QChar(u' ');
            continue;
        }
        // Digits are right-aligned to the slots. For example, ip='42' with mask '9990' gives 4
        // slots and firstZero=3. Slots 0 and 1 have digitIndex -2 and -1 and print spaces, slot 2
        // prints '4' and slot 3 prints '2', giving '  42'.
        int digitIndex = slot - (intSlots - ip.size());
        if (digitIndex >= 0) { body += ip[digitIndex]; started = true; }
        else if (firstZero >= 0 && slot >= firstZero) { body += u'0'; started = true; }
        else body += u' ';
        ++slot;
    }
    // With no digit printed and no fraction, the last slot becomes '0', so 0 with '999' prints '
    // 0'.
    if (!started && fracDigits == 0) { body.chop(1); body += u'0'; }
    if (dp >= 0) body += (mask[dp] == u'D' ? QChar(u',') : QChar(u'.')) + fp;
    if (currency) body.prepend(QStringLiteral("R$"));
    // sign: Oracle keeps one position for it at the left
    int lead = 0;
    while (lead < body.size() && body[lead] == u' ') ++lead;
    // Without S or MI, a blank is reserved for the sign, so positive values keep one extra leading
    // space.
    QString sign = negative ? QStringLiteral("-") : (leadS || trailS ? QStringLiteral("+") : QStringLiteral(" "));
    if (trailMI) { body += negative ? QStringLiteral("-") : QStringLiteral(" "); sign.clear(); }
    else if (trailS) { body += sign; sign.clear(); }
    // The sign goes just left of the first non-blank character, not at the mask's edge.
    if (!sign.isEmpty()) body.insert(lead, sign);
    // FM drops the padding and the reserved sign blank from both ends.
    if (fm) body = body.trimmed();
    out = body;
    return true;
}

void registerNumericFunctions(sqlite3* db, FunctionHost* host)
{
    // TRUNC, ROUND and TO_NUMBER are registered for both arities with one function, which checks
    // argc. An arity of -1 accepts any argument count.
    static const FunctionEntry entries[] = {
        {"ora_mod", 2, oraMod, true},
        {"ora_floor", 1, unaryMath<Unary::Floor>, true}, {"ora_ceil", 1, unaryMath<Unary::Ceil>, true},
        {"ora_abs", 1, unaryMath<Unary::Abs>, true}, {"ora_sign", 1, oraSign, true},
        {"ora_sqrt", 1, oraSqrt, true}, {"ora_power", 2, oraPower, true},
        {"ora_trunc", 1, oraTruncOrRound<true>, true}, {"ora_trunc", 2, oraTruncOrRound<true>, true},
        {"ora_round", 1, oraTruncOrRound<false>, true}, {"ora_round", 2, oraTruncOrRound<false>, true},
        {"ora_to_number", 1, oraToNumber, true}, {"ora_to_number", 2, oraToNumber, true},
        {"ora_greatest", -1, oraExtreme<true>, true}, {"ora_least", -1, oraExtreme<false>, true},
    };
    registerEntries(db, host, entries);
    // Step, final, value and inverse callbacks make ora_sum a window function; the inverse lets
    // SQLite slide a frame without re-summing it.
    sqlite3_create_window_function(db, "ora_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, host, sumStep, sumValue, sumValue, sumInverse, nullptr);
    sqlite3_create_window_function(db, "ora_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, host, sumStep, avgValue, avgValue, sumInverse, nullptr);
}

} // namespace rg::sql::fn
