// Date functions: SYSDATE, TO_DATE and TO_CHAR with Oracle's date masks
// (month and day names in Portuguese), EXTRACT, ADD_MONTHS, LAST_DAY,
// MONTHS_BETWEEN, and TRUNC and ROUND of dates.
#include "function_values.h"

#include "calendar.h"
#include "engine_limits.h"

#include <QString>

#include <cstring>
#include <memory>
#include <string>
#include <vector>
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

// A date mask of TO_CHAR, read once: its words in order, each with whether
// FM was on where it stands, and the names of months and days already in the
// case and width the mask asks. Formatting a date is then a walk over the
// words with no text built in between, done for every row.
//
// Oracle date masks: YYYY YY RR MM MON MONTH DD D DY DAY HH HH24 HH12 MI SS AM PM Q WW "text"
struct DateMask {
    enum class Word : unsigned char { Text, Year4, Year2, Month, Minute, DayOfYear, Day, DayOfWeek, Hour24, Hour12, Second, AmPm, Quarter, Week, MonthName, DayName };
    struct Part {
        Word word;
        bool fm;
        std::string text;               // Text
        std::vector<std::string> names; // MonthName: 12, DayName: 7
    };
    std::vector<Part> parts;
    bool valid = true; // false: a word Oracle does not know, or an open quote
};

DateMask compileDateMask(const QString& mask)
{
    DateMask out;
    bool fm = false;
    const QString up = mask.toUpper();
    // runs of text are kept whole until the end, so that a character made of
    // two UTF-16 units written one by one comes out as one
    QString pending;
    auto flush = [&]() {
        if (pending.isEmpty()) return;
        out.parts.push_back({DateMask::Word::Text, fm, pending.toStdString(), {}});
        pending.clear();
    };
    auto text = [&](const QString& t) { pending += t; };
    auto word = [&](DateMask::Word w) {
        flush();
        out.parts.push_back({w, fm, {}, {}});
    };
    auto names = [&](DateMask::Word w, const char* const* list, int count, int width, const QString& maskWord) {
        flush();
        DateMask::Part part{w, fm, {}, {}};
        for (int k = 0; k < count; ++k) {
            QString n = QString::fromUtf8(list[k]);
            if (width > 0 && !fm) n = n.leftJustified(width);
            part.names.push_back(caseLike(maskWord, n).toStdString());
        }
        out.parts.push_back(std::move(part));
    };
    int i = 0;
    while (i < mask.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        QChar c = mask[i];
        if (c == u'"') {
            int e = mask.indexOf(u'"', i + 1);
            if (e < 0) { out.valid = false; return out; }
            text(mask.mid(i + 1, e - i - 1));
            i = e + 1;
        } else if (at("FM")) { fm = !fm; i += 2; }
        else if (at("YYYY")) { word(DateMask::Word::Year4); i += 4; }
        else if (at("RRRR")) { word(DateMask::Word::Year4); i += 4; }
        else if (at("YY") || at("RR")) { word(DateMask::Word::Year2); i += 2; }
        else if (at("MONTH")) { names(DateMask::Word::MonthName, kMonths, 12, 9, mask.mid(i, 5)); i += 5; }
        else if (at("MON")) { names(DateMask::Word::MonthName, kMon, 12, 0, mask.mid(i, 3)); i += 3; }
        else if (at("MM")) { word(DateMask::Word::Month); i += 2; }
        else if (at("MI")) { word(DateMask::Word::Minute); i += 2; }
        else if (at("DDD")) { word(DateMask::Word::DayOfYear); i += 3; }
        else if (at("DAY")) { names(DateMask::Word::DayName, kDays, 7, 13, mask.mid(i, 3)); i += 3; }
        else if (at("DY")) { names(DateMask::Word::DayName, kDy, 7, 0, mask.mid(i, 2)); i += 2; }
        else if (at("DD")) { word(DateMask::Word::Day); i += 2; }
        else if (at("D")) { word(DateMask::Word::DayOfWeek); i += 1; }
        else if (at("HH24")) { word(DateMask::Word::Hour24); i += 4; }
        else if (at("HH12")) { word(DateMask::Word::Hour12); i += 4; }
        else if (at("HH")) { word(DateMask::Word::Hour12); i += 2; }
        else if (at("SS")) { word(DateMask::Word::Second); i += 2; }
        else if (at("AM") || at("PM")) { word(DateMask::Word::AmPm); i += 2; }
        else if (at("Q")) { word(DateMask::Word::Quarter); i += 1; }
        else if (at("WW")) { word(DateMask::Word::Week); i += 2; }
        else if (c.isLetterOrNumber()) { out.valid = false; return out; }
        else { text(QString(c)); ++i; }
    }
    flush();
    return out;
}

// A whole number in decimal; below `width` digits padded with zeros unless FM.
void appendNumber(std::string& out, int v, int width, bool fm)
{
    char buf[16];
    int n = 0;
    do { buf[n++] = char('0' + v % 10); v /= 10; } while (v > 0 && n < 16);
    if (!fm) for (int k = n; k < width; ++k) out += '0';
    while (n > 0) out += buf[--n];
}

