/*
 * Formats doubles with Delphi-style masks and reads back numbers, dates and times typed with
 * Brazilian separators. In formatFloat, the mask is split into sections and each section into
 * tokens. roundFor then turns the magnitude into a Decimal (a digit string plus a point position)
 * with toDecimal, rounds it with toFixed or roundSignificant, and render lays the digits out along
 * the tokens. kDecimalSep and kThousandSep are shared by the formatter, generalFloat and
 * parseFloat. formatDateTime walks the mask by runs of letters, and the date and time readers
 * match a regular expression and then check the parts.
 */
#include "format/format.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace rg::fmt {

namespace {

constexpr QChar kDecimalSep = u',';
constexpr QChar kThousandSep = u'.';

// A non-negative decimal number: digits d1 d2 ... dn (no trailing zeros) with the
// value 0.d1d2...dn x 10^pointPos, i.e. pointPos digits before the decimal point.
struct Decimal {
    std::string digits; // empty for zero
    int pointPos = 0;
};

// Produces 15 correctly rounded significant digits below 1e15, and the shortest round-trip digits
// above. For example, 12.345 prints as "1.23450000000000e+01", which gives digits "12345" and
// pointPos 2 (0.12345 x 10^2). Zero keeps empty digits and pointPos 0.
Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    // "d.ddddde+XX" or "de+XX", whatever the C locale says of decimal points.
    char buf[64];
    const auto res = magnitude < 1e15
        // 15 significant digits, correctly rounded
        ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14)
        // every integer digit the double really has
        : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    const auto ePos = s.find('e');
    const int exp10 = std::stoi(s.substr(ePos + 1));
    std::string mant = s.substr(0, ePos);
    // The '.' is removed and trailing zeros are dropped, so digits keep the Decimal rule of no
    // trailing zeros.
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    while (!mant.empty() && mant.back() == '0')
        mant.pop_back();
    d.digits = mant;
    // Scientific text has one digit before its point, so exp10 1 means two integer digits.
    d.pointPos = exp10 + 1;
    return d;
}

// A number laid out for a fixed number of decimals.
struct Fixed {
    std::string intDigits;
    std::string fracDigits;
    bool isZero() const
    {
        // toFixed strips leading integer zeros, so a zero integer part is always the empty string.
        return intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    }
};

// Splits a decimal into integer digits (no leading zeros, empty for zero) and
// exactly `decimals` fraction digits, rounding half away from zero.
Fixed toFixed(const Decimal& d, int decimals)
{
    std::string i, f;
    const int len = int(d.digits.size());
    // In the first case, pointPos -2 with digits "5" is 0.005, which gives f "005". In the second,
    // pointPos 4 with digits "12" is 1200, which gives i "1200".
    if (d.pointPos <= 0) {
        f = std::string(-d.pointPos, '0') + d.digits;
    } else if (d.pointPos >= len) {
        i = d.digits + std::string(d.pointPos - len, '0');
    } else {
        i = d.digits.substr(0, d.pointPos);
        f = d.digits.substr(d.pointPos);
    }
    if (int(f.size()) > decimals) {
        // Only the first dropped digit decides, so the magnitude is rounded half up, which is away
        // from zero once the sign is added back.
        const bool up = f[decimals] >= '5';
        f.resize(decimals);
        if (up) {
            // The carry runs through the integer and fraction digits together. For example, 9.996
            // to 2 decimals gives "999", which becomes "000" and then "1000", so i is "10" and f
            // is "00".
            std::string all = i + f;
            int k = int(all.size()) - 1;
            while (k >= 0 && all[k] == '9') {
                all[k] = '0';
                --k;
            }
            if (k >= 0)
                ++all[k];
            else
                all.insert(all.begin(), '1');
            i = all.substr(0, all.size() - f.size());
            f = all.substr(all.size() - f.size());
        }
    } else {
        f.append(decimals - f.size(), '0');
    }
    // Normalises the integer part so that zero is always empty, as isZero and render expect.
    const auto nz = i.find_first_not_of('0');
    i = nz == std::string::npos ? std::string() : i.substr(nz);
    return {i, f};
}

