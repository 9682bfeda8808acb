// Oracle semantics on SQLite: arithmetic exact to 15 significant digits,
// dates held as text "YYYY-MM-DD HH:MM:SS" with day arithmetic, the empty
// string as NULL, and Oracle's text, number and date functions.
#include "functions.h"
#include "connection.h"
#include "engine_limits.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

namespace rg::sql {

namespace fn {

double round15(double v)
{
    if (v == 0 || !std::isfinite(v)) return v;
    double a = std::fabs(v);
    int mag = int(std::floor(std::log10(a))) + 1; // digits before the point
    int k = 15 - mag;
    if (k > 22 || k < -22) return v;
    static const double p10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (k >= 0) {
        double scaled = std::nearbyint(v * p10[k]);
        return scaled / p10[k];
    }
    double scaled = std::nearbyint(v / p10[-k]);
    return scaled * p10[-k];
}

static int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

static void civilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

static int daysInMonth(int y, int m)
{
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2) return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
    return dm[m - 1];
}

static bool digits(const char* s, int n, int& out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

bool parseDateText(const char* s, int len, int64_t& secs)
{
    if (len != 19 && len != 10) return false;
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!digits(s, 4, y) || s[4] != '-' || !digits(s + 5, 2, mo) || s[7] != '-' || !digits(s + 8, 2, d)) return false;
    if (len == 19) {
        if (s[10] != ' ' || !digits(s + 11, 2, h) || s[13] != ':' || !digits(s + 14, 2, mi) || s[16] != ':' || !digits(s + 17, 2, se))
            return false;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59) return false;
    secs = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se;
    return true;
}

void formatDateText(int64_t secs, char out[20])
{
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    std::snprintf(out, 20, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, int(rem / 3600), int(rem / 60 % 60), int(rem % 60));
}

int64_t nowLocalSeconds()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return daysFromCivil(tm.tm_year + 1900, unsigned(tm.tm_mon + 1), unsigned(tm.tm_mday)) * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

QString numberText(int64_t v) { return QString::number(v); }

QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9.2e18) return QString::number(int64_t(v));
    QString s = QString::number(round15(v), 'g', 15);
    if (s.contains(u'e')) {
        s = QString::number(round15(v), 'f', 15);
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

} // namespace fn

using namespace fn;

namespace {

// --- value access -----------------------------------------------------------

struct Num {
    bool isInt = true;
    int64_t i = 0;
    double d = 0;
    double asDouble() const { return isInt ? double(i) : d; }
};

void fail(sqlite3_context* ctx, const char* msg) { sqlite3_result_error(ctx, msg, -1); }

bool isNull(sqlite3_value* v)
{
    int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) return true;
    // an empty text or binary value is null, as in Oracle
    if (t == SQLITE_TEXT || t == SQLITE_BLOB) return sqlite3_value_bytes(v) == 0;
    return false;
}

bool textIsDate(sqlite3_value* v, int64_t& secs)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    int n = sqlite3_value_bytes(v);
    if (n != 19 && n != 10) return false;
    return parseDateText(reinterpret_cast<const char*>(sqlite3_value_text(v)), n, secs);
}

bool parseNumberText(const char* s, Num& out)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (!*s) return false;
    const char* start = s;
    if (*s == '+' || *s == '-') ++s;
    bool dig = false, dot = false, exp = false;
    for (; *s; ++s) {
        if (*s >= '0' && *s <= '9') dig = true;
        else if (*s == '.' && !dot && !exp) dot = true;
        else if ((*s == 'e' || *s == 'E') && dig && !exp) { exp = true; if (s[1] == '+' || s[1] == '-') ++s; }
        else break;
    }
    const char* end = s;
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    if (*s || !dig) return false;
    std::string t(start, size_t(end - start));
    if (!dot && !exp && t.size() < 19) {
        out.isInt = true;
        out.i = std::strtoll(t.c_str(), nullptr, 10);
        return true;
    }
    out.isInt = false;
    out.d = std::strtod(t.c_str(), nullptr);
    return true;
}

// false: the value is no number (error already set)
bool getNum(sqlite3_context* ctx, sqlite3_value* v, Num& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out.isInt = true; out.i = sqlite3_value_int64(v); return true;
    case SQLITE_FLOAT:
        out.isInt = false;
        out.d = sqlite3_value_double(v);
        if (std::isfinite(out.d)) return true;
        fail(ctx, "ORA-01426: numeric overflow");
        return false;
    case SQLITE_TEXT:
        if (parseNumberText(reinterpret_cast<const char*>(sqlite3_value_text(v)), out)) return true;
        fail(ctx, "ORA-01722: invalid number");
        return false;
    default:
        fail(ctx, "ORA-01722: invalid number");
        return false;
    }
}

void resultNum(sqlite3_context* ctx, double d)
{
    if (!std::isfinite(d)) { fail(ctx, "ORA-01426: numeric overflow"); return; }
    d = round15(d);
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) sqlite3_result_int64(ctx, int64_t(d));
    else sqlite3_result_double(ctx, d);
}

void resultDate(sqlite3_context* ctx, int64_t secs)
{
    if (!limits::dateInRange(secs)) { fail(ctx, limits::kDateOutOfRange); return; }
    char buf[20];
    formatDateText(secs, buf);
    sqlite3_result_text(ctx, buf, 19, SQLITE_TRANSIENT);
}

