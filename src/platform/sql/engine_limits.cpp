#include "engine_limits.h"

#include "calendar.h"
#include "connection.h"

#include <cmath>

namespace rg::sql::limits {

Error nestingError()
{
    return Error(36, QStringLiteral("ORA-00036: maximum number of recursive SQL levels (%1) exceeded "
                                    "(the statement nests expressions or subqueries too deeply)")
                         .arg(kMaxNesting));
}

void tooDeep() { throw nestingError(); }

namespace {
int64_t secondsOf(const char* text)
{
    int64_t s = 0;
    fn::parseDateText(text, 19, s);
    return s;
}
} // namespace

int64_t firstDateSecond()
{
    static const int64_t s = secondsOf("0001-01-01 00:00:00");
    return s;
}

int64_t lastDateSecond()
{
    static const int64_t s = secondsOf("9999-12-31 23:59:59");
    return s;
}

const char* const kDateOutOfRange = "ORA-01841: (full) year must be between 1 and +9999, and not be 0";

int64_t clampToInt64(double v, int64_t lo, int64_t hi, int64_t nanValue)
{
    if (std::isnan(v)) return nanValue;
    if (v <= double(lo)) return lo;
    if (v >= double(hi)) return hi;
    return int64_t(v);
}

int64_t utf8Chars(const char* s, int64_t bytes)
{
    int64_t n = 0;
    for (int64_t i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace rg::sql::limits
