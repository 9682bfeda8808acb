#pragma once
// Reads every row of an open query in one pass, for grids and drop-down
// lists. Only in browse state: the walk restores the current row, shows the
// bound controls nothing of it and fires none of the query's scroll events.
#include <QVariant>
#include <vector>

namespace rg::data {

class Query;

// Values of the given fields (by index; -1 gives null) for every row.
// Returns false (and nothing) when the query is closed or not in browse.
bool readRows(Query& query, const std::vector<int>& fieldIndexes, std::vector<std::vector<QVariant>>& rows);

} // namespace rg::data