// Rounds a decimal to `count` significant digits, half away from zero.
Decimal roundSignificant(const Decimal& d, int count)
{
    // Digits are never padded, so a Decimal that already has count digits or fewer comes back
    // unchanged.
    if (int(d.digits.size()) <= count)
        return d;
    Decimal r = d;
    const bool up = d.digits[count] >= '5';
    r.digits.resize(count);
    if (up) {
        int k = count - 1;
        while (k >= 0 && r.digits[k] == '9') {
            r.digits[k] = '0';
            --k;
        }
        // When every kept digit was 9, the carry adds a new leading 1 and the value gains one
        // integer place. For example, "99951" at 3 digits becomes "1000", then "100" after the
        // resize, then "1" once the zeros are trimmed, with pointPos one higher.
        if (k >= 0) {
            ++r.digits[k];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.resize(count);
            ++r.pointPos;
        }
    }
    while (!r.digits.empty() && r.digits.back() == '0')
        r.digits.pop_back();
    return r;
}

QString specialText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    // A negative infinity gives "-INF".
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One token of a number mask section.
struct Token {
    enum Kind { Literal, Zero, Hash, Point, Exponent } kind;
    QString text;           // Literal: the text; Exponent: "E" or "e"
    // expPlusSign is set for "E+", and expDigits is the minimum number of exponent digits (0 to
    // 4).
    bool expPlusSign = false;
    int expDigits = 0;
};

struct Section {
    std::vector<Token> tokens;
    // These count the 0/# places before and after the point. Placeholders after an exponent are
    // not counted, because they become literals.
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    // This stays -1 when the fraction has no "0", so render shows no forced fraction digit.
    int lastFracZero = -1; // index of the last "0" among the fraction placeholders
    bool grouping = false;
    bool hasPoint = false;
    bool scientific = false;
};

// Splits a mask into its sections at ";" outside quotes.
std::vector<QString> splitSections(const QString& mask)
{
    // The vector starts with one element, so it always has at least one section. For example,
    // "0;;0" gives "0", "" and "0". Quote characters are kept in the text for parseSection, and a
    // ";" inside quotes stays in its section.
    std::vector<QString> out(1);
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out.emplace_back();
            continue;
        }
        out.back().append(c);
    }
    return out;
}

Section parseSection(const QString& text)
{
    Section s;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // An unterminated quote runs to the end of the section.
            int end = text.indexOf(c, i + 1);
            if (end < 0)
                end = n;
            // A quoted literal becomes its own token, and plain characters that follow are merged
            // into it.
            s.tokens.push_back({Token::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            // After the exponent, "0" and "#" are copied as text rather than taken as digit
            // places.
            if (s.scientific) {
                s.tokens.push_back({Token::Literal, QString(c)});
                continue;
            }
            s.tokens.push_back({c == u'0' ? Token::Zero : Token::Hash, {}});
            if (s.hasPoint) {
                if (c == u'0')
                    s.lastFracZero = s.fracPlaceholders;
                ++s.fracPlaceholders;
            } else {
                ++s.intPlaceholders;
            }
        } else if (c == u'.' && !s.hasPoint && !s.scientific) {
            s.hasPoint = true;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == u'.' && !s.scientific) {
            // further points are ignored
        } else if (c == u',' && !s.scientific) {
            // The "," yields no token; it only switches grouping on for the whole section.
            s.grouping = true;
        } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < n
                   && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            Token t{Token::Exponent, QString(c)};
            t.expPlusSign = text[i + 1] == u'+';
            int j = i + 2;
            // At most four zeros are taken. A fifth "0" is then copied as a literal, because
            // scientific is already set.
            while (j < n && text[j] == u'0' && t.expDigits < 4) {
                ++t.expDigits;
                ++j;
            }
            s.tokens.push_back(t);
            s.scientific = true;
            // The loop's ++i then lands on the first character after the exponent zeros.
            i = j - 1;
        } else {
            if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
                s.tokens.back().text.append(c);
            else
                s.tokens.push_back({Token::Literal, QString(c)});
        }
    }
    return s;
}

