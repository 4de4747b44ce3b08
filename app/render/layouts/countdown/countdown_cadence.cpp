#include "app/render/layouts/countdown/countdown_cadence.h"

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

constexpr double kMinute = 60;
constexpr double kPastTheMark = 0.001;

}  // namespace

std::optional<double> CountdownCadence::next(double at, TimelineMode mode) const {
    const double left = target - at;
    if (!std::isfinite(left)) return std::nullopt;
    if (mode == TimelineMode::normal && std::abs(left) <= kMinute) return at + 1;
    const double mark = left > 0 ? target - (std::ceil(left / kMinute) - 1) * kMinute
                                 : target + (std::floor(-left / kMinute) + 1) * kMinute;
    return std::max(mark, at) + kPastTheMark;
}

std::vector<double> CountdownCadence::entries(double start, TimelineMode mode, std::size_t limit) const {
    return timelineEntries(start, limit, [&](double at) { return next(at, mode); });
}

}  // namespace nimbril
