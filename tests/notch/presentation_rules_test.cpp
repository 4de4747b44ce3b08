#include "app/notch/presentation_rules.h"

#include "tests/notch/fake_notch_content.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace presentation_rules_test {

using Kind = Presentation::Kind;
using testing::FakeNotchContent;

struct Scene {
    std::vector<std::string> cards;
    std::optional<std::string> peek;
    std::optional<std::string> alongside;
    bool leftChip = false;
    bool rightChip = false;
};

PresentationInputs overFullscreen(FullscreenBehavior behavior, bool hasPhysicalNotch) {
    PresentationInputs inputs;
    inputs.isOverFullscreenApp = true;
    inputs.fullscreenBehavior = behavior;
    inputs.hasPhysicalNotch = hasPhysicalNotch;
    return inputs;
}

TEST(PresentationRules, TheFirstRuleThatHoldsDecides) {
    using FB = FullscreenBehavior;
    const Scene busy{{"a", "b"}, "a", "b", true, true};
    const Scene ears{{"a"}, std::nullopt, std::nullopt, true, false};
    struct Case {
        const char* name;
        PresentationInputs inputs;
        Scene scene;
        Presentation expected;
    };
    const Case cases[] = {
        {"the onboarding's stage wins over editor and panel",
         {true, true, true, true, FB::everywhere, false},
         busy,
         Presentation::of(Kind::firstRun)},
        {"an onboarding without its stage does not decide",
         {false, true, true, false, FB::withoutNotch, false},
         busy,
         Presentation::of(Kind::editing)},
        {"the editor wins over the open panel",
         {false, true, true, false, FB::withoutNotch, false},
         busy,
         Presentation::of(Kind::editing)},
        {"the open panel wins over tucking",
         {false, false, true, true, FB::everywhere, true},
         busy,
         Presentation::of(Kind::expanded)},
        {"everywhere tucks beside a housing", overFullscreen(FB::everywhere, true), busy,
         Presentation::of(Kind::tucked)},
        {"everywhere tucks without one", overFullscreen(FB::everywhere, false), busy, Presentation::of(Kind::tucked)},
        {"withoutNotch tucks a screen without a housing", overFullscreen(FB::withoutNotch, false), busy,
         Presentation::of(Kind::tucked)},
        {"withoutNotch lets a housing screen peek", overFullscreen(FB::withoutNotch, true), busy,
         Presentation::peek("a", "b")},
        {"never lets the notch show its ears", overFullscreen(FB::never, false), ears, Presentation::of(Kind::compact)},
        {"never lets an empty notch hide", overFullscreen(FB::never, false), {}, Presentation::of(Kind::hidden)},
        {"a peek with its second card", {}, busy, Presentation::peek("a", "b")},
        {"a peek whose card is gone gives the ears",
         {},
         {{"b"}, "a", std::nullopt, true, false},
         Presentation::of(Kind::compact)},
        {"a peek whose card is gone with empty ears hides",
         {},
         {{"b"}, "a", std::nullopt, false, false},
         Presentation::of(Kind::hidden)},
        {"a gone second card leaves a single peek", {}, {{"a"}, "a", "b", false, false}, Presentation::peek("a")},
        {"chips in the right ear only",
         {},
         {{"a"}, std::nullopt, std::nullopt, false, true},
         Presentation::of(Kind::compact)},
        {"cards but no chips",
         {},
         {{"a", "b"}, std::nullopt, std::nullopt, false, false},
         Presentation::of(Kind::hidden)},
    };
    for (const Case& c : cases) {
        FakeNotchContent content;
        content.show(c.scene.cards, c.scene.peek, c.scene.alongside);
        if (c.scene.leftChip) content.chip(LayoutSide::Left, "left");
        if (c.scene.rightChip) content.chip(LayoutSide::Right, "right");
        EXPECT_EQ(presentationFor(c.inputs, &content), c.expected) << c.name;
    }
}

TEST(PresentationRules, ArrangesOnlyWhenNothingEarlierDecides) {
    FakeNotchContent content;
    content.show({"a"}, "a");
    presentationFor({}, &content);
    EXPECT_EQ(content.arrangementReads, 0);
    content.show({"a"});
    presentationFor({}, &content);
    EXPECT_EQ(content.arrangementReads, 1);
}

TEST(PresentationRules, WithoutContentNothingPeeksOrShowsChips) {
    EXPECT_EQ(presentationFor({}, nullptr), Presentation::of(Kind::hidden));
    PresentationInputs open;
    open.isExpanded = true;
    EXPECT_EQ(presentationFor(open, nullptr), Presentation::of(Kind::expanded));
}

TEST(Presentation, PeeksAreEqualWhenBothIdsAre) {
    EXPECT_EQ(Presentation::peek("a", "b"), Presentation::peek("a", "b"));
    EXPECT_NE(Presentation::peek("a", "b"), Presentation::peek("a"));
    EXPECT_NE(Presentation::peek("a"), Presentation::peek("b"));
    EXPECT_NE(Presentation::peek("a"), Presentation::of(Kind::hidden));
    EXPECT_EQ(name(Kind::firstRun), "firstRun");
}

}  // namespace presentation_rules_test
}  // namespace nimbril
