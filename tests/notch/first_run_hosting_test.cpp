// The onboarding as one notch hosts it: the beat table, taking it over, stepping away, hints and
// the end, over the notch window fakes.
#include "tests/notch/fake_hint_windows.h"
#include "tests/notch/fake_notch_window.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_run_hosting_test {

using testing::FakeFirstRun;
using testing::FakeHintWindows;
using testing::NotchWindowRig;

constexpr Point kFar{100, 600};

struct HostingRig {
    NotchWindowRig notch;
    FakeHintWindows hintWindows;
    NotchHint hints{hintWindows, notch.scheduler};
    FakeFirstRun firstRun;

    HostingRig() {
        notch.controller.hints = &hints;
        notch.move(kFar);
    }
    void begin() { notch.controller.beginFirstRun({&firstRun, nullptr, nullptr}); }
    // The onboarding tells its host of a change, as its beat or away state moves.
    void change() { firstRun.hooks.changed(); }
    std::vector<std::string> hintTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : hintWindows.shown) texts.push_back(shown.label.text);
        return texts;
    }
};

struct BeatCase {
    const char* name;
    bool waking, away, beforeConnecting, tryingIt, stage;
    bool scrim, holdsKeyboard, caption;
    double captionTop;
    bool captionTakesClicks;
};

class FirstRunHostingBeatTest : public ::testing::TestWithParam<BeatCase> {};

