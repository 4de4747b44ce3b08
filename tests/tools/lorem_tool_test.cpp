#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/lorem/lorem_ipsum.h"
#include "app/tools/lorem/lorem_tool.h"
#include "tests/support/wall_clock.h"
#include "app/platform/pasteboard/no_pasteboard.h"

namespace nimbril {
namespace lorem_tool_test {

using Blocks = std::vector<ToolBlock>;
using Unit = LoremIpsum::Unit;

// Hands out fixed values, for checking which draws the bounded draw keeps.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::vector<std::uint64_t> values) : m_values(std::move(values)) {}
    std::uint64_t next() override { return m_values.at(m_used++); }
    std::size_t used() const { return m_used; }

private:
    std::vector<std::uint64_t> m_values;
    std::size_t m_used = 0;
};

Blocks runLorem(LoremTool& tool, const std::string& action, const ToolValues& values) {
    Blocks answer;
    bool answered = false;
    tool.run(action, values, RunContext{}, [&](Result<std::vector<ToolBlock>, ToolError> result) {
        answered = true;
        ASSERT_TRUE(result.ok());
        answer = std::move(result).value();
    });
    EXPECT_TRUE(answered);
    return answer;
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

std::vector<std::string> wordsOf(const std::string& sentence) { return split(sentence, " "); }

// A paragraph's sentences: each ends with ". " or the final ".".
std::vector<std::string> sentencesOf(const std::string& paragraph) {
    std::vector<std::string> out = split(paragraph, ". ");
    for (std::size_t i = 0; i + 1 < out.size(); ++i) out[i] += ".";
    return out;
}

TEST(SplitMix64, FollowsThePublishedStepFromTheLoremSeed) {
    SplitMix64 random(LoremIpsum::seed);
    EXPECT_EQ(LoremIpsum::seed, 119225916419361ull);
    EXPECT_EQ(random.next(), 0xbbbd5d31ca00a063ull);
    EXPECT_EQ(random.next(), 0x547a5d657d315f3bull);
}

TEST(BoundedDraw, RejectsTheLowProductsAndKeepsTheHighHalf) {
    EXPECT_EQ(rejectionThreshold(157), 14u);
    EXPECT_EQ(rejectionThreshold(9), 7u);
    EXPECT_EQ(rejectionThreshold(1), 0u);
    struct Case {
        std::vector<std::uint64_t> draws;
        std::uint64_t bound;
        std::uint64_t answer;
        std::size_t used;
    };
    const Case cases[] = {
        {{0, ~0ull}, 157, 156, 2},      // 0 × 157 has a low half of 0, below 14: drawn again
        {{~0ull}, 157, 156, 1},         // the largest draw gives the last word
        {{1ull << 63}, 9, 4, 1},        // the middle gives the middle
        {{0, 0, 1ull << 62}, 9, 2, 3},  // two rejections
        {{12345}, 1, 0, 1},             // a bound of one still takes its draw
        {{}, 0, 0, 0},                  // nothing to draw from
    };
    for (const Case& c : cases) {
        ScriptedSource source(c.draws);
        EXPECT_EQ(boundedDraw(source, c.bound), c.answer);
        EXPECT_EQ(source.used(), c.used);
    }
}

TEST(LoremVocabulary, HoldsDistinctSortedWordsWithTheClassicOnes) {
    const auto& words = LoremIpsum::vocabulary;
    ASSERT_EQ(words.size(), 157u);
    EXPECT_EQ(words.front(), "a");
    EXPECT_EQ(words[5], "aenean");
    EXPECT_EQ(words.back(), "vulputate");
    for (std::size_t i = 1; i < words.size(); ++i) EXPECT_LT(words[i - 1], words[i]);
    for (const auto word : words) {
        EXPECT_GE(word.size(), 1u);
        EXPECT_LE(word.size(), 12u);
        for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    }
    for (const auto classic : LoremIpsum::classicWords)
        EXPECT_TRUE(std::binary_search(words.begin(), words.end(), classic)) << classic;
}

TEST(LoremIpsum, MakesTheTextOfARequest) {
    struct Case {
        Unit unit;
        std::int64_t count;
        bool classic;
        std::string text;
    };
    const Case cases[] = {
        {Unit::words, 1, true, "Lorem."},
        {Unit::words, 8, true, "Lorem ipsum dolor sit amet consectetur adipiscing elit."},
        {Unit::words, 0, true, "Lorem."},
        {Unit::words, -4, true, "Lorem."},
        {Unit::sentences, 1, true, "Lorem ipsum dolor sit amet, consectetur adipiscing elit."},
        {Unit::sentences, -1, true, "Lorem ipsum dolor sit amet, consectetur adipiscing elit."},
    };
    for (const Case& c : cases) EXPECT_EQ(LoremIpsum::generate(c.unit, c.count, c.classic), c.text) << c.count;
}

TEST(LoremIpsum, TenWordsAreTheClassicEightAndTwoDrawnOnes) {
    const std::string text = LoremIpsum::generate(Unit::words, 10, true);
    ASSERT_EQ(text.rfind("Lorem ipsum dolor sit amet consectetur adipiscing elit ", 0), 0u) << text;
    EXPECT_EQ(wordsOf(text).size(), 10u);
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(text.find(','), std::string::npos);
    const std::string drawn = LoremIpsum::generate(Unit::words, 10, false);
    EXPECT_EQ(wordsOf(drawn).size(), 10u);
    EXPECT_TRUE(drawn[0] >= 'A' && drawn[0] <= 'Z') << drawn;
}

TEST(LoremIpsum, ASentenceHasSixToFourteenWordsAndCommasOnlyInsideIt) {
    SplitMix64 random(7);
    std::size_t withComma = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string sentence = LoremIpsum::sentence(random);
        const auto words = wordsOf(sentence);
        ASSERT_GE(words.size(), 6u);
        ASSERT_LE(words.size(), 14u);
        ASSERT_TRUE(sentence[0] >= 'A' && sentence[0] <= 'Z') << sentence;
        ASSERT_EQ(sentence.back(), '.');
        ASSERT_EQ(sentence.find(",."), std::string::npos);
        for (std::size_t w = 0; w < words.size(); ++w) {
            const bool comma = words[w].back() == ',';
            if (comma) ++withComma;
            if (w < 2 || w + 2 >= words.size()) {
                ASSERT_FALSE(comma) << sentence;
            }
        }
    }
    EXPECT_GT(withComma, 0u);
}

TEST(LoremIpsum, OneSentenceWithoutTheClassicIsDrawn) {
    const std::string text = LoremIpsum::generate(Unit::sentences, 1, false);
    EXPECT_NE(text, LoremIpsum::classicSentence);
    EXPECT_GE(wordsOf(text).size(), 6u);
    EXPECT_LE(wordsOf(text).size(), 14u);
}

TEST(LoremIpsum, ParagraphsHoldFourToSevenSentencesAndTheFirstOpensClassically) {
    const std::string text = LoremIpsum::generate(Unit::paragraphs, 3, true);
    const auto paragraphs = split(text, "\n\n");
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0].rfind(std::string(LoremIpsum::classicSentence), 0), 0u);
    for (const std::string& paragraph : paragraphs) {
        EXPECT_EQ(paragraph.find('\n'), std::string::npos);
        const auto sentences = sentencesOf(paragraph);
        EXPECT_GE(sentences.size(), 4u) << paragraph;
        EXPECT_LE(sentences.size(), 7u) << paragraph;
    }
    EXPECT_NE(paragraphs[1].rfind(std::string(LoremIpsum::classicSentence), 0), 0u);
}

