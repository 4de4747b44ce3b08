#pragma once

#include <cstddef>
#include <vector>

namespace nimbril {

// How a card's facts stand under its content: on one line when they fit, else in rows of
// equal cells. Cells themselves (label over value, 2 points apart) are measured by the view.
namespace FactsGridLayout {

inline constexpr double kLineSpacing = 20;    // between cells on one line
inline constexpr double kColumnSpacing = 12;  // between cells of a wrapped row
inline constexpr double kRowSpacing = 4;      // between wrapped rows
inline constexpr double kCellSpacing = 2;     // between a cell's label and its value

// One row of the wrapped form: facts [first, first + count). A row shorter than the column
// count ends with one invisible filler, so it shares its width among count + 1 slots.
struct Row {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t slotCount = 0;

    friend bool operator==(const Row&, const Row&) = default;
};

// The rows for `factCount` facts in `columns` columns; fewer than one column counts as one.
std::vector<Row> rows(std::size_t factCount, int columns);

// The width of each slot of a row of `slotCount` slots across `rowWidth`; never negative.
double slotWidth(std::size_t slotCount, double rowWidth);

}  // namespace FactsGridLayout
}  // namespace nimbril
