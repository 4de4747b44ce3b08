#pragma once

#include <string>
#include <vector>

namespace nimbril {

// How the published list changed in one publication, so a view can update row by row instead of
// comparing whole lists. Applied to the previous list, in this order, it gives the new one: take
// out the `removed` and `moved` cards, then put the `moved` and `inserted` cards in at their new
// places, lowest place first. Every card outside these lists keeps its place relative to the
// others; `updated` cards (in both lists, drawn differently) are redrawn where they end up.
struct VeskListChange {
    std::vector<std::string> removed;   // in the old list only; in old list order
    std::vector<std::string> inserted;  // in the new list only; in new list order
    std::vector<std::string> moved;     // in both, out of order with the cards that stayed; new order
    std::vector<std::string> updated;   // in both, drawn differently (maybe moved too); new order
    // Set when the change could not be described card by card (several publications in one
    // store operation): the view reads the list afresh.
    bool reset = false;

    bool empty() const { return !reset && removed.empty() && inserted.empty() && moved.empty() && updated.empty(); }
    friend bool operator==(const VeskListChange&, const VeskListChange&) = default;
};

}  // namespace nimbril