void formatDate(int64_t secs, const DateMask& mask, std::string& out)
{
    const int64_t days = dayOf(secs);
    const int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    const int h = int(rem / 3600), mi = int(rem / 60 % 60), s = int(rem % 60);
    const int dow = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    using W = DateMask::Word;
    for (const DateMask::Part& p : mask.parts) {
        switch (p.word) {
        case W::Text: out += p.text; break;
        case W::Year4: appendNumber(out, y, 4, p.fm); break;
        case W::Year2: appendNumber(out, y % 100, 2, p.fm); break;
        case W::Month: appendNumber(out, m, 2, p.fm); break;
        case W::Minute: appendNumber(out, mi, 2, p.fm); break;
        case W::DayOfYear: appendNumber(out, int(days - daysFromCivil(y, 1, 1) + 1), 3, p.fm); break;
        case W::Day: appendNumber(out, d, 2, p.fm); break;
        case W::DayOfWeek: appendNumber(out, dow + 1, 1, true); break;
        case W::Hour24: appendNumber(out, h, 2, p.fm); break;
        case W::Hour12: appendNumber(out, h % 12 == 0 ? 12 : h % 12, 2, p.fm); break;
        case W::Second: appendNumber(out, s, 2, p.fm); break;
        case W::AmPm: out += h < 12 ? "AM" : "PM"; break;
        case W::Quarter: appendNumber(out, (m - 1) / 3 + 1, 1, true); break;
        case W::Week: appendNumber(out, int((days - daysFromCivil(y, 1, 1)) / 7 + 1), 2, p.fm); break;
        case W::MonthName: out += p.names[size_t(m - 1)]; break;
        case W::DayName: out += p.names[size_t(dow)]; break;
        }
    }
}

