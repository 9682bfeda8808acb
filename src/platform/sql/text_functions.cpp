// Text functions with Oracle's rules: the empty text is NULL, positions count
// characters, UPPER and LOWER know accents, and no result is longer than the
// longest text a function may return (ORA-01489).
#include "function_values.h"

#include "engine_limits.h"

#include <QRegularExpression>

#include <cmath>
#include <string>
#include <sqlite3.h>

namespace rg::sql::fn {

namespace {

// Counts the characters of text and blob arguments first and fails before copying anything if the
// sum exceeds textLimit. Numbers are not counted. NULLs are skipped, integers written in decimal,
// floats via numberText, and text and blobs appended as raw bytes. An empty result is NULL, so
// ora_concat(NULL, '') gives NULL.
void oraConcat(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // the length is known before anything is copied
    int64_t chars = 0;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(a[i]) != SQLITE_TEXT && sqlite3_value_type(a[i]) != SQLITE_BLOB) continue;
        chars += limits::utf8Chars(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), sqlite3_value_bytes(a[i]));
    }
    if (chars > textLimit(ctx)) { textTooLong(ctx); return; }
    std::string out;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(a[i])) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: out += std::to_string(sqlite3_value_int64(a[i])); break;
        case SQLITE_FLOAT: out += numberText(sqlite3_value_double(a[i])).toStdString(); break;
        default: out.append(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), size_t(sqlite3_value_bytes(a[i]))); break;
        }
    }
    if (out.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

bool isAscii(const unsigned char* s, int n)
{
    for (int i = 0; i < n; ++i) if (s[i] & 0x80) return false;
    return true;
}

// Non-text values are returned as argText gives them, unchanged in case. Pure ASCII is changed
// byte by byte, keeping the byte count n. Other text goes through QString, so 'é' becomes 'É'.
template <bool Upper>
void oraCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) { resultText(ctx, argText(a[0])); return; }
    const unsigned char* s = sqlite3_value_text(a[0]);
    int n = sqlite3_value_bytes(a[0]);
    if (isAscii(s, n)) {
        std::string out(reinterpret_cast<const char*>(s), size_t(n));
        for (char& c : out) {
            if (Upper && c >= 'a' && c <= 'z') c = char(c - 32);
            if (!Upper && c >= 'A' && c <= 'Z') c = char(c + 32);
        }
        sqlite3_result_text(ctx, out.data(), n, SQLITE_TRANSIENT);
        return;
    }
    QString t = QString::fromUtf8(reinterpret_cast<const char*>(s), n);
    resultText(ctx, Upper ? t.toUpper() : t.toLower());
}

// Lower-cases everything, then upper-cases the first character of each run of letters or digits.
// Example: "hello o'brien-x2" becomes "Hello O'Brien-X2".
void oraInitcap(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString t = argText(a[0]).toLower();
    bool start = true;
    for (QChar& c : t) {
        if (c.isLetterOrNumber()) { if (start) c = c.toUpper(); start = false; }
        else start = true;
    }
    resultText(ctx, t);
}

// Counts UTF-8 lead bytes (bytes not of the form 10xxxxxx), so 'é', two bytes, counts as one.
// Non-text values count the UTF-16 units of argText.
void oraLength(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    if (sqlite3_value_type(a[0]) != SQLITE_TEXT) { sqlite3_result_int(ctx, int(argText(a[0]).size())); return; }
    const unsigned char* s = sqlite3_value_text(a[0]);
    int n = sqlite3_value_bytes(a[0]);
    int count = 0;
    for (int i = 0; i < n; ++i) if ((s[i] & 0xC0) != 0x80) ++count;
    sqlite3_result_int(ctx, count);
}

// A start of 0 acts as 1, and a negative start counts from the end. A start outside 1..size, or a
// length below 1, gives NULL. Example: SUBSTR('ABCDE', -2, 5) has start 5-2+1=4 and length
// min(2,5)=2, giving 'DE'.
void oraSubstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    Num st, ln;
    if (!getNum(ctx, a[1], st)) return;
    // Clamping keeps the double-to-int64 conversion in range. Any value beyond ±2^53 already lies
    // outside every text.
    constexpr int64_t far = int64_t(1) << 53; // beyond any text
    int64_t start = limits::clampToInt64(std::trunc(st.asDouble()), -far, far);
    const int64_t size = s.size();
    if (start == 0) start = 1;
    if (start < 0) start = size + start + 1;
    if (start < 1 || start > size) { sqlite3_result_null(ctx); return; }
    int64_t len = size - start + 1;
    if (argc > 2) {
        if (!getNum(ctx, a[2], ln)) return;
        int64_t l = limits::clampToInt64(std::trunc(ln.asDouble()), -far, far);
        if (l < 1) { sqlite3_result_null(ctx); return; }
        len = std::min(len, l);
    }
    resultText(ctx, s.mid(int(start - 1), int(len)));
}

