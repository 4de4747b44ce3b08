#include "app/settings/support/line_diff.h"

#include <algorithm>
#include <cstdint>

#include "app/model/unicode_text.h"
#include "app/platform/random/secure_random.h"

namespace nimbril::LineDiff {
namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

Line makeLine(Kind kind, std::string_view text) { return Line{makeUUID(), kind, std::string(text)}; }

// Each line in its composed form, so that lines that read alike compare alike however their
// accents were written.
std::vector<std::string> comparable(const std::vector<std::string_view>& lines) {
    std::vector<std::string> forms;
    forms.reserve(lines.size());
    for (const std::string_view line : lines) forms.push_back(canonicallyComposed(line));
    return forms;
}

// Longest-common-subsequence lengths of every pair of prefixes, row-major with n + 1 columns.
// 32-bit cells: a count never exceeds the smaller line count, which the cell cap keeps small.
std::vector<std::uint32_t> prefixLCSTable(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t columns = b.size() + 1;
    std::vector<std::uint32_t> table((a.size() + 1) * columns, 0);
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            table[i * columns + j] = a[i - 1] == b[j - 1]
                                         ? table[(i - 1) * columns + j - 1] + 1
                                         : std::max(table[(i - 1) * columns + j], table[i * columns + j - 1]);
    return table;
}

void appendCollapsed(std::vector<Line> lines, std::vector<RenderItem>& items) {
    if (lines.empty()) return;
    items.emplace_back(Collapsed{makeUUID(), std::move(lines)});
}

void appendRows(std::vector<Line>::const_iterator from, std::vector<Line>::const_iterator to,
                std::vector<RenderItem>& items) {
    for (; from != to; ++from) items.emplace_back(*from);
}

}  // namespace

bool comparesLineByLine(std::string_view before, std::string_view after) {
    const std::size_t rows = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 2;
    const std::size_t columns = static_cast<std::size_t>(std::count(after.begin(), after.end(), '\n')) + 2;
    // An empty text has no lines; one without a line feed has one.
    const std::size_t m = before.empty() ? 1 : rows;
    const std::size_t n = after.empty() ? 1 : columns;
    return m <= kMaxTableCells / n;
}

std::vector<Line> compute(std::string_view before, std::string_view after) {
    const std::vector<std::string_view> a = splitLines(before);
    const std::vector<std::string_view> b = splitLines(after);
    std::vector<Line> result;
    if (!comparesLineByLine(before, after)) {
        for (const std::string_view line : a) result.push_back(makeLine(Kind::removed, line));
        for (const std::string_view line : b) result.push_back(makeLine(Kind::added, line));
        return result;
    }
    const std::vector<std::string> formsA = comparable(a);
    const std::vector<std::string> formsB = comparable(b);
    const std::vector<std::uint32_t> table = prefixLCSTable(formsA, formsB);
    const std::size_t columns = b.size() + 1;
    std::size_t i = a.size();
    std::size_t j = b.size();
    while (i > 0 && j > 0) {
        if (formsA[i - 1] == formsB[j - 1]) {
            result.push_back(makeLine(Kind::context, a[i - 1]));
            --i;
            --j;
        } else if (table[(i - 1) * columns + j] >= table[i * columns + j - 1]) {
            result.push_back(makeLine(Kind::removed, a[i - 1]));
            --i;
        } else {
            result.push_back(makeLine(Kind::added, b[j - 1]));
            --j;
        }
    }
    for (; i > 0; --i) result.push_back(makeLine(Kind::removed, a[i - 1]));
    for (; j > 0; --j) result.push_back(makeLine(Kind::added, b[j - 1]));
    std::reverse(result.begin(), result.end());
    return result;
}

std::vector<RenderItem> renderItems(const std::vector<Line>& lines, int contextRadius) {
    const std::size_t r = static_cast<std::size_t>(std::max(contextRadius, 0));
    std::vector<RenderItem> items;
    auto at = lines.begin();
    while (at != lines.end()) {
        if (at->kind != Kind::context) {
            items.emplace_back(*at++);
            continue;
        }
        const auto runEnd = std::find_if(at, lines.end(), [](const Line& line) { return line.kind != Kind::context; });
        const std::size_t count = static_cast<std::size_t>(runEnd - at);
        const bool leading = at == lines.begin();
        const bool trailing = runEnd == lines.end();
        if (leading) {
            if (count > r) {
                appendCollapsed({at, runEnd - static_cast<std::ptrdiff_t>(r)}, items);
                appendRows(runEnd - static_cast<std::ptrdiff_t>(r), runEnd, items);
            } else {
                appendRows(at, runEnd, items);
            }
        } else if (trailing) {
            if (count > r) {
                appendRows(at, at + static_cast<std::ptrdiff_t>(r), items);
                appendCollapsed({at + static_cast<std::ptrdiff_t>(r), runEnd}, items);
            } else {
                appendRows(at, runEnd, items);
            }
        } else if (count > 2 * r) {
            appendRows(at, at + static_cast<std::ptrdiff_t>(r), items);
            appendCollapsed({at + static_cast<std::ptrdiff_t>(r), runEnd - static_cast<std::ptrdiff_t>(r)}, items);
            appendRows(runEnd - static_cast<std::ptrdiff_t>(r), runEnd, items);
        } else {
            appendRows(at, runEnd, items);
        }
        at = runEnd;
    }
    return items;
}

const std::string& idOf(const RenderItem& item) {
    return std::visit([](const auto& value) -> const std::string& { return value.id; }, item);
}

}  // namespace nimbril::LineDiff
