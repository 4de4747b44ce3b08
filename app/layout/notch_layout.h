#pragma once

#include "app/layout/layout_enums.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nimbril {

// One item of an ear: which key it places, when its chip shows and how the chip shows its card.
struct EarItem {
    std::string key;
    EarRule rule = EarRule::Always;
    ChipStyle style = ChipStyle::IconAndValue;

    friend bool operator==(const EarItem&, const EarItem&) = default;
};

// One item of the panel. `hiding` lists card ids left out of a whole-source entry.
struct PanelItem {
    std::string key;
    PanelSize size = PanelSize::Row;
    std::vector<std::string> hiding;

    friend bool operator==(const PanelItem&, const PanelItem&) = default;
};

// The look of a source or of one card. An empty label counts as none where it is shown.
struct VeskAppearance {
    std::optional<IconTint> tint;
    std::optional<std::string> label;
    bool peeks = true;

    friend bool operator==(const VeskAppearance&, const VeskAppearance&) = default;
};

// The person's layout of the notch: the two ears, the panel, the tool tray and the look of
// sources. A plain value; the edits below keep each key at most once across the ears, each
// panel key and tool id at most once, and callers check the ear limit with hasRoom().
struct NotchLayout {
    using Side = LayoutSide;

    static constexpr std::size_t kMaxEarItems = 5;

    std::int64_t version = 1;
    std::vector<EarItem> left;
    std::vector<EarItem> right;
    std::vector<PanelItem> panel;
    std::vector<std::string> tools;
    std::map<std::string, VeskAppearance> appearance;

    friend bool operator==(const NotchLayout&, const NotchLayout&) = default;

    // Keys that were renamed; loading and importing move layouts off them.
    static const std::vector<std::pair<std::string, std::string>>& retiredKeys();

    std::vector<EarItem>& ear(Side side) { return side == Side::Left ? left : right; }
    const std::vector<EarItem>& ear(Side side) const { return side == Side::Left ? left : right; }

    // Edits. Indexes are clamped into the list (none means the end); none of them fails.
    void pin(const std::string& key, Side side, std::optional<std::ptrdiff_t> index = std::nullopt,
             std::optional<EarRule> rule = std::nullopt);
    void unpin(const std::string& key);
    void addToPanel(const std::string& key, std::optional<std::ptrdiff_t> index = std::nullopt,
                    std::optional<PanelSize> size = std::nullopt);
    void removeFromPanel(const std::string& key);
    void hideInPanel(const std::string& veskID);
    void addTool(const std::string& toolID, std::optional<std::ptrdiff_t> index = std::nullopt);
    void removeTool(const std::string& toolID);

    // Transformations returning a new layout.
    NotchLayout renamingSources(const std::map<std::string, std::string>& renames) const;
    NotchLayout replacingRetiredKeys() const;

    // Queries.
    struct EarLocation {
        Side side;
        std::size_t index;
        EarItem item;
    };
    struct SourcePlacement {
        std::optional<Side> ear;
        bool inPanel = false;
    };

    // The keys of every ear and panel item (not tools or appearance).
    std::unordered_set<std::string> placedKeys() const;
    std::optional<EarLocation> earItem(const std::string& key) const;
    bool hasRoom(const std::string& key, Side side) const;
    // The first panel item that is the card's whole-source entry.
    std::optional<std::size_t> panelIndex(const std::string& coveringVeskID) const;
    std::optional<SourcePlacement> placement(const std::string& sourceID) const;
    // The single-card keys of a source: left, right, then panel, in order and with repeats.
    std::vector<std::string> itemKeys(const std::string& sourceID) const;
};

}  // namespace nimbril
