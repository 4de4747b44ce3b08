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

namespace {
// The haze's blur of 24 pt fades to under a hundredth within 28 pt of its edge.
constexpr double kGlowSide = 28 + 28, kGlowBelow = 36 + 28;
}  // namespace

Rect firstRunWindowFrame(const NotchGeometry& geometry, double widestStage) {
    return geometry.windowFrame(widestStage + 2 * kGlowSide);
}

GlowReach firstRunGlowReach(const Rect& outline, const NotchShape& shape) {
    return {{outline.x - kGlowSide, outline.y, outline.width + 2 * kGlowSide, outline.height + kGlowBelow},
            {shape.topRadius, shape.bottomRadius + kGlowBelow / 2}};
}

}  // namespace nimbril
