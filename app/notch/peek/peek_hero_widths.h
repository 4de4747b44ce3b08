#pragma once

namespace nimbril {

// How the hero row of a peek shares its width: the buttons are served first, then a figure
// lead, and what is left goes to the text column and the trailing figure; so a row that is too
// narrow shortens the text first, then the figure, and the buttons last.
namespace PeekHeroWidths {

inline constexpr double kSpacing = 16;
// The widest a money amount, a plain figure, one button and a code's context may be.
inline constexpr double kAmountCap = 220;
inline constexpr double kNumberCap = 190;
inline constexpr double kButtonCap = 160;
inline constexpr double kContextCap = 150;
inline constexpr double kAsideCap = 130;
// A figure's text shrinks down to this share of its size before it is cut.
inline constexpr double kLeastFigureScale = 0.4;

// The parts of one hero row as measured at their ideal sizes; 0 for a part that is absent.
struct Parts {
    double lead = 0;
    // A figure lead (amount or number) gives way before the buttons; a sprite or a mark keeps
    // its size.
    bool leadGivesWay = false;
    double trailing = 0;
    // The trailing part cannot be narrower than this (its sparkline).
    double trailingLeast = 0;
    double buttons = 0;
};

struct Widths {
    double lead = 0;
    double column = 0;
    double trailing = 0;
    double buttons = 0;

    friend bool operator==(const Widths&, const Widths&) = default;
};

// The widths in a row `width` points wide, spacing included between the parts present (the
// text column is always present). No width is negative; non-finite inputs count as 0.
Widths share(double width, const Parts& parts);

}  // namespace PeekHeroWidths

}  // namespace nimbril
