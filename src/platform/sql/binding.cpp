// Bound values: each parameter converted by its declared kind (texts, whole
// and decimal numbers, dates, BLOBs), the empty text as NULL, and the limits
// of the engine checked before SQLite sees the value.
#include "connection_impl.h"

#include "error_mapping.h"
#include "engine_limits.h"

#include <QDate>
#include <sqlite3.h>

#include <cmath>

namespace rg::sql {

void bindVariant(sqlite3_stmt* stmt, int idx, const QVariant& v, ParamType type)
{
    // Null or invalid values bind NULL whatever the declared kind.
    if (!v.isValid() || v.isNull()) { sqlite3_bind_null(stmt, idx); return; }
    auto bindText = [&](const QString& s) {
        // An empty text binds NULL, so '' behaves as NULL in SQL. The limit is checked against the
        // UTF-8 byte size, not the character count.
        if (s.isEmpty()) { sqlite3_bind_null(stmt, idx); return; } // '' is NULL
        QByteArray u = s.toUtf8();
        if (u.size() > limits::kMaxValueBytes) throw valueTooLarge();
        sqlite3_bind_text(stmt, idx, u.constData(), u.size(), SQLITE_TRANSIENT);
    };
    const int mt = v.metaType().id();
    auto bindDate = [&]() {
        // A QDate becomes its midnight; for a string variant this first value is replaced below.
        QDateTime dt = mt == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (mt == QMetaType::QString) {
            QString s = v.toString();
            if (s.isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
            // Strings are tried as the engine's own date text first, then as dd/MM/yyyy HH:mm:ss,
            // then as dd/MM/yyyy; a string that fits none raises ORA-01858.
            dt = textToDate(s);
            if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid()) dt = QDate::fromString(s, QStringLiteral("dd/MM/yyyy")).startOfDay();
            if (!dt.isValid()) throw Error(1858, QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"));
        }
        // A non-date variant that does not convert to a date-time binds NULL rather than failing.
        if (!dt.isValid()) { sqlite3_bind_null(stmt, idx); return; }
        // Only years 1 to 9999 bind; any other year raises error 1841.
        if (dt.date().year() < 1 || dt.date().year() > 9999) throw Error(1841, QString::fromLatin1(limits::kDateOutOfRange));
        bindText(dateToText(dt));
    };
    switch (type) {
    case ParamType::Text:
        // A Text parameter holding a date is bound as the engine's date text, not as Qt's
        // date-time string.
        if (mt == QMetaType::QDateTime || mt == QMetaType::QDate) { bindDate(); return; }
        bindText(v.toString());
        return;
    case ParamType::Integer: {
        bool ok = false;
        qlonglong i = v.toLongLong(&ok);
        // A value that is not a whole integer falls back to double and is rounded to the nearest
        // integer: the string "2.5" binds 3, and a blank string binds NULL.
        if (!ok) {
            double d = v.toDouble(&ok);
            if (!ok) {
                if (v.toString().trimmed().isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
                throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
            }
            if (!std::isfinite(d)) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
            // The 9.2e18 bound keeps the rounded value inside qlonglong.
            if (std::fabs(d) >= 9.2e18) throw Error(1426, QStringLiteral("ORA-01426: numeric overflow"));
            i = qlonglong(std::llround(d));
        }
        sqlite3_bind_int64(stmt, idx, i);
        return;
    }
    case ParamType::Float: {
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) {
            if (v.toString().trimmed().isEmpty()) { sqlite3_bind_null(stmt, idx); return; }
            throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        }
        // NaN would be stored as NULL, infinity is no number either
        if (!std::isfinite(d)) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        // Decimals are rounded to 15 significant digits, and whole values below 9e15 bind as
        // integers, so 3.0 is stored as 3.
        d = fn::round15(d);
        if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_bind_int64(stmt, idx, qlonglong(d));
        else sqlite3_bind_double(stmt, idx, d);
        return;
    }
    case ParamType::DateTime: bindDate(); return;
    case ParamType::Blob: {
        QByteArray b = v.toByteArray();
        if (b.size() > limits::kMaxValueBytes) throw valueTooLarge();
        // The size limit is checked first; an empty byte array then binds NULL, like an empty
        // text.
        if (b.isEmpty()) sqlite3_bind_null(stmt, idx);
        else sqlite3_bind_blob(stmt, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    case ParamType::Auto: break;
    }
    switch (mt) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, idx, v.toBool() ? 1 : 0); return;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
        sqlite3_bind_int64(stmt, idx, v.toLongLong());
        return;
    // Unsigned 64-bit values can exceed int64, so they bind as doubles.
    case QMetaType::ULongLong: sqlite3_bind_double(stmt, idx, v.toDouble()); return;
    case QMetaType::Double: case QMetaType::Float: {
        if (!std::isfinite(v.toDouble())) throw Error(1722, QStringLiteral("ORA-01722: invalid number"));
        double d = fn::round15(v.toDouble());
        if (d == std::floor(d) && std::fabs(d) < 9e15) sqlite3_bind_int64(stmt, idx, qlonglong(d));
        else sqlite3_bind_double(stmt, idx, d);
        return;
    }
    case QMetaType::QDateTime: case QMetaType::QDate: bindDate(); return;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        if (b.size() > limits::kMaxValueBytes) throw valueTooLarge();
        if (b.isEmpty()) sqlite3_bind_null(stmt, idx);
        else sqlite3_bind_blob(stmt, idx, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    // Any other type binds through its text form, under the same empty-is-NULL rule.
    default: bindText(v.toString()); return;
    }
}

const Param& boundParam(const Params& params, const QString& name)
{
    // Names match case-insensitively, with or without a leading colon on the stored name, so "ID"
    // finds ":id"; the first match wins.
    for (const Param& p : params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0 || (p.name.startsWith(u':') && p.name.mid(1).compare(name, Qt::CaseInsensitive) == 0))
            return p;
    throw Error(1008, QStringLiteral("ORA-01008: not all variables bound (:%1)").arg(name));
}

void Connection::Impl::bindParams(sqlite3_stmt* stmt, const Translated& t, const Params& params)
{
    // Binding goes by position in t.params, so a name used twice is bound at each place. A missing
    // name throws before any later parameter is bound.
    for (int i = 0; i < t.params.size(); ++i) {
        const Param* found = &boundParam(params, t.params[i]);
        bindVariant(stmt, i + 1, found->value, found->type);
        // fitBind runs only for positions that have a storeBinds entry.
        if (size_t(i) < t.storeBinds.size()) fitBind(stmt, i + 1, *found, t.storeBinds[size_t(i)]);
    }
}

} // namespace rg::sql
