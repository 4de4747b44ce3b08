#include "app/notch/notch_coordinator.h"

#include "fake_hint_windows.h"
#include "fake_notch_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace notch_coordinator_test {

using testing::FakeHintWindows;
using testing::FakeNotchModel;
using testing::FakeNotchPanel;
using testing::FakePointer;

struct Shared {
    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeScreenSource screens;
    FakePointer pointer;
    FullscreenReveal reveal{clock, nullptr};
    int made = 0;
    int installs = 0;
};

class FakeSite final : public NotchSite {
public:
    FakeSite(Shared& shared, const ScreenInfo& screen)
        : m_controller(
              {notchModel, notchPanel, shared.pointer, shared.screens, shared.reveal, shared.clock, shared.scheduler},
              screen.id),
          m_shared(shared) {
        notchPanel.visible = false;
        notchModel.measured = NotchGeometry::measuring(screen);
    }
    NotchWindowController& controller() override { return m_controller; }
    NotchPanelPort& panel() override { return notchPanel; }
    NotchModelPort& model() override { return notchModel; }
    void setInteractions(const VeskInteractions&) override { ++interactionsSet; }
    void install() override { ++m_shared.installs; }
    bool handleKey(const KeyEvent&) override {
        ++keysSeen;
        return takesKeys;
    }

    FakeNotchModel notchModel;
    FakeNotchPanel notchPanel;
    int interactionsSet = 0;
    bool takesKeys = false;
    int keysSeen = 0;

private:
    NotchWindowController m_controller;
    Shared& m_shared;
};

class FakeSites final : public NotchSiteFactory {
public:
    explicit FakeSites(Shared& shared) : m_shared(shared) {}
    std::unique_ptr<NotchSite> make(const ScreenInfo& screen) override {
        ++m_shared.made;
        return std::make_unique<FakeSite>(m_shared, screen);
    }

private:
    Shared& m_shared;
};

class FakeFullscreen final : public FullscreenSpaces {
public:
    std::set<std::uint32_t> ids;
    std::set<std::uint32_t> displays() const override { return ids; }
};

ScreenInfo screen(std::uint32_t id, double x, bool builtIn = false, std::optional<Size> housing = std::nullopt) {
    return {id, {x, 0, 1440, 900}, {x, 30, 1440, 870}, housing, builtIn};
}

struct Rig {
    Shared shared;
    FakeSites sites{shared};
    FakeFullscreen fullscreen;
    FakeHintWindows hintWindows;
    NotchHint hint{hintWindows, shared.scheduler};
    NotchCoordinator coordinator{{sites, shared.screens, shared.pointer, fullscreen, hint, shared.scheduler}};

    explicit Rig(std::vector<ScreenInfo> screens) {
        shared.screens.set(std::move(screens));
        shared.pointer.at = {100, 600};
        coordinator.onExpandedChange = [](bool) {};
    }
    FakeSite& site(std::uint32_t id) { return static_cast<FakeSite&>(*coordinator.site(id)); }
    void runTo(double t) { shared.scheduler.advance(t - shared.clock.now()); }
};

using Ids = std::vector<std::uint32_t>;

TEST(NotchCoordinator, DisplayModesChooseTheScreens) {
    struct Case {
        std::string name;
        std::vector<ScreenInfo> screens;
        NotchDisplayMode mode;
        Point pointer;
        Ids ids;
    };
    const auto plain = screen(1, 0);
    const auto builtIn = screen(2, 1440, true);
    const auto housing = screen(3, 2880, false, Size{200, 32});
    const std::vector<ScreenInfo> three{plain, builtIn, housing};
    const std::vector<Case> cases = {
        {"every screen", three, NotchDisplayMode::allScreens, {100, 100}, {1, 2, 3}},
        {"the screen under the pointer", three, NotchDisplayMode::screenWithCursor, {1500, 100}, {2}},
        {"no screen under the pointer: the first", three, NotchDisplayMode::screenWithCursor, {-50, -50}, {1}},
        {"the screen with a camera housing", three, NotchDisplayMode::notchScreen, {100, 100}, {3}},
        {"else the built-in screen", {plain, builtIn}, NotchDisplayMode::notchScreen, {100, 100}, {2}},
        {"else the first screen", {screen(4, 0), screen(5, 1440)}, NotchDisplayMode::notchScreen, {100, 100}, {4}},
        {"the primary screen", three, NotchDisplayMode::primaryScreen, {1500, 100}, {1}},
        {"no screens at all", {}, NotchDisplayMode::primaryScreen, {100, 100}, {}},
    };
    for (const auto& c : cases) {
        Rig rig(c.screens);
        rig.shared.pointer.at = c.pointer;
        rig.coordinator.setDisplayMode(c.mode);
        rig.coordinator.start(false);
        EXPECT_EQ(rig.coordinator.screenIDs(), c.ids) << c.name;
        for (const auto id : c.ids) EXPECT_TRUE(rig.site(id).notchPanel.visible) << c.name;
    }
}

