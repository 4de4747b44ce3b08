#include "app/settings/support/line_diff.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace nimbril {
namespace line_diff_test {

using LineDiff::Kind;

// " a" context, "+a" added, "-a" removed.
std::vector<std::string> marked(const std::vector<LineDiff::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back((line.kind == Kind::context ? " " : line.kind == Kind::added ? "+" : "-") + line.text);
    return out;
}

// Rows as marked lines; a fold as "[n]".
std::vector<std::string> drawn(const std::vector<LineDiff::RenderItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        if (const auto* line = std::get_if<LineDiff::Line>(&item))
            out.push_back(marked({*line}).front());
        else
            out.push_back("[" + std::to_string(std::get<LineDiff::Collapsed>(item).lines.size()) + "]");
    }
    return out;
}

std::string numbered(int from, int to, const std::string& prefix = "l") {
    std::string text;
    for (int i = from; i <= to; ++i) text += (text.empty() ? "" : "\n") + prefix + std::to_string(i);
    return text;
}

struct ComputeCase {
    const char* name;
    std::string before;
    std::string after;
    std::vector<std::string> lines;
};

class LineDiffCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(LineDiffCompute, MarksEveryLine) {
    EXPECT_EQ(marked(LineDiff::compute(GetParam().before, GetParam().after)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDiffCompute,
    ::testing::Values(
        ComputeCase{"bothEmpty", "", "", {}}, ComputeCase{"allAdded", "", "x\ny", {"+x", "+y"}},
        ComputeCase{"allRemoved", "x\ny", "", {"-x", "-y"}},
        ComputeCase{
            "replacedBlockListsAddedFirst", "a\nx1\nx2\nb", "a\ny1\ny2\nb", {" a", "+y1", "+y2", "-x1", "-x2", " b"}},
        ComputeCase{"trailingFeedIsAnEmptyLine", "a\nb\n", "a\nb", {" a", " b", "-"}},
        ComputeCase{"trailingFeedAdded", "a", "a\n", {" a", "+"}},
        ComputeCase{"twoFeedsGiveAnEmptyLine", "a\n\nb", "a\nb", {" a", "-", " b"}},
        ComputeCase{"carriageReturnStaysInTheLine", "a\r\nb", "a\nb", {"+a", "-a\r", " b"}},
        ComputeCase{"identical", "a\nb", "a\nb", {" a", " b"}},
        // Canonically equivalent lines are the same line, kept as the old text wrote
        // it; a compatibility form ("ﬁ" for "fi") is not equivalent.
        ComputeCase{
            "composedAndDecomposedAccentAreOneLine", "caf\u00e9\nx", "cafe\u0301\ny", {" caf\u00e9", "+y", "-x"}},
        ComputeCase{"decomposedOldAgainstComposedNew", "Ame\u0301lie", "Am\u00e9lie", {" Ame\u0301lie"}},
        ComputeCase{"angstromSignIsTheLetter", "\u212b", "\u00c5", {" \u212b"}},
        ComputeCase{"combiningMarksInEitherOrder", "a\u0323\u0301", "a\u0301\u0323", {" a\u0323\u0301"}},
        ComputeCase{"compatibilityFormIsAnotherLine", "\ufb01le", "file", {"+file", "-\ufb01le"}},
        ComputeCase{"differentAccentsStayDifferent", "\u00e9", "\u00e8", {"+\u00e8", "-\u00e9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineDiff, EveryComputationDrawsFreshIds) {
    const auto first = LineDiff::compute("a\nb", "a\nc");
    const auto second = LineDiff::compute("a\nb", "a\nc");
    ASSERT_EQ(marked(first), marked(second));
    std::set<std::string> ids;
    for (const auto& line : first) ids.insert(line.id);
    for (const auto& line : second) ids.insert(line.id);
    EXPECT_EQ(ids.size(), first.size() + second.size());
}

TEST(LineDiff, TextsPastTheTableCapShowOldRemovedAndNewAdded) {
    // 4,000 × 4,000 lines is 16 million cells: over the cap, so no table is built.
    const std::string before = numbered(1, 4000);
    const std::string after = numbered(1, 3999) + "\nchanged";
    const auto lines = LineDiff::compute(before, after);
    ASSERT_EQ(lines.size(), 8000u);
    EXPECT_EQ(marked({lines.front()}).front(), "-l1");
    EXPECT_EQ(marked({lines[3999]}).front(), "-l4000");
    EXPECT_EQ(marked({lines[4000]}).front(), "+l1");
    EXPECT_EQ(marked({lines.back()}).front(), "+changed");
}

TEST(LineDiff, SaysWhichTextsAreComparedLineByLine) {
    const struct Case {
        const char* what;
        std::string before;
        std::string after;
        bool compared;
    } cases[] = {
        {"both empty", "", "", true},
        {"3,000 lines each: 9 million cells", numbered(1, 3000), numbered(1, 3000), true},
        {"4,000 lines each: 16 million cells", numbered(1, 4000), numbered(1, 3999) + "\nchanged", false},
        {"20,000 lines against nothing: a column of cells", numbered(1, 20000), "", true},
        {"20,000 lines against 600", numbered(1, 20000), numbered(1, 600), false},
        {"a long single line against many", std::string(50000, 'x'), numbered(1, 9000), true},
    };
    for (const Case& c : cases) EXPECT_EQ(LineDiff::comparesLineByLine(c.before, c.after), c.compared) << c.what;
}

struct FoldCase {
    const char* name;
    std::string before;
    std::string after;
    int radius;
    std::vector<std::string> items;
};

class LineDiffFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(LineDiffFolding, FoldsUnchangedRuns) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(drawn(LineDiff::renderItems(LineDiff::compute(c.before, c.after), c.radius)), c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDiffFolding,
    ::testing::Values(
        FoldCase{"nothing", "", "", 2, {}},
        FoldCase{"identicalLongFoldsAllButTheLastTwo", numbered(1, 5), numbered(1, 5), 2, {"[3]", " l4", " l5"}},
        FoldCase{"identicalShortStaysWhole", numbered(1, 2), numbered(1, 2), 2, {" l1", " l2"}},
        FoldCase{"oneLineReplacedInTheMiddle",
                 numbered(1, 11),
                 numbered(1, 5) + "\nnew\n" + numbered(7, 11),
                 2,
                 {"[3]", " l4", " l5", "+new", "-l6", " l7", " l8", "[3]"}},
        FoldCase{"innerRunOfFourStaysWhole",
                 "a\n" + numbered(1, 4) + "\nb",
                 "A\n" + numbered(1, 4) + "\nB",
                 2,
                 {"+A", "-a", " l1", " l2", " l3", " l4", "+B", "-b"}},
        FoldCase{"innerRunOfFiveFoldsOne",
                 "a\n" + numbered(1, 5) + "\nb",
                 "A\n" + numbered(1, 5) + "\nB",
                 2,
                 {"+A", "-a", " l1", " l2", "[1]", " l4", " l5", "+B", "-b"}},
        FoldCase{"radiusZeroFoldsEveryRun", "a\nb\nc\nd\ne", "a\nb\nX\nd\ne", 0, {"[2]", "+X", "-c", "[2]"}},
        FoldCase{"shortTrailingRunStaysWhole", "x\na", "y\na", 2, {"+y", "-x", " a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineDiff, FoldsHoldOnlyContextLinesAndFreshIds) {
    const auto items =
        LineDiff::renderItems(LineDiff::compute(numbered(1, 9), numbered(1, 4) + "\nX\n" + numbered(6, 9)), 1);
    std::set<std::string> ids;
    for (const auto& item : items) {
        ids.insert(LineDiff::idOf(item));
        if (const auto* fold = std::get_if<LineDiff::Collapsed>(&item)) {
            ASSERT_FALSE(fold->lines.empty());
            for (const auto& line : fold->lines) EXPECT_EQ(line.kind, Kind::context);
        }
    }
    EXPECT_EQ(ids.size(), items.size());
}

}  // namespace line_diff_test
}  // namespace nimbril
