#pragma once
// Bounds of the embedded database: how deep a statement may nest, how long a
// text or a statement may be, which dates exist, and the conversions that keep
// numbers from outside inside those bounds.
#include <QString>
#include <cstdint>

namespace rg::sql {
class Error;
}

namespace rg::sql::limits {

// Nesting of parentheses, function calls, subqueries and unary operators in
// one statement. SQLite's own parser gives up far earlier (about 30 nested
// calls), so this bound only keeps the translator's recursion small.
constexpr int kMaxNesting = 200;

// Longest text a SQL function returns: VARCHAR2 in SQL, and in PL/SQL.
constexpr int kSqlTextChars = 4000;
constexpr int kPlsqlTextChars = 32767;

// Longest value SQLite keeps (bound texts and BLOBs included) and longest
// statement text it prepares, in bytes.
constexpr int kMaxValueBytes = 64 * 1024 * 1024;
constexpr int kMaxStatementBytes = 16 * 1024 * 1024;

// Longest Oracle statement text the translator reads, in characters.
constexpr int kMaxStatementChars = 4 * 1024 * 1024;

// "ORA-00036 ... nests too deeply": raised by the translator's guard and for
// SQLite's parser stack and expression depth.
Error nestingError();
[[noreturn]] void tooDeep();

// Counts one level of nesting for as long as it lives.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth)
    {
        if (++depth_ > kMaxNesting) {
            --depth_;
            tooDeep();
        }
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

// Dates exist from 0001-01-01 00:00:00 to 9999-12-31 23:59:59; in seconds as
// the functions count them (see fn::parseDateText).
int64_t firstDateSecond();
int64_t lastDateSecond();
inline bool dateInRange(int64_t secs) { return secs >= firstDateSecond() && secs <= lastDateSecond(); }
// Oracle's answer for a date outside that range.
extern const char* const kDateOutOfRange;

// A number as a whole count, clamped to [lo, hi]; NaN gives `nanValue`.
// Doubles beyond the int64 range never reach a conversion.
int64_t clampToInt64(double v, int64_t lo, int64_t hi, int64_t nanValue = 0);

// Characters (code points) of UTF-8 text.
int64_t utf8Chars(const char* s, int64_t bytes);

} // namespace rg::sql::limits
