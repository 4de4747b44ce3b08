#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/aspect/aspect_tool.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/lorem/lorem_tool.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/password/passphrase_words.h"
#include "app/tools/password/password_generator.h"
#include "app/tools/password/password_tool.h"
#include "app/tools/password/secure_random.h"
#include "tests/support/wall_clock.h"
#include "tests/support/builtin_tools_rig.h"
#include "app/platform/pasteboard/no_pasteboard.h"

namespace nimbril {
namespace password_tool_test {

using Blocks = std::vector<ToolBlock>;
using PasswordGenerator::Options;
using PasswordGenerator::PassphraseOptions;

Result<std::vector<ToolBlock>, ToolError> runPassword(NotchTool& tool, const std::string& action,
                                                      const ToolValues& values) {
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run(action, values, RunContext{},
             [&](Result<std::vector<ToolBlock>, ToolError> result) { answer.emplace(std::move(result)); });
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(ToolError::failed("no answer"));
}

Blocks blocksOf(NotchTool& tool, const std::string& action, const ToolValues& values) {
    auto result = runPassword(tool, action, values);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().description());
    return result.ok() ? std::move(result).value() : Blocks{};
}

std::string secretOf(const Blocks& blocks) {
    for (const ToolBlock& block : blocks)
        if (const auto* code = block.as<ToolBlock::Code>()) {
            EXPECT_EQ(code->language, "secret");
            return code->text;
        }
    ADD_FAILURE() << "no secret shown";
    return {};
}

ToolValues valuesOf(std::initializer_list<std::pair<const std::string, ToolValue>> entries) {
    return ToolValues{std::map<std::string, ToolValue>(entries)};
}

double tenths(double bits) { return std::round(bits * 10) / 10; }

bool holdsAny(const std::string& text, std::string_view characters) {
    return text.find_first_of(characters) != std::string::npos;
}

class PasswordTest : public ::testing::Test {
protected:
    const testing::PinnedLocale m_american{"en_US", "UTC"};
    // Where a copy cannot go.
    NoPasteboard none;
};

TEST_F(PasswordTest, ClassesLoseTheLookAlikesWhenAsked) {
    struct Case {
        Options options;
        std::vector<std::size_t> sizes;
    };
    const Case cases[] = {
        {{20, true, true, true}, {24, 24, 8, 14}},
        {{20, true, true, false}, {26, 26, 10, 14}},
        {{20, false, false, false}, {26, 26}},
        {{20, false, true, true}, {24, 24, 14}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> sizes;
        for (const std::string& characters : PasswordGenerator::classes(c.options)) sizes.push_back(characters.size());
        EXPECT_EQ(sizes, c.sizes);
    }
    const auto classes = PasswordGenerator::classes({20, true, true, true});
    for (const std::string& characters : classes) EXPECT_FALSE(holdsAny(characters, "0Oo1lI")) << characters;
}

TEST_F(PasswordTest, RatesStrengthAndTheTimeToGuess) {
    struct Case {
        Options options;
        double bits;
        const char* time;
    };
    const Case cases[] = {
        {{20, true, true, true}, 122.4, "longer than the universe has existed"},
        {{8, true, true, true}, 47.9, "about 4 hours"},
        {{12, true, true, true}, 73.0, "thousands of years"},
        {{8, false, false, false}, 45.6, "about 44 minutes"},
        {{10, true, false, false}, 59.3, "about 1 year"},
    };
    for (const Case& c : cases) {
        const double bits = PasswordGenerator::entropy(c.options);
        EXPECT_DOUBLE_EQ(tenths(bits), c.bits) << c.options.length;
        EXPECT_EQ(PasswordGenerator::timeToGuess(bits), c.time) << c.options.length;
    }
    // Fewer characters than classes: the length the password really has.
    EXPECT_DOUBLE_EQ(PasswordGenerator::entropy({1, true, true, true}),
                     PasswordGenerator::entropy({4, true, true, true}));
}

TEST_F(PasswordTest, TimeToGuessPhrases) {
    struct Case {
        double bits;
        const char* phrase;
    };
    const Case cases[] = {
        {0, "less than a second"},
        {34, "less than a second"},
        {40, "about 55 seconds"},
        {41, "about 2 minutes"},
        {47, "about 2 hours"},
        {60, "about 2 years"},
        {64, "about 29 years"},
        {70, "thousands of years"},
        {80, "millions of years"},
        {90, "billions of years"},
        {100, "longer than the universe has existed"},
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordGenerator::timeToGuess(c.bits), c.phrase) << c.bits;
}

TEST_F(PasswordTest, AboutRoundsToAtLeastOneAndGroups) {
    EXPECT_EQ(std::string(icu::Locale::getDefault().getName()), "en_US");
    EXPECT_EQ(PasswordGenerator::about(0.3, "day"), "about 1 day");
    EXPECT_EQ(PasswordGenerator::about(1.49, "minute"), "about 1 minute");
    EXPECT_EQ(PasswordGenerator::about(1.5, "minute"), "about 2 minutes");
    EXPECT_EQ(PasswordGenerator::about(1234.4, "year"), "about 1,234 years");
}

TEST_F(PasswordTest, PasswordsHoldEveryClassAndNoLookAlikes) {
    SplitMix64 random(2026);
    for (int i = 0; i < 300; ++i) {
        const std::string letters = PasswordGenerator::password({8, false, false, false}, random);
        ASSERT_EQ(letters.size(), 8u);
        ASSERT_TRUE(holdsAny(letters, PasswordGenerator::lowercase)) << letters;
        ASSERT_TRUE(holdsAny(letters, PasswordGenerator::uppercase)) << letters;
        ASSERT_FALSE(holdsAny(letters, PasswordGenerator::digits)) << letters;

        const std::string full = PasswordGenerator::password({20, true, true, true}, random);
        ASSERT_EQ(full.size(), 20u);
        ASSERT_FALSE(holdsAny(full, PasswordGenerator::ambiguous)) << full;

        const std::string tiny = PasswordGenerator::password({1, true, true, false}, random);
        ASSERT_EQ(tiny.size(), 4u);
        for (std::string_view characters : {PasswordGenerator::lowercase, PasswordGenerator::uppercase,
                                            PasswordGenerator::digits, PasswordGenerator::symbols})
            ASSERT_EQ(std::count_if(tiny.begin(), tiny.end(),
                                    [&](char c) { return characters.find(c) != std::string_view::npos; }),
                      1)
                << tiny;
    }
}

TEST_F(PasswordTest, TheSameSeedMakesTheSameSecrets) {
    SplitMix64 first(99);
    SplitMix64 second(99);
    EXPECT_EQ(PasswordGenerator::password({16, true, true, true}, first),
              PasswordGenerator::password({16, true, true, true}, second));
    const PassphraseOptions phrase{5, ".", true, true};
    EXPECT_EQ(PasswordGenerator::passphrase(phrase, PassphraseWords::all(), first),
              PasswordGenerator::passphrase(phrase, PassphraseWords::all(), second));
}

TEST_F(PasswordTest, PassphrasesFollowTheirOptions) {
    SplitMix64 random(5);
    const auto& list = PassphraseWords::all();
    for (int i = 0; i < 200; ++i) {
        const std::string phrase = PasswordGenerator::passphrase({6, "-", true, true}, list, random);
        std::vector<std::string> words;
        for (std::size_t start = 0, at = 0; at <= phrase.size(); ++at)
            if (at == phrase.size() || phrase[at] == '-') {
                words.push_back(phrase.substr(start, at - start));
                start = at + 1;
            }
        ASSERT_EQ(words.size(), 6u) << phrase;
        int digits = 0;
        for (const std::string& word : words) {
            ASSERT_TRUE(word[0] >= 'A' && word[0] <= 'Z') << phrase;
            for (std::size_t c = 0; c < word.size(); ++c)
                if (std::isdigit(static_cast<unsigned char>(word[c]))) {
                    ++digits;
                    ASSERT_EQ(c, word.size() - 1) << phrase;
                }
        }
        ASSERT_EQ(digits, 1) << phrase;
    }
    const std::string single = PasswordGenerator::passphrase({0, "-", false, false}, list, random);
    EXPECT_EQ(single.find('-'), std::string::npos);
    EXPECT_TRUE(std::binary_search(list.begin(), list.end(), single)) << single;
    EXPECT_EQ(PasswordGenerator::passphrase({3, "-", false, false}, {}, random), "");
}

TEST(PassphraseWords, AreTheFixedListOfThreeToFiveLetterWords) {
    const auto& words = PassphraseWords::all();
    EXPECT_EQ(PassphraseWords::source.size(), 6989u);
    ASSERT_EQ(words.size(), 1263u);
    std::size_t byLength[6] = {};
    for (std::size_t i = 0; i < words.size(); ++i) {
        ASSERT_GE(words[i].size(), 3u);
        ASSERT_LE(words[i].size(), 5u);
        ++byLength[words[i].size()];
        for (char c : words[i]) ASSERT_TRUE(c >= 'a' && c <= 'z') << words[i];
        if (i > 0) {
            ASSERT_LT(words[i - 1], words[i]);
        }
    }
    EXPECT_EQ(byLength[3], 81u);
    EXPECT_EQ(byLength[4], 426u);
    EXPECT_EQ(byLength[5], 756u);
    EXPECT_EQ(std::vector<std::string_view>(words.begin(), words.begin() + 5),
              (std::vector<std::string_view>{"acid", "acorn", "acre", "acts", "afar"}));
    EXPECT_EQ(std::vector<std::string_view>(words.end() - 4, words.end()),
              (std::vector<std::string_view>{"zesty", "zippy", "zone", "zoom"}));
}

TEST(SecureRandom, DrawsEightBytesAndReportsAFailingSource) {
    int calls = 0;
    SecureRandom good([&](std::size_t count) -> Result<std::string, RandomError> {
        ++calls;
        EXPECT_EQ(count, 8u);
        return std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    });
    EXPECT_EQ(good.next(), 0x0102030405060708ull);
    EXPECT_TRUE(good.outcome().ok());

    SecureRandom failing([&](std::size_t) -> Result<std::string, RandomError> {
        ++calls;
        return RandomError{ENOSYS};
    });
    failing.next();
    failing.next();
    ASSERT_FALSE(failing.outcome().ok());
    EXPECT_EQ(failing.outcome().error().errorNumber, ENOSYS);
    EXPECT_EQ(calls, 2);  // a failed source is asked once

    SecureRandom shortAnswer([](std::size_t) -> Result<std::string, RandomError> { return std::string("ab"); });
    shortAnswer.next();
    EXPECT_FALSE(shortAnswer.outcome().ok());

    SecureRandom system;
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 8; ++i) seen.insert(system.next());
    EXPECT_TRUE(system.outcome().ok());
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(PasswordTest, ToolReadsItsRequest) {
    struct Case {
        const char* name;
        ToolValues values;
        PasswordTool::Request request;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"nothing", {}, Options{20, true, true, true}},
        {"another kind", valuesOf({{"kind", ToolValue::choice("pin")}, {"length", ToolValue::number(12.9)}}),
         Options{12, true, true, true}},
        {"a kind as text", valuesOf({{"kind", ToolValue::text("memorable")}}), Options{20, true, true, true}},
        {"memorable", valuesOf({{"kind", ToolValue::choice("memorable")}}), PassphraseOptions{6, "-", true, true}},
        {"memorable, set",
         valuesOf({{"kind", ToolValue::choice("memorable")},
                   {"words", ToolValue::number(3.7)},
                   {"separator", ToolValue::choice(" ")},
                   {"addNumber", ToolValue::flag(false)}}),
         PassphraseOptions{3, " ", true, false}},
        {"toggles", valuesOf({{"symbols", ToolValue::flag(false)}, {"avoidAmbiguous", ToolValue::flag(false)}}),
         Options{20, true, false, false}},
        {"a length beyond the field", valuesOf({{"length", ToolValue::number(1e300)}}), Options{64, true, true, true}},
        {"no number", valuesOf({{"length", ToolValue::number(nan)}}), Options{20, true, true, true}},
        {"below zero", valuesOf({{"length", ToolValue::number(-1e300)}}), Options{0, true, true, true}},
        {"too many words", valuesOf({{"kind", ToolValue::choice("memorable")}, {"words", ToolValue::number(1e12)}}),
         PassphraseOptions{10, "-", true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(PasswordTool::request(c.values), c.request) << c.name;
}

TEST_F(PasswordTest, ToolAnswers) {
    struct Case {
        const char* name;
        ToolValues values;
        std::string status;
        Tone tone;
        std::string time;
    };
    const Case cases[] = {
        {"the defaults", {}, "Very strong · 122 bits", Tone::Positive, "longer than the universe has existed"},
        {"six memorable words with a number", valuesOf({{"kind", ToolValue::choice("memorable")}}), "Strong · 68 bits",
         Tone::Positive, "about 386 years"},
        {"three words",
         valuesOf({{"kind", ToolValue::choice("memorable")},
                   {"words", ToolValue::number(3)},
                   {"addNumber", ToolValue::flag(false)}}),
         "Weak · 31 bits", Tone::Critical, "less than a second"},
        {"ten characters, no symbols, look-alikes allowed",
         valuesOf({{"length", ToolValue::number(10)},
                   {"symbols", ToolValue::flag(false)},
                   {"avoidAmbiguous", ToolValue::flag(false)}}),
         "Fair · 59 bits", Tone::Warning, "about 1 year"},
    };
    for (const Case& c : cases) {
        PasswordTool tool({.pasteboard = none});
        const Blocks answer = blocksOf(tool, "live", c.values);
        ASSERT_EQ(answer.size(), 3u) << c.name;
        EXPECT_EQ(answer[1], ToolBlock::status(c.status, c.tone)) << c.name;
        EXPECT_EQ(answer[2],
                  (ToolBlock{ToolBlock::Text{"Brute force at 10 billion guesses a second would take " + c.time + "."}}))
            << c.name;
    }
    PasswordTool tool({.pasteboard = none});
    EXPECT_EQ(secretOf(blocksOf(tool, "live", {})).size(), 20u);
    const std::string phrase = secretOf(blocksOf(tool, "live", valuesOf({{"kind", ToolValue::choice("memorable")}})));
    EXPECT_EQ(std::count(phrase.begin(), phrase.end(), '-'), 5) << phrase;
}

TEST_F(PasswordTest, EveryRunButACopyMakesANewSecret) {
    PasswordTool tool({.pasteboard = none});
    std::set<std::string> secrets;
    for (const char* action : {"live", "generate", "new", "live"}) secrets.insert(secretOf(blocksOf(tool, action, {})));
    EXPECT_EQ(secrets.size(), 4u);
}

TEST_F(PasswordTest, CopyCopiesTheShownSecretConcealed) {
    MemoryPasteboard pasteboard;
    PasswordTool tool({.pasteboard = pasteboard});
    const std::string shown = secretOf(blocksOf(tool, "live", {}));
    const Blocks copied = blocksOf(tool, "copy", {});
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0], ToolBlock::status("Copied", Tone::Positive));
    EXPECT_EQ(secretOf(copied), shown);
    EXPECT_EQ(pasteboard.text, shown);
    EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::concealed);
}

TEST_F(PasswordTest, CopyAfterAnOptionChangeMakesAndCopiesANewSecret) {
    MemoryPasteboard pasteboard;
    PasswordTool tool({.pasteboard = pasteboard});
    const std::string shown = secretOf(blocksOf(tool, "live", {}));
    const Blocks copied = blocksOf(tool, "copy", valuesOf({{"length", ToolValue::number(30)}}));
    const std::string fresh = secretOf(copied);
    EXPECT_EQ(fresh.size(), 30u);
    EXPECT_EQ(pasteboard.text, fresh);
    EXPECT_EQ(copied[0], ToolBlock::status("Copied", Tone::Positive));
    // And a copy with those options again copies that same one.
    EXPECT_EQ(secretOf(blocksOf(tool, "copy", valuesOf({{"length", ToolValue::number(30)}}))), fresh);
    EXPECT_NE(fresh.substr(0, 20), shown);
}

TEST_F(PasswordTest, WithoutSecureRandomnessNoPasswordIsMade) {
    MemoryPasteboard pasteboard;
    PasswordTool tool({.pasteboard = pasteboard,
                       .bytes = [](std::size_t) -> Result<std::string, RandomError> { return RandomError{EIO}; }});
    for (const char* action : {"live", "copy", "newPhrase"}) {
        const auto result = runPassword(tool, action, valuesOf({{"kind", ToolValue::choice("memorable")}}));
        ASSERT_FALSE(result.ok()) << action;
        EXPECT_EQ(result.error().description(), "Couldn’t get secure random numbers, so no password was made.");
    }
    EXPECT_EQ(pasteboard.writes, 0);
}

TEST(PasswordToolDeclaration, FieldsAndActions) {
    const ToolDescriptor d = PasswordTool::declaration();
    EXPECT_EQ(d.id, "tool.password");
    EXPECT_EQ(d.category, ToolCategory::everyday);
    std::vector<std::string> ids;
    for (const ToolField& f : d.fields) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"kind", "length", "numbers", "symbols", "avoidAmbiguous", "words",
                                             "capitalize", "addNumber", "separator"}));
    EXPECT_EQ(d.field("length")->kind, (ToolFieldKind{ToolFieldKind::Number{8, 64, 1, "characters"}}));
    EXPECT_EQ(d.field("avoidAmbiguous")->label, "No look-alikes");
    EXPECT_EQ(d.field("separator")->showWhen, (ToolCondition{"kind", {"memorable"}}));
    std::vector<std::string> actions;
    for (const ToolActionSpec& a : d.actions) actions.push_back(a.id);
    EXPECT_EQ(actions, (std::vector<std::string>{"generate", "copy", "new", "newPhrase"}));
    EXPECT_EQ(d.actions[1].role, VeskAction::Role::Primary);
    EXPECT_EQ(d.actions[3].title, "New Passphrase");
}

