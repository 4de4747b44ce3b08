#include "app/tools/codecs/encode_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/base64.h"
#include "tests/support/wall_clock.h"
#include "app/platform/background_work.h"

namespace nimbril {
namespace encode_tool_test {

using TextCodec::Direction;
using TextCodec::Format;

ToolBlock status(std::string text, Tone tone = Tone::Neutral) { return ToolBlock::status(std::move(text), tone); }
ToolBlock code(std::string text) { return {ToolBlock::Code{std::move(text), std::nullopt}}; }

std::string pngBytes(std::size_t size) {
    std::string png = "\x89PNG\r\n\x1a\n";
    while (png.size() < size) png += static_cast<char>(png.size() % 7 == 0 ? 0 : 0x80 + png.size() % 100);
    return png;
}

TEST(EncodeToolTest, AnswersEncodingsAndDecodings) {
    struct Case {
        const char* name;
        std::string input;
        Format format;
        Direction direction;
        std::vector<ToolBlock> blocks;
    };
    const Case cases[] = {
        {"hello encodes",
         "hello",
         Format::base64,
         Direction::automatic,
         {status("Encoded as Base64 · 8 characters"), code("aGVsbG8=")}},
        {"Base64 decodes",
         "aGVsbG8=",
         Format::base64,
         Direction::automatic,
         {status("Decoded from Base64 · 5 characters"), code("hello")}},
        {"encode when told",
         "aGVsbG8=",
         Format::base64,
         Direction::encode,
         {status("Encoded as Base64 · 12 characters"), code("YUdWc2JHOD0=")}},
        {"one character", "a", Format::url, Direction::automatic, {status("Encoded as URL · 1 character"), code("a")}},
        {"three spaces",
         "   ",
         Format::base64,
         Direction::automatic,
         {status("Encoded as Base64 · 4 characters"), code("ICAg")}},
        {"empty", "", Format::base64, Direction::automatic, {}},
        {"bad escape",
         "%zz",
         Format::url,
         Direction::decode,
         {status("Not URL-encoded: '%zz' at position 1 isn’t an escape", Tone::Critical)}},
        {"characters as seen",
         "e\u0301e\u0301",
         Format::html,
         Direction::automatic,
         {status("Encoded as HTML · 2 characters"), code("e\u0301e\u0301")}},
        {"entities decode",
         "Tom &amp; Jerry",
         Format::html,
         Direction::automatic,
         {status("Decoded from HTML · 11 characters"), code("Tom & Jerry")}},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeTool::blocks(c.input, c.format, c.direction), c.blocks) << c.name;
}

TEST(EncodeToolTest, CountsAndSizesFollowTheLocale) {
    struct Case {
        const char* locale;
        std::string input;
        Direction direction;
        const char* status;
    };
    const Case cases[] = {
        {"en_US", std::string(1200, 'x'), Direction::encode, "Encoded as HTML · 1,200 characters"},
        {"de_DE", std::string(1200, 'x'), Direction::encode, "Encoded as HTML · 1.200 characters"},
    };
    for (const Case& c : cases) {
        const testing::PinnedLocale locale(c.locale, "UTC");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), c.locale);
        EXPECT_EQ(EncodeTool::blocks(c.input, Format::html, c.direction).front(), status(c.status)) << c.locale;
    }
}

TEST(EncodeToolTest, BinaryIsDumpedWithItsKind) {
    const testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    const std::string png = pngBytes(68);
    const auto answer = EncodeTool::blocks(base64Encode(png), Format::base64, Direction::decode);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0], status("Decoded from Base64 · binary, 68 bytes · looks like a PNG image"));
    const auto* dump = answer[1].as<ToolBlock::Code>();
    ASSERT_NE(dump, nullptr);
    EXPECT_TRUE(dump->text.starts_with("0000  89 50 4e 47")) << dump->text;

    const std::string unknown = "\x01\x02\x03\x04\x05";
    EXPECT_EQ(EncodeTool::blocks(base64Encode(unknown), Format::base64, Direction::decode)[0],
              status("Decoded from Base64 · binary, 5 bytes"));
}

TEST(EncodeToolTest, ALargeBinaryShowsSixtyFourLinesAndMore) {
    const testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    const auto answer = EncodeTool::blocks(base64Encode(pngBytes(1300)), Format::base64, Direction::automatic);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0], status("Decoded from Base64 · binary, 1.3 KB · looks like a PNG image"));
    const std::string& dump = answer[1].as<ToolBlock::Code>()->text;
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = dump.find('\n', start);
        lines.push_back(dump.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines.back(), "…");
    EXPECT_TRUE(lines[63].starts_with("01f8  ")) << lines[63];
}

TEST(EncodeToolTest, RunsOverTheFormAndFallsBackForUnknownChoices) {
    InlineBackgroundWork atOnce;
    EncodeTool tool({.background = atOnce});
    EXPECT_EQ(tool.descriptor(), EncodeTool::declaration());
    EXPECT_EQ(tool.descriptor().id, "tool.encode");
    const auto& format = *tool.descriptor().field("format");
    ASSERT_NE(format.kind.as<ToolFieldKind::Choice>(), nullptr);
    EXPECT_EQ(format.kind.as<ToolFieldKind::Choice>()->options, (std::vector<ToolOption>{{"base64", "Base64"},
                                                                                         {"base64url", "Base64URL"},
                                                                                         {"url", "URL"},
                                                                                         {"fullURL", "Full URL"},
                                                                                         {"html", "HTML"}}));

    struct Case {
        const char* name;
        ToolValues values;
        std::vector<ToolBlock> blocks;
    };
    const Case cases[] = {
        {"the chosen format",
         {{{"input", ToolValue::text("a b")}, {"format", ToolValue::choice("url")}}},
         {status("Encoded as URL · 5 characters"), code("a%20b")}},
        {"an old format is Base64",
         {{{"input", ToolValue::text("aGVsbG8=")}, {"format", ToolValue::choice("rot13")}}},
         {status("Decoded from Base64 · 5 characters"), code("hello")}},
        {"an unknown direction guesses",
         {{{"input", ToolValue::text("aGVsbG8=")}, {"direction", ToolValue::choice("sideways")}}},
         {status("Decoded from Base64 · 5 characters"), code("hello")}},
        {"direction encode",
         {{{"input", ToolValue::text("aGVsbG8=")}, {"direction", ToolValue::choice("encode")}}},
         {status("Encoded as Base64 · 12 characters"), code("YUdWc2JHOD0=")}},
        {"no input", {}, {}},
    };
    for (const Case& c : cases) {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run("live", c.values, {}, [&answer](auto result) { answer.emplace(std::move(result)); });
        ASSERT_TRUE(answer && answer->ok()) << c.name;
        EXPECT_EQ(answer->value(), c.blocks) << c.name;
    }
}

}  // namespace encode_tool_test
}  // namespace nimbril
