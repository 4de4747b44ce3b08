#pragma once

#include <optional>

namespace nimbril {

// The notch slider's arithmetic: where the knob sits for a value, which value a pointer position
// asks for, and what a candidate becomes once snapped to the step and clamped to the range.
struct NotchSliderRules {
    double lower = 0;
    double upper = 1;
    double step = 0.01;

    // 0…1 along the travel; 0 when the range is empty.
    double fraction(double value) const;
    // The candidate for a pointer at `x` in a slider `width` wide with a knob `knob` across.
    double candidate(double x, double width, double knob) const;
    // Snapped to whole multiples of the step counted from zero (halves away from zero), then
    // clamped; none when that equals `current`, so a drag within one step writes nothing. A step
    // that is not positive only clamps.
    std::optional<double> set(double candidate, double current) const;
    std::optional<double> increment(double current) const { return set(current + step, current); }
    std::optional<double> decrement(double current) const { return set(current - step, current); }
};

}  // namespace nimbril
