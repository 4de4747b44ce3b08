#include "app/onboarding/first_run/first_run_stage_size.h"

#include "app/notch/notch_outline.h"

#include <algorithm>

namespace nimbril {

namespace {

using Beat = FirstRun::Beat;

constexpr Beat kEveryBeat[] = {Beat::waking, Beat::hello, Beat::dress, Beat::pick, Beat::connect, Beat::tryIt};

double beatWidth(Beat beat, const NotchGeometry& geometry) {
    const double nw = geometry.notchSize.width;
    switch (beat) {
        case Beat::waking:
            return nw + 92;
        case Beat::hello:
            return 500;
        case Beat::dress:
            return 640;
        case Beat::pick:
            return 700;
        case Beat::connect:
            return 560;
        case Beat::tryIt:
            return nw + 164;
    }
    return nw + 164;
}

double defaultContentHeight(Beat beat) {
    switch (beat) {
        case Beat::hello:
            return 292;
        case Beat::dress:
            return 340;
        case Beat::pick:
            return 396;
        case Beat::connect:
            return 280;
        case Beat::waking:
        case Beat::tryIt:
            return 0;
    }
    return 0;
}

}  // namespace

double firstRunWidestStageWidth(const NotchGeometry& geometry) {
    double widest = 0;
    for (Beat beat : kEveryBeat) widest = std::max(widest, beatWidth(beat, geometry));
    return widest;
}

Rect firstRunWindowFrame(const NotchGeometry& geometry) {
    return firstRunWindowFrame(geometry, firstRunWidestStageWidth(geometry));
}

Size firstRunStageSize(const FirstRun& firstRun, const NotchGeometry& geometry) {
    const double nh = geometry.notchSize.height;
    const Beat beat = firstRun.beat();
    const double width = beatWidth(beat, geometry);
    if (beat == Beat::waking || beat == Beat::tryIt) return {width, nh};
    const auto& heights = firstRun.contentHeights();
    const auto measured = heights.find(beat);
    const double content = measured == heights.end() ? defaultContentHeight(beat) : measured->second;
    // The window grows for the widest beat while the onboarding plays, but never past the screen:
    // on a narrow one the stage keeps to the window, less the room its glow spills into, rather
    // than being cut at its edges.
    const Rect window = firstRunWindowFrame(geometry);
    return {std::min(width, window.width - NotchGeometry::kSideRoom), std::min(nh + content, window.height - 28)};
}

}  // namespace nimbril
