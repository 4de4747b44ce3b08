#include "app/platform/background_work.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/json/json_tool.h"
#include "tests/support/pinned_locale.h"
#include "tests/support/builtin_tools_rig.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace json_tool_test {

using Mode = JSONTool::Mode;

ToolBlock status(std::string text, Tone tone) { return ToolBlock::status(std::move(text), tone); }
ToolBlock code(std::string text, std::optional<std::string> language) {
    return {ToolBlock::Code{std::move(text), std::move(language)}};
}

struct BlocksCase {
    const char* name;
    std::string input;
    Mode mode;
    std::string path;
    std::vector<ToolBlock> expected;
};

class JSONToolBlocks : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(JSONToolBlocks, AnswerTheWholeAnswer) {
    const BlocksCase& c = GetParam();
    EXPECT_EQ(JSONTool::blocks(c.input, c.mode, c.path), c.expected);
}

const char* const kPair = R"({"a":[1,2]})";
const char* const kPairFormatted = "{\n  \"a\": [\n    1,\n    2\n  ]\n}";

INSTANTIATE_TEST_SUITE_P(
    Table, JSONToolBlocks,
    ::testing::Values(
        BlocksCase{"blank", " \n\t\n", Mode::format, "", {}},
        BlocksCase{"never_closed",
                   "{",
                   Mode::format,
                   "",
                   {status("Line 1, column 1: The object is never closed; add a '}'", Tone::Critical),
                    code("1 │ {\n  │ ^", std::nullopt)}},
        BlocksCase{"valid",
                   kPair,
                   Mode::format,
                   "",
                   {status("Valid JSON · 1 key · 11 bytes", Tone::Positive), code(kPairFormatted, "json")}},
        BlocksCase{"root_path",
                   kPair,
                   Mode::format,
                   " $ ",
                   {status("Valid JSON · 1 key · 11 bytes", Tone::Positive), code(kPairFormatted, "json")}},
        BlocksCase{"blank_path",
                   kPair,
                   Mode::format,
                   "  \n",
                   {status("Valid JSON · 1 key · 11 bytes", Tone::Positive), code(kPairFormatted, "json")}},
        BlocksCase{"one_match",
                   kPair,
                   Mode::format,
                   "$.a",
                   {status("1 match", Tone::Neutral), code("[\n  1,\n  2\n]", "json")}},
        BlocksCase{"several_matches",
                   kPair,
                   Mode::format,
                   "$.a[*]",
                   {status("2 matches", Tone::Neutral), code("[\n  1,\n  2\n]", "json")}},
        BlocksCase{"no_match", kPair, Mode::format, " $.b ", {status("Nothing matches $.b", Tone::Neutral)}},
        BlocksCase{"bad_path", kPair, Mode::minify, "$[", {status("A '[' is never closed", Tone::Critical)}},
        BlocksCase{"minify_empty_array",
                   "[]",
                   Mode::minify,
                   "",
                   {status("Minified · 2 bytes → 2 bytes", Tone::Positive), code("[]", "json")}},
        BlocksCase{"minify_pretty",
                   "[\n  1,\n  2\n]",
                   Mode::minify,
                   "",
                   {status("Minified · 12 bytes → 5 bytes", Tone::Positive), code("[1,2]", "json")}},
        BlocksCase{"minify_counts_whole_input",
                   kPair,
                   Mode::minify,
                   "$.a[0]",
                   {status("Minified · 11 bytes → 1 byte", Tone::Positive), code("1", "json")}},
        BlocksCase{"sort_no_objects",
                   "[1,2]",
                   Mode::sort,
                   "",
                   {status("Keys sorted in 0 objects", Tone::Neutral), code("[\n  1,\n  2\n]", "json")}},
        BlocksCase{"sort_one_object",
                   R"({"b":1,"a":2})",
                   Mode::sort,
                   "",
                   {status("Keys sorted", Tone::Positive), code("{\n  \"a\": 2,\n  \"b\": 1\n}", "json")}},
        BlocksCase{"sort_two_objects",
                   "[{},{}]",
                   Mode::sort,
                   "",
                   {status("Keys sorted in 2 objects", Tone::Positive), code("[\n  {},\n  {}\n]", "json")}},
        BlocksCase{"typescript_string",
                   R"("x")",
                   Mode::typescript,
                   "",
                   {status("A type from a string", Tone::Neutral), code("export type Root = string;", "typescript")}},
        BlocksCase{
            "typescript_nested",
            R"({"a":{"b":1}})",
            Mode::typescript,
            "",
            {status("2 interfaces from 1 key", Tone::Neutral),
             code("export interface Root {\n  a: A;\n}\n\nexport interface A {\n  b: number;\n}", "typescript")}},
        BlocksCase{"typescript_one",
                   R"({"a":1})",
                   Mode::typescript,
                   "",
                   {status("1 interface from 1 key", Tone::Neutral),
                    code("export interface Root {\n  a: number;\n}", "typescript")}},
        BlocksCase{"typescript_empty_object",
                   "{}",
                   Mode::typescript,
                   "",
                   {status("A type from 0 keys", Tone::Neutral),
                    code("export type Root = Record<string, unknown>;", "typescript")}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SummaryCase {
    std::string document;
    std::string summary;
    const char* locale = "en_US";
};

class JSONToolSummary : public ::testing::TestWithParam<SummaryCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_locale.pinned()) << GetParam().locale; }

private:
    testing::PinnedLocale m_locale{GetParam().locale};
};

