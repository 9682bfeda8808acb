/*
 * Converts between civil dates and day counts in 400-year blocks of 146097 days, parses and prints
 * the engine's fixed date text, and reads the local wall clock. Parsing and printing both go
 * through these conversions, so a valid 19-character text prints back unchanged.
 */
#include "calendar.h"

#include <cstdio>
#include <ctime>

namespace rg::sql::fn {

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Worked case 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
    // + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    // The era is rounded toward minus infinity, so negative day counts also fall into the right
    // 400-year block.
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

int daysInMonth(int y, int m)
{
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12. Leap years are divisible by 4 but not by 100, unless also by 400: 2000
    // has 29 days in February, 1900 has 28.
    if (m == 2) return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
    return dm[m - 1];
}

bool digits(const char* s, int n, int& out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // Exactly n digits are required, with no sign or space: "2024" passes, "+024" fails.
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
    // Ranges are checked after the shape: "2023-02-29" fails, "2024-02-29" passes.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59) return false;
    secs = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se;
    return true;
}

void formatDateText(int64_t secs, char out[20])
{
    // Floor division: secs -1 gives day -1 and rem 86399, i.e. 1969-12-31 23:59:59.
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    const int h = int(rem / 3600), mi = int(rem / 60 % 60), se = int(rem % 60);
    // Years outside 0 to 9999 don't fit the fixed four digits and go through snprintf.
    if (y < 0 || y > 9999) {
        std::snprintf(out, 20, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, se);
        return;
    }
    // digit by digit: this runs for every date a function returns
    auto two = [](char* p, int v) { p[0] = char('0' + v / 10); p[1] = char('0' + v % 10); };
    two(out, y / 100);
    two(out + 2, y % 100);
    out[4] = '-';
    two(out + 5, m);
    out[7] = '-';
    two(out + 8, d);
    out[10] = ' ';
    two(out + 11, h);
    out[13] = ':';
    two(out + 14, mi);
    out[16] = ':';
    two(out + 17, se);
    out[19] = '\0';
}

int64_t nowLocalSeconds()
{
    // SYSDATE is called for every row: the time zone is asked once a second
    struct Now {
        std::time_t at = -1;
        int64_t local = 0;
    };
    thread_local Now last;
    const std::time_t t = std::time(nullptr);
    // The cache is per thread and keyed on the whole second, so localtime_r runs at most once a
    // second in each thread.
    if (t == last.at) return last.local;
    std::tm tm{};
    localtime_r(&t, &tm);
    last.at = t;
    last.local = daysFromCivil(tm.tm_year + 1900, unsigned(tm.tm_mon + 1), unsigned(tm.tm_mday)) * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return last.local;
}

} // namespace rg::sql::fn
