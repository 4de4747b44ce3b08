#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nimbril {

// Columns of exactly equal width side by side, as a strip of tiles lays them out, with a thin
// divider centred in each gap.
namespace EqualColumns {

// The gap between two tiles of a strip.
inline constexpr double kTileSpacing = 5;
// The dividers stop this far short of the strip's top and bottom.
inline constexpr double kDividerInset = 8;
inline constexpr double kDividerWidth = 1;

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The width of each of `count` columns in `width` with `spacing` between them; never negative.
double columnWidth(double width, std::size_t count, double spacing = kTileSpacing);

// The width the columns claim: the width offered, or with none offered the children's natural
// widths and the gaps between them; zero without children.
double widthThatFits(const std::vector<double>& naturalWidths, std::optional<double> proposedWidth,
                     double spacing = kTileSpacing);

// Each column's frame within bounds `width` × `height`, in child order.
std::vector<Rect> place(std::size_t count, double width, double height, double spacing = kTileSpacing);

// The dividers drawn behind a strip of `count` tiles, one in the middle of each gap.
std::vector<Rect> dividers(std::size_t count, double width, double height);

}  // namespace EqualColumns
}  // namespace nimbril
