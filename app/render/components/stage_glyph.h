#pragma once

#include <string_view>

#include "app/design/rgba.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// The mark of one pipeline stage's state in a square of `size` points: a ring for stages
// that wait or are out of date, a dashed ring for an empty one, a ring with a dot for the
// running one, and a coloured disc for the states that have something to say, with their
// symbol on it when the glyph is big enough to read.
enum class StageShape { Ring, DashedRing, RunningRing, Disc };

struct StageGlyphLook {
    StageShape shape = StageShape::Ring;
    Rgba color;
    double lineWidth = 0;     // rings: stroked inside the square
    double dash = 0;          // dashed ring: dash and gap alike, along the ring
    double dotInset = 0;      // running ring: the dot's inset from every side
    std::string_view symbol;  // disc: drawn on it in the stage colour; empty below 10 points
    double symbolSize = 0;

    friend bool operator==(const StageGlyphLook&, const StageGlyphLook&) = default;
};

StageGlyphLook stageGlyph(VeskState state, double size);

// Glyphs below this size show their disc without a symbol.
inline constexpr double kStageSymbolMinimumSize = 10;

}  // namespace nimbril
