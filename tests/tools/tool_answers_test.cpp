#include "app/tools/tool_coding.h"
#include "app/tools/tool_error.h"
#include "app/tools/tool_formatting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/result_assertions.h"

namespace nimbril {
namespace tool_answers_test {

using Json = nlohmann::json;

TEST(ToolBlocks, EveryKindReadsAndWritesBack) {
    struct Case {
        const char* json;
        ToolBlock block;
        const char* written;
    };
    const Case cases[] = {
        {R"({"type":"status","text":"Done"})", ToolBlock::status("Done", Tone::Neutral),
         R"({"type":"status","text":"Done","tone":"neutral"})"},
        {R"({"tone":"critical","type":"status","text":"No"})", ToolBlock::status("No", Tone::Critical),
         R"({"type":"status","text":"No","tone":"critical"})"},
        {R"({"type":"text","value":"hello"})", {ToolBlock::Text{"hello"}}, R"({"type":"text","value":"hello"})"},
        {R"({"type":"code","text":"x","language":"secret"})",
         {ToolBlock::Code{"x", "secret"}},
         R"({"type":"code","text":"x","language":"secret"})"},
        {R"({"type":"code","text":"x"})", {ToolBlock::Code{"x", std::nullopt}}, R"({"type":"code","text":"x"})"},
        {R"({"type":"table","rows":[{"name":"a","value":"b","url":"HTTPS://example.org","tone":"positive"}]})",
         {ToolBlock::Table{{ToolPair{"a", "b", "HTTPS://example.org", Tone::Positive}}}},
         R"({"type":"table","rows":[{"name":"a","value":"b","url":"HTTPS://example.org","tone":"positive"}]})"},
        {R"({"type":"image","path":"/tmp/a b.png"})",
         {ToolBlock::Image{"file:///tmp/a%20b.png"}},
         R"({"type":"image","path":"/tmp/a b.png"})"},
        {R"({"type":"files","paths":["/tmp/b.txt","/tmp/c.txt"]})",
         {ToolBlock::Files{{"file:///tmp/b.txt", "file:///tmp/c.txt"}}},
         R"({"type":"files","paths":["/tmp/b.txt","/tmp/c.txt"]})"},
        {R"({"type":"color","hex":"#FFF"})", {ToolBlock::Color{"#FFF"}}, R"({"type":"color","hex":"#FFF"})"},
        {R"({"type":"heading","text":"Claims"})",
         {ToolBlock::Heading{"Claims"}},
         R"({"type":"heading","text":"Claims"})"},
        {R"({"type":"codeTable","rows":[{"name":"n","value":7}]})",
         {ToolBlock::CodeTable{{ToolPair{"n", "7"}}}},
         R"({"type":"codeTable","rows":[{"name":"n","value":"7"}]})"},
        {R"({"type":"marked","text":"abc"})",
         {ToolBlock::Marked{"abc", {}}},
         R"({"type":"marked","text":"abc","ranges":[]})"},
        {R"({"type":"marked","text":"abc","ranges":[{"location":1,"length":-2}]})",
         {ToolBlock::Marked{"abc", {{1, -2}}}},
         R"({"type":"marked","text":"abc","ranges":[{"location":1,"length":-2}]})"},
        {R"({"type":"headline","text":"42","detail":"answer"})",
         {ToolBlock::Headline{"42", "answer"}},
         R"({"type":"headline","text":"42","detail":"answer"})"},
        {R"({"type":"headline","text":"42"})",
         {ToolBlock::Headline{"42", std::nullopt}},
         R"({"type":"headline","text":"42"})"},
        {R"({"type":"specimen","foreground":"#000000","background":"fff"})",
         {ToolBlock::Specimen{"#000000", "fff"}},
         R"({"type":"specimen","foreground":"#000000","background":"fff"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto block = decodeToolBlock(Json::parse(c.json));
        ASSERT_TRUE(succeeded(block));
        EXPECT_EQ(*block, c.block);
        EXPECT_EQ(toJson(*block).dump(), c.written);
        EXPECT_EQ(decodeToolBlock(Json::parse(toJson(c.block).dump())).value(), c.block);
    }
}

TEST(ToolBlocks, EachBrokenRuleFailsAtItsPathWithItsMessage) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type":"files","paths":["/a","b"]})", "paths", "must be absolute paths"},
        {R"({"type":"image","path":"https://example.org/a.png"})", "path", "must be an absolute path"},
        {R"({"type":"color","hex":"#ABCD"})", "hex", "must be a hex color like #7C3AED"},
        {R"({"type":"color","hex":"#12345G"})", "hex", "must be a hex color like #7C3AED"},
        {R"({"type":"specimen","foreground":"nope","background":"nope"})", "foreground",
         "must be a hex color like #7C3AED"},
        {R"({"type":"specimen","foreground":"#000","background":"#12345"})", "background",
         "must be a hex color like #FFFFFF"},
        {R"({"type":"sparkle"})", "type", "unknown block type \"sparkle\""},
        {R"({"type":"table","rows":[{"name":"a","value":"b"},{"name":"a","value":"b","url":"ftp://x.org"}]})",
         "rows[1].url", "must be an http(s) URL"},
        {R"({"type":"table","rows":[{"name":"a","value":"b","url":"example.org"}]})", "rows[0].url",
         "must be an http(s) URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto block = decodeToolBlock(Json::parse(c.json));
        ASSERT_FALSE(block.ok());
        EXPECT_EQ(renderPath(block.error().path), c.path);
        EXPECT_EQ(block.error().description, c.message);
    }
}

TEST(ToolBlocks, OneBadBlockFailsTheListAtItsPosition) {
    const auto blocks = decodeToolBlocks(Json::parse(R"([{"type":"text","value":"a"},{"type":"text","text":"b"}])"));
    ASSERT_FALSE(blocks.ok());
    EXPECT_EQ(blocks.error().kind, DecodingError::Kind::MissingKey) << "the text block's key is \"value\"";
    EXPECT_EQ(renderPath(blocks.error().path), "[1].value");
    EXPECT_FALSE(decodeToolBlocks(Json::parse(R"({"type":"text","value":"not a list"})")).ok());
    EXPECT_FALSE(decodeToolBlocks(Json::parse(R"([{"text":"no type"}])")).ok());
}

TEST(ToolResults, ReadAsPositiveAndWriteBack) {
    const auto full = decodeToolResult(
        Json::parse(R"({"message":"Resized 2 images","outputs":["/tmp/a.png","/tmp/b.png"],"copiedText":"x"})"));
    ASSERT_TRUE(succeeded(full));
    EXPECT_EQ(*full,
              (ToolResult{
                  "Resized 2 images", {"file:///tmp/a.png", "file:///tmp/b.png"}, "x", Tone::Positive, std::nullopt}));
    EXPECT_EQ(toJson(*full).dump(),
              R"({"message":"Resized 2 images","outputs":["/tmp/a.png","/tmp/b.png"],"copiedText":"x"})");
    const auto bare = decodeToolResult(Json::parse(R"({"message":"Done"})"));
    ASSERT_TRUE(succeeded(bare));
    EXPECT_TRUE(bare->outputs.empty());
    EXPECT_EQ(bare->tone, Tone::Positive);
    EXPECT_EQ(toJson(*bare).dump(), R"({"message":"Done","outputs":[]})");

    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"message":"  "})", "message", "must not be empty"},
        {R"({"message":"Done","outputs":["relative.png"]})", "outputs", "must be absolute paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result = decodeToolResult(Json::parse(c.json));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(renderPath(result.error().path), c.path);
        EXPECT_EQ(result.error().description, c.message);
    }
    for (const char* text :
         {R"({})", R"({"message":"Done","outputs":"/a"})", R"({"message":"Done","copiedText":4})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeToolResult(Json::parse(text)).ok());
    }
}

TEST(ToolValueJson, FormsAreTriedInOrder) {
    struct Case {
        const char* json;
        ToolValue value;
    };
    const Case cases[] = {
        {"true", ToolValue::flag(true)},
        {"2.5", ToolValue::number(2.5)},
        {"3", ToolValue::number(3)},
        {R"("b")", ToolValue::text("b")},
        {"[]", ToolValue::pairs({})},
        {R"([{"name":"a","value":"b"}])", ToolValue::pairs({ToolPair{"a", "b"}})},
        {R"(["/a","/b c"])", ToolValue::files({"file:///a", "file:///b%20c"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto value = decodeToolValue(Json::parse(c.json));
        ASSERT_TRUE(succeeded(value));
        EXPECT_EQ(*value, c.value);
    }
    for (const char* bad : {"null", R"({"a":1})", R"(["/a","b"])", R"([1])"}) {
        SCOPED_TRACE(bad);
        const auto value = decodeToolValue(Json::parse(bad));
        ASSERT_FALSE(value.ok());
        EXPECT_EQ(value.error().description,
                  "expected a string, number, boolean, absolute paths, or {name, value} pairs");
    }
}

TEST(ToolValueJson, ValuesAreWrittenBareWithoutTheEmptyOnes) {
    ToolValues values{{{"input", ToolValue::files({"file:///a", "/b"})},
                       {"name", ToolValue::text("x")},
                       {"mode", ToolValue::choice("fast")},
                       {"rows", ToolValue::pairs({ToolPair{"n", "v", std::nullopt, Tone::Critical}})},
                       {"size", ToolValue::number(2)}}};
    EXPECT_EQ(toJson(values), Json::parse(R"({"input":["/a","/b"],"name":"x","mode":"fast",
        "rows":[{"name":"n","value":"v","tone":"critical"}],"size":2.0})"));
    auto files = values.allFiles();
    EXPECT_EQ(files, (std::vector<std::string>{"file:///a", "/b"}));
    EXPECT_TRUE(ToolValues{}.allFiles().empty());
}

TEST(ToolPairs, MadeFreshAndEqualByTheirData) {
    const ToolPair a{"Name", "Value", "https://example.org", Tone::Positive};
    const ToolPair b{"Name", "Value", "https://example.org", Tone::Positive};
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.id.size(), 36u);
    EXPECT_EQ(a, b);
    EXPECT_EQ((ToolBlock{ToolBlock::Table{{a}}}), (ToolBlock{ToolBlock::Table{{b}}}));
    EXPECT_NE(a, (ToolPair{"Name", "Value", "https://example.org", Tone::Warning}));
    const auto first = decodeToolPair(Json::parse(R"({"name":"a","value":"b"})"));
    const auto second = decodeToolPair(Json::parse(R"({"name":"a","value":"b"})"));
    EXPECT_NE(first->id, second->id) << "every decoding makes a new row";
}

TEST(ToolPairs, TypedValuesBecomeDisplayText) {
    VeskDecoderSettings settings;
    settings.now = 1'700'000'000;
    const auto yesterday = decodeToolPair(
        Json::parse(R"({"name":"iat","value":{"type":"date","value":"2023-11-13T22:13:20Z"}})"), settings);
    ASSERT_TRUE(succeeded(yesterday));
    EXPECT_EQ(yesterday->value, ToolFormatting::relative(1'700'000'000 - 86400, settings.now));
    EXPECT_FALSE(yesterday->value.empty());
}

TEST(ToolErrors, DescribeThemselves) {
    EXPECT_EQ(ToolError::unsupported().description(), "This tool can’t do that.");
    EXPECT_EQ(ToolError::failed("").description(), "");
    EXPECT_EQ(ToolError::failed("Nope.").description(), "Nope.");
    EXPECT_EQ(ToolError::unsupported(), ToolError::unsupported());
    EXPECT_NE(ToolError::failed("a"), ToolError::failed("b"));
}

}  // namespace tool_answers_test
}  // namespace nimbril
