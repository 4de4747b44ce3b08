#include "app/tools/tool_block.h"
#include "app/tools/tool_error.h"
#include "app/tools/tool_result.h"
#include "app/tools/tool_values.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/result_assertions.h"

namespace nimbril {
namespace {

TEST(ToolBlocks, ReadFilesAndKeepEveryOtherKind) {
    const auto json = nlohmann::json::parse(R"([
        {"type":"status","text":"Done","tone":"positive"},
        {"type":"image","path":"/tmp/a.png"},
        {"type":"files","paths":["/tmp/b.txt","/tmp/c.txt"]},
        {"type":"text","value":"hello"}])");
    const auto blocks = decodeToolBlocks(json);
    ASSERT_TRUE(succeeded(blocks));
    ASSERT_EQ(blocks->size(), 4u);
    EXPECT_EQ((*blocks)[0], (ToolBlock{ToolBlock::Other{json[0]}}));
    EXPECT_EQ((*blocks)[1], (ToolBlock{ToolBlock::Image{"/tmp/a.png"}}));
    EXPECT_EQ((*blocks)[2], (ToolBlock{ToolBlock::Files{{"/tmp/b.txt", "/tmp/c.txt"}}}));
    EXPECT_EQ((*blocks)[3].json(), json[3]);
    EXPECT_EQ((*blocks)[2].json(), json[2]);
}

TEST(ToolBlocks, OneBadBlockFailsTheList) {
    const char* bad[] = {
        R"([{"type":"image","path":"/a.png"},{"type":"image","path":"https://example.org/a.png"}])",
        R"([{"type":"image"}])",
        R"([{"type":"files","paths":["/a","b"]}])",
        R"([{"type":"files","paths":"/a"}])",
        R"([{"type":"sparkle"}])",
        R"([{"text":"no type"}])",
        R"([7])",
        R"({"type":"text","value":"not a list"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeToolBlocks(nlohmann::json::parse(text)).ok());
    }
}

TEST(ToolResults, ReadMessageOutputsAndCopiedText) {
    const auto full = decodeToolResult(nlohmann::json::parse(
        R"({"message":"Resized 2 images","outputs":["/tmp/a.png","/tmp/b.png"],"copiedText":"x"})"));
    ASSERT_TRUE(succeeded(full));
    EXPECT_EQ(*full, (ToolResult{"Resized 2 images", {"/tmp/a.png", "/tmp/b.png"}, "x", std::nullopt}));
    const auto bare = decodeToolResult(nlohmann::json::parse(R"({"message":"Done"})"));
    ASSERT_TRUE(succeeded(bare));
    EXPECT_TRUE(bare->outputs.empty());

    const char* bad[] = {R"({})",
                         R"({"message":"  "})",
                         R"({"message":"Done","outputs":["relative.png"]})",
                         R"({"message":"Done","outputs":"/a"})",
                         R"({"message":"Done","copiedText":4})",
                         "[]"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeToolResult(nlohmann::json::parse(text)).ok());
    }
}

TEST(ToolValuesTest, AllFilesJoinsEveryFilesValue) {
    ToolValues values{{{"input", {ToolValue::Files{{"/a", "/b"}}}},
                       {"name", {ToolValue::Text{"x"}}},
                       {"more", {ToolValue::Files{{"/c"}}}},
                       {"size", {2.0}}}};
    auto files = values.allFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(values.json(), nlohmann::json::parse(R"({"input":["/a","/b"],"name":"x","more":["/c"],"size":2.0})"));
    EXPECT_TRUE(ToolValues{}.allFiles().empty());
}

TEST(ToolErrors, DescribeThemselves) {
    EXPECT_EQ(ToolError::unsupported().description(), "This tool can’t do that.");
    EXPECT_EQ(ToolError::failed("").description(), "");
    EXPECT_EQ(ToolError::failed("Nope.").description(), "Nope.");
}

}  // namespace
}  // namespace nimbril
