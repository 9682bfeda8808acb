#include "engine_errors.h"

#include "engine_limits.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace rg::sql {

Error valueTooLarge()
{
    return Error(6502, QStringLiteral("ORA-06502: numeric or value error: value larger than %1 bytes").arg(limits::kMaxValueBytes));
}

std::optional<Error> engineError(int rc, const QString& msg)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_INTERRUPT) return Error(1013, QStringLiteral("ORA-01013: user requested cancel of current operation"));
    if (msg.contains(QLatin1String("parser stack overflow")) || msg.contains(QLatin1String("Expression tree is too large")))
        return limits::nestingError();
    if (msg.startsWith(QLatin1String("too many arguments on function")))
        return Error(939, QStringLiteral("ORA-00939: too many arguments for function (%1)").arg(msg.section(u' ', 4)));
    if (msg.startsWith(QLatin1String("too many ")) || msg.startsWith(QLatin1String("at most ")))
        return Error(36, QStringLiteral("ORA-00036: maximum number of recursive SQL levels (%1) exceeded (the statement is too large: %2)")
                             .arg(limits::kMaxNesting)
                             .arg(msg));
    if (msg.contains(QLatin1String("LIKE or GLOB pattern too complex")))
        return Error(6502, QStringLiteral("ORA-06502: numeric or value error: LIKE pattern too long or too complex"));
    if (msg.startsWith(QLatin1String("unrecognized token")))
        return Error(911, QStringLiteral("ORA-00911: invalid character (%1)").arg(msg));
    if (msg.contains(QLatin1String("statement too long")))
        return Error(900, QStringLiteral("ORA-00900: invalid SQL statement (longer than %1 bytes once translated)").arg(limits::kMaxStatementBytes));
    if (primary == SQLITE_TOOBIG) return valueTooLarge();
    if (primary == SQLITE_AUTH || msg.startsWith(QLatin1String("not authorized")))
        return Error(1031, QStringLiteral("ORA-01031: insufficient privileges (%1)").arg(msg));
    // "table S.T has no column named X"
    const int named = msg.indexOf(QLatin1String(" has no column named "));
    if (named > 0) return Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(msg.mid(named + 21)));
    // "4 values for 5 columns"
    static const QRegularExpression counts(QStringLiteral("^(\\d+) values for (\\d+) columns"));
    if (auto m = counts.match(msg); m.hasMatch())
        return m.captured(1).toLongLong() < m.captured(2).toLongLong() ? Error(947, QStringLiteral("ORA-00947: not enough values"))
                                                                      : Error(913, QStringLiteral("ORA-00913: too many values"));
    struct Fault {
        const char* starts;
        int code;
        const char* text;
    };
    static const Fault faults[] = {
        {"wrong number of arguments to function", 909, "ORA-00909: invalid number of arguments"},
        {"misuse of aggregate", 934, "ORA-00934: group function is not allowed here"},
        {"aggregate functions are not allowed", 934, "ORA-00934: group function is not allowed here"},
        {"misuse of window function", 30483, "ORA-30483: window functions are not allowed here"},
        {"SELECTs to the left and right of", 1789, "ORA-01789: query block has incorrect number of result columns"},
        {"sub-select returns", 913, "ORA-00913: too many values"},
        {"row value misused", 920, "ORA-00920: invalid relational operator"},
        {"datatype mismatch", 932, "ORA-00932: inconsistent datatypes"},
    };
    for (const Fault& f : faults)
        if (msg.startsWith(QLatin1String(f.starts))) return Error(f.code, QStringLiteral("%1 (%2)").arg(QLatin1String(f.text), msg));
    if (msg.contains(QLatin1String("ORDER BY term")))
        return Error(1785, QStringLiteral("ORA-01785: ORDER BY item must be the number of a SELECT-list expression (%1)").arg(msg));
    return std::nullopt;
}

} // namespace rg::sql
