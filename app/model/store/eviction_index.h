#pragma once

#include "app/model/store/vesk.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace nimbril {

// The held cards in the order they are evicted: least urgent first, then the one whose state
// changed earliest, then by id. A full store pays for each new card with a logarithmic update
// instead of a pass over every card.
class EvictionIndex {
public:
    // Records the card, or moves it to where its new copy stands.
    void set(const Vesk& card);
    void erase(const std::string& id);
    void clear();
    // The card to evict next; none when no card is recorded.
    std::optional<std::string> first() const;

private:
    struct Rank {
        int urgency = 0;
        double changedAt = 0;
        std::string id;
    };
    struct GoesFirst {
        bool operator()(const Rank& a, const Rank& b) const;
    };

    std::unordered_map<std::string, std::pair<int, double>> m_byID;
    std::set<Rank, GoesFirst> m_ordered;
};

}  // namespace nimbril
