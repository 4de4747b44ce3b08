#pragma once

namespace nimbril {

// How much of a bar or ring a fraction of work fills. A fraction that is NaN means the extent
// of the work is open: the views draw their dashed, indeterminate look instead.
namespace ProgressLook {

// Dashes of the indeterminate look, in widths of the stroke (the bar's height, the ring's
// line width): on, then off. The caps are round, so each dash reaches half a width further at
// both ends.
struct Dashes {
    double on;
    double off;
};
inline constexpr Dashes kBarDashes{1.4, 1.3};
inline constexpr Dashes kRingDashes{0.9, 1.7};
inline constexpr double kDashOpacity = 0.55;

// A ring always shows at least this much of its arc, so no progress still marks the top.
inline constexpr double kRingLeastArc = 0.02;

bool isIndeterminate(double fraction);

// The filled share of a bar: the fraction kept within 0 to 1; NaN fills nothing.
double barShare(double fraction);

// Where a ring's arc ends, as a share of the circle from 12 o'clock clockwise: the fraction
// kept within kRingLeastArc and 1; NaN gives the least arc.
double ringShare(double fraction);

}  // namespace ProgressLook
}  // namespace nimbril