void appendGrouped(QString& out, const std::string& digits, int positionOfFirst, bool grouping)
{
    // positionOfFirst: place of digits[0] counted from the units (1 = units).
    int p = positionOfFirst;
    for (char ch : digits) {
        out.append(QChar(ch));
        // A separator follows the digits at positions 4, 7, 10 and so on. For example, "1234567"
        // with positionOfFirst 7 gives "1.234.567".
        if (grouping && p > 1 && (p - 1) % 3 == 0)
            out.append(kThousandSep);
        --p;
    }
}

// Renders a section for already rounded digits.
QString render(const Section& s, const Fixed& f, bool minus, int exponentValue)
{
    QString out;
    if (minus)
        out.append(u'-');
    const int intLen = int(f.intDigits.size());
    // How many fraction places are shown: every "0", and "#" places up to the last
    // significant digit.
    int shown = s.lastFracZero + 1;
    const auto lastNz = f.fracDigits.find_last_not_of('0');
    if (lastNz != std::string::npos)
        shown = std::max(shown, int(lastNz) + 1);
    shown = std::min(shown, s.fracPlaceholders);

    int intSeen = 0;
    int fracSeen = 0;
    bool inFraction = false;
    // Integer digits with no placeholder of their own are written at the first integer place, or
    // at the point or exponent when there is none, so no digit is lost. With "#,##0" and 12345,
    // "1" is emitted here at position 5, and the placeholders add "2.345".
    auto emitLeadingDigits = [&] {
        // Digits beyond the mask's integer places all go at the first place.
        if (intLen > s.intPlaceholders)
            appendGrouped(out, f.intDigits.substr(0, intLen - s.intPlaceholders), intLen, s.grouping);
    };
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out.append(t.text);
            break;
        case Token::Zero:
        case Token::Hash:
            if (!inFraction) {
                if (intSeen == 0)
                    emitLeadingDigits();
                // Placeholders are read from left to right, so the leftmost one is the highest
                // place, and its digit is taken from the right end of intDigits.
                const int p = s.intPlaceholders - intSeen; // 1 = units
                ++intSeen;
                if (p <= intLen)
                    appendGrouped(out, std::string(1, f.intDigits[intLen - p]), p, s.grouping);
                else if (t.kind == Token::Zero)
                    appendGrouped(out, "0", p, s.grouping);
            } else {
                // fracSeen can never pass fracDigits.size(), because roundFor pads the fraction to
                // exactly fracPlaceholders digits.
                if (fracSeen < shown)
                    out.append(QChar(f.fracDigits[fracSeen]));
                ++fracSeen;
            }
            break;
        case Token::Point:
            if (s.intPlaceholders == 0)
                emitLeadingDigits();
            inFraction = true;
            // The separator is left out when no fraction digit will be shown, as with "0.##" of 5.
            if (shown > 0)
                out.append(kDecimalSep);
            break;
        case Token::Exponent: {
            if (s.intPlaceholders == 0 && !s.hasPoint)
                emitLeadingDigits();
            out.append(t.text);
            if (exponentValue < 0)
                out.append(u'-');
            else if (t.expPlusSign)
                out.append(u'+');
            // The absolute exponent is left-padded to expDigits. For example, 4 with "E+00" gives
            // "04".
            QString e = QString::number(std::abs(exponentValue));
            if (e.size() < t.expDigits)
                e.prepend(QString(t.expDigits - e.size(), u'0'));
            out.append(e);
            break;
        }
        }
    }
    return out;
}

// A magnitude rounded for a section; tooBig when it has too many integer digits
// for a fixed layout (the caller then uses the general format).
struct Rendered {
    Fixed fixed;
    int exponent = 0;
    bool tooBig = false;
};

