#include "engine_errors.h"

#include "engine_limits.h"

#include <sqlite3.h>

namespace rg::sql {

Error valueTooLarge()
{
    return Error(6502, QStringLiteral("ORA-06502: numeric or value error: value larger than %1 bytes").arg(limits::kMaxValueBytes));
}

std::optional<Error> engineLimitError(int rc, const QString& msg)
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
    return std::nullopt;
}

} // namespace rg::sql
