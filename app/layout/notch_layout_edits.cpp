#include "app/layout/layout_key.h"
#include "app/layout/notch_layout.h"

#include <algorithm>
#include <unordered_set>

namespace nimbril {
namespace {

// An insertion index taken after any removal: none is the end, others are clamped into [0, n].
std::size_t clampedPosition(std::optional<std::ptrdiff_t> index, std::size_t count) {
    if (!index) return count;
    if (*index <= 0) return 0;
    return std::min(count, static_cast<std::size_t>(*index));
}

template <typename Item>
void removeKey(std::vector<Item>& items, const std::string& key) {
    std::erase_if(items, [&](const Item& item) { return item.key == key; });
}

std::string renamedKey(const std::string& key, const std::map<std::string, std::string>& renames) {
    std::string_view source = sourcePart(key);
    auto found = renames.find(std::string(source));
    if (found == renames.end()) return key;
    // The new id takes the place of everything up to the end of the source part, so slashes in
    // front of it go too: "/a/x" under a → b becomes "b/x".
    const auto sourceEnd = static_cast<std::size_t>(source.data() - key.data()) + source.size();
    return found->second + key.substr(sourceEnd);
}

template <typename Item>
void renameAndDeduplicate(std::vector<Item>& items, const std::map<std::string, std::string>& renames) {
    std::unordered_set<std::string> seen;
    std::vector<Item> kept;
    kept.reserve(items.size());
    for (Item& item : items) {
        item.key = renamedKey(item.key, renames);
        if (seen.insert(item.key).second) kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

bool matchesRetired(const std::string& key, const std::string& old) { return keyBelongsToSource(key, old); }

// Moves one retired key to its new name (see replacingRetiredKeys()).
void replaceRetiredKey(NotchLayout& layout, const std::string& old, const std::string& renamed) {
    const std::unordered_set<std::string> placed = layout.placedKeys();
    bool anyPlaced =
        std::any_of(placed.begin(), placed.end(), [&](const std::string& key) { return matchesRetired(key, old); });
    if (!anyPlaced) return;

    auto matching = [&](const auto& item) { return matchesRetired(item.key, old); };
    if (placed.contains(renamed)) {
        // The new key is already placed: the old items would only repeat it.
        std::erase_if(layout.left, matching);
        std::erase_if(layout.right, matching);
        std::erase_if(layout.panel, matching);
    } else {
        auto oldAppearance = layout.appearance.find(old);
        if (oldAppearance != layout.appearance.end()) layout.appearance[renamed] = oldAppearance->second;
        for (auto* ear : {&layout.left, &layout.right}) {
            std::erase_if(*ear, [&](const EarItem& item) { return item.key != old && matching(item); });
            for (EarItem& item : *ear) {
                if (item.key == old) item.key = renamed;
            }
        }
        std::erase_if(layout.panel, [&](const PanelItem& item) { return item.key != old && matching(item); });
        for (PanelItem& item : layout.panel) {
            if (item.key == old) {
                item.key = renamed;
                item.hiding.clear();  // the hidden ids still name the old source's cards
            }
        }
    }
    std::erase_if(layout.appearance, [&](const auto& entry) { return matchesRetired(entry.first, old); });
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& NotchLayout::retiredKeys() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"builtin.clipboard", "builtin.clipboardhistory"},
        {"dev.nimbril.vercel/deployment", "dev.nimbril.vercel/deploys"},
    };
    return table;
}

void NotchLayout::pin(const std::string& key, Side side, std::optional<std::ptrdiff_t> index,
                      std::optional<EarRule> rule) {
    std::optional<EarLocation> previous = earItem(key);
    removeKey(left, key);
    removeKey(right, key);
    EarItem item{key, rule.value_or(EarRule::Always), previous ? previous->item.style : ChipStyle::IconAndValue};
    std::vector<EarItem>& items = ear(side);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(clampedPosition(index, items.size())), std::move(item));
}

void NotchLayout::unpin(const std::string& key) {
    removeKey(left, key);
    removeKey(right, key);
}

void NotchLayout::addToPanel(const std::string& key, std::optional<std::ptrdiff_t> index,
                             std::optional<PanelSize> size) {
    auto previous = std::find_if(panel.begin(), panel.end(), [&](const PanelItem& item) { return item.key == key; });
    PanelItem item{key, PanelSize::Row, {}};
    if (previous != panel.end()) {
        item.size = previous->size;
        item.hiding = previous->hiding;
    }
    if (size) item.size = *size;
    removeKey(panel, key);
    panel.insert(panel.begin() + static_cast<std::ptrdiff_t>(clampedPosition(index, panel.size())), std::move(item));
}

void NotchLayout::removeFromPanel(const std::string& key) { removeKey(panel, key); }

void NotchLayout::hideInPanel(const std::string& veskID) {
    auto entry =
        std::find_if(panel.begin(), panel.end(), [&](const PanelItem& item) { return isCardKeyOf(veskID, item.key); });
    if (entry == panel.end()) return;
    if (std::find(entry->hiding.begin(), entry->hiding.end(), veskID) != entry->hiding.end()) return;
    entry->hiding.push_back(veskID);
}

void NotchLayout::addTool(const std::string& toolID, std::optional<std::ptrdiff_t> index) {
    std::erase(tools, toolID);
    tools.insert(tools.begin() + static_cast<std::ptrdiff_t>(clampedPosition(index, tools.size())), toolID);
}

void NotchLayout::removeTool(const std::string& toolID) { std::erase(tools, toolID); }

NotchLayout NotchLayout::renamingSources(const std::map<std::string, std::string>& renames) const {
    NotchLayout result = *this;
    renameAndDeduplicate(result.left, renames);
    renameAndDeduplicate(result.right, renames);
    renameAndDeduplicate(result.panel, renames);
    std::map<std::string, VeskAppearance> appearances;
    for (const auto& [key, look] : appearance) appearances.emplace(renamedKey(key, renames), look);
    result.appearance = std::move(appearances);
    return result;
}

NotchLayout NotchLayout::replacingRetiredKeys() const {
    NotchLayout result = *this;
    for (const auto& [old, renamed] : retiredKeys()) replaceRetiredKey(result, old, renamed);
    return result;
}

}  // namespace nimbril
