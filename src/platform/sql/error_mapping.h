#pragma once
// SQLite's own messages for limits, refusals and faults of a statement, as
// Oracle errors (the connection maps constraint violations itself, knowing
// the constraints: Connection::Impl::raise).
#include "connection.h"

#include <optional>

namespace rg::sql {

// The Oracle error for SQLite's result code and message: the engine's limits
// and refusals (cancelled, nested too deeply, too large, invalid character,
// not authorized) and the faults SQLite finds in a translated statement
// (unknown column, wrong number of arguments or result columns, misplaced
// aggregate...); nothing for a message it does not know.
std::optional<Error> engineError(int rc, const QString& message);

// A value too large to keep (bound or computed).
Error valueTooLarge();

} // namespace rg::sql
