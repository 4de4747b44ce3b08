#include "app/notch/open_panel/tool_tray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace nimbril {
namespace tool_tray_test {

using Titles = std::vector<std::string>;

// "All Tools" measures 50 (68 with insets and spacing), so 368 points are left for tool words;
// other titles measure what the table says, else 10.
double measure(std::string_view title) {
    static const std::map<std::string, double, std::less<>> widths{{"All Tools", 50}, {"Long", 300},    {"Fill", 349.5},
                                                                   {"Over", 350.01},  {"Point2", 10.2}, {"Huge", 1e9}};
    const auto found = widths.find(title);
    return found == widths.end() ? 10 : found->second;
}

std::vector<ToolDescriptor> kept(const Titles& titles) {
    std::vector<ToolDescriptor> tools;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        ToolDescriptor tool;
        tool.id = "tool." + std::to_string(i);
        tool.title = titles[i];
        tools.push_back(tool);
    }
    return tools;
}

Titles titlesOf(const std::vector<ToolDescriptor>& tools) {
    Titles titles;
    for (const ToolDescriptor& tool : tools) titles.push_back(tool.title);
    return titles;
}

TEST(ToolTray, AWordTakesItsTitleRoundedUpWithBothInsetsAndTheSpacing) {
    EXPECT_EQ(ToolTray::wordWidth("Point2", measure), 11 + 16 + 2);
    EXPECT_EQ(ToolTray::wordWidth("x", measure), 10 + 16 + 2) << "a whole width stays as it is";
    EXPECT_EQ(ToolTray::wordWidth("All Tools", measure), 68);
}

TEST(ToolTray, VisibleKeepsTheLeadingToolsThatFitTheBudget) {
    struct Case {
        const char* name;
        Titles kept;
        Titles visible;
    };
    const Titles ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const Case cases[] = {
        {"nothing kept", {}, {}},
        {"ten short titles: the first nine", ten, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        // 68 + 28 + 318 = 414; the next short one (442) passes the budget and ends the row.
        {"a long early title leaves out every later one", {"a", "Long", "b", "c"}, {"a", "Long"}},
        {"past the budget from the first", {"Huge", "a"}, {}},
        // 68 + 350 (349.5 rounded up) + 18 = 436 exactly.
        {"exactly 436 keeps the tool that reaches it", {"Fill", "z"}, {"Fill"}},
        {"a hundredth over is left out", {"Over"}, {}},
        // Each 10.2 counts 29: 68 + 12 × 29 = 416 ≤ 436, but only nine are considered.
        {"rounding per title", Titles(12, "Point2"), Titles(9, "Point2")},
    };
    for (const Case& c : cases) EXPECT_EQ(titlesOf(ToolTray::visible(kept(c.kept), measure)), c.visible) << c.name;
}

TEST(ToolTray, TwoTitlesOf10Point2CountTwentyNineEach) {
    // "All Tools" takes 361 + 18 = 379. Rounded per title, two words of 10.2 take 29 each: 437,
    // one point over, so only the first shows; unrounded (435.4) or rounded once over the sum
    // (436) both would keep the second.
    auto measure = [](std::string_view title) { return title == "All Tools" ? 361.0 : 10.2; };
    EXPECT_EQ(ToolTray::visible(kept({"t", "u"}), measure).size(), 1u);
    auto roomier = [](std::string_view title) { return title == "All Tools" ? 360.0 : 10.2; };
    EXPECT_EQ(ToolTray::visible(kept({"t", "u"}), roomier).size(), 2u) << "378 + 29 + 29 = 436 exactly";
}

TEST(ToolTray, AllToolsCountsWhetherOrNotItShows) {
    // The same titles with a wider "All Tools" fit fewer words.
    auto wide = [](std::string_view title) { return title == "All Tools" ? 300.0 : 10.0; };
    // 318 + 28 × 4 = 430; a fifth makes 458.
    EXPECT_EQ(ToolTray::visible(kept({"a", "b", "c", "d", "e"}), wide).size(), 4u);
}

TEST(ToolTray, AMeasureThatIsNotANumberShowsNothing) {
    auto broken = [](std::string_view) { return std::nan(""); };
    EXPECT_TRUE(ToolTray::visible(kept({"a"}), broken).empty());
}

}  // namespace tool_tray_test
}  // namespace nimbril
