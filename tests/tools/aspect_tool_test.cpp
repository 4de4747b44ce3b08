#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/tools/aspect/aspect_ratio.h"
#include "app/tools/aspect/aspect_tool.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace aspect_tool_test {

using AspectRatio::Reading;
using AspectRatio::Size;
using Rows = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    std::optional<std::string> headline;
    std::optional<std::string> detail;
    Rows rows;
    std::optional<std::string> warning;
};

Answer read(const std::vector<ToolBlock>& blocks) {
    Answer out;
    for (const ToolBlock& block : blocks) {
        if (const auto* headline = block.as<ToolBlock::Headline>()) {
            out.headline = headline->text;
            out.detail = headline->detail;
        } else if (const auto* table = block.as<ToolBlock::Table>()) {
            for (const ToolPair& row : table->rows) out.rows.emplace_back(row.name, row.value);
        } else if (const auto* status = block.as<ToolBlock::Status>()) {
            EXPECT_EQ(status->tone, Tone::Warning);
            out.warning = status->text;
        } else {
            ADD_FAILURE() << "an unexpected block";
        }
    }
    return out;
}

class AspectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(std::string(icu::Locale::getDefault().getName()), "en_US"); }
    const testing::PinnedLocale m_american{"en_US", "UTC"};
};

