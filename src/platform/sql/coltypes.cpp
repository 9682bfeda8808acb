// Column types as Oracle applies them when a row is stored. The translator
// wraps every value an INSERT or UPDATE writes in one of the functions below,
// chosen by the column's declared type:
//   ora_store_text(v, size, fixed, column)  VARCHAR2/CHAR: ORA-12899, CHAR padding
//   ora_store_number(v, precision, scale)   NUMBER: rounding, ORA-01438, ORA-01722
//   ora_store_date(v)                       DATE: ORA-01861 and its kin
// Two cases need no function per row: a bind that is a whole value is fitted
// by the connection as it binds it (fitBind), and a column copied from a
// column whose values fit as they are (fitsUnchanged) is stored as read.
#include "coltypes.h"

#include "calendar.h"
#include "connection_impl.h"
#include "functions.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace rg::sql {

// --- declared types ----------------------------------------------------------

DeclaredType parseDeclaredType(const QString& declared)
{
    DeclaredType c;
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty()) return c;
    const qsizetype open = d.indexOf(u'(');
    const QString name = (open < 0 ? d : d.left(open)).trimmed();
    QStringList args;
    if (open >= 0) {
        const qsizetype close = d.indexOf(u')', open);
        args = d.mid(open + 1, close < 0 ? -1 : close - open - 1).split(u',');
        for (QString& a : args) {
            a = a.trimmed();
            if (a.endsWith(QLatin1String(" BYTE")) || a.endsWith(QLatin1String(" CHAR"))) a.chop(5);
        }
    }
    auto arg = [&](int i, int fallback) {
        if (i >= args.size() || args[i].isEmpty() || args[i] == QLatin1String("*")) return fallback;
        bool ok = false;
        const int v = args[i].toInt(&ok);
        return ok ? v : fallback;
    };
    if (name == QLatin1String("VARCHAR2") || name == QLatin1String("NVARCHAR2") || name == QLatin1String("VARCHAR") ||
        name == QLatin1String("NVARCHAR")) {
        c.kind = DeclaredType::Kind::Text;
        c.size = std::max(0, arg(0, 0));
    } else if (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR") || name == QLatin1String("CHARACTER")) {
        c.kind = DeclaredType::Kind::FixedText;
        c.size = std::max(1, arg(0, 1));
    } else if (name == QLatin1String("NUMBER")) {
        c.kind = DeclaredType::Kind::Number;
        if (!args.isEmpty()) {
            c.precision = arg(0, 38);
            c.scale = arg(1, 0);
        }
    } else if (name == QLatin1String("NUMERIC") || name == QLatin1String("DECIMAL") || name == QLatin1String("DEC")) {
        c.kind = DeclaredType::Kind::Number;
        c.precision = arg(0, 38);
        c.scale = arg(1, 0);
    } else if (name == QLatin1String("INTEGER") || name == QLatin1String("INT") || name == QLatin1String("SMALLINT")) {
        c.kind = DeclaredType::Kind::Number;
        c.precision = 38;
    } else if (name == QLatin1String("FLOAT") || name == QLatin1String("REAL") || name == QLatin1String("DOUBLE PRECISION") ||
               name == QLatin1String("BINARY_DOUBLE") || name == QLatin1String("BINARY_FLOAT")) {
        c.kind = DeclaredType::Kind::Number;
    } else if (name == QLatin1String("DATE") || name.startsWith(QLatin1String("TIMESTAMP"))) {
        c.kind = DeclaredType::Kind::Date;
    }
    if (c.kind == DeclaredType::Kind::Number && (c.precision < 0 || c.precision > 38)) c.precision = 38;
    return c;
}

int TableColumns::indexOf(const QString& column) const
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// --- SQL that stores -----------------------------------------------------------

