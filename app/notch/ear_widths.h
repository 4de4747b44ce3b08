#pragma once

#include <string>
#include <vector>

namespace nimbril {

// The widths of the left and right ear: measured chip content, or as drawn.
struct EarWidths {
    double left = 0;
    double right = 0;

    // The drawn ears for measured content: an empty side is 0 with no spacing; any other is
    // its content rounded up to a whole point, at most 240, plus the inner and outer spacing.
    // Beside a camera housing nearly equal ears (within 44 points) are drawn equal, so the
    // closed notch does not shift sideways for small changes.
    EarWidths drawn(bool hasPhysicalNotch) const;

    friend bool operator==(const EarWidths&, const EarWidths&) = default;
};

// The content width to keep after a new measurement of one ear. A shrink of up to 16 points
// with the same chips (`sameSignature`) is ignored, so the ear does not shrink and grow back
// when a chip's text changes slightly; a growth, a larger shrink or other chips are taken.
double earContentAfterMeasurement(double current, double measured, bool sameSignature);

}  // namespace nimbril
