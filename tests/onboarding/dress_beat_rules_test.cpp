#include "app/onboarding/first_run/dress_beat_rules.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace dress_beat_rules_test {

using Slot = FirstRun::DressSlot;
using namespace dress_beat;

struct WornCase {
    const char* name;
    PipLook look;
    std::array<bool, 5> worn;  // hat, eyes, neck, look, pattern
};

template <typename Part>
PipLook with(PipLook look, Part PipLook::*part, Part value) {
    look.*part = value;
    return look;
}

class WornTest : public ::testing::TestWithParam<WornCase> {};

TEST_P(WornTest, ATabHasItsDotExactlyWhenItsPartIsNotTheDefault) {
    const auto& c = GetParam();
    for (std::size_t i = 0; i < kSlots.size(); ++i)
        EXPECT_EQ(isWorn(c.look, kSlots[i]), c.worn[i]) << c.name << " " << rawValue(kSlots[i]);
    EXPECT_EQ(isDefaultLook(c.look), (c.worn == std::array<bool, 5>{})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WornTest,
    ::testing::Values(WornCase{"default", {}, {}},
                      WornCase{"crown", with(PipLook{}, &PipLook::hat, PipLook::Hat::Crown), {true}},
                      WornCase{"monocle", with(PipLook{}, &PipLook::eyes, PipLook::Eyes::Monocle), {false, true}},
                      WornCase{"scarf", with(PipLook{}, &PipLook::neck, PipLook::Neck::Scarf), {false, false, true}},
                      WornCase{
                          "ghost", with(PipLook{}, &PipLook::form, PipLook::Form::Ghost), {false, false, false, true}},
                      WornCase{"rainbow",
                               with(PipLook{}, &PipLook::pattern, PipLook::Pattern::Rainbow),
                               {false, false, false, false, true}},
                      WornCase{"everything",
                               {PipLook::Form::Cat, PipLook::Hat::Bow, PipLook::Eyes::ThreeD, PipLook::Neck::Bling,
                                PipLook::Pattern::Spots},
                               {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionsCase {
    Slot slot;
    std::size_t count;
    const char* first;
    const char* firstShown;
    const char* firstSpoken;
};

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, EveryOptionOfThePartInItsOrderNothingShownAsNone) {
    const auto& c = GetParam();
    const auto shown = options({}, c.slot);
    ASSERT_EQ(shown.size(), c.count);
    EXPECT_EQ(shown.front().id, c.first);
    EXPECT_EQ(shown.front().shown, c.firstShown);
    EXPECT_EQ(shown.front().spoken, c.firstSpoken);
    // On the default look the default option is the selected one.
    EXPECT_TRUE(shown.front().selected);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_FALSE(shown[i].selected) << shown[i].id;
        EXPECT_EQ(shown[i].shown, shown[i].spoken) << shown[i].id;
        EXPECT_NE(shown[i].shown, "None");
    }
    // Two rows of five hold every tab's options.
    EXPECT_LE(shown.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsTest,
                         ::testing::Values(OptionsCase{Slot::hat, 10, "nothing", "None", "Nothing"},
                                           OptionsCase{Slot::eyes, 6, "nothing", "None", "Nothing"},
                                           OptionsCase{Slot::neck, 4, "nothing", "None", "Nothing"},
                                           OptionsCase{Slot::look, 5, "blob", "Blob", "Blob"},
                                           OptionsCase{Slot::pattern, 4, "plain", "Plain", "Plain"}));

TEST(DressBeatRulesTest, EachTilePreviewsThePetWearingItsOptionWithEverythingElseItWears) {
    const PipLook look{PipLook::Form::Bear, PipLook::Hat::Cap, PipLook::Eyes::Shades, PipLook::Neck::Scarf,
                       PipLook::Pattern::Stripes};
    const auto hats = options(look, Slot::hat);
    ASSERT_EQ(hats.size(), 10u);
    for (const auto& option : hats) {
        EXPECT_EQ(option.preview.form, look.form);
        EXPECT_EQ(option.preview.eyes, look.eyes);
        EXPECT_EQ(option.preview.neck, look.neck);
        EXPECT_EQ(option.preview.pattern, look.pattern);
        EXPECT_EQ(option.selected, option.id == "cap") << option.id;
    }
    EXPECT_EQ(hats[2].id, "tophat");
    EXPECT_EQ(hats[2].shown, "Top Hat");
    EXPECT_EQ(hats[2].preview.hat, PipLook::Hat::Tophat);
    const auto eyes = options(look, Slot::eyes);
    EXPECT_EQ(eyes[3].shown, "Heart Shades");
    EXPECT_EQ(eyes[4].shown, "3D");
    EXPECT_EQ(options(look, Slot::neck)[1].shown, "Bow Tie");
}

TEST(DressBeatRulesTest, WearingChangesOnlyThatPart) {
    const PipLook look{PipLook::Form::Cat, PipLook::Hat::Nothing, PipLook::Eyes::Glasses, PipLook::Neck::Nothing,
                       PipLook::Pattern::Spots};
    const auto crowned = wearing(look, Slot::hat, "crown");
    ASSERT_TRUE(crowned);
    EXPECT_EQ(*crowned, with(look, &PipLook::hat, PipLook::Hat::Crown));
    EXPECT_EQ(wearing(look, Slot::look, "robot")->form, PipLook::Form::Robot);
    EXPECT_EQ(*wearing(look, Slot::eyes, "glasses"), look) << "the selected tile dresses it the same again";
    // A raw value of another part, or none at all, is no option of this one.
    EXPECT_FALSE(wearing(look, Slot::hat, "scarf"));
    EXPECT_FALSE(wearing(look, Slot::pattern, ""));
    EXPECT_FALSE(wearing(look, Slot::neck, "Scarf")) << "raw values compare exactly";
}

TEST(DressBeatRulesTest, TabsAreTheCapitalisedRawValuesAndRoundTrip) {
    std::vector<std::string> titles;
    for (const Slot slot : kSlots) {
        titles.push_back(tabTitle(slot));
        EXPECT_EQ(slotNamed(rawValue(slot)), slot);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Hat", "Eyes", "Neck", "Look", "Pattern"}));
    EXPECT_FALSE(slotNamed("form"));
    EXPECT_FALSE(slotNamed("Hat"));
}

TEST(DressBeatRulesTest, SurpriseDrawsEveryPartOverAllItsOptionsAndATintOverAllTwelve) {
    std::vector<std::size_t> ranges;
    const auto last = [&](std::size_t count) {
        ranges.push_back(count);
        return count - 1;
    };
    const Surprise drawn = surprise(last);
    EXPECT_EQ(ranges, (std::vector<std::size_t>{5, 10, 6, 4, 4, 12}));
    EXPECT_EQ(drawn.look, (PipLook{PipLook::Form::Robot, PipLook::Hat::Headphones, PipLook::Eyes::Monocle,
                                   PipLook::Neck::Bling, PipLook::Pattern::Rainbow}));
    EXPECT_EQ(drawn.tint, IconTint::Teal);
    // The first of everything is the default look and white: "Plain" then has nothing to undo.
    const Surprise first = surprise([](std::size_t) { return std::size_t{0}; });
    EXPECT_TRUE(isDefaultLook(first.look));
    EXPECT_EQ(first.tint, IconTint::White);
    // A draw past the range stays inside it.
    EXPECT_EQ(surprise([](std::size_t count) { return count + 7; }).tint, IconTint::Teal);
}

TEST(DressBeatRulesTest, OnlyAStoredTextIsAName) {
    EXPECT_EQ(storedName(std::nullopt), "");
    EXPECT_EQ(storedName(PreferenceValue{std::string("Biscuit")}), "Biscuit");
    EXPECT_EQ(storedName(PreferenceValue{true}), "");
    EXPECT_EQ(storedName(PreferenceValue{3.0}), "");
}

}  // namespace dress_beat_rules_test
}  // namespace nimbril