namespace {

QString sqlText(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

QString columnLabel(const TableColumns& t, int i)
{
    QString out;
    if (!t.schema.isEmpty()) out = u'"' + t.schema + QLatin1String("\".");
    return out + u'"' + t.table + QLatin1String("\".\"") + t.names[i] + u'"';
}

QString wrapAs(const DeclaredType& c, const QString& label, const QString& v)
{
    switch (c.kind) {
    case DeclaredType::Kind::Text:
    case DeclaredType::Kind::FixedText:
        return QStringLiteral("ora_store_text(%1, %2, %3, %4)")
            .arg(v)
            .arg(c.size)
            .arg(c.kind == DeclaredType::Kind::FixedText ? 1 : 0)
            .arg(sqlText(label));
    case DeclaredType::Kind::Number: return QStringLiteral("ora_store_number(%1, %2, %3)").arg(v).arg(c.precision).arg(c.scale);
    case DeclaredType::Kind::Date: return QStringLiteral("ora_store_date(%1)").arg(v);
    case DeclaredType::Kind::Other: break;
    }
    return v;
}

QString wrap(const TableColumns& t, int i, const QString& v) { return wrapAs(t.declared[size_t(i)], columnLabel(t, i), v); }

} // namespace

bool fitsUnchanged(const DeclaredType& from, const DeclaredType& to)
{
    using K = DeclaredType::Kind;
    switch (to.kind) {
    case K::Other: return true;
    case K::Text: return from.isText() && (to.size == 0 || (from.size > 0 && from.size <= to.size));
    case K::FixedText: return from.kind == K::FixedText && from.size == to.size;
    case K::Date: return from.kind == K::Date;
    case K::Number:
        if (from.kind != K::Number) return false;
        if (to.precision == 0) return true;
        return from.precision > 0 && from.scale <= to.scale && from.precision - from.scale <= to.precision - to.scale;
    }
    return false;
}

QString storedValue(const TableColumns& table, const QString& column, const QString& valueSql)
{
    const int i = table.indexOf(column);
    if (i < 0 || valueSql == QLatin1String("NULL")) return valueSql;
    return wrap(table, i, valueSql);
}

QStringList storedValues(const TableColumns& table, const QStringList& columns, const QStringList& values, std::vector<StoreBind>& binds)
{
    // a bind "?N" that is a whole value, by position
    auto bareBind = [](const QString& v) {
        if (v.size() < 2 || v[0] != u'?') return -1;
        bool ok = false;
        const int n = v.mid(1).toInt(&ok);
        return ok ? n - 1 : -1;
    };
    auto mentions = [](const QString& v, int position) {
        static const QRegularExpression any(QStringLiteral("\\?(\\d+)"));
        for (auto it = any.globalMatch(v); it.hasNext();)
            if (it.next().captured(1).toInt() == position + 1) return true;
        return false;
    };
    const qsizetype n = std::min(columns.size(), values.size());
    std::vector<StoreBind> found;
    std::vector<bool> shared; // the bind is used beyond whole values of one type
    for (qsizetype k = 0; k < n; ++k) {
        const int pos = bareBind(values[k]);
        const int col = table.indexOf(columns[k]);
        if (pos < 0 || col < 0) continue;
        if (size_t(pos) >= found.size()) {
            found.resize(size_t(pos) + 1);
            shared.resize(size_t(pos) + 1, false);
        }
        const DeclaredType& c = table.declared[size_t(col)];
        StoreBind& b = found[size_t(pos)];
        if (b.column.isEmpty()) {
            b = {c, columnLabel(table, col)};
        } else if (b.type.kind != c.kind || b.type.size != c.size || b.type.precision != c.precision || b.type.scale != c.scale) {
            shared[size_t(pos)] = true;
        }
    }
    for (size_t pos = 0; pos < found.size(); ++pos) {
        if (found[pos].column.isEmpty() || shared[pos]) continue;
        for (qsizetype k = 0; k < values.size() && !shared[pos]; ++k)
            if (bareBind(values[k]) != int(pos) && mentions(values[k], int(pos))) shared[pos] = true;
    }
    QStringList out;
    for (qsizetype k = 0; k < values.size(); ++k) {
        const int pos = bareBind(values[k]);
        const bool atBind = pos >= 0 && size_t(pos) < found.size() && !found[size_t(pos)].column.isEmpty() && !shared[size_t(pos)];
        out << (atBind || k >= n ? values[k] : storedValue(table, columns[k], values[k]));
    }
    for (size_t pos = 0; pos < found.size(); ++pos) {
        if (found[pos].column.isEmpty() || shared[pos] || found[pos].type.kind == DeclaredType::Kind::Other) continue;
        if (binds.size() <= pos) binds.resize(pos + 1);
        binds[pos] = found[pos];
    }
    return out;
}

QString storedRows(const TableColumns& table, const QStringList& columns, const QString& querySql, const QStringList& sourceTypes)
{
    QStringList names, values;
    bool work = false;
    for (int k = 0; k < columns.size(); ++k) {
        const QString name = QStringLiteral("\"C%1\"").arg(k + 1);
        names << name;
        const int i = table.indexOf(columns[k]);
        if (i < 0 || (k < sourceTypes.size() && fitsUnchanged(parseDeclaredType(sourceTypes[k]), table.declared[size_t(i)]))) {
            values << name;
            continue;
        }
        const QString v = wrap(table, i, name);
        work = work || v != name;
        values << v;
    }
    if (!work) return querySql;
    return QStringLiteral("WITH \"__RG_ROWS\"(%1) AS (%2) SELECT %3 FROM \"__RG_ROWS\"")
        .arg(names.join(QStringLiteral(", ")), querySql, values.join(QStringLiteral(", ")));
}

// --- the store functions ---------------------------------------------------------

namespace {

void fail(sqlite3_context* ctx, const char* msg) { sqlite3_result_error(ctx, msg, -1); }

const char* oracleText(int code)
{
    switch (code) {
    case 932: return "ORA-00932: inconsistent datatypes: expected DATE got NUMBER";
    case 1426: return "ORA-01426: numeric overflow";
    case 1438: return "ORA-01438: value larger than specified precision allowed for this column";
    case 1722: return "ORA-01722: invalid number";
    case 1841: return "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
    case 1843: return "ORA-01843: not a valid month";
    case 1847: return "ORA-01847: day of month must be between 1 and last day of month";
    case 1850: return "ORA-01850: hour must be between 0 and 23";
    case 1851: return "ORA-01851: minutes must be between 0 and 59";
    case 1852: return "ORA-01852: seconds must be between 0 and 59";
    case 1858: return "ORA-01858: a non-numeric character was found where a numeric was expected";
    default: return "ORA-01861: literal does not match format string";
    }
}

QString tooLarge(const QString& column, int actual, int maximum)
{
    return QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)").arg(column).arg(actual).arg(maximum);
}

// Characters of UTF-8 text: every byte that does not continue a character.
int characters(const unsigned char* s, int bytes)
{
    int n = 0;
    for (int i = 0; i < bytes; ++i) n += (s[i] & 0xC0) != 0x80;
    return n;
}

void storeText(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_value* v = a[0];
    const int size = sqlite3_value_int(a[1]);
    const bool fixed = sqlite3_value_int(a[2]) != 0;
    QByteArray converted;
    const unsigned char* s = nullptr;
    int bytes = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_BLOB: sqlite3_result_value(ctx, v); return;
    case SQLITE_INTEGER: converted = fn::numberText(int64_t(sqlite3_value_int64(v))).toUtf8(); break;
    case SQLITE_FLOAT: converted = fn::numberText(sqlite3_value_double(v)).toUtf8(); break;
    default:
        bytes = sqlite3_value_bytes(v);
        if (bytes == 0) { sqlite3_result_null(ctx); return; } // '' is NULL
        // a character takes at least one byte: short texts need no counting
        if (size == 0 || (bytes <= size && !fixed)) { sqlite3_result_value(ctx, v); return; }
        s = sqlite3_value_text(v);
        break;
    }
    if (!s) {
        s = reinterpret_cast<const unsigned char*>(converted.constData());
        bytes = int(converted.size());
    }
    const int chars = characters(s, bytes);
    if (size > 0 && chars > size) {
        const char* column = reinterpret_cast<const char*>(sqlite3_value_text(a[3]));
        const QByteArray msg = tooLarge(QString::fromUtf8(column ? column : ""), chars, size).toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    if (fixed && chars < size) {
        std::string padded(reinterpret_cast<const char*>(s), size_t(bytes));
        padded.append(size_t(size - chars), ' ');
        sqlite3_result_text(ctx, padded.data(), int(padded.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(s), bytes, SQLITE_TRANSIENT);
}

double pow10(int n)
{
    static const double p[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                               1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? p[n] : std::pow(10.0, n);
}

// Oracle's number text: blanks around, a sign, digits with one point, an exponent.
bool parseNumber(const unsigned char* s, int len, bool& isInt, int64_t& i, double& d)
{
    int b = 0, e = len;
    while (b < e && std::strchr(" \t\r\n", s[b])) ++b;
    while (e > b && std::strchr(" \t\r\n", s[e - 1])) --e;
    int k = b;
    if (k < e && (s[k] == '+' || s[k] == '-')) ++k;
    bool digits = false, point = false, exp = false;
    for (; k < e; ++k) {
        const unsigned char c = s[k];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point && !exp) point = true;
        else if ((c == 'e' || c == 'E') && digits && !exp) {
            exp = true;
            if (k + 1 < e && (s[k + 1] == '+' || s[k + 1] == '-')) ++k;
            if (k + 1 >= e) return false;
        } else return false;
    }
    if (!digits) return false;
    const std::string t(reinterpret_cast<const char*>(s) + b, size_t(e - b));
    if (!point && !exp && t.size() < 19) {
        isInt = true;
        i = std::strtoll(t.c_str(), nullptr, 10);
        return true;
    }
    isInt = false;
    d = std::strtod(t.c_str(), nullptr);
    return true;
}

// A number as a column NUMBER(precision, scale) stores it: isInt and i, or d.
// 0, or the Oracle error number.
int fitNumber(bool& isInt, int64_t& i, double& d, int precision, int scale)
{
    if (isInt && scale >= 0) {
        // whole numbers: only the digits before the point count
        const int digits = precision - scale;
        if (precision > 0 && digits < 19 && (digits <= 0 ? i != 0 : (i >= int64_t(pow10(digits)) || i <= -int64_t(pow10(digits)))))
            return 1438;
        return 0;
    }
    if (isInt) d = double(i);
    isInt = false;
    if (!std::isfinite(d)) return 1426;
    if (precision == 0) {
        d = fn::round15(d);
    } else {
        // round half away from zero at the scale, on the value's 15
        // significant digits; a value already at its scale (most are) only
        // loses binary noise
        double scaled = scale >= 0 ? d * pow10(scale) : d / pow10(-scale);
        double r = std::nearbyint(scaled);
        if (std::fabs(scaled - r) > std::fabs(scaled) * 1e-15) {
            scaled = fn::round15(scaled);
            r = std::round(scaled);
        }
        if (std::fabs(r) >= pow10(precision)) return 1438;
        // one correctly rounded operation: the nearest double to the decimal
        d = scale >= 0 ? r / pow10(scale) : r * pow10(-scale);
        if (std::fabs(r) >= 9.0e15) d = fn::round15(d);
    }
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) {
        isInt = true;
        i = int64_t(d);
    }
    return 0;
}

void storeNumber(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_value* v = a[0];
    const int precision = sqlite3_value_int(a[1]);
    const int scale = sqlite3_value_int(a[2]);
    bool isInt = false;
    int64_t i = 0;
    double d = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: isInt = true; i = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: d = sqlite3_value_double(v); break;
    case SQLITE_TEXT: {
        const int bytes = sqlite3_value_bytes(v);
        if (bytes == 0) { sqlite3_result_null(ctx); return; }
        if (!parseNumber(sqlite3_value_text(v), bytes, isInt, i, d)) { fail(ctx, oracleText(1722)); return; }
        break;
    }
    default: fail(ctx, "ORA-00932: inconsistent datatypes: expected NUMBER got BINARY"); return;
    }
    if (const int code = fitNumber(isInt, i, d, precision, scale)) { fail(ctx, oracleText(code)); return; }
    if (isInt) sqlite3_result_int64(ctx, i);
    else sqlite3_result_double(ctx, d);
}

int daysIn(int y, int m)
{
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2) return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 29 : 28;
    return dm[m - 1];
}

