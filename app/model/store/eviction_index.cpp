#include "app/model/store/eviction_index.h"

#include <cmath>
#include <limits>

namespace nimbril {
namespace {

// A NaN time would poison every comparison: it counts as the latest change.
double comparableTime(double time) { return std::isnan(time) ? std::numeric_limits<double>::infinity() : time; }

}  // namespace

bool EvictionIndex::GoesFirst::operator()(const Rank& a, const Rank& b) const {
    if (a.urgency != b.urgency) return a.urgency > b.urgency;
    if (a.changedAt != b.changedAt) return a.changedAt < b.changedAt;
    return a.id < b.id;
}

void EvictionIndex::set(const Vesk& card) {
    const std::pair<int, double> rank{urgency(card), comparableTime(card.stateChangedAt)};
    const std::string& id = card.id();
    auto it = m_byID.find(id);
    if (it != m_byID.end()) {
        if (it->second == rank) return;
        m_ordered.erase(Rank{it->second.first, it->second.second, id});
        it->second = rank;
    } else {
        m_byID.emplace(id, rank);
    }
    m_ordered.insert(Rank{rank.first, rank.second, id});
}

void EvictionIndex::erase(const std::string& id) {
    auto it = m_byID.find(id);
    if (it == m_byID.end()) return;
    m_ordered.erase(Rank{it->second.first, it->second.second, id});
    m_byID.erase(it);
}

void EvictionIndex::clear() {
    m_byID.clear();
    m_ordered.clear();
}

std::optional<std::string> EvictionIndex::first() const {
    if (m_ordered.empty()) return std::nullopt;
    return m_ordered.begin()->id;
}

}  // namespace nimbril
