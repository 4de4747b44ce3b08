#include "app/settings/support/settings_window_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace settings_window_frame_test {

using namespace SettingsWindowFrame;

constexpr WindowFrame kMinimum{0, 0, 860, 840};
constexpr WindowFrame kIdeal{0, 0, 940, 880};
// A 1920 × 1080 primary and a smaller screen to its right.
const std::vector<WindowFrame> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

struct PlaceCase {
    const char* name;
    std::optional<WindowFrame> saved;
    std::vector<WindowFrame> screens;
    WindowFrame placed;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, KeepsTheFrameOnAScreenAndNeverBelowTheMinimum) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(place(c.saved, c.screens, kMinimum, kIdeal), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PlaceTest,
    ::testing::Values(
        PlaceCase{"nothingSavedIsCentredOnThePrimary", std::nullopt, kTwoScreens, {490, 100, 940, 880}},
        PlaceCase{"nothingSavedNoScreens", std::nullopt, {}, kIdeal},
        PlaceCase{
            "nothingSavedOnALowScreenKeepsItsTitleBarOnIt", std::nullopt, {{0, 0, 1280, 800}}, {170, 0, 940, 880}},
        PlaceCase{"leftOnThePrimary", WindowFrame{100, 50, 1000, 900}, kTwoScreens, {100, 50, 1000, 900}},
        PlaceCase{"leftOnTheSecond", WindowFrame{2000, 10, 900, 850}, kTwoScreens, {2000, 10, 900, 850}},
        PlaceCase{"smallerThanTheMinimumGrows", WindowFrame{100, 50, 500, 400}, kTwoScreens, {100, 50, 860, 840}},
        PlaceCase{"onAScreenThatHasGoneComesToThePrimary",
                  WindowFrame{4000, 200, 900, 850},
                  kTwoScreens,
                  {1020, 200, 900, 850}},
        PlaceCase{"hangingOffTheBottomMovesUp", WindowFrame{100, 600, 900, 850}, kTwoScreens, {100, 230, 900, 850}},
        PlaceCase{
            "partlyOnTheSecondMovesWhollyOntoIt", WindowFrame{2900, 100, 900, 850}, kTwoScreens, {2300, 100, 900, 850}},
        PlaceCase{"largerThanAShrunkScreenKeepsItsSizeAtTheCorner",
                  WindowFrame{500, 300, 3000, 2000},
                  {{0, 0, 1280, 1024}},
                  {0, 0, 3000, 2000}},
        PlaceCase{"aScreenSmallerThanTheWindowHoldsItAtItsCorner",
                  WindowFrame{50, 50, 900, 900},
                  {{0, 0, 800, 600}},
                  {0, 0, 900, 900}},
        PlaceCase{"aScreenLeftOfThePrimary",
                  WindowFrame{-1000, 100, 900, 850},
                  {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}},
                  {-1000, 100, 900, 850}},
        PlaceCase{"farOutsideIsStillBroughtBack",
                  WindowFrame{2147483000, -2147483000, 900, 850},
                  kTwoScreens,
                  {1020, 0, 900, 850}},
        PlaceCase{"noScreensKeepsItGrown", WindowFrame{-50, -60, 100, 100}, {}, {-50, -60, 860, 840}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* text;
    std::optional<WindowFrame> frame;
};

TEST(SettingsWindowFrameTest, DecodesOnlyFourWholeNumbersWithAPositiveSize) {
    const std::vector<DecodeCase> cases = {
        {"10 20 940 880", WindowFrame{10, 20, 940, 880}},
        {"-5 -7 900 850", WindowFrame{-5, -7, 900, 850}},
        {"10 20 0 880", std::nullopt},
        {"10 20 940 -1", std::nullopt},
        {"10 20 940", std::nullopt},
        {"10 20 940 880 5", std::nullopt},
        {"10  20 940 880", std::nullopt},
        {" 10 20 940 880", std::nullopt},
        {"10.5 20 940 880", std::nullopt},
        {"a b c d", std::nullopt},
        {"", std::nullopt},
        {"99999999999 0 900 900", std::nullopt},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(decode(c.text), c.frame) << '"' << c.text << '"';
}

TEST(SettingsWindowFrameTest, WhatIsEncodedDecodesToTheSameFrame) {
    for (const WindowFrame& frame :
         {WindowFrame{0, 0, 1, 1}, WindowFrame{-1280, 24, 940, 880}, WindowFrame{2147483647, -2147483647 - 1, 1, 2}})
        EXPECT_EQ(decode(encode(frame)), frame) << encode(frame);
    EXPECT_EQ(encode({-1280, 24, 940, 880}), "-1280 24 940 880");
}

TEST(SettingsWindowFrameStoreTest, KeepsTheFrameUnderItsKeyAndIgnoresWhatItCannotRead) {
    MemoryDefaultsStore suite;
    SettingsWindowFrameStore frames(suite);
    EXPECT_EQ(frames.saved(), std::nullopt);
    frames.save({30, 40, 1000, 900});
    EXPECT_EQ(suite.stringValue("SettingsWindow"), "30 40 1000 900");
    EXPECT_EQ(frames.saved(), (WindowFrame{30, 40, 1000, 900}));
    suite.set("SettingsWindow", std::string("wide"));
    EXPECT_EQ(frames.saved(), std::nullopt);
    suite.set("SettingsWindow", std::int64_t{5});
    EXPECT_EQ(frames.saved(), std::nullopt);
}

}  // namespace settings_window_frame_test
}  // namespace nimbril