TEST_F(AspectTest, ReadsTypedSizes) {
    struct Case {
        const char* text;
        std::optional<Reading> reading;
    };
    const Case cases[] = {
        {"1920", Reading{1920, std::nullopt}},
        {"1920×1080", Reading{1920, 1080}},
        {"1920 x 1080", Reading{1920, 1080}},
        {"1920X1080", Reading{1920, 1080}},
        {"16:9", Reading{16, 9}},
        {"4/3", Reading{4, 3}},
        {"2*1", Reading{2, 1}},
        {"1,5", Reading{1.5, std::nullopt}},
        {"1,85:1", Reading{1.85, 1}},
        {"1920px", Reading{1920, std::nullopt}},
        {"1,080", Reading{1080, std::nullopt}},
        {"1,920px × 1,080px", Reading{1920, 1080}},
        {" 16 : 9 ", Reading{16, 9}},
        {"::16::9::", Reading{16, 9}},
        {"2.39", Reading{2.39, std::nullopt}},
        {"1e3", Reading{1000, std::nullopt}},
        {"", std::nullopt},
        {"wide", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"1:2:3", std::nullopt},
        {"16:0", std::nullopt},
        {"16:abc", std::nullopt},
        {"1e20", std::nullopt},
        {"inf", std::nullopt},
        {"infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e15", Reading{1e15, std::nullopt}},
        {"0.001", Reading{0.001, std::nullopt}},
        {"0.0009", std::nullopt},
        {"4.9e-324", std::nullopt},
        {"16:4.9e-324", std::nullopt},
        {"16 9", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AspectRatio::parse(c.text), c.reading) << c.text;
}

TEST_F(AspectTest, ReducesToLowestWholeTerms) {
    struct Case {
        Size size;
        std::pair<std::int64_t, std::int64_t> reduced;
    };
    const Case cases[] = {
        {{1920, 1080}, {16, 9}},
        {{1.85, 1}, {37, 20}},
        {{2.39, 1}, {239, 100}},
        {{1366, 768}, {683, 384}},
        {{1.5, 1}, {3, 2}},
        {{1.234, 1}, {617, 500}},
        {{1, 1.25}, {4, 5}},
        {{0.125, 1}, {1, 8}},
        {{7, 7}, {1, 1}},
        {{1e15, 1e15}, {1, 1}},
        {{1e15, 0.001}, {1000000000000000000, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size.reduced(), c.reduced) << c.size.width << " × " << c.size.height;
}

TEST_F(AspectTest, NamesTheNearestRatioWithinHalfAPercent) {
    EXPECT_EQ(AspectRatio::named(16.0 / 9)->label, "16:9");
    EXPECT_EQ(AspectRatio::named(1366.0 / 768)->label, "16:9");
    EXPECT_EQ(AspectRatio::named(1.62)->label, "φ");
    EXPECT_EQ(AspectRatio::named(0.5625)->label, "9:16");
    EXPECT_FALSE(AspectRatio::named(3024.0 / 1964));
    EXPECT_FALSE(AspectRatio::named(10));
}

TEST_F(AspectTest, WritesSidesToATenthWithoutGrouping) {
    EXPECT_EQ(AspectRatio::side(720), "720");
    EXPECT_EQ(AspectRatio::side(607.5), "607.5");
    EXPECT_EQ(AspectRatio::side(1662.93), "1662.9");
    EXPECT_EQ(AspectRatio::side(1e15), "1000000000000000");
    const testing::PinnedLocale german("de_DE", "UTC");
    ASSERT_EQ(std::string(icu::Locale::getDefault().getName()), "de_DE");
    EXPECT_EQ(AspectRatio::side(607.5), "607,5");
    EXPECT_EQ(AspectRatio::side(12345), "12345");
}

TEST_F(AspectTest, Answers) {
    struct Case {
        const char* width;
        const char* height;
        const char* newWidth;
        const char* newHeight;
        Answer answer;
    };
    const Case cases[] = {
        {"1920",
         "1080",
         "1280",
         "",
         {"16:9",
          "Widescreen video (HD, 4K) · 1.78:1 · Landscape",
          {{"At 1280 wide", "1280 × 720"},
           {"QHD 1440p", "2560 × 1440"},
           {"4K UHD", "3840 × 2160"},
           {"iMac 24″", "4480 × 2520"},
           {"Studio Display", "5120 × 2880"}},
          std::nullopt}},
        {"1366",
         "768",
         "",
         "",
         {"≈ 16:9", "Widescreen video (HD, 4K) · 683:384 exactly · Landscape", {}, std::nullopt}},
        {"3024",
         "1964",
         "",
         "1080",
         {"1.54:1", "MacBook Pro 14″ · 756:491 · Landscape", {{"At 1080 high", "1662.9 × 1080"}}, std::nullopt}},
        {"1080×1920",
         "",
         "",
         "",
         {"9:16", "Vertical video (Stories, Reels, TikTok) · 1:1.78 · Portrait", {}, std::nullopt}},
        {"16:9",
         "999",
         "",
         "",
         {"16:9",
          "Widescreen video (HD, 4K) · 1.78:1 · Landscape",
          {{"HD 720p", "1280 × 720"},
           {"Full HD 1080p", "1920 × 1080"},
           {"QHD 1440p", "2560 × 1440"},
           {"4K UHD", "3840 × 2160"},
           {"iMac 24″", "4480 × 2520"},
           {"Studio Display", "5120 × 2880"}},
          std::nullopt}},
        {"1,5",
         "1",
         "",
         "",
         {"3:2", "35 mm photo · 1.5:1 · Landscape", {{"Photo, 24 MP", "6000 × 4000"}}, std::nullopt}},
        {"1920px",
         "1,080",
         "abc",
         "0",
         {"16:9",
          "Widescreen video (HD, 4K) · 1.78:1 · Landscape",
          {{"HD 720p", "1280 × 720"},
           {"QHD 1440p", "2560 × 1440"},
           {"4K UHD", "3840 × 2160"},
           {"iMac 24″", "4480 × 2520"},
           {"Studio Display", "5120 × 2880"},
           {"Pro Display XDR", "6016 × 3384"}},
          std::nullopt}},
        {"2", "1", "", "", {"2:1", "Univisium · Landscape", {}, std::nullopt}},
        {"1024", "1024", "", "", {"1:1", "Square", {{"Instagram post", "1080 × 1080"}}, std::nullopt}},
        {"1920",
         "1080",
         "1280",
         "540",
         {"16:9",
          "Widescreen video (HD, 4K) · 1.78:1 · Landscape",
          {{"At 1280 wide", "1280 × 720"},
           {"At 540 high", "960 × 540"},
           {"QHD 1440p", "2560 × 1440"},
           {"4K UHD", "3840 × 2160"},
           {"iMac 24″", "4480 × 2520"},
           {"Studio Display", "5120 × 2880"}},
          std::nullopt}},
        {"1920", "", "", "", {}},
        {"", "1080", "", "", {}},
        {"", "", "", "", {}},
        {" \t", "", "", "", {}},
        {"wide", "1080", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"wide", "", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"0", "1080", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"1:2:3", "", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"1e20", "1080", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"inf", "1080", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"nan", "1080", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        // A side too small to reduce would give "1:inf" or "0:1".
        {"4.9e-324", "1", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"1", "4.9e-324", "", "", {std::nullopt, std::nullopt, {}, AspectTool::kUnreadable}},
        {"1920",
         "1080",
         "1e20",
         "",
         {"16:9",
          "Widescreen video (HD, 4K) · 1.78:1 · Landscape",
          {{"HD 720p", "1280 × 720"},
           {"QHD 1440p", "2560 × 1440"},
           {"4K UHD", "3840 × 2160"},
           {"iMac 24″", "4480 × 2520"},
           {"Studio Display", "5120 × 2880"},
           {"Pro Display XDR", "6016 × 3384"}},
          std::nullopt}},
        {"1e15", "0.001", "", "", {"1000000000000000000:1", std::nullopt, {}, std::nullopt}},
    };
    for (const Case& c : cases) {
        const Answer answer = read(AspectTool::blocks(c.width, c.height, c.newWidth, c.newHeight));
        const std::string name = std::string(c.width) + " / " + c.height + " / " + c.newWidth + " / " + c.newHeight;
        EXPECT_EQ(answer.headline, c.answer.headline) << name;
        if (c.answer.detail) {
            EXPECT_EQ(answer.detail, c.answer.detail) << name;
        }
        EXPECT_EQ(answer.rows, c.answer.rows) << name;
        EXPECT_EQ(answer.warning, c.answer.warning) << name;
    }
}

TEST_F(AspectTest, RunReadsTheFourTextFields) {
    AspectTool tool;
    ToolValues values;
    values.values.emplace("width", ToolValue::text("1920"));
    values.values.emplace("height", ToolValue::text("1080"));
    values.values.emplace("newWidth", ToolValue::number(1280));  // not a text: absent
    std::optional<Answer> answer;
    tool.run("calculate", values, RunContext{}, [&](Result<std::vector<ToolBlock>, ToolError> result) {
        ASSERT_TRUE(result.ok());
        answer = read(result.value());
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->headline, "16:9");
    ASSERT_FALSE(answer->rows.empty());
    EXPECT_EQ(answer->rows[0].first, "HD 720p");
}

TEST(AspectToolDeclaration, FourHalfWidthTextFields) {
    const ToolDescriptor d = AspectTool::declaration();
    EXPECT_EQ(d.id, "tool.aspect");
    EXPECT_EQ(d.category, ToolCategory::design);
    ASSERT_EQ(d.fields.size(), 4u);
    EXPECT_EQ(d.fields[0].placeholder, "1920, or 1920×1080");
    for (const ToolField& field : d.fields) {
        EXPECT_EQ(field.width, ToolField::Width::half);
        EXPECT_TRUE(field.kind.is<ToolFieldKind::Text>());
    }
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].id, "calculate");
    EXPECT_EQ(d.actions[0].hidden, true);
}

}  // namespace aspect_tool_test
}  // namespace nimbril
