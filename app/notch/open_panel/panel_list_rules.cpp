#include "app/notch/open_panel/panel_list_rules.h"

#include <algorithm>

namespace nimbril {

namespace {

constexpr double kListHeight = 416;
constexpr double kListHeightAboveTray = 386;
constexpr std::size_t kComfortableRows = 5;
constexpr double kRowStagger = 0.03;

bool isRowOrCard(const PanelUnit& unit) {
    return unit.kind == PanelUnit::Kind::Row || unit.kind == PanelUnit::Kind::Card;
}

}  // namespace

PanelBody panelBody(const std::vector<PanelUnit>& units, const std::optional<std::vector<std::string>>& heldOrder,
                    bool hasTrayTools) {
    if (units.empty()) return hasTrayTools ? PanelBody::AddRow : PanelBody::EmptyState;
    if (units.size() == 1 && isRowOrCard(units.front())) return PanelBody::Hero;
    if (heldOrder && heldOrder->size() == 1 && isRowOrCard(units.front()) && units.front().id() == heldOrder->front())
        return PanelBody::HeldHero;
    return PanelBody::List;
}

double panelListHeight(bool hasTrayTools) { return hasTrayTools ? kListHeightAboveTray : kListHeight; }

ListDensity listDensity(const std::vector<PanelUnit>& units) {
    return rowCount(units) > kComfortableRows ? ListDensity::Compact : ListDensity::Comfortable;
}

double rowArrivalDelay(std::size_t index, bool reduceMotion) { return reduceMotion ? 0 : kRowStagger * double(index); }

VeskSource setupRowSource(const std::string& key, const std::optional<VeskSource>& described) {
    if (described) return *described;
    return VeskSource{key, key, std::nullopt, std::nullopt};
}

std::optional<std::string> setupRowSummary(const std::string& key, const std::vector<CatalogEntry>& catalog) {
    // Empty pieces are skipped, so "/a" names the source "a".
    std::string_view rest = key;
    while (rest.starts_with('/')) rest.remove_prefix(1);
    const std::string source(rest.substr(0, rest.find('/')));
    const auto entry =
        std::find_if(catalog.begin(), catalog.end(), [&](const CatalogEntry& e) { return e.id == source; });
    if (entry == catalog.end()) return std::nullopt;
    return entry->summary;
}

bool trayShowsAllTools(std::size_t kept, std::size_t allTools, std::size_t visible) {
    return kept < allTools || visible < kept;
}

}  // namespace nimbril
