#include "app/tools/regex/regex_tester.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace nimbril {
namespace regex_tester_test {

using RegexTester::Flags;

struct ProblemCase {
    const char* name;
    std::string pattern;
    std::optional<std::string> problem;
};

class RegexPreCheck : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(RegexPreCheck, NamesTheFirstMistake) {
    EXPECT_EQ(RegexTester::problem(GetParam().pattern), GetParam().problem) << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegexPreCheck,
    ::testing::Values(
        ProblemCase{"unclosed_group", R"((\d+-(\w+))", "The ( at position 1 is never closed with )."},
        ProblemCase{"unmatched_close", "a)", "The ) at position 2 has no matching (."},
        ProblemCase{"unclosed_class", "[abc", "The [ at position 1 is never closed with ]."},
        ProblemCase{"star_first", "*a", "The * at position 1 has nothing before it to repeat."},
        ProblemCase{"double_star", "a**", "The * at position 3 has nothing before it to repeat."},
        ProblemCase{"plus_after_bar", "a|+", "The + at position 3 has nothing before it to repeat."},
        ProblemCase{"lazy_star", "a*?", std::nullopt}, ProblemCase{"lazy_plus", "a+?", std::nullopt},
        ProblemCase{"lazy_question", "a??", std::nullopt}, ProblemCase{"possessive", "a++", std::nullopt},
        ProblemCase{"lazy_count", "a{2}?", std::nullopt}, ProblemCase{"inline_option", "(?i)abc", std::nullopt},
        ProblemCase{"named_group", R"((?<year>\d{4}))", std::nullopt},
        ProblemCase{"backwards_count", "a{5,2}", "{5,2} at position 2 repeats at least more than at most."},
        ProblemCase{"count_first", "{3}a", "The {…} at position 1 has nothing before it to repeat."},
        ProblemCase{"open_count", "a{2,}", std::nullopt}, ProblemCase{"brace_without_low_end", "a{,5}", std::nullopt},
        ProblemCase{"brace_with_a_word", "a{x}", std::nullopt}, ProblemCase{"brace_never_closed", "a{3", std::nullopt},
        ProblemCase{"bracket_first_in_class", "[]a]", std::nullopt},
        ProblemCase{"bracket_first_in_negated_class", "[^]a]", std::nullopt},
        ProblemCase{"escaped_bracket_in_class", R"([\]]+)", std::nullopt},
        ProblemCase{"lone_backslash", R"(ab\)", "A pattern can’t end with a lone \\. Escape it as \\\\."},
        ProblemCase{"lone_backslash_in_class", R"([a\)", "A pattern can’t end with a lone \\. Escape it as \\\\."},
        ProblemCase{"positions_count_characters", "éé👍🏽)", "The ) at position 4 has no matching (."},
        ProblemCase{"last_open_group_named", "(a(b", "The ( at position 3 is never closed with )."},
        ProblemCase{"class_reported_before_group", "([a", "The [ at position 2 is never closed with ]."},
        ProblemCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegexTester, SlashFormSwitchesFlagsOn) {
    const Flags none;
    EXPECT_EQ(RegexTester::splitSlashes("/\\d+/gi", none), std::make_pair(std::string("\\d+"), Flags{true}));
    EXPECT_EQ(RegexTester::splitSlashes("/\\d+/", Flags{false, true}),
              std::make_pair(std::string("\\d+"), Flags{false, true}));
    EXPECT_EQ(RegexTester::splitSlashes("/a b/msx", none),
              std::make_pair(std::string("a b"), Flags{false, true, true, true}));
    EXPECT_EQ(RegexTester::splitSlashes("/a/z", none), std::make_pair(std::string("/a/z"), none));
    EXPECT_EQ(RegexTester::splitSlashes("/", none), std::make_pair(std::string("/"), none));
    EXPECT_EQ(RegexTester::splitSlashes("/abc", none), std::make_pair(std::string("/abc"), none));
    EXPECT_EQ(RegexTester::splitSlashes("a/b/", none), std::make_pair(std::string("a/b/"), none));
}

TEST(RegexTester, GroupNamesSkipLookBehindsEscapesAndClasses) {
    EXPECT_EQ(RegexTester::groupNames(R"((?<year>\d{4})-(\d{2})-(?'day'\d\d))"),
              (std::map<int, std::string>{{1, "year"}, {3, "day"}}));
    EXPECT_EQ(RegexTester::groupNames(R"((?<=a)(?<!b)(?:c)(?P<name>d)\((e)[(](f))"),
              (std::map<int, std::string>{{1, "name"}}));
}

TEST(RegexTester, MatchesCarryTheirGroupsAndUtf16Ranges) {
    const auto found = RegexTester::run(R"((?<year>\d{4})-(\d{2}))", {}, "é 2026-12");
    ASSERT_TRUE(found.ok()) << found.error().message;
    ASSERT_EQ(found->matches.size(), 1u);
    const RegexTester::Match& match = found->matches.front();
    EXPECT_EQ(match.range, (ToolRange{2, 7}));
    EXPECT_EQ(match.text, "2026-12");
    EXPECT_EQ(match.groups, (std::vector<RegexTester::Group>{{"<year>", "2026"}, {"$2", "12"}}));
    EXPECT_FALSE(found->truncated);
}

TEST(RegexTester, FlagsReachTheEngine) {
    EXPECT_EQ(RegexTester::run("/ABC/i", {}, "abc")->matches.size(), 1u);
    EXPECT_EQ(RegexTester::run("ABC", {}, "abc")->matches.size(), 0u);
    EXPECT_EQ(RegexTester::run("^b", {}, "a\nb")->matches.size(), 0u);
    EXPECT_EQ(RegexTester::run("^b", Flags{false, true}, "a\nb")->matches.size(), 1u);
    EXPECT_EQ(RegexTester::run("a.b", {}, "a\nb")->matches.size(), 0u);
    EXPECT_EQ(RegexTester::run("a.b", Flags{false, false, true}, "a\nb")->matches.size(), 1u);
    EXPECT_EQ(RegexTester::run("/a b # note/x", {}, "ab")->matches.size(), 1u);
}

TEST(RegexTester, KeepsFiveHundredMatches) {
    const auto found = RegexTester::run(R"(\d)", {}, std::string(1'000, '7'));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->matches.size(), 500u);
    EXPECT_TRUE(found->truncated);
    EXPECT_EQ(found->matches.back().range, (ToolRange{499, 1}));
    const auto exactly = RegexTester::run(R"(\d)", {}, std::string(500, '7'));
    EXPECT_EQ(exactly->matches.size(), 500u);
    EXPECT_FALSE(exactly->truncated);
}

TEST(RegexTester, RefusalsHaveFixedSentences) {
    EXPECT_EQ(RegexTester::run("a{1,2", {}, "a").error().message,
              "This pattern isn’t valid. Check its brackets, "
              "escapes and quantifiers.");
    EXPECT_EQ(RegexTester::run("(?<x)", {}, "a").error().message,
              "This pattern isn’t valid. Check its brackets, escapes and quantifiers.");
    EXPECT_EQ(RegexTester::run("a)", {}, "a").error().message, "The ) at position 2 has no matching (.");
}

// A search that backtracks without end stops after about a second.
TEST(RegexTester, StopsABacktrackingSearch) {
    const auto started = std::chrono::steady_clock::now();
    const auto found = RegexTester::run("(a+)+$", {}, std::string(30, 'a') + "b");
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().message,
              "This pattern takes too long on this text: it backtracks a lot. Make it more specific, like [^,]+ "
              "instead of .*");
    EXPECT_GE(took, std::chrono::milliseconds(900));
}

TEST(RegexTester, AStopFromTheCallerEndsTheSearch) {
    int asked = 0;
    const auto found = RegexTester::run("(a+)+$", {}, std::string(30, 'a') + "b", [&] { return ++asked > 2; });
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found->matches.empty());
    EXPECT_EQ(asked, 3);
}

}  // namespace regex_tester_test
}  // namespace nimbril
