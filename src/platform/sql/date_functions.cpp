// Date functions: SYSDATE, TO_DATE and TO_CHAR with Oracle's date masks
// (month and day names in Portuguese), EXTRACT, ADD_MONTHS, LAST_DAY,
// MONTHS_BETWEEN, and TRUNC and ROUND of dates.
#include "function_values.h"

#include "calendar.h"
#include "date_masks.h"
#include "engine_limits.h"

#include <sqlite3.h>

#include <algorithm>

namespace rg::sql::fn {

namespace {

void oraSysdate(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, nowLocalSeconds()); }

// On failure the error is already set on ctx, so the caller only has to return.
bool getDate(sqlite3_context* ctx, sqlite3_value* v, int64_t& secs)
{
    if (textIsDate(v, secs)) return true;
    fail(ctx, "ORA-01858: a non-numeric character was found where a numeric was expected");
    return false;
}

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // A NULL input gives NULL, whatever the mask.
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    // With no mask, or a NULL mask, a stored date is taken as it stands; otherwise the five masks
    // are tried in order and the first one that reads the text gives the date, so "05/03/2024" is
    // read day first, as 5 March.
    if (argc < 2 || isNull(a[1])) {
        if (textIsDate(a[0], secs)) { resultDate(ctx, secs); return; }
        // The masks are compiled once and then shared by every call.
        static const ReadMask byDefault[] = {
            compileReadMask(QStringLiteral("DD/MM/YYYY HH24:MI:SS")), compileReadMask(QStringLiteral("DD/MM/YYYY HH24:MI")),
            compileReadMask(QStringLiteral("DD/MM/YYYY")), compileReadMask(QStringLiteral("YYYY-MM-DD HH24:MI:SS")),
            compileReadMask(QStringLiteral("YYYY-MM-DD")),
        };
        const QString t = argText(a[0]);
        for (const ReadMask& m : byDefault)
            if (readDate(t, m, secs)) { resultDate(ctx, secs); return; }
        fail(ctx, "ORA-01861: literal does not match format string");
        return;
    }
    std::unique_ptr<ReadMask> local;
    const ReadMask& mask = readMaskOf(ctx, 1, a[1], local);
    // 19 bytes is the length of "YYYY-MM-DD HH:MM:SS", so a full stored date passes through
    // unchanged unless the mask is an ISO date mask, in which case it is read with that mask.
    if (textIsDate(a[0], secs) && sqlite3_value_bytes(a[0]) == 19) {
        // already a date value (TO_DATE of a date column)
        if (!mask.isoDate) { resultDate(ctx, secs); return; }
    }
    // Error 1820 from the mask compiler gets its own message; any other invalid mask ends as
    // ORA-01861 when it fails to read the text.
    if (!mask.valid && mask.error == 1820) { fail(ctx, "ORA-01820: format code cannot appear in date input format"); return; }
    if (!readDate(argText(a[0]), mask, secs)) { fail(ctx, "ORA-01861: literal does not match format string"); return; }
    resultDate(ctx, secs);
}

const DateMask& defaultDateMask()
{
    // DD/MM/YYYY is compiled once; both TO_CHAR without a mask and defaultDateText use it.
    static const DateMask byDefault = compileDateMask(QStringLiteral("DD/MM/YYYY"));
    return byDefault;
}

void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    // Text holding a date is formatted as a date even without a mask: "2024-03-05 10:00:00" gives
    // "05/03/2024".
    if (textIsDate(a[0], secs)) {
        const DateMask& byDefault = defaultDateMask();
        std::unique_ptr<DateMask> local;
        const DateMask& dm = argc > 1 && !isNull(a[1]) ? dateMaskOf(ctx, 1, a[1], local) : byDefault;
        if (!dm.valid) { fail(ctx, "ORA-01821: date format not recognized"); return; }
        std::string out;
        formatDate(secs, dm, out);
        // An empty result becomes NULL, as empty text means NULL in this engine.
        if (out.empty()) sqlite3_result_null(ctx);
        else sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString mask = argc > 1 && !isNull(a[1]) ? argText(a[1]) : QString();
    int t = sqlite3_value_type(a[0]);
    // Text that is not a date and has no mask is returned unchanged, without being checked as a
    // number.
    if (t == SQLITE_TEXT && mask.isEmpty()) { sqlite3_result_value(ctx, a[0]); return; }
    Num n;
    if (!getNum(ctx, a[0], n)) return;
    // Without a mask, an integer keeps its integer form and anything else is written as a double.
    if (mask.isEmpty()) { resultText(ctx, n.isInt ? numberText(n.i) : numberText(n.d)); return; }
    QString out;
    if (!formatNumberMask(n.asDouble(), mask, out)) { fail(ctx, "ORA-01481: invalid number format model"); return; }
    resultText(ctx, out);
}