// Any NULL argument gives NULL, and an occurrence below 1 fails with ORA-01428. A position of 0,
// or one beyond the text either way, gives 0. Forward search resumes one past each hit, so
// INSTR('AAA','AA',1,2) = 2. A negative position searches backward from size+pos:
// INSTR('ABCABC','B',-1) starts at index 5, finds 4 and returns 5.
void oraInstr(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    for (int i = 0; i < argc; ++i) if (isNull(a[i])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]), sub = argText(a[1]);
    int64_t pos = 1, occ = 1;
    Num n;
    constexpr int64_t far = int64_t(1) << 53; // beyond any text
    if (argc > 2) { if (!getNum(ctx, a[2], n)) return; pos = limits::clampToInt64(std::trunc(n.asDouble()), -far, far); }
    if (argc > 3) { if (!getNum(ctx, a[3], n)) return; occ = limits::clampToInt64(std::trunc(n.asDouble()), -far, far); }
    if (pos == 0 || occ < 1) { if (occ < 1) { fail(ctx, "ORA-01428: argument is out of range"); return; } sqlite3_result_int(ctx, 0); return; }
    if (pos > s.size() || -pos > s.size()) { sqlite3_result_int(ctx, 0); return; }
    int found = -1;
    if (pos > 0) {
        int from = int(pos - 1);
        for (int k = 0; k < occ; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0) break;
            from = found + 1;
        }
    } else {
        int from = int(s.size() + pos);
        for (int k = 0; k < occ; ++k) {
            if (from < 0) { found = -1; break; }
            found = s.lastIndexOf(sub, from);
            if (found < 0) break;
            from = found - 1;
        }
    }
    sqlite3_result_int(ctx, found < 0 ? 0 : found + 1);
}

enum TrimMode { Both, Left, Right };

// Strips any character contained in the set, one character at a time, not the set as a sequence.
// The set defaults to a single blank. LTRIM strips only the front, RTRIM only the end.
template <TrimMode M>
void oraTrim(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || (argc > 1 && isNull(a[1]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    QString set = argc > 1 ? argText(a[1]) : QStringLiteral(" ");
    int b = 0, e = s.size();
    if (M != Right) while (b < e && set.contains(s[b])) ++b;
    if (M != Left) while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}

// The length is truncated and clamped to 0..textLimit, and below 1 gives NULL. A longer input is
// cut: LPAD('abcdef',3) = 'abc'. Fill is the pad repeated, then cut to the missing count. For
// LPAD('7',4,'ab') the missing count is 3, the pad repeats 3/2+1=2 times to 'abab', is cut to
// 'aba', and the result is 'aba7'.
template <bool Left>
void oraPad(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc > 2 && isNull(a[2]))) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    Num n;
    if (!getNum(ctx, a[1], n)) return;
    // Oracle cuts the padded text at the longest text it can return
    int64_t len = limits::clampToInt64(std::trunc(n.asDouble()), 0, textLimit(ctx));
    if (len < 1) { sqlite3_result_null(ctx); return; }
    QString pad = argc > 2 ? argText(a[2]) : QStringLiteral(" ");
    if (s.size() >= len) { resultText(ctx, s.left(int(len))); return; }
    // a pad that reads as no text (a binary value) pads nothing: the result is null
    if (pad.isEmpty()) { sqlite3_result_null(ctx); return; }
    const int64_t missing = len - s.size();
    QString fill = pad.repeated(int(missing / pad.size() + 1));
    fill.truncate(int(missing));
    resultText(ctx, Left ? fill + s : s + fill);
}

// A NULL search text returns the input unchanged. Without a third argument, matches are removed.
// Growth is occurrences × (replacement − search length) and is checked only when positive. For
// example, 1000 'a' replaced by 'abc' add 2000 characters.
void oraReplace(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    if (isNull(a[1])) { resultText(ctx, s); return; }
    QString to = argc > 2 ? argText(a[2]) : QString();
    const QString from = argText(a[1]);
    const int64_t grows = int64_t(s.count(from)) * (int64_t(to.size()) - from.size());
    if (grows > 0 && s.size() + grows > textLimit(ctx)) { textTooLong(ctx); return; }
    resultText(ctx, s.replace(from, to));
}

