#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nimbril {

// Lays runs of text out word by word across lines, as inline code text draws them: runs keep
// their ideal size, a run that does not fit after others starts a new line, a run wider than
// the line stands alone and overflows, and runs are centred vertically on their line.
namespace InlineFlowLayout {

// The gap between two runs on a line and between two lines.
inline constexpr double kSpacing = 4;

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Line {
    std::vector<std::size_t> indices;  // the runs on the line, in order
    double width = 0;                  // the runs and the gaps between them
    double height = 0;                 // the tallest run

    friend bool operator==(const Line&, const Line&) = default;
};

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

std::vector<Line> wrap(const std::vector<Size>& runs, double maxWidth, double spacing = kSpacing);

// The size the runs take when offered `proposedWidth` (none: unlimited): the widest line, not
// the width offered, and the lines' heights with the gaps between them.
Size sizeThatFits(const std::vector<Size>& runs, std::optional<double> proposedWidth, double spacing = kSpacing);

// The top-left corner of each run, in run order, within bounds `width` wide.
std::vector<Point> place(const std::vector<Size>& runs, double width, double spacing = kSpacing);

// The most height `maxLines` lines of text at `fontSize` may take (a line is 1.2 × the size);
// fewer than one line counts as one.
double maxHeight(int maxLines, double fontSize);

}  // namespace InlineFlowLayout
}  // namespace nimbril