// A text as a date: "YYYY-MM-DD[ HH:MI[:SS]]" or "DD/MM/YYYY[ HH:MI[:SS]]",
// any punctuation between the numbers. 0 and the date's text, or the Oracle
// error number that the text earns.
int parseDate(const unsigned char* s, int len, char out[64])
{
    int group[6] = {0, 0, 0, 0, 0, 0}, width[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    for (int k = 0; k < len;) {
        const unsigned char c = s[k];
        if (c >= '0' && c <= '9') {
            if (count == 6) return 1861;
            int v = 0, w = 0;
            for (; k < len && s[k] >= '0' && s[k] <= '9'; ++k, ++w)
                if (w < 9) v = v * 10 + (s[k] - '0');
            group[count] = v;
            width[count++] = w;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) {
            return 1858;
        } else {
            ++k;
        }
    }
    if (count != 3 && count != 5 && count != 6) return 1861;
    int y, m, d;
    if (width[0] == 4 && width[1] <= 2 && width[2] <= 2) { y = group[0]; m = group[1]; d = group[2]; }
    else if (width[2] == 4 && width[0] <= 2 && width[1] <= 2) { d = group[0]; m = group[1]; y = group[2]; }
    else return 1861;
    for (int t = 3; t < count; ++t)
        if (width[t] > 2) return 1861;
    if (y == 0) return 1841;
    if (m < 1 || m > 12) return 1843;
    if (d < 1 || d > daysIn(y, m)) return 1847;
    if (group[3] > 23) return 1850;
    if (group[4] > 59) return 1851;
    if (group[5] > 59) return 1852;
    std::snprintf(out, 64, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, group[3], group[4], group[5]);
    return 0;
}

void storeDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_value* v = a[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: fail(ctx, oracleText(932)); return;
    case SQLITE_BLOB: fail(ctx, "ORA-00932: inconsistent datatypes: expected DATE got BINARY"); return;
    default: break;
    }
    const unsigned char* s = sqlite3_value_text(v);
    const int bytes = sqlite3_value_bytes(v);
    if (bytes == 0) { sqlite3_result_null(ctx); return; }
    int64_t secs;
    if (bytes == 19 && fn::parseDateText(reinterpret_cast<const char*>(s), bytes, secs)) { sqlite3_result_value(ctx, v); return; }
    char out[64];
    const int code = parseDate(s, bytes, out);
    if (code) { fail(ctx, oracleText(code)); return; }
    sqlite3_result_text(ctx, out, 19, SQLITE_TRANSIENT);
}

} // namespace

