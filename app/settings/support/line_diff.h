#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nimbril {

// The line differences between an agent's configuration file and what connecting would write,
// and the items the review draws: changes one by one, nearby unchanged lines as context, longer
// unchanged runs folded. Pure; every line and fold gets a fresh id.
namespace LineDiff {

enum class Kind { context, added, removed };

struct Line {
    std::string id;
    Kind kind = Kind::context;
    std::string text;  // without its line feed
};

// A run of unchanged lines drawn folded; never empty.
struct Collapsed {
    std::string id;
    std::vector<Line> lines;
};

using RenderItem = std::variant<Line, Collapsed>;

// Past this many cells of the comparison table the texts are not compared line by line: the
// whole old text shows removed and the whole new one added, which stays a true difference.
inline constexpr std::size_t kMaxTableCells = 10'000'000;

// Whether the two texts are few enough lines to compare line by line (within the cell cap).
bool comparesLineByLine(std::string_view before, std::string_view after);

// Every line of both texts in text order. An empty text has no lines; lines end at LF only, so
// a CR stays in its line's text. Two lines are the same when they are canonically equivalent
// (an accent composed or written as a combining mark); a context line keeps the old text's
// bytes. Where a block was replaced, its added lines come first.
std::vector<Line> compute(std::string_view before, std::string_view after);
// The lines as render items, with unchanged runs beyond `contextRadius` lines of a change folded.
std::vector<RenderItem> renderItems(const std::vector<Line>& lines, int contextRadius);

const std::string& idOf(const RenderItem& item);

}  // namespace LineDiff
}  // namespace nimbril