// The notch's closed shape ends 32 pt down: the caption hangs 20 pt under it asleep, 4 pt at the end.
TEST_P(FirstRunHostingBeatTest, TheBeatTableHolds) {
    const BeatCase& c = GetParam();
    HostingRig rig;
    rig.firstRun.waking = c.waking;
    rig.firstRun.away = c.away;
    rig.firstRun.beforeConnecting = c.beforeConnecting;
    rig.firstRun.tryingIt = c.tryingIt;
    rig.firstRun.stage = c.stage;
    rig.begin();
    const auto& windows = rig.notch.firstRunWindows;
    EXPECT_EQ(windows.scrim, c.scrim);
    EXPECT_EQ(rig.notch.panel.allowsKey, c.holdsKeyboard);
    EXPECT_EQ(rig.notch.panel.key, c.holdsKeyboard);
    EXPECT_EQ(rig.notch.controller.firstRunHoldsKeyboard(), c.holdsKeyboard);
    EXPECT_EQ(windows.captionVisible, c.caption);
    if (c.caption) {
        EXPECT_DOUBLE_EQ(windows.caption.top, c.captionTop);
        EXPECT_EQ(windows.caption.takesClicks, c.captionTakesClicks);
        EXPECT_EQ(windows.caption.large, c.tryingIt);
    }
    EXPECT_GE(rig.notch.model.firstRunChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunHostingBeatTest,
    ::testing::Values(BeatCase{"waking", true, false, true, false, true, true, true, true, 52, false},
                      BeatCase{"wakingAway", true, true, true, false, true, false, false, false, 0, false},
                      BeatCase{"pick", false, false, true, false, true, true, true, false, 0, false},
                      BeatCase{"connect", false, false, false, false, true, false, true, false, 0, false},
                      BeatCase{"pickAway", false, true, true, false, false, false, false, false, 0, false},
                      BeatCase{"tryIt", false, false, false, true, false, false, false, true, 36, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunHosting, TakingItOverEndsTheEditorUnsavedAndClosesTheNotch) {
    HostingRig rig;
    rig.notch.controller.beginEditing();
    ASSERT_TRUE(rig.notch.model.editor);
    rig.begin();
    EXPECT_FALSE(rig.notch.model.editor);
    EXPECT_EQ(rig.notch.model.editorEnds, (std::vector<std::string>{"dropped"}));
    EXPECT_FALSE(rig.notch.model.expanded);
    EXPECT_EQ(rig.notch.model.hosted, &rig.firstRun);
}

TEST(FirstRunHosting, ASecondOnboardingIsIgnored) {
    HostingRig rig;
    rig.begin();
    FakeFirstRun second;
    rig.notch.controller.beginFirstRun({&second, nullptr, nullptr});
    EXPECT_EQ(second.hostings, 0);
    EXPECT_EQ(rig.notch.model.hosted, &rig.firstRun);
}

TEST(FirstRunHosting, ConnectingFadesTheScrimWhileTheKeyboardStays) {
    HostingRig rig;
    rig.begin();
    ASSERT_TRUE(rig.notch.firstRunWindows.scrim);
    rig.firstRun.beforeConnecting = false;
    rig.change();
    EXPECT_FALSE(rig.notch.firstRunWindows.scrim);
    EXPECT_EQ(rig.notch.firstRunWindows.scrimHides, 1);
    EXPECT_TRUE(rig.notch.panel.key);
    // Repeated changes with the same keyboard state do not make the panel key again.
    rig.change();
    rig.change();
    EXPECT_EQ(rig.notch.panel.keyTakes, 1);
    EXPECT_EQ(rig.notch.firstRunWindows.scrimHides, 1);
}

struct StepCase {
    const char* name;
    bool waking, tryingIt, away;
    int stepsAway;
    std::vector<std::string> hints;
};

class FirstRunStepAwayTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FirstRunStepAwayTest, StepsAwayWithItsHint) {
    const StepCase& c = GetParam();
    HostingRig rig;
    rig.firstRun.waking = c.waking;
    rig.firstRun.tryingIt = c.tryingIt;
    rig.firstRun.away = c.away;
    rig.begin();
    rig.notch.controller.firstRunStepAway();
    EXPECT_EQ(rig.firstRun.stepsAway, c.stepsAway);
    EXPECT_EQ(rig.hintTexts(), c.hints);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRunStepAwayTest,
                         ::testing::Values(StepCase{"waking", true, false, false, 1, {}},
                                           StepCase{"pick", false, false, false, 1, {"Setup is waiting in the notch"}},
                                           StepCase{"alreadyAway", false, false, true, 0, {}},
                                           StepCase{"tryIt", false, true, false, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunHosting, TheWaitingHintHasItsDetailUnderTheVisibleNotch) {
    HostingRig rig;
    rig.begin();
    rig.notch.controller.firstRunStepAway();
    ASSERT_EQ(rig.hintWindows.shown.size(), 1u);
    EXPECT_EQ(rig.hintWindows.shown[0].label.detail,
              std::optional<std::string>("Hover it when you\u2019re ready to carry on"));
    // Below the notch's bottom (32) by the hint's gap.
    EXPECT_DOUBLE_EQ(rig.hintWindows.shown[0].frame.y, 32 + NotchHint::kGap);
}

TEST(FirstRunHosting, APickReadyWhileAwayShowsItsHint) {
    HostingRig rig;
    rig.begin();
    rig.notch.panel.visible = false;
    rig.firstRun.hooks.readyWhileAway("Weather");
    ASSERT_EQ(rig.hintWindows.shown.size(), 1u);
    EXPECT_EQ(rig.hintWindows.shown[0].label, (HintLabel{"Weather is connected", "Hover the notch to keep going"}));
}

TEST(FirstRunHosting, WithoutItsScreenNoScrimCaptionOrHintShows) {
    HostingRig rig;
    rig.notch.screens.set({ScreenInfo{9, {0, 0, 800, 600}, {0, 0, 800, 600}, std::nullopt, true}});
    rig.firstRun.waking = true;
    rig.begin();
    EXPECT_FALSE(rig.notch.firstRunWindows.scrim);
    EXPECT_FALSE(rig.notch.firstRunWindows.captionVisible);
    rig.notch.controller.hint("Anything", std::nullopt);
    EXPECT_TRUE(rig.hintWindows.shown.empty());
    // The keyboard still follows the stage.
    EXPECT_TRUE(rig.notch.panel.key);
}

TEST(FirstRunHosting, AFieldLettingGoKeepsTheKeyboardTheStageHolds) {
    HostingRig rig;
    rig.begin();
    rig.notch.controller.setNeedsKeyboard(true);
    rig.notch.controller.setNeedsKeyboard(false);
    EXPECT_TRUE(rig.notch.panel.allowsKey);
    EXPECT_TRUE(rig.notch.panel.key);
}

TEST(FirstRunHosting, TheEndLetsTheKeyboardAndWindowsGo) {
    HostingRig rig;
    rig.firstRun.waking = true;
    rig.begin();
    ASSERT_TRUE(rig.notch.firstRunWindows.captionVisible);
    rig.firstRun.hooks.finished();
    EXPECT_EQ(rig.notch.model.hosted, nullptr);
    EXPECT_FALSE(rig.notch.firstRunWindows.scrim);
    EXPECT_FALSE(rig.notch.firstRunWindows.captionVisible);
    EXPECT_FALSE(rig.notch.panel.allowsKey);
    EXPECT_FALSE(rig.notch.panel.key);
    // A later onboarding is taken over again.
    FakeFirstRun next;
    rig.notch.controller.beginFirstRun({&next, nullptr, nullptr});
    EXPECT_EQ(next.hostings, 1);
}

// A stage whose widest beat is a chosen width.
class WideStage final : public FirstRunStage {
public:
    explicit WideStage(double widest) : m_widest(widest) {}
    bool hasStage() const override { return true; }
    Size size(const NotchGeometry& geometry) const override { return {m_widest, geometry.notchSize.height}; }
    double widestWidth(const NotchGeometry&) const override { return m_widest; }

private:
    double m_widest;
};

TEST(FirstRunHosting, TheWindowGrowsForTheWidestBeatWithinTheScreenUntilTheEnd) {
    // The rig's bare 1440-point screen, once measured, makes a 676 × 780 window at x = 382.
    struct Case {
        const char* name;
        double widest;
        Rect hosting;
    };
    const Case cases[] = {
        // The glow reaches 56 pt out either side of the stage.
        {"narrower than the window", 500, {382, 0, 676, 780}},
        {"the pick beat's 700", 700, {314, 0, 812, 780}},
        {"wider", 900, {214, 0, 1012, 780}},
        {"wider than the screen", 1400, {0, 0, 1440, 780}},
    };
    for (const Case& c : cases) {
        HostingRig rig;
        rig.notch.controller.didWake();
        const Rect before = rig.notch.panel.windowFrame;
        ASSERT_EQ(before, (Rect{382, 0, 676, 780}));
        rig.notch.controller.beginFirstRun({&rig.firstRun, nullptr, std::make_shared<WideStage>(c.widest)});
        EXPECT_EQ(rig.notch.panel.windowFrame, c.hosting) << c.name;
        // A screen change while it plays keeps the grown frame.
        rig.notch.controller.didWake();
        EXPECT_EQ(rig.notch.panel.windowFrame, c.hosting) << c.name;
        rig.firstRun.hooks.finished();
        EXPECT_EQ(rig.notch.panel.windowFrame, before) << c.name;
    }
}

TEST(FirstRunHosting, HooksDoNothingOnceTheControllerHasGone) {
    FakeFirstRun firstRun;
    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeHintWindows hintWindows;
    NotchHint hints{hintWindows, scheduler};
    {
        NotchWindowRig notch;
        notch.controller.hints = &hints;
        notch.controller.beginFirstRun({&firstRun, nullptr, nullptr});
        ASSERT_EQ(firstRun.hostings, 1);
    }
    firstRun.hooks.changed();
    firstRun.hooks.readyWhileAway("Weather");
    firstRun.hooks.finished();
    EXPECT_TRUE(hintWindows.shown.empty());
}

}  // namespace first_run_hosting_test
}  // namespace nimbril
