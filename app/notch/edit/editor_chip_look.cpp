#include "app/notch/edit/editor_chip_look.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/notch_palette.h"
#include "app/notch/edit/editor_ear_rules.h"

#include <algorithm>

namespace nimbril {
namespace {

Rgba tintOr(const NotchLayout& draft, const std::string& key, Rgba fallback) {
    auto found = draft.appearance.find(key);
    if (found == draft.appearance.end() || !found->second.tint) return fallback;
    return color(*found->second.tint);
}

}  // namespace

VeskPtr editorLiveCard(const std::vector<VeskPtr>& cards, const std::string& key) {
    auto found = std::find_if(cards.begin(), cards.end(), [&](const VeskPtr& card) {
        return card && (card->id() == key || card->source.id == key);
    });
    return found == cards.end() ? nullptr : *found;
}

VeskAppearance editorAppearance(const NotchLayout& draft, const std::string& key) {
    auto found = draft.appearance.find(key);
    return found == draft.appearance.end() ? VeskAppearance{} : found->second;
}

Arrangement::Chip editorLiveChip(const NotchLayout& draft, const std::string& key, bool compact, VeskPtr card) {
    const EarItem placed = editorChipItem(draft, key);
    return Arrangement::Chip{EarItem{placed.key, placed.rule, editorChipStyle(placed, compact)}, std::move(card), 1,
                             false};
}

Rgba editorChipSymbolColour(const NotchLayout& draft, const std::string& key) {
    return tintOr(draft, key, NotchPalette::secondary);
}

Rgba dragPreviewSymbolColour(const NotchLayout& draft, const std::string& entryID) {
    return tintOr(draft, entryID, NotchPalette::primary);
}

std::string dragPreviewTitle(const std::vector<VeskPtr>& cards, const std::string& key,
                             const std::string& catalogTitle) {
    auto found =
        std::find_if(cards.begin(), cards.end(), [&](const VeskPtr& card) { return card && card->id() == key; });
    return found == cards.end() ? catalogTitle : (*found)->payload.title;
}

}  // namespace nimbril
