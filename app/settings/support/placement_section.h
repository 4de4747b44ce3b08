#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/layout/default_placement.h"
#include "app/layout/notch_layout.h"

namespace nimbril {

// The "In your notch" section of a detail page: what it shows of one source's place, read from
// the layout, and its edits, each returning the edited layout for LayoutStore::replace (which
// writes nothing for an equal one). Keys are compared exactly; single-card keys are left alone.
namespace PlacementSection {

struct State {
    bool inPanel = false;
    std::optional<PanelSize> panelSize;  // with a panel entry
    std::optional<LayoutSide> ear;       // the left ear's item before the right's
    std::optional<EarRule> rule;         // with an ear item
    std::optional<ChipStyle> style;      // with an ear item
    bool peeks = true;                   // true without an appearance entry
    std::size_t separateItems = 0;       // single-card entries of the source
    friend bool operator==(const State&, const State&) = default;
};
State read(const NotchLayout& layout, const std::string& id);

// On: an entry at the end at the default size (a row without a default placement); off: every
// entry whose key is the id goes.
NotchLayout withPanel(NotchLayout layout, const std::string& id, bool on,
                      const std::optional<DefaultPlacement>& defaultPlacement);
NotchLayout withPanelSize(NotchLayout layout, const std::string& id, PanelSize size);
// None takes it out of both ears. A side moves it to that ear's end: an existing item keeps its
// rule and style; a first one gets the default rule (whenActive without one) and iconAndValue.
NotchLayout withEar(NotchLayout layout, const std::string& id, std::optional<LayoutSide> side,
                    const std::optional<DefaultPlacement>& defaultPlacement);
// Both apply to the first item of the id in each ear.
NotchLayout withRule(NotchLayout layout, const std::string& id, EarRule rule);
NotchLayout withStyle(NotchLayout layout, const std::string& id, ChipStyle style);
// An entry with neither tint nor label is dropped when peeking turns on; otherwise it keeps its
// tint and label with the new flag.
NotchLayout withPeeks(NotchLayout layout, const std::string& id, bool peeks);

// The footer's lines; empty when the line is not shown.
std::string ruleMeaning(EarRule rule);
std::string separateItemsLine(std::size_t count);

}  // namespace PlacementSection
}  // namespace nimbril
