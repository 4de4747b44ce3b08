#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/tools/video/video_probe.h"

namespace nimbril {

// What a GIF is made of: at most `width` pixels wide, `fps` frames a second, from the first
// `maxDuration` seconds.
struct GIFOptions {
    std::int64_t width = 480;
    std::int64_t fps = 15;
    double maxDuration = 20;

    friend bool operator==(const GIFOptions&, const GIFOptions&) = default;
};

// The frames of a GIF as planned before anything is written.
struct GIFPlan {
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Frames at 0, 1/fps, 2/fps, …, each shown for 1/fps seconds.
    std::int64_t frames = 0;
    double span = 0;
    // "First 20s of 1m 30s" when the video is longer than the GIF.
    std::optional<std::string> note;
};

namespace GIFPlans {

// The displayed size (a quarter turn swaps the stored sides) fitted to the width, never wider
// than the video; none when there is no usable size.
std::optional<std::pair<std::int64_t, std::int64_t>> size(const VideoProbe& probe, std::int64_t width);

// How many frames, over how long: floor(span × fps) but at least one, where span is the shorter
// of the duration and the limit; none for no duration or a rate below 1.
std::optional<std::pair<std::int64_t, double>> frames(double duration, std::int64_t fps, double maxDuration);

// The whole plan; none when it is too short (or too small) to make a GIF from.
std::optional<GIFPlan> plan(const VideoProbe& probe, const GIFOptions& options);

}  // namespace GIFPlans
}  // namespace nimbril
