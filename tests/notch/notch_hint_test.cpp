#include "app/notch/notch_hint.h"

#include "fake_hint_windows.h"

#include "app/platform/manual_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace notch_hint_test {

using testing::FakeHintWindows;

std::string words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "word ";
    return text;
}

const ScreenInfo kScreen{1, {0, 0, 1440, 900}, {0, 30, 1440, 870}, std::nullopt, true};

TEST(NotchHint, ReadingTimeGrowsWithTheWords) {
    struct Case {
        std::string text;
        std::optional<std::string> detail;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"Setup is waiting in the notch", std::nullopt, 2.6},
        {"one two three four five six seven eight nine ten", "and four more words", 4.1},
        {"", std::nullopt, 2.6},
        {"a b c d e f g h i", std::nullopt, 2.85},
        {"a  b\tc\nd \n e f g h i", std::nullopt, 2.85},  // runs of white space separate once
        {"a b c d e f g h", "i", 2.85},                   // counted across text and detail
        {words(29), std::nullopt, 7.85},
        {words(30), std::nullopt, 8.0},  // 8.1 s, held to the most
        {words(40), std::nullopt, 8.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NotchHint::readingTime(c.text, c.detail), c.seconds) << c.text;
}

TEST(NotchHint, HangsCentredBelowItsTopInsideTheWorkArea) {
    struct Case {
        std::optional<double> below;
        double y;
    };
    const std::vector<Case> cases = {
        {40.0, 48},          // below the notch
        {std::nullopt, 38},  // below the top of the work area
        {10.0, 38},          // above the work area: clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotchHint::frame({200, 40}, kScreen, c.below), (Rect{620, c.y, 200, 40})) << c.y;
}

TEST(NotchHint, FadesOutAfterItsReadingTime) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    FakeHintWindows windows;
    NotchHint hint(windows, scheduler);
    hint.show("Notch hidden", "Bring it back from the menu", kScreen, 40.0);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_TRUE(windows.shown[0].fadeIn);
    EXPECT_EQ(windows.shown[0].frame, (Rect{570, 48, 300, 40}));
    EXPECT_EQ(windows.announced, std::vector<std::string>{"Notch hidden. Bring it back from the menu"});

    scheduler.advance(2.5);
    EXPECT_TRUE(windows.shown[0].events.empty());
    scheduler.advance(0.1);
    EXPECT_EQ(windows.shown[0].events, std::vector<std::string>{"fade " + std::to_string(0.3)});
    EXPECT_TRUE(hint.isShowing());
    scheduler.advance(0.3);
    EXPECT_EQ(windows.shown[0].events.back(), "out");
    EXPECT_FALSE(hint.isShowing());
}

TEST(NotchHint, ReducedMotionShowsAndRemovesAtOnce) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    FakeHintWindows windows;
    windows.reduce = true;
    NotchHint hint(windows, scheduler);
    hint.show("Setup is waiting in the notch", std::nullopt, kScreen, std::nullopt);
    EXPECT_FALSE(windows.shown[0].fadeIn);
    EXPECT_EQ(windows.announced, std::vector<std::string>{"Setup is waiting in the notch"});
    scheduler.advance(2.6);
    EXPECT_EQ(windows.shown[0].events, std::vector<std::string>{"out"});
    EXPECT_FALSE(hint.isShowing());
}

TEST(NotchHint, ANewHintReplacesTheOldAtOnce) {
    for (const double secondAt : {1.0, 2.7}) {  // while up, and while fading out
        ManualClock clock;
        ManualScheduler scheduler(clock);
        FakeHintWindows windows;
        NotchHint hint(windows, scheduler);
        hint.show("first", std::nullopt, kScreen, std::nullopt);
        scheduler.advance(secondAt);
        hint.show("second", std::nullopt, kScreen, std::nullopt);
        EXPECT_EQ(windows.shown[0].events.back(), "out") << secondAt;
        const auto firstEvents = windows.shown[0].events;
        scheduler.advance(2.5);
        EXPECT_TRUE(windows.shown[1].events.empty()) << "the first hint's end leaves the second in place";
        EXPECT_EQ(windows.shown[0].events, firstEvents);
        EXPECT_TRUE(hint.isShowing());
        scheduler.advance(10);
        EXPECT_FALSE(hint.isShowing());
    }
}

TEST(NotchHint, WhileTheSessionIsLockedNoHintShowsOrIsSpokenNowOrAfter) {
    struct Case {
        std::string name;
        // Seconds after the first hint that the session locks, and how long it stays locked.
        double lockAt;
        double lockedFor;
    };
    const Case cases[] = {
        {"locked while it shows", 1.0, 1.0},
        {"locked while it fades", 2.7, 0.5},
        {"locked after it went", 4.0, 1.0},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        FakeHintWindows windows;
        NotchHint hint(windows, scheduler);
        hint.show("Deploy finished", std::nullopt, kScreen, std::nullopt);
        scheduler.advance(c.lockAt);
        hint.setSuppressed(true);
        EXPECT_FALSE(hint.isShowing()) << c.name;
        EXPECT_EQ(windows.shown[0].events.back(), "out") << c.name;
        // Due while locked: dropped, never shown or spoken later with what it said then.
        hint.show("Secret project build needs you", std::nullopt, kScreen, std::nullopt);
        EXPECT_FALSE(hint.isShowing()) << c.name;
        scheduler.advance(c.lockedFor);
        hint.setSuppressed(false);
        scheduler.advance(10);
        EXPECT_EQ(windows.shown.size(), 1u) << c.name;
        EXPECT_EQ(windows.announced, std::vector<std::string>{"Deploy finished"}) << c.name;
        // After the unlock a new hint shows as before.
        hint.show("Copied", std::nullopt, kScreen, std::nullopt);
        EXPECT_TRUE(hint.isShowing()) << c.name;
        ASSERT_EQ(windows.shown.size(), 2u) << c.name;
        EXPECT_EQ(windows.shown[1].label.text, "Copied") << c.name;
    }
}

TEST(NotchHint, AHintUnderAScreenLockerIsNeitherKeptNorSpoken) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    FakeHintWindows windows;
    NotchHint hint(windows, scheduler);
    windows.covered = true;
    hint.show("Secret project build needs you", std::nullopt, kScreen, std::nullopt);
    EXPECT_FALSE(hint.isShowing());
    EXPECT_TRUE(windows.announced.empty());
    scheduler.advance(10);
    windows.covered = false;
    hint.show("Copied", std::nullopt, kScreen, std::nullopt);
    EXPECT_TRUE(hint.isShowing());
    EXPECT_EQ(windows.announced, std::vector<std::string>{"Copied"});
}

}  // namespace notch_hint_test
}  // namespace nimbril
