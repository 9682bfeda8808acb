#pragma once
// Oracle's date masks, read once per statement: TO_CHAR writes a date with
// one, TO_DATE reads a text with one. Month and day names are Portuguese.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_context;
struct sqlite3_value;

namespace rg::sql::fn {

extern const char* const kMonths[12];
extern const char* const kMon[12];

// A date mask of TO_CHAR, read once: its words in order, each with whether
// FM was on where it stands, and the names of months and days already in the
// case and width the mask asks. Formatting a date is then a walk over the
// words with no text built in between, done for every row.
//
// Oracle date masks: YYYY YYY YY Y RR MM MON MONTH DD D DDD DY DAY HH HH24 HH12
// MI SS FF1..FF9 AM PM Q WW IW IYYY IYY IY I "text"
struct DateMask {
    enum class Word : unsigned char { Text, Year4, Year3, Year2, Year1, Month, Minute, DayOfYear, Day, DayOfWeek, Hour24, Hour12, Second,
                                      Fraction, AmPm, Quarter, Week, IsoWeek, IsoYear, MonthName, DayName };
    struct Part {
        Word word;
        bool fm;
        std::string text;               // Text
        std::vector<std::string> names; // MonthName: 12, DayName: 7
        int digits = 0;                 // Fraction, IsoYear: how many digits
    };
    std::vector<Part> parts;
    bool valid = true; // false: a word Oracle does not know, or an open quote
};

DateMask compileDateMask(const QString& mask);
void formatDate(int64_t secs, const DateMask& mask, std::string& out);
// The mask of argument `arg`, read on the statement's first row and kept by
// SQLite for as long as the argument stays the same.
const DateMask& dateMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<DateMask>& local);

// A date mask of TO_DATE, read once: the words to read in order. Reading a
// text with it is then one walk over the text, done for every row.
struct ReadMask {
    enum class Word : unsigned char { Year4, YearYY, YearRR, MonthName, Month, Minute, Day, DayOfYear, Hour, Second, Fraction, AmPm, Quoted, Separator };
    struct Part {
        Word word;
        QString text; // Quoted: the text as the mask writes it
        int length;   // Quoted: characters it takes from the text read
    };
    std::vector<Part> parts;
    bool valid = true;    // false: no text matches it (a word Oracle does not know, an open quote)
    int error = 1861;     // when not valid: ORA-01820 for a word that only TO_CHAR writes (Q, WW, IW...)
    bool isoDate = false; // it holds "YYYY-MM-DD"
};

ReadMask compileReadMask(const QString& mask);
// Reads a text with a date mask; separators match loosely as Oracle does.
bool readDate(const QString& text, const ReadMask& mask, int64_t& secs);
const ReadMask& readMaskOf(sqlite3_context* ctx, int arg, sqlite3_value* value, std::unique_ptr<ReadMask>& local);

} // namespace rg::sql::fn
