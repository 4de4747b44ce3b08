#include "app/layout/layout_key.h"
#include "app/layout/notch_layout.h"

#include <algorithm>

namespace nimbril {
std::unordered_set<std::string> NotchLayout::placedKeys() const {
    std::unordered_set<std::string> keys;
    keys.reserve(left.size() + right.size() + panel.size());
    for (const EarItem& item : left) keys.insert(item.key);
    for (const EarItem& item : right) keys.insert(item.key);
    for (const PanelItem& item : panel) keys.insert(item.key);
    return keys;
}

std::optional<NotchLayout::EarLocation> NotchLayout::earItem(const std::string& key) const {
    for (Side side : allLayoutSides) {
        const std::vector<EarItem>& items = ear(side);
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index].key == key) return EarLocation{side, index, items[index]};
        }
    }
    return std::nullopt;
}

bool NotchLayout::hasRoom(const std::string& key, Side side) const {
    const std::vector<EarItem>& items = ear(side);
    bool alreadyThere = std::any_of(items.begin(), items.end(), [&](const EarItem& item) { return item.key == key; });
    return alreadyThere || items.size() < kMaxEarItems;
}

std::optional<std::size_t> NotchLayout::panelIndex(const std::string& coveringVeskID) const {
    for (std::size_t index = 0; index < panel.size(); ++index) {
        if (isCardKeyOf(coveringVeskID, panel[index].key)) return index;
    }
    return std::nullopt;
}

std::optional<NotchLayout::SourcePlacement> NotchLayout::placement(const std::string& sourceID) const {
    auto belongs = [&](const auto& item) { return keyBelongsToSource(item.key, sourceID); };
    SourcePlacement result;
    if (std::any_of(left.begin(), left.end(), belongs)) {
        result.ear = Side::Left;
    } else if (std::any_of(right.begin(), right.end(), belongs)) {
        result.ear = Side::Right;
    }
    result.inPanel = std::any_of(panel.begin(), panel.end(), belongs);
    if (!result.ear && !result.inPanel) return std::nullopt;
    return result;
}

std::vector<std::string> NotchLayout::itemKeys(const std::string& sourceID) const {
    std::vector<std::string> keys;
    auto collect = [&](const auto& items) {
        for (const auto& item : items) {
            if (isCardKeyOf(item.key, sourceID)) keys.push_back(item.key);
        }
    };
    collect(left);
    collect(right);
    collect(panel);
    return keys;
}

}  // namespace nimbril