// Each character is looked up at its first position in from. A hit with a counterpart in to is
// replaced, a hit beyond to's length is dropped, and any other character is kept.
// TRANSLATE('a-b','-ab','_x') gives 'x_'.
void oraTranslate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]), from = argText(a[1]), to = argText(a[2]), out;
    for (QChar c : s) {
        int i = from.indexOf(c);
        if (i < 0) out += c;
        else if (i < to.size()) out += to[i];
    }
    resultText(ctx, out);
}

// The truncated value must lie in 0..4294967295, otherwise ORA-01428; NaN fails too. Only the low
// 16 bits are used, so CHR(65601) = 65601 & 0xFFFF = 65.
void oraChr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    Num n;
    if (!getNum(ctx, a[0], n)) return;
    const double v = std::trunc(n.asDouble());
    if (!(v >= 0 && v <= 4294967295.0)) { fail(ctx, "ORA-01428: argument is out of range"); return; }
    resultText(ctx, QString(QChar(char16_t(int64_t(v) & 0xFFFF))));
}

void oraAscii(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    // Returns the first UTF-16 unit's code, and 0 for empty text.
    sqlite3_result_int(ctx, s.isEmpty() ? 0 : s[0].unicode());
}

// The pattern uses QRegularExpression syntax, and any invalid pattern reports ORA-12725. In the
// replacement, a backslash and a digit insert that capture, and every other character is copied as
// written. The limit is the larger of textLimit and the input size, checked after each match.
void oraRegexpReplace(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    if (isNull(a[1])) { resultText(ctx, s); return; }
    QRegularExpression re(argText(a[1]));
    if (!re.isValid()) { fail(ctx, "ORA-12725: unmatched parentheses in regular expression"); return; }
    // built match by match, so a replacement that multiplies the text stops at the limit
    const QString with = argc > 2 ? argText(a[2]) : QString();
    const int64_t limit = std::max<int64_t>(textLimit(ctx), s.size());
    QString out;
    int last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        for (int i = 0; i < with.size(); ++i) {
            if (with[i] == u'\\' && i + 1 < with.size() && with[i + 1].isDigit()) {
                out += m.captured(with[i + 1].digitValue());
                ++i;
            } else {
                out += with[i];
            }
        }
        last = m.capturedEnd();
        if (out.size() > limit) { textTooLong(ctx); return; }
    }
    out += QStringView(s).mid(last);
    if (out.size() > limit) { textTooLong(ctx); return; }
    resultText(ctx, out);
}

void oraRegexpLike(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) { sqlite3_result_null(ctx); return; }
    QRegularExpression::PatternOptions o;
    // Only the 'i' flag has an effect, making the match case-insensitive.
    if (argc > 2 && argText(a[2]).contains(u'i')) o |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(argText(a[1]), o);
    if (!re.isValid()) { fail(ctx, "ORA-12725: unmatched parentheses in regular expression"); return; }
    sqlite3_result_int(ctx, re.match(argText(a[0])).hasMatch() ? 1 : 0);
}

// A number as Oracle writes it when a text is wanted; other values as they are.
void oraAsText(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Text, blobs and NULL pass through unchanged.
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER: resultText(ctx, numberText(int64_t(sqlite3_value_int64(a[0])))); return;
    case SQLITE_FLOAT: resultText(ctx, numberText(sqlite3_value_double(a[0]))); return;
    default: sqlite3_result_value(ctx, a[0]); return;
    }
}

// The second value as the first one's type: a number after a number (a text
// that holds none fails), a text after a text; as it is after a date or NULL.
void oraAsTypeOf(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    int64_t secs;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        if (isNull(a[1])) { sqlite3_result_null(ctx); return; }
        Num n;
        if (!getNum(ctx, a[1], n)) return;
        if (n.isInt) sqlite3_result_int64(ctx, n.i);
        else resultNum(ctx, n.d);
        return;
    }
    case SQLITE_TEXT:
        // A 19-byte text that textIsDate accepts counts as a date, so the second value passes
        // through as it is. Other text converts the second value through oraAsText, by passing a +
        // 1 as its argument list.
        if (sqlite3_value_bytes(a[0]) == 19 && textIsDate(a[0], secs)) break;
        oraAsText(ctx, argc, a + 1);
        return;
    default: break;
    }
    sqlite3_result_value(ctx, a[1]);
}