QString argText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return numberText(int64_t(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) { sqlite3_result_null(ctx); return; }
    QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

// Longest text a function may return where it runs (SQL or PL/SQL).
int64_t textLimit(sqlite3_context* ctx)
{
    FunctionHost* h = host(ctx);
    return h ? h->textLimit() : limits::kSqlTextChars;
}

void textTooLong(sqlite3_context* ctx) { fail(ctx, "ORA-01489: result of string concatenation is too long"); }

// A date moved by a number of days (fractions are seconds); false when the
// result would leave the calendar (error set).
bool shiftDate(sqlite3_context* ctx, int64_t secs, double days, int64_t& out)
{
    // the calendar spans about 3.65 million days: anything further is outside
    if (!std::isfinite(days) || std::fabs(days) > 4.0e6) { fail(ctx, limits::kDateOutOfRange); return false; }
    out = secs + int64_t(std::llround(days * 86400.0));
    if (!limits::dateInRange(out)) { fail(ctx, limits::kDateOutOfRange); return false; }
    return true;
}

// --- arithmetic ---------------------------------------------------------------

void oraAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t ds;
    if (textIsDate(a[0], ds) || textIsDate(a[1], ds)) {
        int dateArg = textIsDate(a[0], ds) ? 0 : 1;
        int64_t other;
        if (textIsDate(a[1 - dateArg], other)) { fail(ctx, "ORA-00975: date + date not allowed"); return; }
        Num n;
        if (!getNum(ctx, a[1 - dateArg], n)) return;
        int64_t r;
        if (shiftDate(ctx, ds, n.asDouble(), r)) resultDate(ctx, r);
        return;
    }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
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
    if (isD0 && isD1) { resultNum(ctx, double(d0 - d1) / 86400.0); return; }
    if (isD0) {
        Num n;
        if (!getNum(ctx, a[1], n)) return;
        int64_t r;
        if (shiftDate(ctx, d0, -n.asDouble(), r)) resultDate(ctx, r);
        return;
    }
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
    if (y.asDouble() == 0) { fail(ctx, "ORA-01476: divisor is equal to zero"); return; }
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
    enum Kind { Null, Number, Date } kind = Null;
    Num n;
    int64_t secs = 0;
};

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
    fail(ctx, "ORA-01722: invalid number"); // a date where a number belongs
    return false;
}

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
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) { chainSetInt(c, int64_t(d)); return true; }
    c.raw = nullptr;
    c.kind = ChainValue::Number;
    c.n.isInt = false;
    c.n.d = d;
    return true;
}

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
    if (chainIsNull(acc) || isNull(b)) { acc.raw = nullptr; acc.kind = ChainValue::Null; return true; }
    int64_t da, db;
    const bool isDa = chainDate(acc, da), isDb = textIsDate(b, db);
    Num x, y;
    switch (op) {
    case '+':
        if (isDa || isDb) {
            if (isDa && isDb) { fail(ctx, "ORA-00975: date + date not allowed"); return false; }
            if (isDa) return getNum(ctx, b, y) && chainSetDate(ctx, acc, da, y.asDouble());
            return chainNum(ctx, acc, x) && chainSetDate(ctx, acc, db, x.asDouble());
        }
        if (!chainNum(ctx, acc, x) || !getNum(ctx, b, y)) return false;
        if (int64_t r; x.isInt && y.isInt && !__builtin_add_overflow(x.i, y.i, &r)) { chainSetInt(acc, r); return true; }
        return chainSetNumber(ctx, acc, x.asDouble() + y.asDouble());
    case '-':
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
    const char* ops = argc > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(a[0])) : nullptr;
    const int links = argc > 0 ? sqlite3_value_bytes(a[0]) : 0;
    if (!ops || argc != links + 2) { fail(ctx, "ORA-00909: invalid number of arguments"); return; }
    ChainValue acc;
    acc.raw = a[1];
    for (int i = 0; i < links; ++i)
        if (!chainLink(ctx, acc, ops[i], a[i + 2])) return;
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
    if (x.isInt && x.i != INT64_MIN) sqlite3_result_int64(ctx, -x.i);
    else resultNum(ctx, -x.asDouble());
}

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

enum class Unary { Floor, Ceil, Abs };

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
    sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}

void oraSqrt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    if (x.asDouble() < 0) { fail(ctx, "ORA-01428: argument is out of range"); return; }
    resultNum(ctx, std::sqrt(x.asDouble()));
}

void oraPower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    Num x, y;
    if (!getNum(ctx, a[0], x) || !getNum(ctx, a[1], y)) return;
    resultNum(ctx, std::pow(x.asDouble(), y.asDouble()));
}

// ROUND/TRUNC of numbers at n decimals, decimal rounding half away from zero
double roundAt(double v, int n, bool trunc)
{
    if (v == 0 || !std::isfinite(v)) return v;
    if (n > 308) return v;   // finer than any double holds
    if (n < -308) return 0;  // coarser than any double reaches
    double p = std::pow(10.0, n);
    double scaled = v * p;
    if (!std::isfinite(scaled)) return v;
    scaled = round15(scaled);
    double r = trunc ? std::trunc(scaled) : std::round(scaled);
    return r / p;
}

int64_t truncDate(int64_t secs, const QString& fmt)
{
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    QString f = fmt.toUpper();
    if (f.isEmpty() || f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J")) return days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH")) return daysFromCivil(y, unsigned(m), 1) * 86400;
    if (f == QLatin1String("YYYY") || f == QLatin1String("YEAR") || f == QLatin1String("YY") || f == QLatin1String("Y"))
        return daysFromCivil(y, 1, 1) * 86400;
    if (f == QLatin1String("HH") || f == QLatin1String("HH24")) return secs - (secs - days * 86400) % 3600;
    if (f == QLatin1String("MI")) return secs - (secs - days * 86400) % 60;
    if (f == QLatin1String("Q")) return daysFromCivil(y, unsigned((m - 1) / 3 * 3 + 1), 1) * 86400;
    return INT64_MIN;
}