void oraExtract(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (!getDate(ctx, a[1], secs)) return;
    // Division rounds toward minus infinity so that times before 1970 land on the right day: secs
    // = -1 gives days = -1 and rem = 86399, that is 1969-12-31 23:59:59.
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    QString f = argText(a[0]);
    // The field is matched case-sensitively, upper case only; any other word gives ORA-00907.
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
    // A date on its month's last day moves to the last day of the target month: 2024-02-29 plus 1
    // gives 2024-03-31, while 2024-01-31 plus 1 is clamped by min to 2024-02-29.
    bool lastDay = d == daysInMonth(y, m);
    // the calendar holds 119,988 months: any further move leaves it
    const int64_t months = limits::clampToInt64(std::trunc(n.asDouble()), -200000, 200000);
    // Months are counted from year 0: 2024-11 plus 3 gives total 24301, year 2025 and month 24301
    // - 24300 + 1 = 2, so February 2025.
    const int64_t total = int64_t(y) * 12 + (m - 1) + months;
    const int64_t year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    // A result outside years 1 to 9999 fails with the engine's out-of-range error.
    if (year < 1 || year > 9999) { fail(ctx, limits::kDateOutOfRange); return; }
    int ny = int(year), nm = int(total - year * 12) + 1;
    int nd = lastDay ? daysInMonth(ny, nm) : std::min(d, daysInMonth(ny, nm));
    // The time of day (rem) carries over unchanged.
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
    // The time of day is kept, so 2024-02-10 15:00:00 gives 2024-02-29 15:00:00.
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
    // Whole months come from the year and month difference alone; a fraction is added only when
    // the days differ and are not both month ends. It counts a month as 31 days and includes the
    // time of day, so 2024-03-15 against 2024-02-10 gives 1 + 5/31, about 1.1613, while 2024-03-31
    // against 2024-02-29 gives exactly 1.
    double months = (y1 - y2) * 12 + (m1 - m2);
    bool bothLast = d1 == daysInMonth(y1, m1) && d2 == daysInMonth(y2, m2);
    if (d1 != d2 && !bothLast) months += ((d1 - d2) + double(r1 - r2) / 86400.0) / 31.0;
    resultNum(ctx, months);
}

// The units of TRUNC and ROUND of a date, by their format words.
enum class DateUnit { Invalid, Year, IsoYear, Quarter, Month, Week, IsoWeek, MonthWeek, WeekStart, Day, Hour, Minute };

DateUnit dateUnit(const QString& format)
{
    // The word is upper-cased first, so "yyyy" works; an empty format means Day, as in
    // one-argument TRUNC.
    const QString f = format.toUpper();
    auto is = [&](std::initializer_list<const char*> words) {
        for (const char* w : words) if (f == QLatin1String(w)) return true;
        return false;
    };
    if (f.isEmpty() || is({"DD", "DDD", "J"})) return DateUnit::Day;
    if (is({"YYYY", "SYYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"})) return DateUnit::Year;
    if (is({"IYYY", "IYY", "IY", "I"})) return DateUnit::IsoYear;
    if (is({"Q"})) return DateUnit::Quarter;
    if (is({"MONTH", "MON", "MM", "RM"})) return DateUnit::Month;
    if (is({"WW"})) return DateUnit::Week;
    if (is({"IW"})) return DateUnit::IsoWeek;
    if (is({"W"})) return DateUnit::MonthWeek;
    // the week of DAY, DY and D starts on Sunday, as D counts it (Sunday is 1)
    if (is({"DAY", "DY", "D"})) return DateUnit::WeekStart;
    if (is({"HH", "HH12", "HH24"})) return DateUnit::Hour;
    if (is({"MI"})) return DateUnit::Minute;
    // Invalid makes truncDate return INT64_MIN, which callers report as ORA-01899.
    return DateUnit::Invalid;
}

// The Monday that starts ISO year `y` (its week 1 holds January 4).
int64_t isoYearStart(int y)
{
    const int64_t jan4 = daysFromCivil(y, 1, 4);
    // Day 0 (1970-01-01) gives (0 + 11) % 7 = 4, Thursday; the + 11 also keeps negative remainders
    // in range, so day -1 gives 3, Wednesday.
    const int dow = int(((jan4 % 7) + 11) % 7); // 0 is Sunday
    // Steps back to Monday: a Sunday (0) goes back 6 days.
    return jan4 - (dow + 6) % 7;
}

