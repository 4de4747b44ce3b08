#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace nimbril {

// The layout applied to the cards of the moment: which chips each ear shows and which spill
// into its overflow, which cards each panel item lists, where a placed source that still needs
// setting up gets a placeholder, and which live cards the layout leaves unplaced. Built afresh
// on every read; it keeps nothing. Cards are shared with the store's published list.
struct Arrangement {
    struct Chip {
        EarItem item;
        VeskPtr vesk;  // a setup placeholder card when needsSetup is true
        std::size_t count = 0;
        bool needsSetup = false;

        const std::string& id() const { return item.key; }
        friend bool operator==(const Chip& a, const Chip& b);
    };

    struct PanelEntry {
        PanelItem item;
        std::vector<VeskPtr> vesks;  // in card order; empty exactly when needsSetup
        bool needsSetup = false;

        const std::string& id() const { return item.key; }
        friend bool operator==(const PanelEntry& a, const PanelEntry& b);
    };

    // The source a layout key names, or none.
    using Describe = std::function<std::optional<VeskSource>(const std::string& key)>;

    std::vector<Chip> left;
    std::vector<Chip> right;
    std::vector<Chip> leftOverflow;
    std::vector<Chip> rightOverflow;
    std::vector<PanelEntry> panel;
    std::vector<VeskPtr> unplaced;  // in card order

    Arrangement() = default;
    // `vesks` in any order; `needsSetup` holds placed keys whose source must still be set up;
    // `describe` is asked only for setup placeholders.
    Arrangement(const NotchLayout& layout, const std::vector<VeskPtr>& vesks,
                const std::unordered_set<std::string>& needsSetup, const Describe& describe,
                std::size_t maxChipsPerEar);

    // Every card the open panel can show, once each: the panel entries' cards in panel order,
    // then the unplaced ones, with the cards that need attention moved to the front.
    std::vector<VeskPtr> panelVesks() const;

    friend bool operator==(const Arrangement& a, const Arrangement& b);
};

// The card behind a placeholder chip: an idle stat card titled by the source, reading "Set up".
VeskPtr setupPlaceholderVesk(const std::string& key, const VeskSource& source);

// Whether a card keeps a "whenActive" chip showing, and whether it alerts ("alerts" chips, and
// the chips kept first when an ear overflows).
bool countsAsActive(const Vesk& vesk);
bool countsAsAlert(const Vesk& vesk);

// Cards compared as values, element by element.
bool sameVesks(const std::vector<VeskPtr>& a, const std::vector<VeskPtr>& b);

}  // namespace nimbril
