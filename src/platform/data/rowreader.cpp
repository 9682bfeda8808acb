#include "data/rowreader.h"

#include "data/query.h"

namespace rg::data {

bool readRows(rg::data::Query& q, const std::vector<int>& fieldIndexes, std::vector<std::vector<QVariant>>& rows)
{
    rows.clear();
    if (!q.Active() || q.State() != rg::data::DataSetState::Browse) return false;
    const int count = q.RecordCount();
    rows.reserve(size_t(count));
    if (count == 0) return true;
    const int current = q.RecNo();
    // the walk is not a user's scroll: the query's scroll events stay quiet
    auto before = std::move(q.BeforeScroll);
    auto after = std::move(q.AfterScroll);
    q.BeforeScroll = nullptr;
    q.AfterScroll = nullptr;
    q.DisableControls();
    struct Restore {
        rg::data::Query& q;
        rg::data::Query::Event& before;
        rg::data::Query::Event& after;
        int current;
        ~Restore()
        {
            try {
                q.setRecNo(current);
            } catch (...) {
            }
            q.BeforeScroll = std::move(before);
            q.AfterScroll = std::move(after);
            q.EnableControls();
        }
    } restore{q, before, after, current};
    std::vector<rg::data::Field*> fields;
    fields.reserve(fieldIndexes.size());
    for (int i : fieldIndexes) fields.push_back(i >= 0 && i < q.FieldCount() ? &q.Fields(i) : nullptr);
    q.First();
    for (int r = 0; r < count; ++r) {
        if (r > 0) q.Next();
        std::vector<QVariant> row;
        row.reserve(fields.size());
        for (rg::data::Field* f : fields) row.push_back(f ? f->Value() : QVariant());
        rows.push_back(std::move(row));
    }
    return true;
}

} // namespace rg::data