void registerStoreFunctions(sqlite3* db)
{
    // not deterministic: a value that does not fit fails the row that holds
    // it, never the statement before its first row
    sqlite3_create_function_v2(db, "ora_store_text", 4, SQLITE_UTF8, nullptr, storeText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_store_number", 3, SQLITE_UTF8, nullptr, storeNumber, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ora_store_date", 1, SQLITE_UTF8, nullptr, storeDate, nullptr, nullptr, nullptr);
}

// --- the connection's catalogue of column types ------------------------------------

const TableColumns* Connection::Impl::tableColumns(const QString& table) const
{
    if (!enforceTypes) return nullptr;
    if (pg) return serverTableColumns(table);
    auto it = columnTypes.constFind(table);
    if (it != columnTypes.constEnd()) return it->get();
    auto t = std::make_shared<TableColumns>();
    const int dot = int(table.indexOf(u'.'));
    t->schema = dot < 0 ? QString() : table.left(dot);
    t->table = dot < 0 ? table : table.mid(dot + 1);
    const ResultSet r = const_cast<Impl*>(this)->sqliteQuery(QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?1)"), {table});
    for (const auto& row : r.rows) {
        t->names << row[0].toString();
        t->declared.push_back(parseDeclaredType(row[1].toString()));
    }
    columnTypes.insert(table, t);
    return t.get();
}

