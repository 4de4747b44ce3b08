#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/render/components/inline_flow_layout.h"

namespace nimbril {

// Children left to right at their ideal sizes, a new row when the next one would pass the
// width; a row's children share its top edge. Action buttons that wrap and tool cells use it.
namespace FlowLayout {

using Size = InlineFlowLayout::Size;
using Point = InlineFlowLayout::Point;

struct Row {
    std::vector<std::size_t> indices;
    double y = 0;       // from the layout's top
    double width = 0;   // the children and the gaps between them
    double height = 0;  // the tallest child

    friend bool operator==(const Row&, const Row&) = default;
};

struct Spacing {
    double spacing = 0;      // between two children of a row
    double lineSpacing = 0;  // between two rows
};

std::vector<Row> arrange(const std::vector<Size>& children, double width, Spacing spacing);

// The whole width offered (with none offered, the widest row) by the rows' height.
Size sizeThatFits(const std::vector<Size>& children, std::optional<double> proposedWidth, Spacing spacing);

// Each child's top-left corner within bounds `width` wide, in child order.
std::vector<Point> place(const std::vector<Size>& children, double width, Spacing spacing);

}  // namespace FlowLayout

// The tallest height a view has measured; it never shrinks, so a list whose content narrows
// does not make the panel jump shorter.
class HeldHeight {
public:
    double hold(double measured);
    double height() const { return tallest_; }

private:
    double tallest_ = 0;
};

}  // namespace nimbril
