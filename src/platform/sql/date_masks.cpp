/*
 * Compiles Oracle-style date masks into word lists and applies them: compileDateMask builds a
 * DateMask that formatDate walks once per row to write a date, and compileReadMask builds a
 * ReadMask that readDate walks to parse text back into seconds. Both compiled forms are cached per
 * SQL function argument in SQLite auxdata by dateMaskOf and readMaskOf, so a constant mask is read
 * only once per statement. Dates are whole seconds counted as days times 86400 plus the time of
 * day. The month tables are shared: TO_CHAR copies them into its names, and readDate matches text
 * against them.
 */
#include "date_masks.h"

#include "calendar.h"
#include "function_values.h"

#include <sqlite3.h>

#include <cstring>

namespace rg::sql::fn {

// Index is month minus one, so formatDate and readDate can turn a month number 1..12 into a name
// and back without a lookup.
const char* const kMonths[12] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMon[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

namespace {

// Index matches the day of week computed in formatDate: Sunday is 0 and Saturday is 6.
const char* const kDays[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDy[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};

// Applies the case of a mask word ("Month", "MONTH", "month") to a name.
QString caseLike(const QString& mask, const QString& name)
{
    // Example: mask "Month" with the padded name "JANEIRO  " gives "Janeiro  "; only the first
    // letter stays upper.
    if (mask.size() >= 2 && mask[0].isUpper() && mask[1].isLower()) {
        QString n = name.toLower();
        if (!n.isEmpty()) n[0] = n[0].toUpper();
        return n;
    }
    // Mask "mon" gives "jan"; a mask whose first letter is upper and second is not lower, such as
    // "MON", keeps the name as stored, in upper case.
    if (mask[0].isLower()) return name.toLower();
    return name;
}



// A whole number in decimal; below `width` digits padded with zeros unless FM.
void appendNumber(std::string& out, int v, int width, bool fm)
{
    char buf[16];
    int n = 0;
    // Digits are gathered least significant first and written back in reverse; the do-while writes
    // "0" for zero.
    do { buf[n++] = char('0' + v % 10); v /= 10; } while (v > 0 && n < 16);
    // Padding only fills up to width and never cuts: v=7, width 3 gives "007", or "7" with FM.
    if (!fm) for (int k = n; k < width; ++k) out += '0';
    while (n > 0) out += buf[--n];
}

} // namespace

DateMask compileDateMask(const QString& mask)
{
    DateMask out;
    // FM is a toggle, so in "FMDD-FMMM" the second FM turns padding back on for MM.
    bool fm = false;
    // Words are matched on the upper-case copy, while names and quoted text take their case from
    // the original mask.
    const QString up = mask.toUpper();
    // runs of text are kept whole until the end, so that a character made of
    // two UTF-16 units written one by one comes out as one
    QString pending;
    // The Text part takes the FM state current at flush time; it has no effect on text when
    // formatting.
    auto flush = [&]() {
        if (pending.isEmpty()) return;
        out.parts.push_back({DateMask::Word::Text, fm, pending.toStdString(), {}});
        pending.clear();
    };
    auto text = [&](const QString& t) { pending += t; };
    // Flushing first keeps pending text ahead of the word, so parts stay in mask order.
    auto word = [&](DateMask::Word w, int digits = 0) {
        flush();
        out.parts.push_back({w, fm, {}, {}, digits});
    };
    // Full names are padded to the longest name (9 for months, 13 for days) unless FM is on, and
    // padding happens before caseLike so every row gets a fixed-width name.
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
    // Longer words are tested before their prefixes (YYYY, YYY, YY, Y; MONTH before MON; DDD, DAY,
    // DY, DD, D; HH24 and HH12 before HH), so "DDD" never splits into DD and D.
    while (i < mask.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        QChar c = mask[i];
        // Quoted text is copied with its case; a quote left open makes the whole mask invalid.
        if (c == u'"') {
            int e = mask.indexOf(u'"', i + 1);
            if (e < 0) { out.valid = false; return out; }
            text(mask.mid(i + 1, e - i - 1));
            i = e + 1;
        } else if (at("FM")) { fm = !fm; i += 2; }
        else if (at("YYYY")) { word(DateMask::Word::Year4); i += 4; }
        else if (at("RRRR")) { word(DateMask::Word::Year4); i += 4; }
        else if (at("YYY")) { word(DateMask::Word::Year3); i += 3; }
        else if (at("YY") || at("RR")) { word(DateMask::Word::Year2); i += 2; }
        else if (at("Y")) { word(DateMask::Word::Year1); i += 1; }
        else if (at("IYYY")) { word(DateMask::Word::IsoYear, 4); i += 4; }
        else if (at("IYY")) { word(DateMask::Word::IsoYear, 3); i += 3; }
        else if (at("IY")) { word(DateMask::Word::IsoYear, 2); i += 2; }
        else if (at("IW")) { word(DateMask::Word::IsoWeek); i += 2; }
        else if (at("I")) { word(DateMask::Word::IsoYear, 1); i += 1; }
        else if (at("FF") && i + 2 < up.size() && up[i + 2] >= u'1' && up[i + 2] <= u'9') {
            // A digit after FF sets the width, so FF3 writes three zeros; plain FF falls through
            // to six.
            word(DateMask::Word::Fraction, up[i + 2].unicode() - u'0');
            i += 3;
        }
        else if (at("FF")) { word(DateMask::Word::Fraction, 6); i += 2; }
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
    // Emits any text left after the last word.
    flush();
    return out;
}

void formatDate(int64_t secs, const DateMask& mask, std::string& out)
{
    // Splits the value into a day number from the epoch and the seconds left in that day.
    const int64_t days = dayOf(secs);
    const int64_t rem = secs - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    const int h = int(rem / 3600), mi = int(rem / 60 % 60), s = int(rem % 60);
    // Sunday is 0 and Saturday is 6. Adding 11 keeps the remainder non-negative for days before
    // the epoch: days -1 gives (-1+11)%7 = 3, a Wednesday.
    const int dow = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    // ISO 8601 weeks start on Monday; week 1 holds the year's first Thursday
    auto isoWeek = [&](int& isoYear) {
        // (dow + 6) % 7 counts from Monday as 0, so this steps back to Monday and then forward
        // three days to the Thursday of the same ISO week. For 2021-01-01, a Friday, that Thursday
        // is 2020-12-31: ISO year 2020, week 365/7+1 = 53.
        const int64_t thursday = days - (dow + 6) % 7 + 3;
        int ty, tm, td;
        civilFromDays(thursday, ty, tm, td);
        isoYear = ty;
        return int((thursday - daysFromCivil(ty, 1, 1)) / 7 + 1);
    };
    using W = DateMask::Word;
    for (const DateMask::Part& p : mask.parts) {
        switch (p.word) {
        case W::Text: out += p.text; break;
        case W::Year4: appendNumber(out, y, 4, p.fm); break;
        case W::Year3: appendNumber(out, y % 1000, 3, p.fm); break;
        case W::Year2: appendNumber(out, y % 100, 2, p.fm); break;
        case W::Year1: appendNumber(out, y % 10, 1, p.fm); break;
        case W::IsoYear: {
            int iy;
            isoWeek(iy);
            // Keeps the last p.digits digits: IY on ISO year 2027 writes 27; IYYY writes the whole
            // year.
            static const int mod[] = {1, 10, 100, 1000, 10000};
            appendNumber(out, p.digits == 4 ? iy : iy % mod[p.digits], p.digits, p.fm);
            break;
        }
        case W::IsoWeek: {
            int iy;
            appendNumber(out, isoWeek(iy), 2, p.fm);
            break;
        }
        case W::Fraction: out.append(size_t(p.digits), '0'); break; // values hold whole seconds
        case W::Month: appendNumber(out, m, 2, p.fm); break;
        case W::Minute: appendNumber(out, mi, 2, p.fm); break;
        // One-based day of the year, padded to three digits: 1 February gives 032.
        case W::DayOfYear: appendNumber(out, int(days - daysFromCivil(y, 1, 1) + 1), 3, p.fm); break;
        case W::Day: appendNumber(out, d, 2, p.fm); break;
        // Always unpadded, Sunday 1 to Saturday 7, whatever FM says.
        case W::DayOfWeek: appendNumber(out, dow + 1, 1, true); break;
        case W::Hour24: appendNumber(out, h, 2, p.fm); break;
        // Hour 0 writes 12 and hour 13 writes 01.
        case W::Hour12: appendNumber(out, h % 12 == 0 ? 12 : h % 12, 2, p.fm); break;
        case W::Second: appendNumber(out, s, 2, p.fm); break;
        // Written in upper case whatever case the mask used.
        case W::AmPm: out += h < 12 ? "AM" : "PM"; break;
        // May: (5-1)/3+1 = 2.
        case W::Quarter: appendNumber(out, (m - 1) / 3 + 1, 1, true); break;
        // Counts seven-day blocks from 1 January rather than ISO weeks: 8 January is week 02.
        case W::Week: appendNumber(out, int((days - daysFromCivil(y, 1, 1)) / 7 + 1), 2, p.fm); break;
        case W::MonthName: out += p.names[size_t(m - 1)]; break;
        case W::DayName: out += p.names[size_t(dow)]; break;
        }
    }
}

const DateMask& dateMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<DateMask>& local)
{
    // A hit means this argument's mask was already compiled for this statement.
    if (auto* kept = static_cast<const DateMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    // SQLite takes ownership and deletes the mask through this deleter when the argument changes
    // or the statement ends.
    sqlite3_set_auxdata(ctx, arg, new DateMask(compileDateMask(argText(value))), [](void* p) { delete static_cast<DateMask*>(p); });
    // If SQLite could not keep the mask, this returns null and the copy just handed over is gone.
    if (auto* kept = static_cast<const DateMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    // The caller's local owns this fallback, so the reference stays valid for the rest of the
    // call.
    local = std::make_unique<DateMask>(compileDateMask(argText(value))); // SQLite could not keep it
    return *local;
}



ReadMask compileReadMask(const QString& mask)
{
    ReadMask out;
    const QString up = mask.toUpper();
    // Set whenever the mask contains YYYY-MM-DD anywhere; reading itself does not use it.
    out.isoDate = up.contains(QLatin1String("YYYY-MM-DD"));
    auto word = [&](ReadMask::Word w) { out.parts.push_back({w, QString(), 0}); };
    int i = 0;
    while (i < up.size()) {
        auto at = [&](const char* w) { return up.mid(i, int(std::strlen(w))) == QLatin1String(w); };
        // FM and FX change nothing when reading, so they are skipped without adding a part.
        if (at("FM") || at("FX")) { i += 2; continue; }
        // YY and RR stay apart so fullYear can choose the century differently for each.
        if (at("YYYY") || at("RRRR")) { word(ReadMask::Word::Year4); i += 4; }
        else if (at("YY") || at("RR")) { word(at("RR") ? ReadMask::Word::YearRR : ReadMask::Word::YearYY); i += 2; }
        else if (at("MONTH") || at("MON")) { const int len = at("MONTH") ? 5 : 3; word(ReadMask::Word::MonthName); i += len; }
        else if (at("MM")) { word(ReadMask::Word::Month); i += 2; }
        else if (at("MI")) { word(ReadMask::Word::Minute); i += 2; }
        else if (at("DDD")) { word(ReadMask::Word::DayOfYear); i += 3; }
        else if (at("DD")) { word(ReadMask::Word::Day); i += 2; }
        else if (at("HH24") || at("HH12")) { word(ReadMask::Word::Hour); i += 4; }
        else if (at("FF")) {
            // FF1..FF9 read up to that many digits, FF up to nine
            const bool digits = i + 2 < up.size() && up[i + 2] >= u'1' && up[i + 2] <= u'9';
            // FF with no digit reads up to nine fraction digits.
            out.parts.push_back({ReadMask::Word::Fraction, QString(), digits ? up[i + 2].unicode() - u'0' : 9});
            i += digits ? 3 : 2;
        }
        else if (at("IW") || at("WW") || at("Q") || at("I") || at("W")) { out.valid = false; out.error = 1820; return out; }
        else if (at("HH")) { word(ReadMask::Word::Hour); i += 2; }
        else if (at("SS")) { word(ReadMask::Word::Second); i += 2; }
        else if (at("AM") || at("PM")) { word(ReadMask::Word::AmPm); i += 2; }
        else if (up[i] == u'"') {
            // The closing quote is searched in the upper-case copy; the text itself is taken from
            // the original mask.
            const int e = up.indexOf(u'"', i + 1);
            if (e < 0) { out.valid = false; return out; }
            const int len = e - i - 1;
            // length is the count of characters between the quotes, and readDate takes exactly
            // that many from the input.
            out.parts.push_back({ReadMask::Word::Quoted, mask.mid(i + 1, len), len});
            i = e + 1;
        }
        else if (up[i].isLetterOrNumber()) { out.valid = false; return out; }
        else { word(ReadMask::Word::Separator); ++i; }
    }
    return out;
}

// A year of two digits: YY in this century; RR in the century that puts it
// nearest to this year (this year 00-49: 50-99 is the last century; this
// year 50-99: 00-49 is the next one).
static int fullYear(int twoDigits, bool rr)
{
    int year, cm, cd;
    civilFromDays(dayOf(nowLocalSeconds()), year, cm, cd);
    const int century = year / 100 * 100, now = year % 100;
    // With this year 2024: YY 98 gives 2098.
    if (!rr) return century + twoDigits;
    // With this year 2024: RR 98 gives 1998 and RR 10 gives 2010.
    if (now < 50) return twoDigits < 50 ? century + twoDigits : century - 100 + twoDigits;
    // With this year 2075: RR 10 gives 2110 and RR 80 gives 2080.
    return twoDigits < 50 ? century + 100 + twoDigits : century + twoDigits;
}

bool readDate(const QString& text, const ReadMask& mask, int64_t& secs)
{
    // An invalid mask rejects every text without looking at it.
    if (!mask.valid) return false;
    // A function-local static, so the names are built once, on first use.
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
    // y and m at -1 mean "not read" and are filled in after the walk; d defaults to the first; doy
    // 0 means no DDD.
    int y = -1, m = -1, d = 1, h = 0, mi = 0, s = 0, doy = 0;
    bool pm = false, ampm = false;
    int ti = 0;
    auto readNum = [&](int maxDigits, int& out) {
        while (ti < t.size() && t[ti] == u' ') ++ti;
        int start = ti, v = 0;
        // Leading blanks are skipped, then at most maxDigits digits are read: MM on "123" takes 12
        // and leaves 3 for the next word.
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
            // Two characters or fewer are widened by fullYear; "2024" under YY is kept as written.
            if (ti - st <= 2) y = fullYear(y, p.word == W::YearRR);
            break;
        }
        case W::MonthName: {
            bool ok = false;
            // For each month the full name is tried before the short one, so "MARÇO" takes all
            // five letters, not just "MAR".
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
        case W::DayOfYear: if (!readNum(3, doy) || doy < 1) return false; break;
        case W::Fraction: {
            // the fraction of a second is read and left out: values hold whole seconds
            const int st = ti;
            while (ti < t.size() && ti - st < p.length && t[ti].isDigit()) ++ti;
            // Digits past p.length are left for the next word.
            break;
        }
        case W::Hour: if (!readNum(2, h)) return false; break;
        case W::Second: if (!readNum(2, s)) return false; break;
        case W::AmPm: {
            ampm = true;
            // Matched in any case: "pm" counts as PM.
            const QString w = t.mid(ti, 2).toUpper();
            if (w == QLatin1String("PM")) pm = true;
            else if (w != QLatin1String("AM")) return false;
            ti += 2;
            break;
        }
        case W::Quoted:
            // Compared without regard to case over exactly length characters of the input.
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
    // Anything but trailing blanks left over fails: "05/01/2024X" is rejected.
    if (ti != t.size()) return false;
    // AM/PM hours must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes 13.
    if (ampm) { if (h < 1 || h > 12) return false; h = h % 12 + (pm ? 12 : 0); }
    if (y < 0 || m < 0) {
        // as in Oracle: no year in the mask is this year, no month this
        // month (the day alone defaults to the first)
        int cy, cm, cd;
        civilFromDays(dayOf(nowLocalSeconds()), cy, cm, cd);
        if (y < 0) y = cy;
        // With DDD but no month, January is used so the later day-of-year step counts from 1
        // January.
        if (m < 0) m = doy > 0 ? 1 : cm;
    }
    // The day is checked against the real month length, so 30 February or 29 February in a common
    // year fails.
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || h > 23 || mi > 59 || s > 59) return false;
    int64_t day = daysFromCivil(y, unsigned(m), unsigned(d));
    if (doy > 0) {
        // DDD: the day of the year, in place of its month and day
        if (doy > 365 + (daysInMonth(y, 2) == 29)) return false;
        // Replaces the month and day just computed with the count from 1 January.
        day = daysFromCivil(y, 1, 1) + doy - 1;
    }
    // day is int64_t, so the whole sum is done in 64 bits.
    secs = day * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

const ReadMask& readMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<ReadMask>& local)
{
    // Same caching as dateMaskOf, with the same fallback into local when SQLite cannot keep the
    // compiled mask.
    if (auto* kept = static_cast<const ReadMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    sqlite3_set_auxdata(ctx, arg, new ReadMask(compileReadMask(argText(value))), [](void* p) { delete static_cast<ReadMask*>(p); });
    if (auto* kept = static_cast<const ReadMask*>(sqlite3_get_auxdata(ctx, arg))) return *kept;
    local = std::make_unique<ReadMask>(compileReadMask(argText(value)));
    return *local;
}

} // namespace rg::sql::fn
