#pragma once

#include <cstddef>

namespace nimbril {

// The large form of anything that shows a clock: a header, big digits with a column of facts
// beside them, and a line below. These are the frame's rules; its slots are the caller's.
namespace ClockHero {

enum class FactColor { primary, secondary };

// The first of two or more facts leads in the primary colour; the rest, and a lone fact, are
// secondary.
FactColor factColor(std::size_t index, std::size_t count);

inline constexpr double kSpacing = 8;
inline constexpr double kDigitsSpacing = 12;
inline constexpr double kFactSpacing = 1;
inline constexpr double kFactsBottomPadding = 4;
inline constexpr double kLineHeight = 3;

}  // namespace ClockHero
}  // namespace nimbril