TEST(LoremIpsum, TheSameRequestGivesTheSameText) {
    for (Unit unit : {Unit::paragraphs, Unit::sentences, Unit::words})
        for (bool classic : {true, false})
            EXPECT_EQ(LoremIpsum::generate(unit, 5, classic), LoremIpsum::generate(unit, 5, classic));
    EXPECT_NE(LoremIpsum::generate(Unit::sentences, 3, false), LoremIpsum::generate(Unit::sentences, 3, true));
}

TEST(LoremIpsum, CountsWordsAndUserPerceivedCharacters) {
    struct Case {
        std::string text;
        LoremIpsum::Stats stats;
    };
    const Case cases[] = {
        {"Lorem ipsum dolor sit amet consectetur adipiscing elit.", {8, 55}},
        {"", {0, 0}},
        {"One.\n\nTwo three.", {3, 16}},
        {"  spaced   out ", {2, 15}},
        {"e\u0301t\u00e9 🇩🇪", {2, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(LoremIpsum::stats(c.text), c.stats) << c.text;
}

TEST(LoremIpsum, CountedLabels) {
    EXPECT_EQ(LoremIpsum::counted(Unit::paragraphs, 1), "1 paragraph");
    EXPECT_EQ(LoremIpsum::counted(Unit::paragraphs, 3), "3 paragraphs");
    EXPECT_EQ(LoremIpsum::counted(Unit::sentences, 1), "1 sentence");
    EXPECT_EQ(LoremIpsum::counted(Unit::words, 1200), "1200 words");
}

TEST(LoremTool, ReadsItsRequestWithTheFieldsDefaults) {
    struct Case {
        const char* name;
        ToolValues values;
        LoremTool::Request request;
    };
    const auto values = [](std::initializer_list<std::pair<const std::string, ToolValue>> entries) {
        return ToolValues{std::map<std::string, ToolValue>(entries)};
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"nothing", {}, {Unit::paragraphs, 3, true}},
        {"paragraphs without a count",
         values({{"unit", ToolValue::choice("paragraphs")}}),
         {Unit::paragraphs, 3, true}},
        {"sentences",
         values({{"unit", ToolValue::choice("sentences")}, {"classic", ToolValue::flag(false)}}),
         {Unit::sentences, 5, false}},
        {"a half word rounds up",
         values({{"unit", ToolValue::choice("words")}, {"words", ToolValue::number(52.5)}}),
         {Unit::words, 53, true}},
        {"the count of the chosen unit",
         values({{"unit", ToolValue::choice("sentences")},
                 {"words", ToolValue::number(100)},
                 {"sentences", ToolValue::number(2)}}),
         {Unit::sentences, 2, true}},
        {"an unknown unit", values({{"unit", ToolValue::choice("lines")}}), {Unit::paragraphs, 3, true}},
        {"a unit as text", values({{"unit", ToolValue::text("words")}}), {Unit::paragraphs, 3, true}},
        {"a count as text", values({{"paragraphs", ToolValue::text("5")}}), {Unit::paragraphs, 3, true}},
        {"a flag as text", values({{"classic", ToolValue::text("no")}}), {Unit::paragraphs, 3, true}},
        {"no number",
         values({{"unit", ToolValue::choice("words")}, {"words", ToolValue::number(nan)}}),
         {Unit::words, 50, true}},
        {"an endless count",
         values({{"unit", ToolValue::choice("words")}, {"words", ToolValue::number(infinity)}}),
         {Unit::words, 300, true}},
        {"too many paragraphs", values({{"paragraphs", ToolValue::number(1e18)}}), {Unit::paragraphs, 10, true}},
        {"below zero", values({{"paragraphs", ToolValue::number(-1e300)}}), {Unit::paragraphs, 0, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(LoremTool::request(c.values), c.request) << c.name;
}

TEST(LoremTool, ShowsTheTextAndItsCounts) {
    NoPasteboard none;
    LoremTool tool({.pasteboard = none});
    ToolValues values;
    values.values.emplace("unit", ToolValue::choice("words"));
    values.values.emplace("words", ToolValue::number(8));
    const Blocks answer = runLorem(tool, "generate", values);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0],
              (ToolBlock{ToolBlock::Code{"Lorem ipsum dolor sit amet consectetur adipiscing elit.", "text"}}));
    EXPECT_EQ(answer[1], (ToolBlock{ToolBlock::Text{"8 words · 55 characters"}}));
    EXPECT_EQ(runLorem(tool, "live", values), answer);
}

TEST(LoremTool, GroupsLargeCountsByTheLocale) {
    const testing::PinnedLocale american("en_US", "UTC");
    ASSERT_EQ(std::string(icu::Locale::getDefault().getName()), "en_US");
    const Blocks answer = LoremTool::blocks(LoremIpsum::generate(Unit::words, 300, true));
    ASSERT_EQ(answer.size(), 2u);
    const auto* counts = answer[1].as<ToolBlock::Text>();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->text.rfind("300 words · ", 0), 0u) << counts->text;
    EXPECT_NE(counts->text.find(",", 12), std::string::npos) << counts->text;  // over a thousand characters
}

TEST(LoremTool, CopyPutsTheTextOnTheClipboardAndSaysSoFirst) {
    MemoryPasteboard pasteboard;
    LoremTool tool({.pasteboard = pasteboard});
    ToolValues values;
    values.values.emplace("unit", ToolValue::choice("sentences"));
    values.values.emplace("sentences", ToolValue::number(5));
    const Blocks answer = runLorem(tool, "copy", values);
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0], ToolBlock::status("Copied 5 sentences", Tone::Positive));
    const auto* code = answer[1].as<ToolBlock::Code>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(pasteboard.text, code->text);
    EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::plain);
    EXPECT_EQ(code->text, LoremIpsum::generate(Unit::sentences, 5, true));
}

TEST(LoremTool, Declaration) {
    const ToolDescriptor d = LoremTool::declaration();
    EXPECT_EQ(d.id, "tool.lorem");
    EXPECT_EQ(d.category, ToolCategory::design);
    EXPECT_TRUE(d.live);
    std::vector<std::string> ids;
    for (const ToolField& f : d.fields) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"unit", "paragraphs", "sentences", "words", "classic"}));
    ASSERT_NE(d.field("words"), nullptr);
    EXPECT_EQ(d.field("words")->kind, (ToolFieldKind{ToolFieldKind::Number{5, 300, 5, std::nullopt}}));
    EXPECT_EQ(d.field("words")->showWhen, (ToolCondition{"unit", {"words"}}));
    EXPECT_EQ(d.field("classic")->label, "Start with “Lorem ipsum”");
    ASSERT_EQ(d.actions.size(), 2u);
    EXPECT_EQ(d.actions[0].hidden, true);
    EXPECT_EQ(d.actions[1].role, VeskAction::Role::Primary);
}

}  // namespace lorem_tool_test
}  // namespace nimbril
