#include "app/render/layouts/list/list_item_glyph.h"

#include "app/design/tone.h"

namespace nimbril {

std::optional<std::string_view> listItemSymbol(std::optional<VeskState> state) {
    if (!state) return std::nullopt;
    // An item's calm states get a glyph too, which a card's own state mark leaves out.
    if (*state == VeskState::Idle) return "circle";
    if (*state == VeskState::Running) return "circle.fill";
    return symbol(*state);
}

Rgba listItemGlyphColor(std::optional<VeskState> state, bool dimmed, Rgba neutral) {
    if (dimmed || !state) return neutral;
    switch (*state) {
        case VeskState::Attention:
            return color(Tone::Warning);
        case VeskState::Stalled:
            return faded(color(Tone::Warning), 0.7);
        case VeskState::Success:
            return color(Tone::Positive);
        case VeskState::Failure:
            return color(Tone::Critical);
        default:
            return neutral;
    }
}

}  // namespace nimbril