// TRUNC(date, unit): the start of the unit that holds the date.
int64_t truncDate(int64_t secs, DateUnit u)
{
    const int64_t days = dayOf(secs);
    int y, m, d;
    civilFromDays(days, y, m, d);
    const int dow = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4); 0 is Sunday
    switch (u) {
    case DateUnit::Day: return days * 86400;
    case DateUnit::Year: return daysFromCivil(y, 1, 1) * 86400;
    case DateUnit::IsoYear: {
        // A date in late December may already lie in the next ISO year and one in early January in
        // the previous one, so three starts are tried from the latest down; 2024-12-30 truncates
        // to itself, the start of ISO year 2025.
        int64_t start = isoYearStart(y + 1);
        if (start > days) start = isoYearStart(y);
        if (start > days) start = isoYearStart(y - 1);
        return start * 86400;
    }
    // August gives (7 / 3) * 3 + 1 = 7, so July 1.
    case DateUnit::Quarter: return daysFromCivil(y, unsigned((m - 1) / 3 * 3 + 1), 1) * 86400;
    case DateUnit::Month: return daysFromCivil(y, unsigned(m), 1) * 86400;
    // WW weeks count from January 1 whatever its weekday: 2024-01-10 is 9 days in, 9 % 7 = 2,
    // giving January 8.
    case DateUnit::Week: return (days - (days - daysFromCivil(y, 1, 1)) % 7) * 86400;
    case DateUnit::IsoWeek: return (days - (dow + 6) % 7) * 86400;
    // W weeks count from the 1st of the month: the 10th goes back 2 days, to the 8th.
    case DateUnit::MonthWeek: return (days - (d - 1) % 7) * 86400;
    case DateUnit::WeekStart: return (days - dow) * 86400;
    // The remainder is taken on the time of day, so an hour start is computed the same way before
    // 1970.
    case DateUnit::Hour: return secs - (secs - days * 86400) % 3600;
    case DateUnit::Minute: return secs - (secs - days * 86400) % 60;
    case DateUnit::Invalid: break;
    }
    // INT64_MIN marks an invalid unit; both callers check for it.
    return INT64_MIN;
}

// ROUND(date, unit): the start of the unit, or of the next one from the
// point Oracle rounds up at: July 1 for a year, the 16th of the quarter's
// second month, the 16th of a month; half-way for weeks, days, hours and
// minutes.
int64_t roundDate(int64_t secs, DateUnit u)
{
    const int64_t start = truncDate(secs, u);
    if (start == INT64_MIN) return start;
    int y, m, d;
    civilFromDays(dayOf(secs), y, m, d);
    switch (u) {
    case DateUnit::Year: return m >= 7 ? daysFromCivil(y + 1, 1, 1) * 86400 : start;
    // max keeps the result from falling before the start already found for a date whose ISO year
    // differs from its calendar year.
    case DateUnit::IsoYear: return m >= 7 ? std::max(start, isoYearStart(y + 1) * 86400) : start;
    case DateUnit::Quarter: {
        const int first = (m - 1) / 3 * 3 + 1;
        // The quarter's third month always rounds up, and its second month from the 16th:
        // 2024-08-16 gives October 1, 2024-08-15 gives July 1, and a fourth-quarter date that
        // rounds up gives January 1 of the next year.
        if (m == first + 2 || (m == first + 1 && d >= 16))
            return (first == 10 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, unsigned(first + 3), 1)) * 86400;
        return start;
    }
    case DateUnit::Month: return d >= 16 ? (m == 12 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, unsigned(m + 1), 1)) * 86400 : start;
    default: break;
    }
    // Every unit that reaches here and is not an hour, a minute or a day is one of the week units,
    // so it is 7 days long.
    const int64_t length = u == DateUnit::Hour ? 3600 : u == DateUnit::Minute ? 60 : u == DateUnit::Day ? 86400 : 7 * 86400;
    int64_t next = start + length;
    if (u == DateUnit::MonthWeek) {
        // the month's last week is short: the next one starts on the 1st
        const int64_t nextMonth = (m == 12 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, unsigned(m + 1), 1)) * 86400;
        next = std::min(next, nextMonth);
    } else if (u == DateUnit::Week) {
        // A WW week likewise ends no later than January 1 of the next year.
        const int64_t nextYear = daysFromCivil(y + 1, 1, 1) * 86400;
        next = std::min(next, nextYear);
    }
    // An exact half rounds up: 10:30:00 rounded to the hour gives 11:00:00.
    return (secs - start) * 2 >= next - start ? next : start;
}

} // namespace

QString defaultDateText(int64_t secs)
{
    std::string out;
    formatDate(secs, defaultDateMask(), out);
    return QString::fromStdString(out);
}

void resultTruncatedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format)
{
    // A null format pointer means the one-argument form, which truncates to the day.
    const int64_t r = truncDate(secs, format ? dateUnit(argText(format)) : DateUnit::Day);
    if (r == INT64_MIN) { fail(ctx, "ORA-01899: bad precision specifier"); return; }
    resultDate(ctx, r);
}

void resultRoundedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format)
{
    const int64_t r = roundDate(secs, format ? dateUnit(argText(format)) : DateUnit::Day);
    if (r == INT64_MIN) { fail(ctx, "ORA-01899: bad precision specifier"); return; }
    resultDate(ctx, r);
}

void registerDateFunctions(sqlite3* db, FunctionHost* host)
{
    // Each function with an optional mask is registered once for each argument count it takes.
    static const FunctionEntry entries[] = {
        // as in Oracle, SYSDATE is one instant for the whole statement
        // (SQLite computes it once per run, not once per row)
        {"ora_sysdate", 0, oraSysdate, true},
        {"ora_to_date", 1, oraToDate, true}, {"ora_to_date", 2, oraToDate, true},
        {"ora_to_char", 1, oraToChar, true}, {"ora_to_char", 2, oraToChar, true},
        {"ora_extract", 2, oraExtract, true},
        {"ora_add_months", 2, oraAddMonths, true}, {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
    };
    registerEntries(db, host, entries);
}

} // namespace rg::sql::fn
