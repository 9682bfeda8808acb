#pragma once
// What the engine's SQL functions share: reading their arguments with
// Oracle's value rules (the empty text is NULL, texts that hold numbers are
// numbers, texts that hold dates are dates), setting their results, and the
// registration of each group of functions.
#include "functions.h"

#include <span>

struct sqlite3_context;
struct sqlite3_value;

namespace rg::sql::fn {

// A number as SQLite holds it: whole or floating.
struct Num {
    bool isInt = true;
    int64_t i = 0;
    double d = 0;
    double asDouble() const { return isInt ? double(i) : d; }
};

void fail(sqlite3_context* ctx, const char* msg);
bool isNull(sqlite3_value* v);
// A text in the engine's date form; its seconds in `secs`.
bool textIsDate(sqlite3_value* v, int64_t& secs);
bool parseNumberText(const char* s, Num& out);
// false: the value is no number (error already set)
bool getNum(sqlite3_context* ctx, sqlite3_value* v, Num& out);
// Results: numbers rounded to 15 significant digits (whole ones as integers),
// dates checked against the calendar's bounds, the empty text as NULL.
void resultNum(sqlite3_context* ctx, double d);
void resultDate(sqlite3_context* ctx, int64_t secs);
QString argText(sqlite3_value* v);
void resultText(sqlite3_context* ctx, const QString& s);

FunctionHost* host(sqlite3_context* ctx);
// Longest text a function may return where it runs (SQL or PL/SQL).
int64_t textLimit(sqlite3_context* ctx);
void textTooLong(sqlite3_context* ctx);

// Shared between groups: TO_CHAR of a number (numeric_functions.cpp).
bool formatNumberMask(double v, const QString& mask, QString& out);
// A date as TO_CHAR writes it without a mask (date_functions.cpp).
QString defaultDateText(int64_t secs);
// The longest CHAR(n) and VARCHAR2(n) a CAST takes, in characters.
constexpr int kMaxCharSize = 2000;
constexpr int kMaxVarcharSize = 32767;
// TRUNC and ROUND of a date value (date_functions.cpp).
void resultTruncatedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format);
void resultRoundedDate(sqlite3_context* ctx, int64_t secs, sqlite3_value* format);

// One SQL function of a group: its name, argument count (-1: any) and body.
struct FunctionEntry {
    const char* name;
    int argc;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};
void registerEntries(sqlite3* db, FunctionHost* host, std::span<const FunctionEntry> entries);

// The groups; each registers its own functions.
void registerArithmeticFunctions(sqlite3* db, FunctionHost* host);
void registerNumericFunctions(sqlite3* db, FunctionHost* host);
void registerTextFunctions(sqlite3* db, FunctionHost* host);
void registerDateFunctions(sqlite3* db, FunctionHost* host);

} // namespace rg::sql::fn