Rendered roundFor(const Section& s, double magnitude)
{
    Rendered r;
    const Decimal d = toDecimal(magnitude);
    if (!s.scientific) {
        // pointPos is the number of integer digits, so more than 18 sends the value to
        // generalFloat through formatWith.
        if (d.pointPos > 18) {
            r.tooBig = true;
            return r;
        }
        r.fixed = toFixed(d, s.fracPlaceholders);
        return r;
    }
    // In scientific layout, the placeholders together give the number of significant digits.
    const int sig = s.intPlaceholders + s.fracPlaceholders;
    if (d.digits.empty() || sig == 0) {
        r.fixed = toFixed(Decimal{}, s.fracPlaceholders);
        if (!d.digits.empty() && sig == 0) {
            // No digit places at all: only the exponent of the value is shown.
            r.exponent = d.pointPos - 1;
        }
        return r;
    }
    Decimal m = roundSignificant(d, sig);
    // Mantissa with intPlaceholders digits before the point (at least the first
    // significant digit there when there is no integer place: 0.ddd).
    const int intPlaces = s.intPlaceholders;
    // For example, 12345 with "0.00E+00" rounds to "123" at pointPos 5, so the exponent is 4. The
    // mantissa is re-placed at pointPos 1, which renders "1,23E+04".
    r.exponent = m.pointPos - intPlaces;
    Decimal mant = m;
    mant.pointPos = intPlaces;
    r.fixed = toFixed(mant, s.fracPlaceholders);
    return r;
}

QString formatWith(const Section& s, double magnitude, bool minus)
{
    const Rendered r = roundFor(s, magnitude);
    if (r.tooBig)
        return generalFloat(minus ? -magnitude : magnitude);
    return render(s, r.fixed, minus, r.exponent);
}

bool roundsToZero(const Section& s, double magnitude)
{
    const Rendered r = roundFor(s, magnitude);
    // A value too big for the fixed layout never counts as zero.
    return !r.tooBig && r.fixed.isZero();
}

} // namespace

QString generalFloat(double value)
{
    if (!std::isfinite(value))
        return specialText(value);
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    // The rest is traced on the absolute value, and the sign is added only in the output.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const auto ePos = s.find('e');
    const int exp10 = std::stoi(s.substr(ePos + 1));
    std::string mant = s.substr(0, ePos);
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    // At least one digit is kept, so mant[0] below always exists.
    while (mant.size() > 1 && mant.back() == '0')
        mant.pop_back();
    QString out;
    if (value < 0)
        out.append(u'-');
    // For example, 1.5e-7 gives mant "15" and exp10 -7, which prints "1,5E-7". A value of exactly
    // 1e-5 is not below the bound and stays fixed as "0,00001".
    if (exp10 >= 15 || std::fabs(value) < 1e-5) {
        out.append(QChar(mant[0]));
        if (mant.size() > 1) {
            out.append(kDecimalSep);
            out.append(QString::fromLatin1(mant.substr(1)));
        }
        out.append(u'E');
        out.append(QString::number(exp10));
        return out;
    }
    Decimal d{mant, exp10 + 1};
    // Asks for exactly as many fraction digits as the mantissa has, so toFixed never rounds here.
    // For example, 12.5 has mant "125" and exp10 1, so fracCount is 1 and the result is "12,5".
    // For 0.00025, fracCount is 5, which gives "0,00025".
    const int fracCount = std::max(0, int(mant.size()) - (exp10 + 1));
    const Fixed f = toFixed(d, fracCount);
    out.append(f.intDigits.empty() ? QStringLiteral("0") : QString::fromLatin1(f.intDigits));
    if (!f.fracDigits.empty()) {
        out.append(kDecimalSep);
        out.append(QString::fromLatin1(f.fracDigits));
    }
    return out;
}

QString formatFloat(const QString& mask, double value)
{
    if (!std::isfinite(value))
        return specialText(value);
    // A negative zero compares equal to 0, and the assignment replaces it with positive zero.
    if (value == 0)
        value = 0; // no negative zero
    const std::vector<QString> texts = splitSections(mask);
    if (texts[0].isEmpty())
        return generalFloat(value);
    // A missing section reads as empty, so it falls back like an empty one.
    auto sectionText = [&](size_t i) { return i < texts.size() ? texts[i] : QString(); };
    const Section positive = parseSection(texts[0]);
    const QString negText = sectionText(1);
    const QString zeroText = sectionText(2);

    // The zero section is parsed again on each call. For example, "0.00;;'zero'" prints "zero" for
    // 0 and for 0.004, which rounds to zero.
    auto formatZero = [&] {
        if (!zeroText.isEmpty())
            return formatWith(parseSection(zeroText), 0, false);
        return formatWith(positive, 0, false);
    };

    const double magnitude = std::fabs(value);
    if (value == 0)
        return formatZero();
    if (value > 0) {
        if (roundsToZero(positive, magnitude))
            return formatZero();
        return formatWith(positive, magnitude, false);
    }
    if (!negText.isEmpty()) {
        const Section negative = parseSection(negText);
        if (roundsToZero(negative, magnitude))
            return formatZero();
        // The negative section gets minus false because it writes its own sign.
        return formatWith(negative, magnitude, false);
    }
    if (roundsToZero(positive, magnitude))
        return formatZero();
    return formatWith(positive, magnitude, true);
}

