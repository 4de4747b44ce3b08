#include "app/sources/builtins/checklist/task_fetch_parts.h"

#include <algorithm>

namespace nimbril {

std::uint64_t TaskFetchParts::begin(int count) {
    m_parts.clear();
    m_count = count;
    return ++m_fetch;
}

std::optional<std::vector<ChecklistItem>> TaskFetchParts::receive(std::uint64_t fetch, int part,
                                                                  std::vector<Row> rows) {
    if (fetch != m_fetch) return std::nullopt;
    m_parts[part] = std::move(rows);
    if (static_cast<int>(m_parts.size()) < m_count) return std::nullopt;
    std::vector<Row> joined;
    for (auto& [number, partRows] : m_parts)
        for (auto& row : partRows) joined.push_back(std::move(row));
    // Creation times have whole seconds, and the data server answers in no set order: tasks made in
    // the same second go by id, so ticking one (which moves it to the other part) moves nothing.
    std::sort(joined.begin(), joined.end(), [](const Row& a, const Row& b) {
        if (a.created != b.created) return a.created < b.created;
        return a.item.id < b.item.id;
    });
    std::vector<ChecklistItem> items;
    for (auto& row : joined) items.push_back(std::move(row.item));
    m_parts.clear();
    return items;
}

}  // namespace nimbril