QStringList Connection::Impl::resultTypes(const QString& query) const
{
    // A compound query reports the types of one of its branches, a view
    // those of its own query: only plain selects of tables are believed.
    static const QRegularExpression compound(QStringLiteral("\\b(UNION|EXCEPT|INTERSECT)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!enforceTypes || pg || query.contains(compound)) return {};
    auto* self = const_cast<Impl*>(this);
    for (const auto& row : self->sqliteQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' "
                                                           "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'view'"), {}).rows)
        if (query.contains(u'"' + row[0].toString() + u'"')) return {};
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = query.toUtf8();
    QStringList out;
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt, nullptr) == SQLITE_OK && stmt) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const char* decl = sqlite3_column_decltype(stmt, i);
            out << (decl ? QString::fromUtf8(decl) : QString());
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

void Connection::Impl::fitBind(sqlite3_stmt* stmt, int index, const Param& p, const StoreBind& target)
{
    using K = DeclaredType::Kind;
    const DeclaredType& c = target.type;
    const QVariant& v = p.value;
    if (!v.isValid() || v.isNull()) return; // bound as NULL
    const int mt = v.metaType().id();
    const bool integral = mt == QMetaType::Int || mt == QMetaType::LongLong || mt == QMetaType::UInt || mt == QMetaType::Short ||
                          mt == QMetaType::UShort || mt == QMetaType::Long || mt == QMetaType::ULong;
    // The module's usual binds are fitted here; any other is fitted by the
    // store function itself, on the value as it was bound.
    switch (c.kind) {
    case K::Number:
        if ((integral && (p.type == ParamType::Integer || p.type == ParamType::Auto)) ||
            (mt == QMetaType::Double && (p.type == ParamType::Float || p.type == ParamType::Auto))) {
            bool isInt = integral;
            int64_t i = integral ? v.toLongLong() : 0;
            double d = integral ? 0 : fn::round15(v.toDouble());
            const double bound = integral ? double(i) : d; // as the bind holds it
            if (const int code = fitNumber(isInt, i, d, c.precision, c.scale)) throw Error(code, QString::fromLatin1(oracleText(code)));
            if (isInt ? double(i) == bound : d == bound) return; // fits as bound
            if (isInt) sqlite3_bind_int64(stmt, index, i);
            else sqlite3_bind_double(stmt, index, d);
            return;
        }
        break;
    case K::Text:
    case K::FixedText:
        if (mt == QMetaType::QString && (p.type == ParamType::Text || p.type == ParamType::Auto)) {
            const QString text = v.toString();
            if (text.isEmpty()) return; // bound as NULL
            qsizetype chars = text.size();
            for (QChar ch : text) chars -= ch.isLowSurrogate() ? 1 : 0;
            if (c.size > 0 && chars > c.size) throw Error(12899, tooLarge(target.column, int(chars), c.size));
            if (c.kind == K::FixedText && chars < c.size) {
                const QByteArray padded = (text + QString(c.size - chars, u' ')).toUtf8();
                sqlite3_bind_text(stmt, index, padded.constData(), int(padded.size()), SQLITE_TRANSIENT);
            }
            return;
        }
        break;
    case K::Date:
        // bound in the database's own form
        if ((mt == QMetaType::QDateTime || mt == QMetaType::QDate) && p.type != ParamType::Integer && p.type != ParamType::Float &&
            p.type != ParamType::Blob)
            return;
        break;
    case K::Other: return;
    }
    Translated one;
    one.kind = StmtKind::Query;
    one.params = QStringList{p.name.startsWith(u':') ? p.name.mid(1) : p.name};
    one.sql = QStringLiteral("SELECT ") + wrapAs(c, target.column, QStringLiteral("?1"));
    bool cached = false;
    sqlite3_stmt* fit = acquireStmt(one.sql, cached);
    struct Guard {
        Impl* self; const QString& text; sqlite3_stmt* s; bool c;
        ~Guard() { self->releaseStmt(text, s, c); }
    } guard{this, one.sql, fit, cached};
    bindParams(fit, one, {p});
    if (sqlite3_step(fit) != SQLITE_ROW) raise(sqlite3_errcode(db), nullptr);
    sqlite3_bind_value(stmt, index, sqlite3_column_value(fit, 0));
}

} // namespace rg::sql