TEST_P(JSONToolSummary, NamesTheValue) {
    auto node = JSONParser(GetParam().document).parseDocument();
    ASSERT_TRUE(node.ok());
    EXPECT_EQ(JSONTool::summary(node.value()), GetParam().summary);
}

std::string manyItems(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]";
}

INSTANTIATE_TEST_SUITE_P(Table, JSONToolSummary,
                         ::testing::Values(SummaryCase{"{}", "0 keys"}, SummaryCase{R"({"a":1})", "1 key"},
                                           SummaryCase{R"({"a":1,"a":2})", "2 keys"}, SummaryCase{"[0]", "1 item"},
                                           SummaryCase{"[]", "0 items"}, SummaryCase{manyItems(1234), "1,234 items"},
                                           SummaryCase{manyItems(1234), "1.234 items", "de_DE"},
                                           SummaryCase{R"("s")", "a string"}, SummaryCase{"-0", "a number"},
                                           SummaryCase{"false", "a boolean"}, SummaryCase{"null", "null"}));

TEST(JSONTool, CountsBytesAsAFileSize) {
    const testing::PinnedLocale english("en_US");
    ASSERT_TRUE(english.pinned());
    EXPECT_EQ(JSONTool::byteCount(""), "Zero KB");
    EXPECT_EQ(JSONTool::byteCount("x"), "1 byte");
    EXPECT_EQ(JSONTool::byteCount("é"), "2 bytes");
    EXPECT_EQ(JSONTool::byteCount(std::string(1500, 'x')), "1.5 KB");
}

TEST(JSONTool, UnknownModesRunAsFormat) {
    EXPECT_EQ(JSONTool::modeNamed("minify"), Mode::minify);
    EXPECT_EQ(JSONTool::modeNamed("sort"), Mode::sort);
    EXPECT_EQ(JSONTool::modeNamed("typescript"), Mode::typescript);
    EXPECT_EQ(JSONTool::modeNamed("format"), Mode::format);
    EXPECT_EQ(JSONTool::modeNamed("Minify"), Mode::format);
    EXPECT_EQ(JSONTool::modeNamed(""), Mode::format);
}

TEST(JSONTool, DeclaresItsForm) {
    const ToolDescriptor d = JSONTool::declaration();
    EXPECT_EQ(d.id, "tool.json");
    EXPECT_EQ(d.icon, "curlybraces");
    EXPECT_EQ(d.category, ToolCategory::developer);
    EXPECT_TRUE(d.live);
    EXPECT_TRUE(d.remembersInputs);
    EXPECT_TRUE(d.actions.empty());
    EXPECT_TRUE(d.dropActions.empty());
    ASSERT_EQ(d.fields.size(), 3u);
    EXPECT_EQ(d.fields[0].id, "input");
    EXPECT_EQ(d.fields[0].kind, ToolFieldKind{ToolFieldKind::Code{"json"}});
    EXPECT_EQ(d.fields[0].placeholder, "Paste JSON");
    EXPECT_EQ(d.fields[1].id, "mode");
    EXPECT_EQ(d.fields[1].kind,
              (ToolFieldKind{ToolFieldKind::Choice{
                  {{"format", "Format"}, {"minify", "Minify"}, {"sort", "Sort Keys"}, {"typescript", "TypeScript"}}}}));
    EXPECT_EQ(d.fields[1].defaultValue, ToolValue::choice("format"));
    EXPECT_EQ(d.fields[2].id, "path");
    EXPECT_EQ(d.fields[2].kind, ToolFieldKind{ToolFieldKind::Code{"jsonpath"}});
    EXPECT_EQ(d.fields[2].placeholder, "Filter by path, like $.users[0].name");
}

