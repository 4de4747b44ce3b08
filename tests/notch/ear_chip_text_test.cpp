#include "app/notch/ear_chip_text.h"

#include <gtest/gtest.h>

#include "tests/layout/vesk_fixtures.h"

namespace nimbril {
namespace ear_chip_text_test {

using fixtures::card;

Arrangement::Chip chip(VeskPtr vesk, std::string key = "src", ChipStyle style = ChipStyle::IconAndValue,
                       std::size_t count = 1) {
    return {EarItem{std::move(key), EarRule::Always, style}, std::move(vesk), count, false};
}

TEST(EarChipTextTest, LongLabelsAreCutAtAWordWithinTheLimit) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Deployment pipeline status", "Deployment\u2026"},
        {"Supercalifragilistic", "Supercalifr\u2026"},
        {"Build, deploy", "Build, deploy"},
        {"Build: main, fast", "Build: main\u2026"},
        {"Exactly 14 char", "Exactly 14\u2026"},
        {"Fourteen chars", "Fourteen chars"},
        {"  spaced    out words here", "spaced out\u2026"},
        {"", ""},
        // Characters are what a person sees: a flag of two code points counts once.
        {"\U0001F1E9\U0001F1EA Deployments today", "\U0001F1E9\U0001F1EA\u2026"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortenedLabel(c.text), c.expected) << c.text;
}

TEST(EarChipTextTest, TheLabelFallsThroughEmptyTextsToTheShortenedTitle) {
    struct Case {
        const char* name;
        std::optional<std::string> layoutLabel;
        std::optional<std::string> shortText;
        const char* expected;
    };
    const Case cases[] = {
        {"the layout's label", "Prod", "CI", "Prod"},
        {"an empty label gives the short text", "", "CI", "CI"},
        {"no label gives the short text", std::nullopt, "CI", "CI"},
        {"an empty short text gives the title", "", "", "Deployment\u2026"},
        {"nothing but the title", std::nullopt, std::nullopt, "Deployment\u2026"},
    };
    for (const Case& c : cases) {
        Vesk vesk = card("src/a", "src").title("Deployment pipeline status").vesk();
        vesk.payload.short_ = c.shortText;
        NotchLayout layout;
        if (c.layoutLabel) layout.appearance["src"].label = c.layoutLabel;
        EXPECT_EQ(earChipLabel(chip(std::make_shared<const Vesk>(vesk)), layout), c.expected) << c.name;
    }
}

TEST(EarChipTextTest, ChipsAreReadWithTheirStateAndHowManyMoreTheyHold) {
    const VeskPtr build = card("src/a", "src").title("Build").state(VeskState::Running);
    EXPECT_EQ(earChipAccessibilityLabel(chip(build, "src", ChipStyle::Icon, 3)), "Build, running, and 2 more");
    EXPECT_EQ(earChipAccessibilityLabel(chip(build, "src", ChipStyle::Icon, 1)), "Build, running");

    struct Case {
        VeskState state;
        const char* word;
    };
    const Case words[] = {
        {VeskState::Idle, "idle"},         {VeskState::Running, "running"},  {VeskState::Attention, "needs attention"},
        {VeskState::Stalled, "stalled"},   {VeskState::Success, "finished"}, {VeskState::Failure, "failed"},
        {VeskState::Stale, "out of date"}, {VeskState::Offline, "offline"},  {VeskState::Empty, "empty"}};
    for (const Case& c : words) EXPECT_EQ(spokenStateWord(c.state), c.word);
}

TEST(EarChipTextTest, TheEarsAreReadLeftThenRightWithoutTheOverflow) {
    Arrangement none;
    EXPECT_EQ(earsAccessibilityLabel(none), "No live vesks");
    none.leftOverflow.push_back(chip(card("x/a", "x").title("Hidden")));
    EXPECT_EQ(earsAccessibilityLabel(none), "No live vesks");

    Arrangement both;
    both.right.push_back(chip(card("r/a", "r").title("Mail").state(VeskState::Attention), "r"));
    both.left.push_back(chip(card("l/a", "l").title("Build").state(VeskState::Failure), "l"));
    both.left.push_back(chip(card("l/b", "l2").title("Tests").state(VeskState::Success), "l2"));
    EXPECT_EQ(earsAccessibilityLabel(both), "Build, failed; Tests, finished; Mail, needs attention");
}

TEST(EarChipTextTest, TheSignatureNamesEachChipAndTheOverflowCount) {
    NotchLayout layout;
    layout.appearance["b"].label = "Mine";
    const std::vector<Arrangement::Chip> chips = {
        chip(card("a/1", "a").state(VeskState::Running), "a", ChipStyle::Value),
        chip(card("b/1", "b").state(VeskState::Attention), "b", ChipStyle::LabelAndValue),
    };
    EXPECT_EQ(earSignature(chips, {}, layout),
              (std::vector<std::string>{"a|value||false", "b|labelAndValue|Mine|true", "+0"}));

    const std::vector<Arrangement::Chip> acknowledged = {
        chip(card("a/1", "a").state(VeskState::Running), "a", ChipStyle::Value),
        chip(card("b/1", "b").state(VeskState::Attention).acknowledged(), "b", ChipStyle::LabelAndValue),
    };
    const std::vector<Arrangement::Chip> overflow(5, chip(card("c/1", "c")));
    EXPECT_EQ(earSignature(acknowledged, overflow, layout),
              (std::vector<std::string>{"a|value||false", "b|labelAndValue|Mine|false", "+5"}));
}

TEST(EarChipTextTest, OverflowDotsTurnAmberForUnseenTroubleAndStillLoudFailures) {
    struct Case {
        const char* name;
        VeskPtr vesk;
        bool amber;
    };
    const Case cases[] = {
        {"attention, not acknowledged", card("a/1", "a").state(VeskState::Attention), true},
        {"attention, acknowledged", card("a/1", "a").state(VeskState::Attention).acknowledged(), false},
        {"failure, not acknowledged", card("a/1", "a").state(VeskState::Failure), true},
        {"failure, acknowledged but loud", card("a/1", "a").state(VeskState::Failure).acknowledged().loud(), true},
        {"failure, acknowledged and quiet", card("a/1", "a").state(VeskState::Failure).acknowledged(), false},
        {"stalled, acknowledged but loud", card("a/1", "a").state(VeskState::Stalled).acknowledged().loud(), true},
        {"running", card("a/1", "a").state(VeskState::Running), false},
        {"success", card("a/1", "a").state(VeskState::Success), false},
    };
    for (const Case& c : cases) {
        const std::vector<Arrangement::Chip> overflow = {chip(card("q/1", "q").state(VeskState::Idle), "q"),
                                                         chip(c.vesk)};
        EXPECT_EQ(overflowWantsAttention(overflow), c.amber) << c.name;
    }
    EXPECT_FALSE(overflowWantsAttention({}));
}

TEST(EarChipTextTest, AtMostThreeDotsStandForTheOverflow) {
    const Arrangement::Chip one = chip(card("a/1", "a"));
    EXPECT_EQ(overflowDotCount({}), 0u);
    EXPECT_EQ(overflowDotCount({one}), 1u);
    EXPECT_EQ(overflowDotCount(std::vector<Arrangement::Chip>(3, one)), 3u);
    EXPECT_EQ(overflowDotCount(std::vector<Arrangement::Chip>(5, one)), 3u);
}

}  // namespace ear_chip_text_test
}  // namespace nimbril