void oraTrunc(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (textIsDate(a[0], secs)) {
        QString fmt = argc > 1 ? argText(a[1]) : QString();
        int64_t r = truncDate(secs, fmt);
        if (r == INT64_MIN) { fail(ctx, "ORA-01899: bad precision specifier"); return; }
        resultDate(ctx, r);
        return;
    }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    int n = 0;
    if (argc > 1) {
        if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
        Num p;
        if (!getNum(ctx, a[1], p)) return;
        n = int(limits::clampToInt64(std::trunc(p.asDouble()), -1000, 1000));
    }
    if (x.isInt && n >= 0) { sqlite3_result_int64(ctx, x.i); return; }
    resultNum(ctx, roundAt(x.asDouble(), n, true));
}

void oraRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (textIsDate(a[0], secs)) {
        QString fmt = argc > 1 ? argText(a[1]).toUpper() : QString();
        if (fmt.isEmpty() || fmt == QLatin1String("DD")) {
            int64_t day = truncDate(secs, QString());
            resultDate(ctx, (secs - day) >= 43200 ? day + 86400 : day);
            return;
        }
        fail(ctx, "ORA-01899: bad precision specifier");
        return;
    }
    Num x;
    if (!getNum(ctx, a[0], x)) return;
    int n = 0;
    if (argc > 1) {
        if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
        Num p;
        if (!getNum(ctx, a[1], p)) return;
        n = int(limits::clampToInt64(std::trunc(p.asDouble()), -1000, 1000));
    }
    if (x.isInt && n >= 0) { sqlite3_result_int64(ctx, x.i); return; }
    resultNum(ctx, roundAt(x.asDouble(), n, false));
}

// --- exact sums ----------------------------------------------------------------

struct SumState {
    int64_t isum = 0;
    double sum = 0, comp = 0; // Neumaier compensated sum of the non-integer part
    bool anyFloat = false;
    bool overflow = false;
    int64_t count = 0;
    bool error = false;
};

void sumAddDouble(SumState* s, double v)
{
    double t = s->sum + v;
    if (std::fabs(s->sum) >= std::fabs(v)) s->comp += (s->sum - t) + v;
    else s->comp += (v - t) + s->sum;
    s->sum = t;
}

void sumStepImpl(sqlite3_context* ctx, sqlite3_value* v, int sign)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s || isNull(v)) return;
    Num n;
    if (!getNum(ctx, v, n)) { s->error = true; return; }
    s->count += sign;
    if (n.isInt && !s->overflow) {
        int64_t term, r;
        if (!__builtin_mul_overflow(n.i, int64_t(sign), &term) && !__builtin_add_overflow(s->isum, term, &r)) { s->isum = r; return; }
        s->overflow = true;
        sumAddDouble(s, double(s->isum));
        s->isum = 0;
    }
    s->anyFloat = true;
    sumAddDouble(s, sign * n.asDouble());
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** a) { sumStepImpl(ctx, a[0], 1); }
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** a) { sumStepImpl(ctx, a[0], -1); }

void sumResult(sqlite3_context* ctx, bool avg)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0) { sqlite3_result_null(ctx); return; }
    if (s->error) return;
    if (!s->anyFloat && !s->overflow && !avg) { sqlite3_result_int64(ctx, s->isum); return; }
    double total = double(s->isum) + (s->sum + s->comp);
    resultNum(ctx, avg ? total / double(s->count) : total);
}

void sumValue(sqlite3_context* ctx) { sumResult(ctx, false); }
void avgValue(sqlite3_context* ctx) { sumResult(ctx, true); }

// --- text ----------------------------------------------------------------------

void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // the length is known before anything is copied
    int64_t chars = 0;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(a[i]) != SQLITE_TEXT && sqlite3_value_type(a[i]) != SQLITE_BLOB) continue;
        chars += limits::utf8Chars(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), sqlite3_value_bytes(a[i]));
    }
    if (chars > textLimit(ctx)) { textTooLong(ctx); return; }
    std::string out;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(a[i])) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: out += std::to_string(sqlite3_value_int64(a[i])); break;
        case SQLITE_FLOAT: out += numberText(sqlite3_value_double(a[i])).toStdString(); break;
        default: out.append(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), size_t(sqlite3_value_bytes(a[i]))); break;
        }
    }
    if (out.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

bool isAscii(const unsigned char* s, int n)
{
    for (int i = 0; i < n; ++i) if (s[i] & 0x80) return false;
    return true;
}

template <bool Upper>
void oraCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) { resultText(ctx, argText(a[0])); return; }
    const unsigned char* s = sqlite3_value_text(a[0]);
    int n = sqlite3_value_bytes(a[0]);
    if (isAscii(s, n)) {
        std::string out(reinterpret_cast<const char*>(s), size_t(n));
        for (char& c : out) {
            if (Upper && c >= 'a' && c <= 'z') c = char(c - 32);
            if (!Upper && c >= 'A' && c <= 'Z') c = char(c + 32);
        }
        sqlite3_result_text(ctx, out.data(), n, SQLITE_TRANSIENT);
        return;
    }
    QString t = QString::fromUtf8(reinterpret_cast<const char*>(s), n);
    resultText(ctx, Upper ? t.toUpper() : t.toLower());
}

void oraInitcap(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString t = argText(a[0]).toLower();
    bool start = true;
    for (QChar& c : t) {
        if (c.isLetterOrNumber()) { if (start) c = c.toUpper(); start = false; }
        else start = true;
    }
    resultText(ctx, t);
}

