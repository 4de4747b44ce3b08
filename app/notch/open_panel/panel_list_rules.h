#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/model/store/vesk_source.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/panel_unit.h"

namespace nimbril {

// How the panel's own page draws the units of the moment.
enum class PanelBody {
    AddRow,      // nothing placed, but tray tools below: an invitation to add cards
    EmptyState,  // nothing at all
    Hero,        // one row or card, alone in its large form
    HeldHero,    // the lone hero the pointer found, kept while more units arrive below it
    List,
};

PanelBody panelBody(const std::vector<PanelUnit>& units, const std::optional<std::vector<std::string>>& heldOrder,
                    bool hasTrayTools);

// The list scrolls beyond this height; the tool tray below it takes the difference.
double panelListHeight(bool hasTrayTools);

// Rows are drawn tighter once the list counts more than five rows.
enum class ListDensity { Comfortable, Compact };
ListDensity listDensity(const std::vector<PanelUnit>& units);

// How long a row of a freshly opened panel waits before it arrives: each one a little later
// than the one above, none under Reduce Motion.
double rowArrivalDelay(std::size_t index, bool reduceMotion);

// The source a setup row names: the one described, else a stand-in titled by the key.
VeskSource setupRowSource(const std::string& key, const std::optional<VeskSource>& described);
// The summary of the catalog entry of the key's source part (the text before its first "/").
std::optional<std::string> setupRowSummary(const std::string& key, const std::vector<CatalogEntry>& catalog);

// Whether the tool tray offers All Tools: some tool is not kept, or not every kept one fits.
bool trayShowsAllTools(std::size_t kept, std::size_t allTools, std::size_t visible);

}  // namespace nimbril
