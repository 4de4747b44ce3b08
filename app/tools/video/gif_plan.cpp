#include "app/tools/video/gif_plan.h"

#include <cmath>

#include "app/design/formatting.h"

namespace nimbril::GIFPlans {

std::optional<std::pair<std::int64_t, std::int64_t>> size(const VideoProbe& probe, std::int64_t width) {
    double w = double(probe.width);
    double h = double(probe.height);
    const double turn = std::fmod(std::fabs(probe.rotation), 180.0);
    if (std::fabs(turn - 90.0) < 1.0) std::swap(w, h);
    if (!(w > 0) || !(h > 0) || width < 1) return std::nullopt;
    const double outW = std::round(std::min(w, double(width)));
    const double outH = std::max(std::round(h * outW / w), 1.0);
    if (!(outW >= 1) || outH > 1e6) return std::nullopt;
    return std::pair{static_cast<std::int64_t>(outW), static_cast<std::int64_t>(outH)};
}

std::optional<std::pair<std::int64_t, double>> frames(double duration, std::int64_t fps, double maxDuration) {
    const double span = std::isnan(duration) || std::isnan(maxDuration) ? duration : std::min(maxDuration, duration);
    if (!std::isfinite(span) || !(span > 0) || fps < 1) return std::nullopt;
    const double count = std::floor(span * double(fps));
    if (!(count < 1e7)) return std::nullopt;
    return std::pair{std::max<std::int64_t>(static_cast<std::int64_t>(count), 1), span};
}

std::optional<GIFPlan> plan(const VideoProbe& probe, const GIFOptions& options) {
    const auto frameCount = frames(probe.duration, options.fps, options.maxDuration);
    const auto fitted = size(probe, options.width);
    if (!frameCount || !fitted) return std::nullopt;
    GIFPlan planned{fitted->first, fitted->second, frameCount->first, frameCount->second, std::nullopt};
    if (probe.duration > options.maxDuration)
        planned.note = "First " + Formatting::duration(options.maxDuration, Formatting::Density::regular) + " of " +
                       Formatting::duration(probe.duration, Formatting::Density::regular);
    return planned;
}

}  // namespace nimbril::GIFPlans
