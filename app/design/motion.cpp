#include "app/design/motion.h"

#include "app/design/settling_times.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace nimbril {

namespace Motion {

std::optional<MotionToken> named(std::string_view name) {
    for (const MotionToken& token : all) {
        if (token.name == name) return token;
    }
    return std::nullopt;
}

}  // namespace Motion

namespace {

constexpr double kLeastDamping = 0.05;
constexpr double kMostDamping = 10;

std::atomic<std::size_t> settlingWalks{0};

bool isUsableResponse(double response) { return std::isfinite(response) && response > 0; }

double clampedDamping(double damping) {
    if (!std::isfinite(damping)) return 1;
    return std::clamp(damping, kLeastDamping, kMostDamping);
}

}  // namespace

double springPosition(double seconds, double response, double damping) {
    if (!isUsableResponse(response) || !(seconds > 0)) return isUsableResponse(response) ? 0 : 1;
    if (!std::isfinite(seconds)) return 1;
    const double zeta = clampedDamping(damping);
    const double omega = 2 * std::numbers::pi / response;
    const double t = seconds;
    if (std::abs(zeta - 1) < 1e-9) return 1 - std::exp(-omega * t) * (1 + omega * t);
    if (zeta < 1) {
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * omega * t) * (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
    }
    const double root = omega * std::sqrt(zeta * zeta - 1);
    const double fast = -zeta * omega - root;
    const double slow = -zeta * omega + root;
    return 1 - (fast * std::exp(slow * t) - slow * std::exp(fast * t)) / (fast - slow);
}

double springSettlingTime(double response, double damping) {
    if (!isUsableResponse(response)) return 0;
    settlingWalks.fetch_add(1, std::memory_order_relaxed);
    // Walk back from the longest run to the last moment the spring was still outside the
    // tolerance; a millisecond is finer than any frame.
    constexpr double step = 0.001;
    for (double t = kSpringLongestSettle; t > 0; t -= step) {
        if (std::abs(1 - springPosition(t, response, damping)) > kSpringSettleTolerance) {
            return std::min(t + step, kSpringLongestSettle);
        }
    }
    return 0;
}

std::size_t springSettlingWalks() { return settlingWalks.load(std::memory_order_relaxed); }

double durationSeconds(const MotionToken& token) {
    if (token.kind == MotionCurveKind::Spring) return SettlingTimes::shared().of(token.response, token.damping);
    return std::max(0.0, token.duration);
}

}  // namespace nimbril