TEST(NotchCoordinator, ANewScreenGetsItsNotchAtOnceAndEveryNotchIsRebuiltAfterTheLastChange) {
    Rig rig({screen(1, 0)});
    rig.coordinator.start(false);
    ASSERT_EQ(rig.shared.made, 1);
    EXPECT_EQ(rig.shared.installs, 1);

    rig.shared.screens.set({screen(1, 0), screen(2, 1440)});
    rig.coordinator.screensChanged();
    EXPECT_EQ(rig.coordinator.screenIDs(), (Ids{1, 2}));
    EXPECT_EQ(rig.shared.made, 2);
    const int firstMoves = rig.site(1).notchPanel.frameWrites;

    rig.runTo(0.5);
    rig.coordinator.screensChanged();  // a burst: the settled rebuild waits for the last change
    const int afterSecondChange = rig.site(2).notchPanel.frameWrites;
    rig.runTo(1.4);
    EXPECT_EQ(rig.site(2).notchPanel.frameWrites, afterSecondChange);
    rig.runTo(1.5);
    EXPECT_EQ(rig.site(2).notchPanel.frameWrites, afterSecondChange + 1);
    EXPECT_GT(rig.site(1).notchPanel.frameWrites, firstMoves);
    EXPECT_EQ(rig.shared.made, 2) << "existing notches are only repositioned";

    rig.shared.screens.set({screen(2, 1440)});
    rig.coordinator.screensChanged();
    EXPECT_EQ(rig.coordinator.screenIDs(), (Ids{2}));
}

TEST(NotchCoordinator, TheFullScreenCheckRunsNowAndHalfASecondAfterTheLastChange) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.start(false);
    rig.fullscreen.ids = {2};
    rig.coordinator.workspaceChanged();
    EXPECT_FALSE(rig.site(1).notchModel.overFullscreen);
    EXPECT_TRUE(rig.site(2).notchModel.overFullscreen);

    // The desktop settles later than it reports.
    rig.runTo(0.3);
    rig.fullscreen.ids = {1};
    rig.coordinator.workspaceChanged();
    rig.fullscreen.ids = {1, 2};
    rig.runTo(0.79);
    EXPECT_FALSE(rig.site(2).notchModel.overFullscreen);
    rig.runTo(0.8);
    EXPECT_TRUE(rig.site(1).notchModel.overFullscreen);
    EXPECT_TRUE(rig.site(2).notchModel.overFullscreen);
}

TEST(NotchCoordinator, ExpandedOpensEveryNotchAlsoOnRebuilds) {
    Rig rig({screen(1, 0)});
    rig.coordinator.start(true);
    EXPECT_TRUE(rig.site(1).notchModel.expanded);
    rig.shared.screens.set({screen(1, 0), screen(2, 1440)});
    rig.coordinator.screensChanged();
    EXPECT_TRUE(rig.site(2).notchModel.expanded);
    rig.coordinator.collapseAll();
    EXPECT_TRUE(rig.site(1).notchModel.expanded);
    EXPECT_TRUE(rig.site(2).notchModel.expanded);
}

TEST(NotchCoordinator, HidingTwiceShowsOneHint) {
    Rig rig({screen(1, 0)});
    rig.coordinator.start(false);
    rig.site(1).controller().setExpanded(true);
    std::vector<bool> told;
    rig.coordinator.onExpandedChange = [&](bool any) { told.push_back(any); };

    rig.coordinator.setHiddenByUser(true, "Notch hidden");
    rig.coordinator.setHiddenByUser(true, "Notch hidden");
    EXPECT_EQ(rig.hintWindows.shown.size(), 1u);
    EXPECT_EQ(rig.hintWindows.shown[0].frame.y, 38) << "below the top of the work area";
    EXPECT_FALSE(rig.site(1).notchModel.expanded);
    EXPECT_FALSE(rig.site(1).notchPanel.visible);
    EXPECT_EQ(told, (std::vector<bool>{false, false})) << "once for the close, once for the hiding";

    // A screen added while hidden stays hidden.
    rig.shared.screens.set({screen(1, 0), screen(2, 1440)});
    rig.coordinator.screensChanged();
    EXPECT_FALSE(rig.site(2).notchPanel.visible);

    rig.coordinator.setHiddenByUser(false, std::nullopt);
    EXPECT_TRUE(rig.site(1).notchPanel.visible);
    EXPECT_TRUE(rig.site(2).notchPanel.visible);
}