std::optional<double> parseFloat(const QString& text, QString* error)
{
    auto fail = [&]() -> std::optional<double> {
        if (error)
            *error = QStringLiteral("'%1' não é um valor numérico válido").arg(text);
        return std::nullopt;
    };
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    // ascii is rebuilt in C-locale form for std::from_chars. For example, "-1.234,5" becomes
    // "-1234.5". A leading '+' is simply dropped.
    std::string ascii;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            ascii += '-';
        ++i;
    }
    // Integer part with optional regular grouping.
    std::string intDigits;
    int groupLen = 0;   // digits since the last separator
    bool grouped = false;
    bool firstGroup = true;
    while (i < n) {
        const QChar c = t[i];
        // Only ASCII digits are taken, since isDigit alone also accepts other Unicode digits.
        if (c.isDigit() && c.unicode() < 128) {
            intDigits += char(c.unicode());
            ++groupLen;
        } else if (c == kThousandSep) {
            // The first group may hold 1 to 3 digits, and every later one exactly 3. So "1.234"
            // passes, while "12.34", "1234.567" and a leading "." fail.
            if (groupLen == 0 || (firstGroup ? groupLen > 3 : groupLen != 3))
                return fail();
            grouped = true;
            firstGroup = false;
            groupLen = 0;
        } else {
            break;
        }
        ++i;
    }
    // The group after the last separator must also be complete, which rejects "1.23".
    if (grouped && groupLen != 3)
        return fail();
    std::string fracDigits;
    if (i < n && t[i] == kDecimalSep) {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128)
            fracDigits += char(t[i++].unicode());
    }
    // The comma may have digits on only one side, so ",5" reads 0.5 and "5," reads 5. A sign alone
    // fails here.
    if (intDigits.empty() && fracDigits.empty())
        return fail();
    ascii += intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty())
        ascii += "." + fracDigits;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        std::string exp = "e";
        if (i < n && (t[i] == u'-' || t[i] == u'+'))
            exp += char(t[i++].unicode());
        const int start = i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128)
            exp += char(t[i++].unicode());
        // An "E" must be followed by at least one digit, after an optional sign.
        if (i == start)
            return fail();
        ascii += exp;
    }
    if (i != n)
        return fail();
    double v = 0;
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    const auto res = std::from_chars(first, last, v);
    // A result out of range makes from_chars report an error, so an exponent too large for a
    // double fails.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v))
        return fail();
    if (v == 0)
        v = 0; // "-0" reads as zero
    return v;
}

QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }
QString shortTimeFormat() { return QStringLiteral("hh:nn"); }
QString longTimeFormat() { return QStringLiteral("hh:nn:ss"); }
QString dateTimeFormat() { return QStringLiteral("dd/mm/yyyy hh:nn:ss"); }

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    const int n = int(mask.size());
    // This holds the letter as written, after upper-casing. So only an "m" run directly after an
    // "h" run is read as minutes, and the next "mm" after that "nn" is a month again.
    QChar lastLetter; // the last letter token, upper case
    // Left-pads with zeros. For example, num(5, 2) gives "05".
    auto num = [](int v, int width) { return QString::number(v).rightJustified(width, u'0'); };
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        if (c == u'\'' || c == u'"') {
            int end = mask.indexOf(c, i + 1);
            // An unterminated quote copies the rest of the mask and ends the loop.
            if (end < 0)
                end = n;
            out.append(mask.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const QChar u = c.toUpper();
        if (u != u'D' && u != u'M' && u != u'Y' && u != u'H' && u != u'N' && u != u'S'
            && u != u'Z') {
            out.append(c);
            ++i;
            continue;
        }
        // Counts a run of the same letter regardless of case, so "dD" is one run of two.
        int run = 1;
        while (i + run < n && mask[i + run].toUpper() == u)
            ++run;
        QChar token = u;
        if (token == u'M' && lastLetter == u'H')
            token = u'N';
        int used = run;
        switch (token.unicode()) {
        case u'D':
            // Runs longer than two are only partly consumed, and the rest is read as a new token.
            // For example, "ddd" of day 5 gives "05" and then "5".
            used = std::min(run, 2);
            out.append(used == 2 ? num(date.day(), 2) : QString::number(date.day()));
            break;
        case u'M':
            used = std::min(run, 2);
            out.append(used == 2 ? num(date.month(), 2) : QString::number(date.month()));
            break;
        case u'Y':
            // Three or more y's consume the whole run as a four-digit year. One or two give the
            // year modulo 100, padded to two digits.
            if (run >= 3) {
                used = run;
                out.append(num(date.year(), 4));
            } else {
                used = run;
                out.append(num(date.year() % 100, 2));
            }
            break;
        case u'H':
            used = std::min(run, 2);
            out.append(used == 2 ? num(time.hour(), 2) : QString::number(time.hour()));
            break;
        case u'N':
            used = std::min(run, 2);
            out.append(used == 2 ? num(time.minute(), 2) : QString::number(time.minute()));
            break;
        case u'S':
            used = std::min(run, 2);
            out.append(used == 2 ? num(time.second(), 2) : QString::number(time.second()));
            break;
        case u'Z':
            // Only a run of three or more gives padded milliseconds. A shorter run consumes one
            // letter at a time.
            used = run >= 3 ? 3 : 1;
            out.append(used == 3 ? num(time.msec(), 3) : QString::number(time.msec()));
            break;
        }
        lastLetter = u;
        i += used;
    }
    return out;
}

QString dateText(const QDate& date)
{
    // A QDateTime at midnight carries the date, because formatDateTime needs a valid date-time.
    return date.isValid() ? formatDateTime(shortDateFormat(), QDateTime(date, QTime(0, 0))) : QString();
}

QString dateTimeText(const QDateTime& value)
{
    return formatDateTime(dateTimeFormat(), value);
}

QString shortTimeText(const QTime& time)
{
    // The fixed date only makes the QDateTime valid, and the time masks never print it.
    return time.isValid() ? formatDateTime(shortTimeFormat(), QDateTime(QDate(2000, 1, 1), time)) : QString();
}

QString longTimeText(const QTime& time)
{
    return time.isValid() ? formatDateTime(longTimeFormat(), QDateTime(QDate(2000, 1, 1), time)) : QString();
}

namespace {

std::optional<QDate> dateFromParts(const QString& d, const QString& m, const QString& y)
{
    // QDate refuses days that do not exist in that month and year, so "31/02/2026" becomes
    // nullopt.
    const QDate date(y.toInt(), m.toInt(), d.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> timeFromParts(const QString& h, const QString& n, const QString& s)
{
    // The regular expressions allow only digits, so none of these values is negative. Missing
    // seconds count as 0.
    const int hh = h.toInt(), nn = n.toInt(), ss = s.isEmpty() ? 0 : s.toInt();
    // Hours are one or two digits, so 24 to 99 are refused here.
    if (hh > 23 || nn > 59 || ss > 59)
        return std::nullopt;
    return QTime(hh, nn, ss);
}

} // namespace

std::optional<QDate> parseDate(const QString& text)
{
    // The expression is built once on the first call and then reused.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return dateFromParts(m.captured(1), m.captured(2), m.captured(3));
}

std::optional<QTime> parseTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return timeFromParts(m.captured(1), m.captured(2), m.captured(3));
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto date = dateFromParts(m.captured(1), m.captured(2), m.captured(3));
    if (!date)
        return std::nullopt;
    // An empty fourth group means the text holds only a date, which is taken as midnight.
    if (m.captured(4).isEmpty())
        return QDateTime(*date, QTime(0, 0));
    const auto time = timeFromParts(m.captured(4), m.captured(5), m.captured(6));
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

} // namespace rg::fmt