// The mask of argument `arg`, read on the statement's first row and kept by
// SQLite for as long as the argument stays the same.
const DateMask& dateMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<DateMask>& local)
{
    if (auto* kept = static_cast<const DateMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    sqlite3_set_auxdata(ctx, arg, new DateMask(compileDateMask(argText(value))), [](void* p) { delete static_cast<DateMask*>(p); });
    if (auto* kept = static_cast<const DateMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    local = std::make_unique<DateMask>(compileDateMask(argText(value))); // SQLite could not keep it
    return *local;
}

// A date mask of TO_DATE, read once: the words to read in order. Reading a
// text with it is then one walk over the text, done for every row.
struct ReadMask {
    enum class Word : unsigned char { Year4, YearYY, YearRR, MonthName, Month, Minute, Day, Hour, Second, AmPm, Quoted, Separator };
    struct Part {
        Word word;
        QString text; // Quoted: the text as the mask writes it
        int length;   // Quoted: characters it takes from the text read
    };
    std::vector<Part> parts;
    bool valid = true;    // false: no text matches it (a word Oracle does not know, an open quote)
    bool isoDate = false; // it holds "YYYY-MM-DD"
};

ReadMask compileReadMask(const QString& mask)
{
    ReadMask out;
    const QString up = mask.toUpper();
    out.isoDate = up.contains(QLatin1String("YYYY-MM-DD"));
    auto word = [&](ReadMask::Word w) { out.parts.push_back({w, QString(), 0}); };
    int i = 0;
    while (i < up.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        if (at("FM") || at("FX")) { i += 2; continue; }
        if (at("YYYY") || at("RRRR")) { word(ReadMask::Word::Year4); i += 4; }
        else if (at("YY") || at("RR")) { word(at("RR") ? ReadMask::Word::YearRR : ReadMask::Word::YearYY); i += 2; }
        else if (at("MONTH") || at("MON")) { const int len = at("MONTH") ? 5 : 3; word(ReadMask::Word::MonthName); i += len; }
        else if (at("MM")) { word(ReadMask::Word::Month); i += 2; }
        else if (at("MI")) { word(ReadMask::Word::Minute); i += 2; }
        else if (at("DD")) { word(ReadMask::Word::Day); i += 2; }
        else if (at("HH24") || at("HH12")) { word(ReadMask::Word::Hour); i += 4; }
        else if (at("HH")) { word(ReadMask::Word::Hour); i += 2; }
        else if (at("SS")) { word(ReadMask::Word::Second); i += 2; }
        else if (at("AM") || at("PM")) { word(ReadMask::Word::AmPm); i += 2; }
        else if (up[i] == u'"') {
            const int e = up.indexOf(u'"', i + 1);
            if (e < 0) { out.valid = false; return out; }
            const int len = e - i - 1;
            out.parts.push_back({ReadMask::Word::Quoted, mask.mid(i + 1, len), len});
            i = e + 1;
        }
        else if (up[i].isLetterOrNumber()) { out.valid = false; return out; }
        else { word(ReadMask::Word::Separator); ++i; }
    }
    return out;
}

// Reads a text with a date mask; separators match loosely as Oracle does.
bool readDate(const QString& text, const ReadMask& mask, int64_t& secs)
{
    if (!mask.valid) return false;
    static const struct MonthNames {
        QString full[12], abbr[12];
        MonthNames()
        {
            for (int k = 0; k < 12; ++k) {
                full[k] = QString::fromUtf8(kMonths[k]);
                abbr[k] = QString::fromUtf8(kMon[k]);
            }
        }
    } names;
    const QString t = text.trimmed();
    int y = -1, m = 1, d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, ampm = false;
    int ti = 0;
    auto readNum = [&](int maxDigits, int& out) {
        while (ti < t.size() && t[ti] == u' ') ++ti;
        int start = ti, v = 0;
        while (ti < t.size() && ti - start < maxDigits && t[ti].isDigit()) { v = v * 10 + t[ti].digitValue(); ++ti; }
        if (ti == start) return false;
        out = v;
        return true;
    };
    using W = ReadMask::Word;
    for (const ReadMask::Part& p : mask.parts) {
        switch (p.word) {
        case W::Year4: if (!readNum(4, y)) return false; break;
        case W::YearYY:
        case W::YearRR: {
            const int st = ti;
            if (!readNum(4, y)) return false;
            if (ti - st <= 2) y += (p.word == W::YearRR ? (y < 50 ? 2000 : 1900) : 2000);
            break;
        }
        case W::MonthName: {
            bool ok = false;
            const QString rest = t.mid(ti).toUpper();
            for (int k = 0; k < 12 && !ok; ++k) {
                if (rest.startsWith(names.full[k])) { m = k + 1; ti += names.full[k].size(); ok = true; }
                else if (rest.startsWith(names.abbr[k])) { m = k + 1; ti += names.abbr[k].size(); ok = true; }
            }
            if (!ok) return false;
            break;
        }
        case W::Month: if (!readNum(2, m)) return false; break;
        case W::Minute: if (!readNum(2, mi)) return false; break;
        case W::Day: if (!readNum(2, d)) return false; break;
        case W::Hour: if (!readNum(2, h)) return false; break;
        case W::Second: if (!readNum(2, s)) return false; break;
        case W::AmPm: {
            ampm = true;
            const QString w = t.mid(ti, 2).toUpper();
            if (w == QLatin1String("PM")) pm = true;
            else if (w != QLatin1String("AM")) return false;
            ti += 2;
            break;
        }
        case W::Quoted:
            if (t.mid(ti, p.length).compare(p.text, Qt::CaseInsensitive) != 0) return false;
            ti += p.length;
            break;
        case W::Separator:
            // a separator in the mask matches any run of punctuation or blanks
            while (ti < t.size() && !t[ti].isLetterOrNumber()) ++ti;
            break;
        }
    }
    while (ti < t.size() && t[ti].isSpace()) ++ti;
    if (ti != t.size()) return false;
    if (ampm) { if (h < 1 || h > 12) return false; h = h % 12 + (pm ? 12 : 0); }
    if (y < 0) {
        // no year in the mask: this year
        int cm, cd;
        civilFromDays(dayOf(nowLocalSeconds()), y, cm, cd);
    }
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || h > 23 || mi > 59 || s > 59) return false;
    secs = daysFromCivil(y, unsigned(m), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

// The read mask of argument `arg`, as dateMaskOf keeps a TO_CHAR mask.
const ReadMask& readMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<ReadMask>& local)
{
    if (auto* kept = static_cast<const ReadMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    sqlite3_set_auxdata(ctx, arg, new ReadMask(compileReadMask(argText(value))), [](void* p) { delete static_cast<ReadMask*>(p); });
    if (auto* kept = static_cast<const ReadMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    local = std::make_unique<ReadMask>(compileReadMask(argText(value)));
    return *local;
}

void oraToDate(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (argc < 2 || isNull(a[1])) {
        if (textIsDate(a[0], secs)) { resultDate(ctx, secs); return; }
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
    if (textIsDate(a[0], secs) && sqlite3_value_bytes(a[0]) == 19) {
        // already a date value (TO_DATE of a date column)
        if (!mask.isoDate) { resultDate(ctx, secs); return; }
    }
    if (!readDate(argText(a[0]), mask, secs)) { fail(ctx, "ORA-01861: literal does not match format string"); return; }
    resultDate(ctx, secs);
}

void oraToChar(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (textIsDate(a[0], secs)) {
        static const DateMask byDefault = compileDateMask(QStringLiteral("DD/MM/YYYY"));
        std::unique_ptr<DateMask> local;
        const DateMask& dm = argc > 1 && !isNull(a[1]) ? dateMaskOf(ctx, 1, a[1], local) : byDefault;
        if (!dm.valid) { fail(ctx, "ORA-01821: date format not recognized"); return; }
        std::string out;
        formatDate(secs, dm, out);
        if (out.empty()) sqlite3_result_null(ctx);
        else sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString mask = argc > 1 && !isNull(a[1]) ? argText(a[1]) : QString();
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