TEST(NotchCoordinator, HidingWithoutScreensShowsNoHint) {
    Rig rig({});
    rig.coordinator.start(false);
    rig.coordinator.setHiddenByUser(true, "Notch hidden");
    EXPECT_TRUE(rig.hintWindows.shown.empty());
}

TEST(NotchCoordinator, TheNotchFollowsThePointerOnlyWhileClosed) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.setDisplayMode(NotchDisplayMode::screenWithCursor);
    rig.coordinator.start(false);
    ASSERT_EQ(rig.coordinator.screenIDs(), (Ids{1}));

    rig.site(1).controller().setExpanded(true);
    rig.shared.pointer.at = {2000, 600};
    rig.coordinator.cursorMoved();
    EXPECT_EQ(rig.coordinator.screenIDs(), (Ids{1})) << "an open notch stays under the person";

    rig.site(1).controller().setExpanded(false);
    rig.runTo(0.01);
    EXPECT_EQ(rig.coordinator.screenIDs(), (Ids{2}));

    rig.coordinator.setDisplayMode(NotchDisplayMode::primaryScreen);
    rig.coordinator.cursorMoved();
    EXPECT_EQ(rig.coordinator.screenIDs(), (Ids{1}));
    const int made = rig.shared.made;
    rig.coordinator.setDisplayMode(NotchDisplayMode::primaryScreen);
    EXPECT_EQ(rig.shared.made, made);
}

TEST(NotchCoordinator, SettingsReachEveryNotchExistingAndNew) {
    Rig rig({screen(1, 0)});
    rig.coordinator.start(false);
    NotchBehavior behavior;
    behavior.hideFromScreenRecording = true;
    behavior.hoverDelay = 0.3;
    rig.coordinator.setBehavior(behavior);
    rig.coordinator.setFullscreenBehavior(FullscreenBehavior::never);
    rig.coordinator.setInteractions(VeskInteractions{});
    rig.shared.screens.set({screen(1, 0), screen(2, 1440)});
    rig.coordinator.screensChanged();
    for (const std::uint32_t id : {1u, 2u}) {
        EXPECT_TRUE(rig.site(id).notchPanel.hiddenFromCapture) << id;
        EXPECT_EQ(rig.site(id).controller().behavior, behavior) << id;
        EXPECT_EQ(rig.site(id).notchModel.fullscreenBehavior, FullscreenBehavior::never) << id;
        EXPECT_GE(rig.site(id).interactionsSet, 1) << id;
    }
}

TEST(NotchCoordinator, TheHintHangsBelowTheVisibleNotch) {
    Rig rig({screen(1, 0)});
    rig.coordinator.start(false);
    rig.coordinator.showHint("Copied", std::nullopt);
    ASSERT_EQ(rig.hintWindows.shown.size(), 1u);
    EXPECT_EQ(rig.hintWindows.shown[0].frame.y, FakeNotchModel::kClosed.bottom() + NotchHint::kGap);

    // Ordered out: the hint places itself below the top of the work area.
    rig.coordinator.setHiddenByUser(true, std::nullopt);
    rig.coordinator.showHint("Copied", std::nullopt);
    EXPECT_EQ(rig.hintWindows.shown.back().frame.y, 38);
}

TEST(NotchCoordinator, TheActiveControllerRunsCommands) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.start(false);
    rig.coordinator.setHiddenByUser(true, std::nullopt);
    rig.shared.pointer.at = {2000, 600};
    rig.coordinator.withActiveController([](NotchWindowController& c) { c.toggle(); });
    EXPECT_FALSE(rig.coordinator.isHiddenByUser());
    EXPECT_TRUE(rig.site(2).notchModel.expanded);
    EXPECT_FALSE(rig.site(1).notchModel.expanded);
    EXPECT_TRUE(rig.coordinator.isAnyExpanded());
}