// CAST(x AS VARCHAR2(n)) and CAST(x AS CHAR(n)): numbers and dates as
// TO_CHAR writes them; longer than n characters fails (ORA-25137); CHAR pads
// with blanks. A size of 0 takes any length.
void oraCastText(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // a[1] is the size and a[2] is nonzero for CHAR. A size beyond the type's maximum fails with
    // ORA-00910.
    if (isNull(a[0])) { sqlite3_result_null(ctx); return; }
    const int64_t size = sqlite3_value_int64(a[1]);
    const bool fixed = sqlite3_value_int(a[2]) != 0;
    if (size < 0 || size > (fixed ? kMaxCharSize : kMaxVarcharSize)) { fail(ctx, "ORA-00910: specified length too long for its datatype"); return; }
    QString t;
    int64_t secs;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER: t = numberText(int64_t(sqlite3_value_int64(a[0]))); break;
    case SQLITE_FLOAT: t = numberText(sqlite3_value_double(a[0])); break;
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(a[0]) == 19 && textIsDate(a[0], secs)) {
            t = defaultDateText(secs);
            break;
        }
        // Text fits unchanged when the size is 0, or for VARCHAR2 when its byte count is at most
        // the size, since characters never outnumber bytes.
        if (size == 0 || (!fixed && sqlite3_value_bytes(a[0]) <= size)) { sqlite3_result_value(ctx, a[0]); return; }
        t = argText(a[0]);
        break;
    default: sqlite3_result_value(ctx, a[0]); return;
    }
    int64_t chars = 0;
    // Low surrogates are skipped, so a surrogate pair counts as one character.
    for (QChar c : t) chars += !c.isLowSurrogate();
    if (size > 0 && chars > size) { fail(ctx, "ORA-25137: Data value out of range"); return; }
    // CHAR pads with blanks: CAST('ab' AS CHAR(4)) gives 'ab  '.
    if (fixed && chars < size) t += QString(int(size - chars), u' ');
    resultText(ctx, t);
}

} // namespace

// Each entry names the SQLite function and one argument count, so each arity is a separate
// registration; -1 lets ora_concat take any number.
void registerTextFunctions(sqlite3* db, FunctionHost* host)
{
    static const FunctionEntry entries[] = {
        {"ora_concat", -1, oraConcat, true},
        {"ora_upper", 1, oraCase<true>, true}, {"ora_lower", 1, oraCase<false>, true}, {"ora_initcap", 1, oraInitcap, true},
        {"ora_length", 1, oraLength, true},
        {"ora_substr", 2, oraSubstr, true}, {"ora_substr", 3, oraSubstr, true},
        {"ora_instr", 2, oraInstr, true}, {"ora_instr", 3, oraInstr, true}, {"ora_instr", 4, oraInstr, true},
        {"ora_trim", 1, oraTrim<Both>, true}, {"ora_trim", 2, oraTrim<Both>, true},
        {"ora_ltrim", 1, oraTrim<Left>, true}, {"ora_ltrim", 2, oraTrim<Left>, true},
        {"ora_rtrim", 1, oraTrim<Right>, true}, {"ora_rtrim", 2, oraTrim<Right>, true},
        {"ora_lpad", 2, oraPad<true>, true}, {"ora_lpad", 3, oraPad<true>, true},
        {"ora_rpad", 2, oraPad<false>, true}, {"ora_rpad", 3, oraPad<false>, true},
        {"ora_replace", 2, oraReplace, true}, {"ora_replace", 3, oraReplace, true},
        {"ora_translate", 3, oraTranslate, true}, {"ora_chr", 1, oraChr, true}, {"ora_ascii", 1, oraAscii, true},
        {"ora_regexp_replace", 2, oraRegexpReplace, true}, {"ora_regexp_replace", 3, oraRegexpReplace, true},
        {"ora_regexp_like", 2, oraRegexpLike, true}, {"ora_regexp_like", 3, oraRegexpLike, true},
        {"ora_as_text", 1, oraAsText, true}, {"ora_as_type_of", 2, oraAsTypeOf, true},
        {"ora_cast_text", 3, oraCastText, true},
    };
    registerEntries(db, host, entries);
}

} // namespace rg::sql::fn
