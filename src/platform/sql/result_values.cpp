// Values read back from SQLite as the dataset layer sees them: numbers by
// their column's type, dates (texts in the engine's date form) as
// QDateTime, repeated column names told apart.
#include "connection_impl.h"

#include "calendar.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <array>

namespace rg::sql {

namespace {

// A date of the engine as a local QDateTime. Making one asks the time zone
// (Qt validates local times through mktime), which costs more than all the
// rest of reading a row; rows repeat their dates (days, hours of closing),
// so each thread keeps the last few it made.
QDateTime localDateTime(int64_t secs)
{
    struct Slot {
        int64_t secs = INT64_MIN;
        QDateTime value;
    };
    thread_local std::array<Slot, 256> recent;
    Slot& slot = recent[size_t((uint64_t(secs) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (slot.secs == secs) return slot.value;
    const int64_t day = fn::dayOf(secs);
    int y, m, d;
    fn::civilFromDays(day, y, m, d);
    const int rem = int(secs - day * 86400);
    // a local time that does not exist (a daylight-saving gap) stays invalid
    slot.value = QDateTime(QDate(y, m, d), QTime(rem / 3600, rem / 60 % 60, rem % 60));
    slot.secs = secs;
    return slot.value;
}

} // namespace

int ResultSet::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString dateToText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime textToDate(const QString& text)
{
    QByteArray u = text.toLatin1();
    int64_t secs;
    if (!fn::parseDateText(u.constData(), u.size(), secs)) return {};
    return localDateTime(secs);
}

bool looksLikeDate(const QString& text)
{
    if (text.size() != 19) return false;
    QByteArray u = text.toLatin1();
    int64_t secs;
    return fn::parseDateText(u.constData(), u.size(), secs);
}

ColumnType columnTypeFromDecl(const QString& declIn)
{
    if (declIn.isEmpty()) return ColumnType::Unknown;
    const QString decl = declIn.toUpper();
    if (decl.startsWith(QLatin1String("DATE")) || decl.startsWith(QLatin1String("TIMESTAMP"))) return ColumnType::DateTime;
    if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB")) || decl.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (decl.contains(QLatin1String("BLOB")) || decl.contains(QLatin1String("RAW"))) return ColumnType::Blob;
    if (decl.startsWith(QLatin1String("INTEGER")) || decl.startsWith(QLatin1String("INT")) || decl.startsWith(QLatin1String("SMALLINT")))
        return ColumnType::Integer;
    if (decl.startsWith(QLatin1String("NUMBER"))) {
        static const QRegularExpression re(QStringLiteral("^NUMBER\\s*\\(\\s*(\\d+|\\*)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"));
        auto m = re.match(decl);
        if (m.hasMatch() && (m.captured(2).isEmpty() || m.captured(2).toInt() <= 0)) return ColumnType::Integer;
        return ColumnType::Float;
    }
    if (decl.contains(QLatin1String("FLOAT")) || decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("DOUB")))
        return ColumnType::Float;
    return ColumnType::Unknown;
}

QVariant sqliteValueToVariant(sqlite3_stmt* stmt, int col, ColumnType type)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: {
        qlonglong v = sqlite3_column_int64(stmt, col);
        if (type == ColumnType::Float) return double(v);
        if (type == ColumnType::Text) return QString::number(v);
        return v;
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, col);
        if (type == ColumnType::Text) return fn::numberText(v);
        return v;
    }
    case SQLITE_TEXT: {
        // a date is read from SQLite's bytes, without a text in between
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        const int bytes = sqlite3_column_bytes(stmt, col);
        const bool maybeDate = type == ColumnType::DateTime ? (bytes == 19 || bytes == 10) : (type == ColumnType::Unknown && bytes == 19);
        int64_t secs;
        if (maybeDate && fn::parseDateText(text, bytes, secs)) {
            QDateTime dt = localDateTime(secs);
            if (dt.isValid()) return dt;
        }
        return QString::fromUtf8(text, bytes);
    }
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
    }
}

void uniqueColumnNames(std::vector<Column>& cols)
{
    QHash<QString, int> seen;
    for (auto& c : cols) seen[c.name.toUpper()] += 0;
    QHash<QString, int> count;
    for (auto& c : cols) {
        const QString key = c.name.toUpper();
        int n = count.value(key, 0);
        count[key] = n + 1;
        if (n == 0) continue;
        QString candidate;
        do candidate = QStringLiteral("%1_%2").arg(c.name).arg(n++);
        while (seen.contains(candidate.toUpper()));
        seen.insert(candidate.toUpper(), 0);
        c.name = candidate;
    }
}

} // namespace rg::sql
