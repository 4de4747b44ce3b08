#include "app/onboarding/first_run/first_run_stage_size.h"

#include <algorithm>

namespace nimbril {

Size firstRunStageSize(const FirstRun& firstRun, const NotchGeometry& geometry) {
    const double nw = geometry.notchSize.width;
    const double nh = geometry.notchSize.height;
    struct BeatSize {
        double width;
        double defaultHeight;
    };
    BeatSize beat{};
    switch (firstRun.beat()) {
        case FirstRun::Beat::waking:
            return {nw + 92, nh};
        case FirstRun::Beat::tryIt:
            return {nw + 164, nh};
        case FirstRun::Beat::hello:
            beat = {500, 292};
            break;
        case FirstRun::Beat::dress:
            beat = {640, 340};
            break;
        case FirstRun::Beat::pick:
            beat = {700, 396};
            break;
        case FirstRun::Beat::connect:
            beat = {560, 280};
            break;
    }
    const auto& heights = firstRun.contentHeights();
    const auto measured = heights.find(firstRun.beat());
    const double content = measured == heights.end() ? beat.defaultHeight : measured->second;
    // The notch window of a screen without a housing is narrower than the widest beat: the stage
    // keeps to the window, less the room its glow spills into, rather than being cut at its edges.
    const Rect window = geometry.windowFrame();
    return {std::min(beat.width, window.width - 56), std::min(nh + content, window.height - 28)};
}

}  // namespace nimbril
