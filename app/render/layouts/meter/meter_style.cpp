#include "app/render/layouts/meter/meter_style.h"

#include <algorithm>
#include <cmath>

namespace nimbril::MeterStyle {

namespace {

constexpr double kWarningFrom = 0.8;
constexpr double kCriticalFrom = 0.95;

Tone toneOfLevel(MeterLevel level) {
    switch (level) {
        case MeterLevel::Normal:
            return Tone::Neutral;
        case MeterLevel::Warning:
            return Tone::Warning;
        case MeterLevel::Critical:
            return Tone::Critical;
    }
    return Tone::Neutral;
}

}  // namespace

Tone tone(const Meter& meter, const Vesk& vesk, bool headline) {
    const VeskState state = vesk.state();
    if (isDimmed(state)) return Tone::Neutral;
    if (headline && state == VeskState::Attention) return Tone::Warning;
    if (headline && state == VeskState::Failure) return Tone::Critical;
    if (meter.level) return toneOfLevel(*meter.level);
    if (meter.fraction >= kCriticalFrom) return Tone::Critical;
    if (meter.fraction >= kWarningFrom) return Tone::Warning;
    return Tone::Neutral;
}

double drawnFraction(double fraction) {
    if (std::isnan(fraction)) return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace nimbril::MeterStyle
