#include "app/tools/regex/regex_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/background_work.h"
#include "app/tools/builtin_tools.h"
#include "tests/support/builtin_tools_rig.h"

namespace nimbril {
namespace regex_tool_test {

using RegexTester::Flags;

ToolPair row(std::string name, std::string value) {
    ToolPair pair;
    pair.name = std::move(name);
    pair.value = std::move(value);
    return pair;
}

ToolBlock marked(std::string text, std::vector<ToolRange> ranges) {
    return {ToolBlock::Marked{std::move(text), std::move(ranges)}};
}

ToolBlock codeTable(std::vector<ToolPair> rows) { return {ToolBlock::CodeTable{std::move(rows)}}; }

struct BlocksCase {
    const char* name;
    std::string pattern;
    std::string text;
    std::vector<ToolBlock> expected;
};

class RegexToolBlocks : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(RegexToolBlocks, AnswerTheWholeAnswer) {
    EXPECT_EQ(RegexTool::blocks(GetParam().pattern, Flags{false, true}, GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegexToolBlocks,
    ::testing::Values(
        BlocksCase{"empty_pattern", "", "some text", {}},
        BlocksCase{
            "empty_text", R"(\d+)", "", {ToolBlock::status("Valid pattern · add some text to test it", Tone::Neutral)}},
        BlocksCase{"mistake_before_text",
                   R"((\d+-(\w+))",
                   "",
                   {ToolBlock::status("The ( at position 1 is never closed with ).", Tone::Critical)}},
        BlocksCase{"refused_by_the_engine",
                   "a{1,2",
                   "a",
                   {ToolBlock::status("This pattern isn’t valid. Check its brackets, escapes and quantifiers.",
                                      Tone::Critical)}},
        BlocksCase{"no_matches", "x", "abc", {ToolBlock::status("No matches", Tone::Neutral), marked("abc", {})}},
        BlocksCase{"one_match_with_groups",
                   R"((?<year>\d{4})-(\d{2}))",
                   "2026-12",
                   {ToolBlock::status("1 match", Tone::Neutral), marked("2026-12", {{0, 7}}),
                    codeTable({row("Match 1", "2026-12"), row("  <year>", "2026"), row("  $2", "12")})}},
        BlocksCase{"group_without_part",
                   "a(b)?",
                   "a",
                   {ToolBlock::status("1 match", Tone::Neutral), marked("a", {{0, 1}}),
                    codeTable({row("Match 1", "a"), row("  $1", "(no match)")})}},
        BlocksCase{"empty_matches",
                   "x*",
                   "y",
                   {ToolBlock::status("2 matches", Tone::Neutral), marked("y", {{0, 0}, {1, 0}}),
                    codeTable({row("Match 1", "(empty)"), row("Match 2", "(empty)")})}},
        BlocksCase{"line_breaks_and_tabs_shown",
                   "/a.b/s",
                   "a\nb a\tb",
                   {ToolBlock::status("2 matches", Tone::Neutral), marked("a\nb a\tb", {{0, 3}, {4, 3}}),
                    codeTable({row("Match 1", "a⏎b"), row("Match 2", "a⇥b")})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegexTool, ListsTwentyOfFiveHundredAndMore) {
    const auto blocks = RegexTool::blocks(R"(\d)", {}, std::string(1'000, '4'));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], ToolBlock::status("500+ matches", Tone::Neutral));
    ASSERT_NE(blocks[1].as<ToolBlock::Marked>(), nullptr);
    EXPECT_EQ(blocks[1].as<ToolBlock::Marked>()->ranges.size(), 500u);
    ASSERT_NE(blocks[2].as<ToolBlock::CodeTable>(), nullptr);
    EXPECT_EQ(blocks[2].as<ToolBlock::CodeTable>()->rows.size(), 20u);
    EXPECT_EQ(blocks[2].as<ToolBlock::CodeTable>()->rows.back(), row("Match 20", "4"));
    EXPECT_EQ(blocks[3], ToolBlock{ToolBlock::Text{"Showing the first 20 of 500 matches."}});
}

TEST(RegexTool, RunsOnBackgroundWorkWithTheFormsSwitches) {
    QueuedBackgroundWork background;
    RegexTool tool({.background = background});
    ToolValues values;
    values.values["pattern"] = ToolValue::text("^B");
    values.values["text"] = ToolValue::text("a\nb");
    values.values["ignoreCase"] = ToolValue::flag(true);
    values.values["multiline"] = ToolValue::text("yes");  // not a switch: off
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("live", values, {}, [&](auto result) { answer = std::move(result); });
    EXPECT_FALSE(answer) << "the search waits for the background";
    background.runAll();
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ(answer->value(),
              (std::vector<ToolBlock>{ToolBlock::status("No matches", Tone::Neutral), marked("a\nb", {})}));

    values.values["multiline"] = ToolValue::flag(true);
    tool.run("live", values, {}, [&](auto result) { answer = std::move(result); });
    background.runAll();
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ(answer->value().front(), ToolBlock::status("1 match", Tone::Neutral));
}

TEST(RegexTool, ACancelledRunAnswersCancelled) {
    QueuedBackgroundWork background;
    RegexTool tool({.background = background});
    ToolValues values;
    values.values["pattern"] = ToolValue::text("(a+)+$");
    values.values["text"] = ToolValue::text(std::string(30, 'a') + "b");
    RunContext context;
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("live", values, context, [&](auto result) { answer = std::move(result); });
    context.cancel.cancel();
    background.runAll();
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), ToolError::cancelled());
}

TEST(RegexTool, IsBuiltIn) {
    testing::BuiltinToolsRig rig;
    const auto tools = BuiltinTools::make(rig.services);
    const auto found = std::find_if(tools.begin(), tools.end(),
                                    [](const auto& tool) { return tool->descriptor().id == "tool.regex"; });
    ASSERT_NE(found, tools.end());
    EXPECT_NE(dynamic_cast<RegexTool*>(found->get()), nullptr);
    EXPECT_EQ((*found)->descriptor(), RegexTool::declaration());
    EXPECT_EQ((*found)->descriptor().fields.size(), 5u);
}

}  // namespace regex_tool_test
}  // namespace nimbril