namespace nimbril {
namespace ear_chip_text_test {

TEST(EarChipLookTest, WhatEachStyleDrawsForTheCard) {
    using Content = EarChipLook::Content;
    struct Case {
        const char* name;
        ChipStyle style;
        VeskPtr vesk;
        EarChipLook look;
    };
    const Case cases[] = {
        {"icon and value",
         ChipStyle::IconAndValue,
         fixtures::card("a/1", "a").state(VeskState::Running),
         {true, false, Content::glance}},
        {"icon and value in attention",
         ChipStyle::IconAndValue,
         fixtures::card("a/1", "a").state(VeskState::Attention),
         {true, false, Content::attentionLabel}},
        {"acknowledged attention shows the glance again",
         ChipStyle::IconAndValue,
         fixtures::card("a/1", "a").state(VeskState::Attention).acknowledged(),
         {true, false, Content::glance}},
        {"value of a running card has no icon",
         ChipStyle::Value,
         fixtures::card("a/1", "a").state(VeskState::Running),
         {false, false, Content::glance}},
        {"value of a failed card shows the icon",
         ChipStyle::Value,
         fixtures::card("a/1", "a").state(VeskState::Failure),
         {true, false, Content::glance}},
        {"icon of a stale card has a badge",
         ChipStyle::Icon,
         fixtures::card("a/1", "a").stale(),
         {true, true, Content::none}},
        {"icon of a running card has none",
         ChipStyle::Icon,
         fixtures::card("a/1", "a").state(VeskState::Running),
         {true, false, Content::none}},
        {"icon in attention stays an icon",
         ChipStyle::Icon,
         fixtures::card("a/1", "a").state(VeskState::Attention),
         {true, true, Content::none}},
        {"label and value",
         ChipStyle::LabelAndValue,
         fixtures::card("a/1", "a").state(VeskState::Running),
         {true, false, Content::labelThenGlance}},
    };
    for (const Case& c : cases) EXPECT_EQ(earChipLook(c.style, *c.vesk), c.look) << c.name;
}

}  // namespace ear_chip_text_test
}  // namespace nimbril