void oraLength(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) { sqlite3_result_int(ctx, int(argText(a[0]).size())); return; }
    const unsigned char* s = sqlite3_value_text(a[0]);
    int n = sqlite3_value_bytes(a[0]);
    int count = 0;
    for (int i = 0; i < n; ++i) if ((s[i] & 0xC0) != 0x80) ++count;
    sqlite3_result_int(ctx, count);
}

void oraSubstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    Num st, ln;
    if (!getNum(ctx, a[1], st)) return;
    constexpr int64_t far = int64_t(1) << 53; // beyond any text
    int64_t start = limits::clampToInt64(std::trunc(st.asDouble()), -far, far);
    const int64_t size = s.size();
    if (start == 0) start = 1;
    if (start < 0) start = size + start + 1;
    if (start < 1 || start > size) { sqlite3_result_null(ctx); return; }
    int64_t len = size - start + 1;
    if (argc > 2) {
        if (!getNum(ctx, a[2], ln)) return;
        int64_t l = limits::clampToInt64(std::trunc(ln.asDouble()), -far, far);
        if (l < 1) { sqlite3_result_null(ctx); return; }
        len = std::min(len, l);
    }
    resultText(ctx, s.mid(int(start - 1), int(len)));
}

void oraInstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    for (int i = 0; i < argc; ++i) if (isNull(a[i])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]), sub = argText(a[1]);
    int64_t pos = 1, occ = 1;
    Num n;
    constexpr int64_t far = int64_t(1) << 53; // beyond any text
    if (argc > 2) { if (!getNum(ctx, a[2], n)) return; pos = limits::clampToInt64(std::trunc(n.asDouble()), -far, far); }
    if (argc > 3) { if (!getNum(ctx, a[3], n)) return; occ = limits::clampToInt64(std::trunc(n.asDouble()), -far, far); }
    if (pos == 0 || occ < 1) { if (occ < 1) { fail(ctx, "ORA-01428: argument is out of range"); return; } sqlite3_result_int(ctx, 0); return; }
    if (pos > s.size() || -pos > s.size()) { sqlite3_result_int(ctx, 0); return; }
    int found = -1;
    if (pos > 0) {
        int from = int(pos - 1);
        for (int k = 0; k < occ; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0) break;
            from = found + 1;
        }
    } else {
        int from = int(s.size() + pos);
        for (int k = 0; k < occ; ++k) {
            if (from < 0) { found = -1; break; }
            found = s.lastIndexOf(sub, from);
            if (found < 0) break;
            from = found - 1;
        }
    }
    sqlite3_result_int(ctx, found < 0 ? 0 : found + 1);
}

enum TrimMode { Both, Left, Right };

template <TrimMode M>
void oraTrim(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    QString set = argc > 1 ? argText(a[1]) : QStringLiteral(" ");
    int b = 0, e = s.size();
    if (M != Right) while (b < e && set.contains(s[b])) ++b;
    if (M != Left) while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}

template <bool Left>
void oraPad(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    Num n;
    if (!getNum(ctx, a[1], n)) return;
    // Oracle cuts the padded text at the longest text it can return
    int64_t len = limits::clampToInt64(std::trunc(n.asDouble()), 0, textLimit(ctx));
    if (len < 1) { sqlite3_result_null(ctx); return; }
    QString pad = argc > 2 ? argText(a[2]) : QStringLiteral(" ");
    if (s.size() >= len) { resultText(ctx, s.left(int(len))); return; }
    // a pad that reads as no text (a binary value) pads nothing: the result is null
    if (pad.isEmpty()) { sqlite3_result_null(ctx); return; }
    const int64_t missing = len - s.size();
    QString fill = pad.repeated(int(missing / pad.size() + 1));
    fill.truncate(int(missing));
    resultText(ctx, Left ? fill + s : s + fill);
}

void oraReplace(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    if (isNull(a[1])) { resultText(ctx, s); return; }
    QString to = argc > 2 ? argText(a[2]) : QString();
    const QString from = argText(a[1]);
    const int64_t grows = int64_t(s.count(from)) * (int64_t(to.size()) - from.size());
    if (grows > 0 && s.size() + grows > textLimit(ctx)) { textTooLong(ctx); return; }
    resultText(ctx, s.replace(from, to));
}

void oraTranslate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]), from = argText(a[1]), to = argText(a[2]), out;
    for (QChar c : s) {
        int i = from.indexOf(c);
        if (i < 0) out += c;
        else if (i < to.size()) out += to[i];
    }
    resultText(ctx, out);
}

void oraChr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num n;
    if (!getNum(ctx, a[0], n)) return;
    const double v = std::trunc(n.asDouble());
    if (!(v >= 0 && v <= 4294967295.0)) { fail(ctx, "ORA-01428: argument is out of range"); return; }
    resultText(ctx, QString(QChar(char16_t(int64_t(v) & 0xFFFF))));
}

void oraAscii(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    sqlite3_result_int(ctx, s.isEmpty() ? 0 : s[0].unicode());
}

