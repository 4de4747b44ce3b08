#include "app/notch/panel_unit.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace nimbril {
namespace {

constexpr std::size_t kTilesPerStrip = 4;
constexpr std::size_t kTilesPerWideStrip = 2;

// Layouts that a card-sized entry shows in card form; every other layout's card form is its row.
bool showsAsCard(Layout kind) {
    switch (kind) {
        case Layout::List:
        case Layout::Checklist:
        case Layout::Note:
        case Layout::Files:
        case Layout::Clips:
        case Layout::Month:
            return true;
        default:
            return false;
    }
}

// Cuts pending tiles greedily into strips of at most four, or two once a wide tile is in one.
void flushTiles(std::vector<VeskPtr>& pending, std::vector<PanelUnit>& units) {
    std::vector<VeskPtr> strip;
    bool stripHasWide = false;
    for (VeskPtr& tile : pending) {
        bool wide = PanelUnit::isWideTile(*tile);
        std::size_t limit = wide || stripHasWide ? kTilesPerWideStrip : kTilesPerStrip;
        if (strip.size() >= limit) {
            units.push_back(PanelUnit::tiles(std::move(strip)));
            strip.clear();
            stripHasWide = false;
        }
        stripHasWide = stripHasWide || wide;
        strip.push_back(std::move(tile));
    }
    if (!strip.empty()) units.push_back(PanelUnit::tiles(std::move(strip)));
    pending.clear();
}

bool sameCard(const VeskPtr& a, const VeskPtr& b) { return a == b || (a && b && *a == *b); }

std::string_view iconName(const Vesk& vesk) {
    if (vesk.payload.icon) return *vesk.payload.icon;
    if (vesk.source.icon) return *vesk.source.icon;
    return "circle.fill";
}

}  // namespace

std::string PanelUnit::id() const {
    switch (kind) {
        case Kind::Row:
        case Kind::Card:
            return vesks.empty() ? std::string() : vesk().payload.id;
        case Kind::Tiles:
            return vesks.empty() ? std::string("tiles:") : "tiles:" + vesks.front()->payload.id;
        case Kind::Setup:
            return "setup:" + key;
    }
    return {};
}

bool operator==(const PanelUnit& a, const PanelUnit& b) {
    return a.kind == b.kind && a.key == b.key &&
           std::equal(a.vesks.begin(), a.vesks.end(), b.vesks.begin(), b.vesks.end(), sameCard);
}

bool PanelUnit::isWideTile(const Vesk& vesk) {
    switch (vesk.payload.layout()) {
        case Layout::Media:
        case Layout::Files:
        case Layout::Clips:
            return true;
        case Layout::Meter:
            return vesk.payload.content.as<MeterContent>()->meters.size() > 1;
        case Layout::Progress: {
            const auto& stages = vesk.payload.content.as<ProgressContent>()->stages;
            return stages && stages->size() >= 2;
        }
        default:
            return false;
    }
}

std::vector<PanelUnit> PanelUnit::build(const Arrangement& arrangement) {
    const std::vector<VeskPtr> panelVesks = arrangement.panelVesks();
    const auto named = sourceNamed(panelVesks);

    std::vector<PanelUnit> units;
    std::unordered_set<std::string_view> attentionIDs;
    for (const VeskPtr& vesk : panelVesks) {
        if (!vesk->needsAttention()) continue;
        attentionIDs.insert(vesk->payload.id);
        units.push_back(row(named(vesk)));
    }

    std::vector<VeskPtr> pendingTiles;
    for (const Arrangement::PanelEntry& entry : arrangement.panel) {
        if (entry.needsSetup) {
            flushTiles(pendingTiles, units);
            units.push_back(setup(entry.item.key));
            continue;
        }
        const PanelSize size = entry.item.size;
        // A month card in a card-sized entry stands for the whole entry (its events are in it).
        const bool monthEntry = size == PanelSize::Card &&
                                std::any_of(entry.vesks.begin(), entry.vesks.end(),
                                            [](const VeskPtr& v) { return v->payload.layout() == Layout::Month; });
        for (const VeskPtr& vesk : entry.vesks) {
            if (attentionIDs.contains(vesk->payload.id)) continue;
            const Layout kind = vesk->payload.layout();
            if (monthEntry && kind != Layout::Month) continue;
            switch (size) {
                case PanelSize::Tile:
                    pendingTiles.push_back(named(vesk));
                    break;
                case PanelSize::Row:
                    flushTiles(pendingTiles, units);
                    units.push_back(row(named(vesk)));
                    break;
                case PanelSize::Card:
                    flushTiles(pendingTiles, units);
                    units.push_back(showsAsCard(kind) ? card(named(vesk)) : row(named(vesk)));
                    break;
            }
        }
    }
    flushTiles(pendingTiles, units);

    for (const VeskPtr& vesk : arrangement.unplaced) {
        if (!attentionIDs.contains(vesk->payload.id)) units.push_back(row(named(vesk)));
    }
    return units;
}

