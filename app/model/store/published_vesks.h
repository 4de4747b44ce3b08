#pragma once

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_list_change.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nimbril {

// The sorted list the views read. It is replaced only when some card would draw
// differently; between replacements its copies may lag behind the held cards in the fields
// that do not draw. Changes of a few cards are merged in place, so an update costs a
// binary search rather than a sort of every card.
class PublishedVesks {
public:
    // Fresh copy of a card that belongs in the list, or null when it is gone or muted.
    using Lookup = std::function<VeskPtr(const std::string& id)>;

    struct Outcome {
        bool published = false;
        std::vector<std::string> changedIDs;  // in list order; cards that left are not named
        VeskListChange change;
    };

    const std::vector<VeskPtr>& list() const { return m_list; }
    VeskPtr find(const std::string& id) const;

    // Brings the list up to date after the cards of `ids` changed.
    Outcome update(const std::unordered_set<std::string>& ids, const Lookup& current);
    // Compares with a complete list that is already in card order.
    Outcome replaceAll(std::vector<VeskPtr> sorted);

private:
    std::size_t positionOf(const Vesk& card) const;
    void erase(const Vesk& card);
    void insert(VeskPtr card);
    std::vector<std::string> changedInListOrder(const std::vector<VeskPtr>& changed) const;
    // A card the last update touched: where it stood before and stands now (none: not in that
    // list), and whether it draws differently.
    struct Touched {
        std::string id;
        std::optional<std::size_t> before;
        std::optional<std::size_t> after;
        bool redrawn = false;
    };
    static VeskListChange describeTouched(const std::vector<Touched>& touched);

    std::vector<VeskPtr> m_list;
    std::unordered_map<std::string, VeskPtr> m_byID;
    // Held copies that render like their published copy but differ in a field that does
    // not draw; refreshed with the next publication.
    std::unordered_set<std::string> m_lagging;
};

}  // namespace nimbril
