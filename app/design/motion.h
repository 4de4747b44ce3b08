#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nimbril {

enum class MotionCurveKind { Spring, EaseInOut, EaseOut };

// One animation of the notch. A spring is given by its response (the period in seconds of the
// undamped oscillation) and its damping fraction (1 is critically damped, below 1 overshoots);
// the eased curves by their duration.
struct MotionToken {
    std::string_view name;
    MotionCurveKind kind;
    double response = 0;  // springs
    double damping = 1;   // springs
    double duration = 0;  // eased curves, seconds
};

namespace Motion {

using enum MotionCurveKind;

inline constexpr MotionToken expand{"expand", Spring, 0.38, 0.82};
inline constexpr MotionToken collapse{"collapse", Spring, 0.32, 0.96};
inline constexpr MotionToken peek{"peek", Spring, 0.42, 0.78};
inline constexpr MotionToken number{"number", Spring, 0.5, 1.0};
inline constexpr MotionToken row{"row", Spring, 0.3, 0.9};
inline constexpr MotionToken stateChange{"stateChange", EaseInOut, 0, 1, 0.25};
inline constexpr MotionToken hover{"hover", EaseOut, 0, 1, 0.12};
inline constexpr MotionToken press{"press", Spring, 0.22, 0.55};
inline constexpr MotionToken resize{"resize", Spring, 0.35, 1.0};
// Takes the place of every other animation while the person asks for reduced motion.
inline constexpr MotionToken reduced{"reduced", EaseInOut, 0, 1, 0.2};

inline constexpr std::array all{expand, collapse, peek, number, row, stateChange, hover, press, resize, reduced};

std::optional<MotionToken> named(std::string_view name);

}  // namespace Motion

// Where a spring released at rest at 0 towards 1 stands `seconds` later. A response that is
// not positive, or not finite, jumps straight to 1; damping is kept within 0.05 and 10.
double springPosition(double seconds, double response, double damping);

// A spring counts as settled once it stays within this share of the distance from its target.
inline constexpr double kSpringSettleTolerance = 0.001;
// The longest a spring is ever let run, so a barely damped one still ends.
inline constexpr double kSpringLongestSettle = 5.0;

// When the spring has settled: the seconds after which it stays within the tolerance. Walks
// the oscillator; SettlingTimes keeps the answers.
double springSettlingTime(double response, double damping);
// How many walks springSettlingTime has made in this process, so the keeping can be checked.
std::size_t springSettlingWalks();

// A token's running time in seconds: the settling time of a spring (worked out once), the
// duration of a curve.
double durationSeconds(const MotionToken& token);

// The cubic Bézier control points of the eased curves, as the view framework defines them:
// ease in and out (0.42, 0, 0.58, 1), ease out (0, 0, 0.58, 1).
struct CubicBezier {
    double x1, y1, x2, y2;
};
inline constexpr CubicBezier kEaseInOut{0.42, 0, 0.58, 1};
inline constexpr CubicBezier kEaseOut{0, 0, 0.58, 1};

}  // namespace nimbril
