/*
 * Supplies the helpers the SQL function groups share: reading arguments under Oracle's rules,
 * shaping results, and registering functions. Arguments come in through isNull, getNum (which
 * falls back to parseNumberText for texts), argText and textIsDate. Results leave through
 * resultNum, resultDate and resultText, which round numbers to 15 significant digits, range-check
 * dates and turn empty text into NULL. Errors are set on the context with fail, and getNum returns
 * false once it has done so. The FunctionHost registered as user data is how a function reaches
 * its session.
 */
#include "function_values.h"

#include "calendar.h"
#include "engine_limits.h"
#include "functions.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace rg::sql::fn {

// Example: v = 123.456 gives mag = 3 and k = 12, so v is scaled by 1e12, rounded to a whole number
// and scaled back. Zero, infinities and NaN are returned as they are, because log10 of them is not
// a finite digit count.
double round15(double v)
{
    if (v == 0 || !std::isfinite(v)) return v;
    double a = std::fabs(v);
    int mag = int(std::floor(std::log10(a))) + 1; // digits before the point
    int k = 15 - mag;
    // A k beyond ±22 would index past the power table, so such tiny or huge magnitudes are
    // returned unrounded.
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

QString numberText(int64_t v) { return QString::number(v); }

QString numberText(double v)
{
    // Whole values below about 9.2e18 fit in int64 and print without a point: 3.0 becomes "3".
    if (v == std::floor(v) && std::fabs(v) < 9.2e18) return QString::number(int64_t(v));
    QString s = QString::number(round15(v), 'g', 15);
    // 'g' switches to exponent form for values such as 1e-7. The value is then rewritten in fixed
    // notation, and trailing zeros and a bare point are chopped, so 1e-7 ends as "0.0000001".
    if (s.contains(u'e')) {
        s = QString::number(round15(v), 'f', 15);
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    // Oracle writes fractions without the leading zero: 0.5 becomes ".5" and -0.5 becomes "-.5".
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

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
    // Only texts of 19 or 10 bytes go on to parseDateText; any other length is not a date.
    if (n != 19 && n != 10) return false;
    return parseDateText(reinterpret_cast<const char*>(sqlite3_value_text(v)), n, secs);
}

// Accepts surrounding blanks, one sign, digits with at most one point, and an exponent only after
// a digit. Example: "  -12 " gives the integer -12. Text with a point or exponent, or 19 or more
// characters such as a long whole number, goes through strtod as a double instead of overflowing
// int64.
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
    // Leftover non-blank text, or no digit at all as in "+" or ".", means the text is no number.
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

bool getNum(sqlite3_context* ctx, sqlite3_value* v, Num& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out.isInt = true; out.i = sqlite3_value_int64(v); return true;
    case SQLITE_FLOAT:
        out.isInt = false;
        out.d = sqlite3_value_double(v);
        // Infinite or NaN floats are refused as overflow rather than passed on.
        if (std::isfinite(out.d)) return true;
        fail(ctx, "ORA-01426: numeric overflow");
        return false;
    case SQLITE_TEXT:
        if (parseNumberText(reinterpret_cast<const char*>(sqlite3_value_text(v)), out)) return true;
        fail(ctx, "ORA-01722: invalid number");
        return false;
    // NULL and blobs both count as invalid numbers here.
    default:
        fail(ctx, "ORA-01722: invalid number");
        return false;
    }
}

void resultNum(sqlite3_context* ctx, double d)
{
    if (!std::isfinite(d)) { fail(ctx, "ORA-01426: numeric overflow"); return; }
    d = round15(d);
    // Whole results below 9.0e15 come back as SQLite integers: 2.0 returns as integer 2, while 2.5
    // stays a double.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) sqlite3_result_int64(ctx, int64_t(d));
    else sqlite3_result_double(ctx, d);
}

void resultDate(sqlite3_context* ctx, int64_t secs)
{
    // Seconds outside the calendar's bounds raise the date error instead of producing text.
    if (!limits::dateInRange(secs)) { fail(ctx, limits::kDateOutOfRange); return; }
    char buf[20];
    formatDateText(secs, buf);
    // SQLITE_TRANSIENT makes SQLite copy the stack buffer before it goes out of scope. The length
    // 19 leaves out buf's last byte.
    sqlite3_result_text(ctx, buf, 19, SQLITE_TRANSIENT);
}

QString argText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return numberText(int64_t(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default:
        // Text and blobs are decoded as UTF-8 using their byte count, so the length does not
        // depend on a terminator.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    // An empty result becomes NULL, matching isNull's rule for arguments.
    if (s.isEmpty()) { sqlite3_result_null(ctx); return; }
    QByteArray u = s.toUtf8();
    // SQLite copies the bytes, since u is destroyed when the function returns.
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

FunctionHost* host(sqlite3_context* ctx) { return static_cast<FunctionHost*>(sqlite3_user_data(ctx)); }

int64_t textLimit(sqlite3_context* ctx)
{
    // Without a host as user data, the SQL limit from engine_limits applies.
    FunctionHost* h = host(ctx);
    return h ? h->textLimit() : limits::kSqlTextChars;
}

void textTooLong(sqlite3_context* ctx) { fail(ctx, "ORA-01489: result of string concatenation is too long"); }

void registerEntries(sqlite3* db, FunctionHost* host, std::span<const FunctionEntry> entries)
{
    for (const FunctionEntry& f : entries) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments within one
        // statement.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The host becomes each function's user data, read back by host(). No destructor is
        // passed, so the caller keeps ownership of the host.
        sqlite3_create_function_v2(db, f.name, f.argc, flags, host, f.fn, nullptr, nullptr, nullptr);
    }
}

} // namespace rg::sql::fn