TEST(NotchCoordinator, OnlyTheActiveNotchOpensTheEditor) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.start(false);
    rig.site(1).controller().setExpanded(true);
    rig.shared.pointer.at = {2000, 600};
    rig.coordinator.beginEditing();
    EXPECT_FALSE(rig.site(1).notchModel.expanded);
    EXPECT_TRUE(rig.site(2).notchModel.editor);
    EXPECT_TRUE(rig.site(2).notchModel.expanded);
}

TEST(NotchCoordinator, MakingWayForAPromptStepsTheOnboardingAsideAndClosesTheRest) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.start(false);
    rig.site(1).notchModel.onboarding = std::make_unique<testing::FakeFirstRun>();
    int stepsAway = 0;
    rig.site(1).controller().firstRunStepAway = [&] { ++stepsAway; };
    rig.site(2).controller().setExpanded(true);
    rig.coordinator.makeWayForSystemPrompt();
    EXPECT_EQ(stepsAway, 1);
    EXPECT_FALSE(rig.site(2).notchModel.expanded);
}

TEST(NotchCoordinator, TheOnboardingStartsOnTheNotchUnderThePointerAndTheOthersClose) {
    struct Case {
        const char* name;
        Point pointer;
        std::uint32_t host;
    };
    for (const Case& c : {Case{"pointer on the second screen", {1500, 600}, 2},
                          Case{"pointer off every screen: the first notch", {-50, -50}, 1}}) {
        Rig rig({screen(1, 0), screen(2, 1440)});
        rig.coordinator.start(false);
        const std::uint32_t other = c.host == 1 ? 2 : 1;
        rig.site(other).controller().setExpanded(true);
        rig.coordinator.setHiddenByUser(true, std::nullopt);
        rig.shared.pointer.at = c.pointer;
        testing::FakeFirstRun firstRun;
        rig.coordinator.beginFirstRun({&firstRun, nullptr, nullptr});
        EXPECT_FALSE(rig.coordinator.isHiddenByUser()) << c.name;
        EXPECT_EQ(rig.site(c.host).notchModel.hosted, &firstRun) << c.name;
        EXPECT_EQ(rig.site(other).notchModel.hosted, nullptr) << c.name;
        EXPECT_FALSE(rig.site(other).notchModel.expanded) << c.name;
        EXPECT_EQ(firstRun.hostings, 1) << c.name;
    }
}

TEST(NotchCoordinator, AnOnboardingAskedForBeforeAnyNotchStartsOnTheFirstMade) {
    Rig rig({});
    rig.coordinator.start(false);
    testing::FakeFirstRun firstRun;
    rig.coordinator.beginFirstRun({&firstRun, nullptr, nullptr});
    EXPECT_EQ(firstRun.hostings, 0);
    rig.shared.screens.set({screen(1, 0)});
    rig.coordinator.screensChanged();
    EXPECT_EQ(rig.site(1).notchModel.hosted, &firstRun);
    // Later rebuilds do not hand it over again.
    rig.coordinator.screensChanged();
    EXPECT_EQ(firstRun.hostings, 1);
}

TEST(NotchCoordinator, AnOpenedWebPageReachesEveryNotch) {
    Rig rig({screen(1, 0), screen(2, 1440)});
    rig.coordinator.start(false);
    std::vector<int> stepsAway(2, 0);
    for (std::size_t i : {0u, 1u})
        rig.site(static_cast<std::uint32_t>(i + 1)).controller().firstRunStepAway = [&stepsAway, i] { ++stepsAway[i]; };
    rig.coordinator.webPageOpened();
    EXPECT_EQ(stepsAway, (std::vector<int>{1, 1}));
}

TEST(NotchCoordinator, AKeyGoesToEachNotchUntilOneTakesIt) {
    Rig rig({screen(1, 0), screen(2, 1440), screen(3, 2880)});
    rig.coordinator.start(false);
    EXPECT_FALSE(rig.coordinator.handleKey({KeyCode::escape, "\x1b", {}, {}}));
    rig.site(2).takesKeys = true;
    EXPECT_TRUE(rig.coordinator.handleKey({KeyCode::escape, "\x1b", {}, {}}));
    EXPECT_EQ(rig.site(1).keysSeen, 2);
    EXPECT_EQ(rig.site(2).keysSeen, 2);
    EXPECT_EQ(rig.site(3).keysSeen, 1) << "a taken key goes no further";
}

}  // namespace notch_coordinator_test
}  // namespace nimbril