std::vector<PanelUnit> PanelUnit::holding(std::vector<PanelUnit> units,
                                          const std::optional<std::vector<std::string>>& order) {
    if (!order) return units;
    std::unordered_map<std::string_view, std::size_t> position;
    for (std::size_t i = 0; i < order->size(); ++i) position.try_emplace((*order)[i], i);

    struct Keyed {
        std::size_t held;
        std::size_t built;
    };
    std::vector<Keyed> keys(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto found = position.find(units[i].id());
        keys[i] = {found == position.end() ? order->size() : found->second, i};
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) { return a.held < b.held; });
    std::vector<PanelUnit> result;
    result.reserve(units.size());
    for (const Keyed& key : keys) result.push_back(std::move(units[key.built]));
    return result;
}

std::function<VeskPtr(const VeskPtr&)> PanelUnit::sourceNamed(const std::vector<VeskPtr>& vesks) {
    // Whether two sources share a title is all that matters, so each title keeps its first
    // source and a flag rather than the whole set. The tables own their strings: the function
    // may outlive the list it was built from.
    struct TitleUse {
        std::string firstSource;
        bool shared = false;
    };
    std::unordered_map<std::string, TitleUse> titles;
    std::unordered_map<std::string, std::string> firstCardOfSource;
    for (const VeskPtr& vesk : vesks) {
        auto [use, added] = titles.try_emplace(vesk->payload.title, TitleUse{vesk->source.id, false});
        if (!added && use->second.firstSource != vesk->source.id) use->second.shared = true;
        firstCardOfSource.try_emplace(vesk->source.id, vesk->payload.id);
    }
    return
        [titles = std::move(titles), firstCardOfSource = std::move(firstCardOfSource)](const VeskPtr& vesk) -> VeskPtr {
            auto first = firstCardOfSource.find(vesk->source.id);
            if (first == firstCardOfSource.end() || first->second != vesk->payload.id) return vesk;
            auto use = titles.find(vesk->payload.title);
            if (use == titles.end() || !use->second.shared) return vesk;
            if (vesk->source.title.starts_with(vesk->payload.title)) return vesk;
            auto renamed = std::make_shared<Vesk>(*vesk);
            renamed->payload.title = vesk->source.title + " \u00b7 " + vesk->payload.title;
            return renamed;
        };
}

bool showsCard(const std::vector<PanelUnit>& units, const std::string& id) {
    if (units.size() < 2) return false;
    return std::any_of(units.begin(), units.end(), [&](const PanelUnit& unit) {
        return unit.kind == PanelUnit::Kind::Card && unit.vesk().payload.id == id;
    });
}

std::size_t rowCount(const std::vector<PanelUnit>& units) {
    std::size_t count = 0;
    for (const PanelUnit& unit : units) {
        if (unit.kind == PanelUnit::Kind::Row) count += 1;
        if (unit.kind == PanelUnit::Kind::Card) count += 2;
    }
    return count;
}

bool continuesRun(const std::vector<PanelUnit>& units, std::size_t index) {
    if (index == 0 || index >= units.size()) return false;
    const PanelUnit& unit = units[index];
    const PanelUnit& before = units[index - 1];
    if (unit.kind != PanelUnit::Kind::Row || before.kind != PanelUnit::Kind::Row) return false;
    return unit.vesk().source.id == before.vesk().source.id && iconName(unit.vesk()) == iconName(before.vesk());
}

}  // namespace nimbril