void oraRegexpReplace(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    if (isNull(a[1])) { resultText(ctx, s); return; }
    QRegularExpression re(argText(a[1]));
    if (!re.isValid()) { fail(ctx, "ORA-12725: unmatched parentheses in regular expression"); return; }
    // built match by match, so a replacement that multiplies the text stops at the limit
    const QString with = argc > 2 ? argText(a[2]) : QString();
    const int64_t limit = std::max<int64_t>(textLimit(ctx), s.size());
    QString out;
    int last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        for (int i = 0; i < with.size(); ++i) {
            if (with[i] == u'\\' && i + 1 < with.size() && with[i + 1].isDigit()) {
                out += m.captured(with[i + 1].digitValue());
                ++i;
            } else {
                out += with[i];
            }
        }
        last = m.capturedEnd();
        if (out.size() > limit) { textTooLong(ctx); return; }
    }
    out += QStringView(s).mid(last);
    if (out.size() > limit) { textTooLong(ctx); return; }
    resultText(ctx, out);
}

void oraRegexpLike(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    QRegularExpression::PatternOptions o;
    if (argc > 2 && argText(a[2]).contains(u'i')) o |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(argText(a[1]), o);
    if (!re.isValid()) { fail(ctx, "ORA-12725: unmatched parentheses in regular expression"); return; }
    sqlite3_result_int(ctx, re.match(argText(a[0])).hasMatch() ? 1 : 0);
}

// GREATEST/LEAST: NULL when any argument is NULL; the first argument's kind
// decides whether numbers or texts are compared.
template <bool Greatest>
void oraExtreme(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    for (int i = 0; i < argc; ++i) if (isNull(a[i])) { sqlite3_result_null(ctx); return; }
    int t0 = sqlite3_value_type(a[0]);
    if (t0 == SQLITE_INTEGER || t0 == SQLITE_FLOAT) {
        int best = 0;
        Num bn;
        if (!getNum(ctx, a[0], bn)) return;
        for (int i = 1; i < argc; ++i) {
            Num n;
            if (!getNum(ctx, a[i], n)) return;
            if (Greatest ? n.asDouble() > bn.asDouble() : n.asDouble() < bn.asDouble()) { bn = n; best = i; }
        }
        Num r;
        getNum(ctx, a[best], r);
        if (r.isInt) sqlite3_result_int64(ctx, r.i); else resultNum(ctx, r.d);
        return;
    }
    QString best = argText(a[0]);
    for (int i = 1; i < argc; ++i) {
        QString s = argText(a[i]);
        if (Greatest ? s > best : s < best) best = s;
    }
    resultText(ctx, best);
}

// --- dates ---------------------------------------------------------------------

void oraSysdate(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, nowLocalSeconds()); }

void oraUser(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, host(ctx)->sessionUser()); }

bool getDate(sqlite3_context* ctx, sqlite3_value* v, int64_t& secs)
{
    if (textIsDate(v, secs)) return true;
    fail(ctx, "ORA-01858: a non-numeric character was found where a numeric was expected");
    return false;
}