TEST_F(PasswordTest, TheBuiltInAspectLoremAndPasswordToolsAreTheRealOnes) {
    MemoryPasteboard pasteboard;
    testing::BuiltinToolsRig rig;
    rig.services.pasteboard = pasteboard;
    std::vector<std::string> real;
    for (const auto& tool : BuiltinTools::make(rig.services)) {
        const std::string& id = tool->descriptor().id;
        if (id == "tool.aspect" && dynamic_cast<AspectTool*>(tool.get())) {
            real.push_back(id);
            EXPECT_EQ(tool->descriptor(), AspectTool::declaration());
        }
        if (id == "tool.lorem" && dynamic_cast<LoremTool*>(tool.get())) {
            real.push_back(id);
            EXPECT_EQ(tool->descriptor(), LoremTool::declaration());
            blocksOf(*tool, "copy", {});
            EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::plain);
        }
        if (id == "tool.password" && dynamic_cast<PasswordTool*>(tool.get())) {
            real.push_back(id);
            EXPECT_EQ(tool->descriptor(), PasswordTool::declaration());
            const std::string shown = secretOf(blocksOf(*tool, "copy", {}));
            EXPECT_EQ(pasteboard.text, shown);
            EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::concealed);
        }
    }
    EXPECT_EQ(real, (std::vector<std::string>{"tool.aspect", "tool.lorem", "tool.password"}));
    EXPECT_EQ(pasteboard.writes, 2);
}

}  // namespace password_tool_test
}  // namespace nimbril
