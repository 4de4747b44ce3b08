#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace nimbril {

// Each card's earliest own deadline, kept in time order, so planning the next wake-up after
// a change of one card costs a logarithmic update instead of a pass over every card.
class DeadlineIndex {
public:
    // Records the card's earliest deadline; none (or NaN) takes the card out.
    void set(const std::string& id, std::optional<double> deadline);
    void erase(const std::string& id) { set(id, std::nullopt); }
    void clear();
    std::optional<double> earliest() const;

private:
    std::unordered_map<std::string, double> m_byID;
    std::set<std::pair<double, std::string>> m_ordered;
};

}  // namespace nimbril