const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMon[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const kDays[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDy[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};

// Applies the case of a mask word ("Month", "MONTH", "month") to a name.
QString caseLike(const QString& mask, const QString& name)
{
    if (mask.size() >= 2 && mask[0].isUpper() && mask[1].isLower()) {
        QString n = name.toLower();
        if (!n.isEmpty()) n[0] = n[0].toUpper();
        return n;
    }
    if (mask[0].isLower()) return name.toLower();
    return name;
}

// Oracle date masks: YYYY YY RR MM MON MONTH DD D DY DAY HH HH24 HH12 MI SS AM PM Q WW "text"
bool formatDateMask(int64_t secs, const QString& mask, QString& out)
{
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    int h = int(rem / 3600), mi = int(rem / 60 % 60), s = int(rem % 60);
    int dow = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    bool fm = false;
    const QString up = mask.toUpper();
    auto num = [&](int v, int width) { return fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    int i = 0;
    while (i < mask.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        QChar c = mask[i];
        if (c == u'"') {
            int e = mask.indexOf(u'"', i + 1);
            if (e < 0) return false;
            out += mask.mid(i + 1, e - i - 1);
            i = e + 1;
        } else if (at("FM")) { fm = !fm; i += 2; }
        else if (at("YYYY")) { out += num(y, 4); i += 4; }
        else if (at("RRRR")) { out += num(y, 4); i += 4; }
        else if (at("YY") || at("RR")) { out += num(y % 100, 2); i += 2; }
        else if (at("MONTH")) { QString n = QString::fromUtf8(kMonths[m - 1]); if (!fm) n = n.leftJustified(9); out += caseLike(mask.mid(i, 5), n); i += 5; }
        else if (at("MON")) { out += caseLike(mask.mid(i, 3), QString::fromUtf8(kMon[m - 1])); i += 3; }
        else if (at("MM")) { out += num(m, 2); i += 2; }
        else if (at("MI")) { out += num(mi, 2); i += 2; }
        else if (at("DDD")) { out += num(int(days - daysFromCivil(y, 1, 1) + 1), 3); i += 3; }
        else if (at("DAY")) { QString n = QString::fromUtf8(kDays[dow]); if (!fm) n = n.leftJustified(13); out += caseLike(mask.mid(i, 3), n); i += 3; }
        else if (at("DY")) { out += caseLike(mask.mid(i, 2), QString::fromUtf8(kDy[dow])); i += 2; }
        else if (at("DD")) { out += num(d, 2); i += 2; }
        else if (at("D")) { out += QString::number(dow + 1); i += 1; }
        else if (at("HH24")) { out += num(h, 2); i += 4; }
        else if (at("HH12")) { out += num(h % 12 == 0 ? 12 : h % 12, 2); i += 4; }
        else if (at("HH")) { out += num(h % 12 == 0 ? 12 : h % 12, 2); i += 2; }
        else if (at("SS")) { out += num(s, 2); i += 2; }
        else if (at("AM") || at("PM")) { out += h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); i += 2; }
        else if (at("Q")) { out += QString::number((m - 1) / 3 + 1); i += 1; }
        else if (at("WW")) { out += num(int((days - daysFromCivil(y, 1, 1)) / 7 + 1), 2); i += 2; }
        else if (c.isLetterOrNumber()) return false;
        else { out += c; ++i; }
    }
    return true;
}

// Parses text with an Oracle date mask; separators match loosely as Oracle does.
bool parseDateMask(const QString& text, const QString& mask, int64_t& secs)
{
    const QString up = mask.toUpper();
    const QString t = text.trimmed();
    int y = -1, m = 1, d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, ampm = false;
    int ti = 0, i = 0;
    auto readNum = [&](int maxDigits, int& out) {
        while (ti < t.size() && t[ti] == u' ') ++ti;
        int start = ti, v = 0;
        while (ti < t.size() && ti - start < maxDigits && t[ti].isDigit()) { v = v * 10 + t[ti].digitValue(); ++ti; }
        if (ti == start) return false;
        out = v;
        return true;
    };
    while (i < up.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        if (at("FM") || at("FX")) { i += 2; continue; }
        if (at("YYYY") || at("RRRR")) { if (!readNum(4, y)) return false; i += 4; }
        else if (at("YY") || at("RR")) {
            int st = ti;
            if (!readNum(4, y)) return false;
            if (ti - st <= 2) y += (at("RR") ? (y < 50 ? 2000 : 1900) : 2000);
            i += 2;
        }
        else if (at("MONTH") || at("MON")) {
            int len = at("MONTH") ? 5 : 3;
            bool ok = false;
            QString rest = t.mid(ti).toUpper();
            for (int k = 0; k < 12 && !ok; ++k) {
                QString full = QString::fromUtf8(kMonths[k]), abbr = QString::fromUtf8(kMon[k]);
                if (rest.startsWith(full)) { m = k + 1; ti += full.size(); ok = true; }
                else if (rest.startsWith(abbr)) { m = k + 1; ti += abbr.size(); ok = true; }
            }
            if (!ok) return false;
            i += len;
        }
        else if (at("MM")) { if (!readNum(2, m)) return false; i += 2; }
        else if (at("MI")) { if (!readNum(2, mi)) return false; i += 2; }
        else if (at("DD")) { if (!readNum(2, d)) return false; i += 2; }
        else if (at("HH24")) { if (!readNum(2, h)) return false; i += 4; }
        else if (at("HH12")) { if (!readNum(2, h)) return false; i += 4; }
        else if (at("HH")) { if (!readNum(2, h)) return false; i += 2; }
        else if (at("SS")) { if (!readNum(2, s)) return false; i += 2; }
        else if (at("AM") || at("PM")) {
            ampm = true;
            QString w = t.mid(ti, 2).toUpper();
            if (w == QLatin1String("PM")) pm = true;
            else if (w != QLatin1String("AM")) return false;
            ti += 2;
            i += 2;
        }
        else if (up[i] == u'"') {
            int e = up.indexOf(u'"', i + 1);
            if (e < 0) return false;
            int len = e - i - 1;
            if (t.mid(ti, len).compare(mask.mid(i + 1, len), Qt::CaseInsensitive) != 0) return false;
            ti += len;
            i = e + 1;
        }
        else if (up[i].isLetterOrNumber()) return false;
        else {
            // a separator in the mask matches any run of punctuation or blanks
            ++i;
            while (ti < t.size() && !t[ti].isLetterOrNumber()) ++ti;
        }
    }
    while (ti < t.size() && t[ti].isSpace()) ++ti;
    if (ti != t.size()) return false;
    if (ampm) { if (h < 1 || h > 12) return false; h = h % 12 + (pm ? 12 : 0); }
    if (y < 0) {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        y = tm.tm_year + 1900;
    }
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || h > 23 || mi > 59 || s > 59) return false;
    secs = daysFromCivil(y, unsigned(m), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (argc < 2 || isNull(a[1])) {
        if (textIsDate(a[0], secs)) { resultDate(ctx, secs); return; }
        QString t = argText(a[0]);
        for (const char* m : {"DD/MM/YYYY HH24:MI:SS", "DD/MM/YYYY HH24:MI", "DD/MM/YYYY", "YYYY-MM-DD HH24:MI:SS", "YYYY-MM-DD"})
            if (parseDateMask(t, QLatin1String(m), secs)) { resultDate(ctx, secs); return; }
        fail(ctx, "ORA-01861: literal does not match format string");
        return;
    }
    if (textIsDate(a[0], secs) && sqlite3_value_bytes(a[0]) == 19) {
        // already a date value (TO_DATE of a date column)
        QString mask = argText(a[1]).toUpper();
        if (!mask.contains(QLatin1String("YYYY-MM-DD"))) { resultDate(ctx, secs); return; }
    }
    if (!parseDateMask(argText(a[0]), argText(a[1]), secs)) { fail(ctx, "ORA-01861: literal does not match format string"); return; }
    resultDate(ctx, secs);
}

// TO_CHAR of a number with a mask of 9, 0, '.', ',', D, G, FM, S, MI, L, $
bool formatNumberMask(double v, const QString& maskIn, QString& out)
{
    QString mask = maskIn.toUpper();
    bool fm = false;
    if (mask.startsWith(QLatin1String("FM"))) { fm = true; mask = mask.mid(2); }
    bool leadS = false, trailS = false, trailMI = false, currency = false;
    if (mask.startsWith(u'S')) { leadS = true; mask = mask.mid(1); }
    if (mask.endsWith(QLatin1String("MI"))) { trailMI = true; mask.chop(2); }
    else if (mask.endsWith(u'S')) { trailS = true; mask.chop(1); }
    if (mask.startsWith(u'L') || mask.startsWith(u'$')) { currency = true; mask = mask.mid(1); }
    int dp = -1;
    for (int i = 0; i < mask.size(); ++i) if (mask[i] == u'.' || mask[i] == u'D') { dp = i; break; }
    QString intMask = dp < 0 ? mask : mask.left(dp);
    QString fracMask = dp < 0 ? QString() : mask.mid(dp + 1);
    for (QChar c : intMask) if (c != u'9' && c != u'0' && c != u',' && c != u'G') return false;
    for (QChar c : fracMask) if (c != u'9' && c != u'0') return false;
    int fracDigits = fracMask.size();
    double r = roundAt(std::fabs(v), fracDigits, false);
    bool negative = v < 0 && r != 0;
    QString digitsText = QString::number(r, 'f', fracDigits);
    QString ip = digitsText.section(u'.', 0, 0), fp = digitsText.section(u'.', 1);
    if (ip == QLatin1String("0")) ip.clear();
    int intSlots = 0;
    for (QChar c : intMask) if (c == u'9' || c == u'0') ++intSlots;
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
            body += started ? (c == u'G' ? QChar(u'.') : QChar(u',')) : QChar(u' ');
            continue;
        }
        int digitIndex = slot - (intSlots - ip.size());
        if (digitIndex >= 0) { body += ip[digitIndex]; started = true; }
        else if (firstZero >= 0 && slot >= firstZero) { body += u'0'; started = true; }
        else body += u' ';
        ++slot;
    }
    if (!started && fracDigits == 0) { body.chop(1); body += u'0'; }
    if (dp >= 0) body += (mask[dp] == u'D' ? QChar(u',') : QChar(u'.')) + fp;
    if (currency) body.prepend(QStringLiteral("R$"));
    // sign: Oracle keeps one position for it at the left
    int lead = 0;
    while (lead < body.size() && body[lead] == u' ') ++lead;
    QString sign = negative ? QStringLiteral("-") : (leadS || trailS ? QStringLiteral("+") : QStringLiteral(" "));
    if (trailMI) { body += negative ? QStringLiteral("-") : QStringLiteral(" "); sign.clear(); }
    else if (trailS) { body += sign; sign.clear(); }
    if (!sign.isEmpty()) body.insert(lead, sign);
    if (fm) body = body.trimmed();
    out = body;
    return true;
}

