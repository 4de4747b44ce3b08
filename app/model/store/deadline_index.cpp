#include "app/model/store/deadline_index.h"

#include <cmath>

namespace nimbril {

void DeadlineIndex::set(const std::string& id, std::optional<double> deadline) {
    auto it = m_byID.find(id);
    if (it != m_byID.end()) {
        if (deadline && *deadline == it->second) return;
        m_ordered.erase({it->second, id});
        m_byID.erase(it);
    }
    // A NaN could never fall due and would poison every comparison.
    if (!deadline || std::isnan(*deadline)) return;
    m_byID.emplace(id, *deadline);
    m_ordered.emplace(*deadline, id);
}

void DeadlineIndex::clear() {
    m_byID.clear();
    m_ordered.clear();
}

std::optional<double> DeadlineIndex::earliest() const {
    if (m_ordered.empty()) return std::nullopt;
    return m_ordered.begin()->first;
}

}  // namespace nimbril