using Answer = std::optional<Result<std::vector<ToolBlock>, ToolError>>;

ToolValues form(const std::string& input, std::optional<ToolValue> mode, const std::string& path = "") {
    ToolValues values;
    values.values["input"] = ToolValue::text(input);
    if (mode) values.values["mode"] = *mode;
    values.values["path"] = ToolValue::text(path);
    return values;
}

struct RunCase {
    const char* name;
    std::optional<ToolValue> mode;
    const char* status;
};

class JSONToolRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(JSONToolRun, WorksInTheBackgroundAndAnswersAfterwards) {
    QueuedBackgroundWork background;
    JSONTool tool({.background = background});
    Answer answer;
    tool.run("live", form(R"({"b":1,"a":2})", GetParam().mode), {}, [&](auto a) { answer = std::move(a); });
    EXPECT_FALSE(answer) << "nothing is worked out on the caller's thread";
    ASSERT_EQ(background.pending(), 1u);
    background.runAll();
    ASSERT_TRUE(answer && answer->ok());
    ASSERT_EQ(answer->value().size(), 2u);
    const auto* first = answer->value()[0].as<ToolBlock::Status>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JSONToolRun,
    ::testing::Values(RunCase{"missing_mode", std::nullopt, "Valid JSON · 2 keys · 13 bytes"},
                      RunCase{"format", ToolValue::choice("format"), "Valid JSON · 2 keys · 13 bytes"},
                      RunCase{"unknown_mode", ToolValue::choice("pretty"), "Valid JSON · 2 keys · 13 bytes"},
                      RunCase{"mode_as_text", ToolValue::text("sort"), "Valid JSON · 2 keys · 13 bytes"},
                      RunCase{"sort", ToolValue::choice("sort"), "Keys sorted"},
                      RunCase{"minify", ToolValue::choice("minify"), "Minified · 13 bytes → 13 bytes"},
                      RunCase{"typescript", ToolValue::choice("typescript"), "1 interface from 2 keys"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONTool, ARunCancelledBeforeItStartsAnswersCancelled) {
    QueuedBackgroundWork background;
    JSONTool tool({.background = background});
    RunContext context;
    Answer answer;
    tool.run("live", form("[1]", std::nullopt), context, [&](auto a) { answer = std::move(a); });
    context.cancel.cancel();
    background.runAll();
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), ToolError::cancelled());
}

TEST(JSONTool, MissingInputGivesNoBlocks) {
    InlineBackgroundWork atOnce;
    JSONTool tool({.background = atOnce});
    Answer answer;
    tool.run("live", {}, {}, [&](auto a) { answer = std::move(a); });
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_TRUE(answer->value().empty());
}

TEST(JSONTool, TheRegistryHoldsTheRealTool) {
    QueuedBackgroundWork background;
    testing::BuiltinToolsRig rig;
    rig.services.background = background;
    std::shared_ptr<NotchTool> json;
    for (const auto& tool : BuiltinTools::make(rig.services)) {
        if (tool->descriptor().id == "tool.json") json = tool;
    }
    ASSERT_NE(json, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<JSONTool>(json), nullptr);
    EXPECT_EQ(json->descriptor(), JSONTool::declaration());
    Answer answer;
    json->run("live", form("[1, 2]", ToolValue::choice("minify")), {}, [&](auto a) { answer = std::move(a); });
    background.runAll();
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ(answer->value(),
              (std::vector<ToolBlock>{status("Minified · 6 bytes → 5 bytes", Tone::Positive), code("[1,2]", "json")}));
}

}  // namespace json_tool_test
}  // namespace nimbril
