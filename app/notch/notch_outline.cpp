#include "app/notch/notch_outline.h"

namespace nimbril {

NotchOutline notchOutline(Presentation::Kind kind, const NotchGeometry& geometry, const EarWidths& ears,
                          bool firstRunWaking) {
    constexpr NotchOutline closed{6, 10, 0};
    constexpr NotchOutline open{14, 20, 0};
    switch (kind) {
        case Presentation::Kind::hidden:
        case Presentation::Kind::tucked:
            return closed;
        case Presentation::Kind::compact:
            return {closed.topRadius, closed.bottomRadius,
                    geometry.hasPhysicalNotch ? (ears.right - ears.left) / 2 : 0};
        case Presentation::Kind::expanded:
        case Presentation::Kind::editing:
        case Presentation::Kind::peek:
            return open;
        case Presentation::Kind::firstRun:
            return firstRunWaking ? closed : open;
    }
    return closed;
}

const MotionToken& presentationMotion(Presentation::Kind kind, bool reduceMotion) {
    if (reduceMotion) return Motion::reduced;
    switch (kind) {
        case Presentation::Kind::hidden:
        case Presentation::Kind::tucked:
        case Presentation::Kind::compact:
            return Motion::collapse;
        case Presentation::Kind::peek:
            return Motion::peek;
        case Presentation::Kind::expanded:
        case Presentation::Kind::editing:
        case Presentation::Kind::firstRun:
            return Motion::expand;
    }
    return Motion::collapse;
}

double firstRunGlowIntensity(bool firstRunWaking) { return firstRunWaking ? 1.0 : 0.45; }

GlowReach firstRunGlowReach(const Rect& outline, const NotchShape& shape) {
    // The haze's blur of 24 pt fades to under a hundredth within 28 pt of its edge.
    constexpr double kSide = 28 + 28, kBelow = 36 + 28;
    return {{outline.x - kSide, outline.y, outline.width + 2 * kSide, outline.height + kBelow},
            {shape.topRadius, shape.bottomRadius + kBelow / 2}};
}

}  // namespace nimbril
