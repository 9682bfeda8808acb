// Date functions: SYSDATE, TO_DATE and TO_CHAR with Oracle's date masks
// (month and day names in Portuguese), EXTRACT, ADD_MONTHS, LAST_DAY,
// MONTHS_BETWEEN, and TRUNC and ROUND of dates.
#include "function_values.h"

#include "calendar.h"
#include "engine_limits.h"

#include <QString>

#include <cstring>
#include <ctime>
#include <sqlite3.h>

namespace rg::sql::fn {

namespace {

void oraSysdate(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, nowLocalSeconds()); }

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

// TRUNC(date, format): the start of its day, month, year, hour...; INT64_MIN
// for a format Oracle does not take there.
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

} // namespace

void resultTruncatedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format)
{
    const int64_t r = truncDate(secs, format ? argText(format) : QString());
    if (r == INT64_MIN) { fail(ctx, "ORA-01899: bad precision specifier"); return; }
    resultDate(ctx, r);
}

void resultRoundedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format)
{
    const QString fmt = format ? argText(format).toUpper() : QString();
    if (fmt.isEmpty() || fmt == QLatin1String("DD")) {
        const int64_t day = truncDate(secs, QString());
        resultDate(ctx, (secs - day) >= 43200 ? day + 86400 : day);
        return;
    }
    fail(ctx, "ORA-01899: bad precision specifier");
}

void registerDateFunctions(sqlite3* db, FunctionHost* host)
{
    static const FunctionEntry entries[] = {
        {"ora_sysdate", 0, oraSysdate, false},
        {"ora_to_date", 1, oraToDate, true}, {"ora_to_date", 2, oraToDate, true},
        {"ora_to_char", 1, oraToChar, true}, {"ora_to_char", 2, oraToChar, true},
        {"ora_extract", 2, oraExtract, true},
        {"ora_add_months", 2, oraAddMonths, true}, {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
    };
    registerEntries(db, host, entries);
}

} // namespace rg::sql::fn
