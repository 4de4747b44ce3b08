#include "app/render/components/stage_glyph.h"

#include <algorithm>

#include "app/design/notch_palette.h"
#include "app/design/tone.h"

namespace nimbril {
namespace {

StageGlyphLook disc(Rgba color, std::string_view symbol, double size) {
    StageGlyphLook look{StageShape::Disc, color};
    if (size >= kStageSymbolMinimumSize) {
        look.symbol = symbol;
        look.symbolSize = size * 0.5;
    }
    return look;
}

}  // namespace

StageGlyphLook stageGlyph(VeskState state, double size) {
    const double ringWidth = std::max(size * 0.12, 1.0);
    switch (state) {
        case VeskState::Idle:
        case VeskState::Stale:
        case VeskState::Offline:
            return {StageShape::Ring, NotchPalette::tertiary, ringWidth};
        case VeskState::Empty:
            return {StageShape::DashedRing, NotchPalette::tertiary, ringWidth, std::max(size * 0.18, 1.5)};
        case VeskState::Running:
            return {StageShape::RunningRing, NotchPalette::primary, std::max(size * 0.13, 1.2), 0, size * 0.3};
        case VeskState::Attention:
            return disc(color(Tone::Warning), "exclamationmark", size);
        case VeskState::Stalled:
            return disc(faded(color(Tone::Warning), 0.7), "pause.fill", size);
        case VeskState::Success:
            return disc(color(Tone::Positive), "checkmark", size);
        case VeskState::Failure:
            return disc(color(Tone::Critical), "xmark", size);
    }
    return {StageShape::Ring, NotchPalette::tertiary, ringWidth};
}

}  // namespace nimbril