void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    QString mask = argc > 1 && !isNull(a[1]) ? argText(a[1]) : QString();
    if (textIsDate(a[0], secs)) {
        if (mask.isEmpty()) mask = QStringLiteral("DD/MM/YYYY");
        QString out;
        if (!formatDateMask(secs, mask, out)) { fail(ctx, "ORA-01821: date format not recognized"); return; }
        resultText(ctx, out);
        return;
    }
    int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_TEXT && mask.isEmpty()) { sqlite3_result_value(ctx, a[0]); return; }
    Num n;
    if (!getNum(ctx, a[0], n)) return;
    if (mask.isEmpty()) { resultText(ctx, n.isInt ? numberText(n.i) : numberText(n.d)); return; }
    QString out;
    if (!formatNumberMask(n.asDouble(), mask, out)) { fail(ctx, "ORA-01481: invalid number format model"); return; }
    resultText(ctx, out);
}

void oraToNumber(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num n;
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT && argc > 1) {
        QString t = argText(a[0]);
        QString m = argText(a[1]).toUpper();
        if (m.contains(u'G') || m.contains(u'D')) { t.remove(u'.'); t.replace(u',', u'.'); }
        else t.remove(u',');
        QByteArray u = t.toUtf8();
        if (!parseNumberText(u.constData(), n)) { fail(ctx, "ORA-01722: invalid number"); return; }
    } else if (!getNum(ctx, a[0], n)) {
        return;
    }
    if (n.isInt) sqlite3_result_int64(ctx, n.i); else resultNum(ctx, n.d);
}

void oraExtract(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (!getDate(ctx, a[1], secs)) return;
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    QString f = argText(a[0]);
    if (f == QLatin1String("YEAR")) sqlite3_result_int(ctx, y);
    else if (f == QLatin1String("MONTH")) sqlite3_result_int(ctx, m);
    else if (f == QLatin1String("DAY")) sqlite3_result_int(ctx, d);
    else if (f == QLatin1String("HOUR")) sqlite3_result_int(ctx, int(rem / 3600));
    else if (f == QLatin1String("MINUTE")) sqlite3_result_int(ctx, int(rem / 60 % 60));
    else if (f == QLatin1String("SECOND")) sqlite3_result_int(ctx, int(rem % 60));
    else fail(ctx, "ORA-00907: missing right parenthesis");
}

void oraAddMonths(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (!getDate(ctx, a[0], secs)) return;
    Num n;
    if (!getNum(ctx, a[1], n)) return;
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    bool lastDay = d == daysInMonth(y, m);
    // the calendar holds 119,988 months: any further move leaves it
    const int64_t months = limits::clampToInt64(std::trunc(n.asDouble()), -200000, 200000);
    const int64_t total = int64_t(y) * 12 + (m - 1) + months;
    const int64_t year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    if (year < 1 || year > 9999) { fail(ctx, limits::kDateOutOfRange); return; }
    int ny = int(year), nm = int(total - year * 12) + 1;
    int nd = lastDay ? daysInMonth(ny, nm) : std::min(d, daysInMonth(ny, nm));
    resultDate(ctx, daysFromCivil(ny, unsigned(nm), unsigned(nd)) * 86400 + rem);
}

