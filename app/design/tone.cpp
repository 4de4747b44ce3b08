#include "app/design/tone.h"

#include "app/base/enum_names.h"
#include "app/design/notch_palette.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 4> kToneNames = {"neutral", "positive", "warning", "critical"};

}  // namespace

std::string_view rawValue(Tone tone) { return enumName(kToneNames, tone); }

std::optional<Tone> toneFromName(std::string_view name) { return enumFromName<Tone>(kToneNames, name); }

Rgba color(Tone tone) {
    switch (tone) {
        case Tone::Neutral:
            return NotchPalette::primary;
        case Tone::Positive:
            return {0.26, 0.85, 0.45, 1};
        case Tone::Warning:
            return {1.0, 0.73, 0.2, 1};
        case Tone::Critical:
            return {1.0, 0.39, 0.36, 1};
    }
    return NotchPalette::primary;
}

Tone tone(VeskState state) {
    switch (state) {
        case VeskState::Attention:
        case VeskState::Stalled:
            return Tone::Warning;
        case VeskState::Success:
            return Tone::Positive;
        case VeskState::Failure:
            return Tone::Critical;
        case VeskState::Idle:
        case VeskState::Running:
        case VeskState::Stale:
        case VeskState::Offline:
        case VeskState::Empty:
            return Tone::Neutral;
    }
    return Tone::Neutral;
}

}  // namespace nimbril
