#include "app/render/layouts/list/list_item_row.h"

#include <vector>

#include "app/design/formatting.h"
#include "app/design/notch_palette.h"
#include "app/model/unicode_text.h"
#include "app/render/layouts/list/list_item_glyph.h"

namespace nimbril {
namespace {

constexpr std::size_t kShortenedFrom = 29;
constexpr std::size_t kKeptStart = 13;
constexpr std::size_t kKeptEnd = 14;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

}  // namespace

ListItemGlyph listItemGlyph(const ListItem& item, const ListItemPlace& place) {
    if (item.icon && place.roomy) {
        if (item.state && replacesIcon(*item.state) && !place.dimmed)
            return {ListItemGlyph::Kind::StateMark, {}, {}, *item.state};
        return {ListItemGlyph::Kind::Icon, *item.icon, NotchPalette::secondary};
    }
    if (const auto symbol = listItemSymbol(item.state))
        return {ListItemGlyph::Kind::StateSymbol, std::string(*symbol),
                listItemGlyphColor(item.state, place.dimmed, NotchPalette::tertiary)};
    if (place.marked || place.onCard) return {ListItemGlyph::Kind::Blank};
    return {};
}

std::string listItemSubtitle(std::string_view subtitle) {
    if (!Formatting::looksPathOrHashShaped(subtitle)) return Formatting::withoutCodeMarks(subtitle);
    std::vector<std::string_view> characters;
    forEachCharacter(subtitle, [&](std::string_view character) { characters.push_back(character); });
    if (characters.size() < kShortenedFrom) return std::string(subtitle);
    std::string shortened;
    for (std::size_t i = 0; i < kKeptStart; ++i) shortened += characters[i];
    shortened += kEllipsis;
    for (std::size_t i = characters.size() - kKeptEnd; i < characters.size(); ++i) shortened += characters[i];
    return shortened;
}

ListItemFrame listItemFrame(const ListItemPlace& place) {
    const double inset = place.onCard ? 4 : 6;
    return {
        .horizontalPadding = place.onCard || place.roomy ? 6.0 : 0.0,
        .verticalPadding = place.roomy ? inset : 0,
        .minimumHeight = place.roomy ? 34 - 2 * inset : 0,
        .glyphWidth = place.onCard ? 24.0 : 14.0,
        .spacing = place.onCard ? 8.0 : 4.0,
        .centred = place.roomy,
    };
}

bool listItemHighlights(const ListItemPlace& place, bool hovered, bool selected) {
    return place.roomy && (hovered || selected);
}

std::optional<VeskAction> workingAction(const Vesk& vesk, const ListItem& item) {
    for (const VeskAction& action : item.actions)
        if (vesk.pressed.contains(action.key())) return action;
    return std::nullopt;
}

ListItemEnd listItemEnd(const Vesk& vesk, const ListItem& item, bool hovered, bool selected) {
    ListItemEnd end;
    end.working = workingAction(vesk, item);
    const bool showsButtons = hovered && !item.actions.empty();
    end.showsValue = item.value && !end.working && !showsButtons;
    if (end.working)
        end.trailing = ListItemTrailing::Working;
    else if (showsButtons)
        end.trailing = ListItemTrailing::Actions;
    else if (selected)
        end.trailing = ListItemTrailing::Return;
    return end;
}

}  // namespace nimbril