void oraLastDay(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (!getDate(ctx, a[0], secs)) return;
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    resultDate(ctx, daysFromCivil(y, unsigned(m), unsigned(daysInMonth(y, m))) * 86400 + rem);
}

void oraMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t s1, s2;
    if (!getDate(ctx, a[0], s1) || !getDate(ctx, a[1], s2)) return;
    auto parts = [](int64_t s, int& y, int& m, int& d, int64_t& rem) {
        int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
        rem = s - days * 86400;
        civilFromDays(days, y, m, d);
    };
    int y1, m1, d1, y2, m2, d2;
    int64_t r1, r2;
    parts(s1, y1, m1, d1, r1);
    parts(s2, y2, m2, d2, r2);
    double months = (y1 - y2) * 12 + (m1 - m2);
    bool bothLast = d1 == daysInMonth(y1, m1) && d2 == daysInMonth(y2, m2);
    if (d1 != d2 && !bothLast) months += ((d1 - d2) + double(r1 - r2) / 86400.0) / 31.0;
    resultNum(ctx, months);
}

// --- sequences -----------------------------------------------------------------

void oraNextval(sqlite3_context* ctx, int, sqlite3_value** a)
{
    try {
        sqlite3_result_int64(ctx, host(ctx)->nextSequenceValue(argText(a[0])));
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

void oraCurrval(sqlite3_context* ctx, int, sqlite3_value** a)
{
    try {
        sqlite3_result_int64(ctx, host(ctx)->currentSequenceValue(argText(a[0])));
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

} // namespace

void registerFunctions(sqlite3* db, FunctionHost* h)
{
    struct F {
        const char* name;
        int argc;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const F fns[] = {
        {"ora_add", 2, oraAdd, true}, {"ora_sub", 2, oraSub, true}, {"ora_mul", 2, oraMul, true},
        {"ora_div", 2, oraDiv, true}, {"ora_neg", 1, oraNeg, true}, {"ora_mod", 2, oraMod, true},
        {"ora_chain", -1, oraChain, true},
        {"ora_floor", 1, unaryMath<Unary::Floor>, true}, {"ora_ceil", 1, unaryMath<Unary::Ceil>, true},
        {"ora_abs", 1, unaryMath<Unary::Abs>, true}, {"ora_sign", 1, oraSign, true},
        {"ora_sqrt", 1, oraSqrt, true}, {"ora_power", 2, oraPower, true},
        {"ora_trunc", 1, oraTrunc, true}, {"ora_trunc", 2, oraTrunc, true},
        {"ora_round", 1, oraRound, true}, {"ora_round", 2, oraRound, true},
        {"ora_concat", -1, oraConcat, true},
        {"ora_upper", 1, oraCase<true>, true}, {"ora_lower", 1, oraCase<false>, true}, {"ora_initcap", 1, oraInitcap, true},
        {"ora_length", 1, oraLength, true},
        {"ora_substr", 2, oraSubstr, true}, {"ora_substr", 3, oraSubstr, true},
        {"ora_instr", 2, oraInstr, true}, {"ora_instr", 3, oraInstr, true}, {"ora_instr", 4, oraInstr, true},
        {"ora_trim", 1, oraTrim<Both>, true}, {"ora_trim", 2, oraTrim<Both>, true},
        {"ora_ltrim", 1, oraTrim<Left>, true}, {"ora_ltrim", 2, oraTrim<Left>, true},
        {"ora_rtrim", 1, oraTrim<Right>, true}, {"ora_rtrim", 2, oraTrim<Right>, true},
        {"ora_lpad", 2, oraPad<true>, true}, {"ora_lpad", 3, oraPad<true>, true},
        {"ora_rpad", 2, oraPad<false>, true}, {"ora_rpad", 3, oraPad<false>, true},
        {"ora_replace", 2, oraReplace, true}, {"ora_replace", 3, oraReplace, true},
        {"ora_translate", 3, oraTranslate, true}, {"ora_chr", 1, oraChr, true}, {"ora_ascii", 1, oraAscii, true},
        {"ora_regexp_replace", 2, oraRegexpReplace, true}, {"ora_regexp_replace", 3, oraRegexpReplace, true},
        {"ora_regexp_like", 2, oraRegexpLike, true}, {"ora_regexp_like", 3, oraRegexpLike, true},
        {"ora_greatest", -1, oraExtreme<true>, true}, {"ora_least", -1, oraExtreme<false>, true},
        {"ora_sysdate", 0, oraSysdate, false}, {"ora_user", 0, oraUser, false},
        {"ora_to_date", 1, oraToDate, true}, {"ora_to_date", 2, oraToDate, true},
        {"ora_to_char", 1, oraToChar, true}, {"ora_to_char", 2, oraToChar, true},
        {"ora_to_number", 1, oraToNumber, true}, {"ora_to_number", 2, oraToNumber, true},
        {"ora_extract", 2, oraExtract, true},
        {"ora_add_months", 2, oraAddMonths, true}, {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
        {"ora_nextval", 1, oraNextval, false}, {"ora_currval", 1, oraCurrval, false},
    };
    for (const F& f : fns) {
        int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.name, f.argc, flags, h, f.fn, nullptr, nullptr, nullptr);
    }
    sqlite3_create_window_function(db, "ora_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, h, sumStep, sumValue, sumValue, sumInverse, nullptr);
    sqlite3_create_window_function(db, "ora_avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, h, sumStep, avgValue, avgValue, sumInverse, nullptr);
}

} // namespace rg::sql
