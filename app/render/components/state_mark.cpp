#include "app/render/components/state_mark.h"

#include "app/design/notch_palette.h"
#include "app/design/symbol_glyphs.h"
#include "app/design/tone.h"

namespace nimbril {

std::optional<StateMarkStyle> stateMark(VeskState state) {
    switch (state) {
        case VeskState::Attention:
            return StateMarkStyle{"exclamationmark.circle"_symbol, color(Tone::Warning)};
        case VeskState::Stalled:
            return StateMarkStyle{"pause.circle"_symbol, color(Tone::Warning)};
        case VeskState::Success:
            return StateMarkStyle{"checkmark.circle"_symbol, color(Tone::Positive)};
        case VeskState::Failure:
            return StateMarkStyle{"xmark.circle"_symbol, color(Tone::Critical)};
        case VeskState::Stale:
            return StateMarkStyle{"clock"_symbol, NotchPalette::tertiary};
        case VeskState::Offline:
            return StateMarkStyle{"wifi.slash"_symbol, NotchPalette::tertiary};
        case VeskState::Idle:
        case VeskState::Running:
        case VeskState::Empty:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace nimbril
