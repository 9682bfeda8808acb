#pragma once
// The proleptic Gregorian calendar as the engine counts it: a date is held as
// the text "YYYY-MM-DD HH:MM:SS" and computed as seconds from 0001-01-01
// (day 0 is 1970-01-01). No time zone takes part.
#include <cstdint>

namespace rg::sql::fn {

// Days from 1970-01-01 to a civil date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d);
void civilFromDays(int64_t z, int& y, int& m, int& d);
int daysInMonth(int y, int m);
// The day a second belongs to (rounded down, also before 1970).
inline int64_t dayOf(int64_t secs) { return secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400); }

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" to seconds; false when it is no date.
bool parseDateText(const char* s, int len, int64_t& secs);
void formatDateText(int64_t secs, char out[20]);
// The wall-clock time now, in the machine's time zone.
int64_t nowLocalSeconds();

} // namespace rg::sql::fn
