#pragma once
// SQLite's own messages for limits and refusals, as Oracle errors.
#include "connection.h"

#include <optional>

namespace rg::sql {

// The Oracle error for SQLite's result code and message, when it is one of
// the engine's limits or refusals (cancelled, nested too deeply, too large,
// invalid character, not authorized); nothing for other messages.
std::optional<Error> engineLimitError(int rc, const QString& message);

// A value too large to keep (bound or computed).
Error valueTooLarge();

} // namespace rg::sql
