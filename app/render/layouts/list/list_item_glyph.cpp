#include "app/render/layouts/list/list_item_glyph.h"

#include "app/design/tone.h"

namespace nimbril {

std::optional<std::string_view> listItemSymbol(std::optional<VeskState> state) {
    if (!state) return std::nullopt;
    switch (*state) {
        case VeskState::Idle:
            return "circle";
        case VeskState::Running:
            return "circle.fill";
        case VeskState::Attention:
            return "exclamationmark";
        case VeskState::Stalled:
            return "pause.fill";
        case VeskState::Success:
            return "checkmark";
        case VeskState::Failure:
            return "xmark";
        case VeskState::Stale:
            return "clock";
        case VeskState::Offline:
            return "wifi.slash";
        case VeskState::Empty:
            break;
    }
    return std::nullopt;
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
