#include "fake_notch_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nimbril {
namespace notch_window_controller_test {

using testing::FakeFirstRun;
using testing::NotchWindowRig;

constexpr Point kFar{100, 600};
constexpr Point kOnNotch{700, 16};

TEST(NotchWindowController, OpeningOnAnOpenNotchOnlyCancelsAPendingHover) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.setExpanded(true);
    std::vector<bool> told;
    rig.controller.onExpandedChange = [&](bool e) { told.push_back(e); };
    rig.move(Point{700, 420});
    ASSERT_EQ(rig.controller.pendingDirection(), false);
    rig.controller.setExpanded(true);
    EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt);
    EXPECT_TRUE(told.empty());
    rig.runTo(1);
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchWindowController, OpeningEndsThePeekAndAcknowledges) {
    for (const bool offering : {false, true}) {
        NotchWindowRig rig;
        rig.model.peek = "z";
        rig.model.offering = offering;
        std::vector<bool> told;
        rig.controller.onExpandedChange = [&](bool e) { told.push_back(e); };
        rig.controller.setExpanded(true);
        EXPECT_EQ(rig.model.peek, std::nullopt);
        EXPECT_EQ(rig.model.acknowledged, offering ? 0 : 1) << "offering " << offering;
        EXPECT_EQ(told, std::vector<bool>{true});
    }
}

TEST(NotchWindowController, ClosingEndsOnlyThePeekOfACardThePanelLists) {
    struct Case {
        std::string peek;
        std::optional<std::string> tool;
        bool ended;
    };
    const std::vector<Case> cases = {
        {"a", std::nullopt, true},
        {"elsewhere", std::nullopt, false},
        {"a", "some.tool", false},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.setExpanded(true);
        rig.model.peek = c.peek;
        rig.model.tool = c.tool;
        rig.controller.setExpanded(false);
        EXPECT_EQ(rig.model.peek.has_value(), !c.ended) << c.peek;
        EXPECT_EQ(rig.model.tool, std::nullopt) << "closing closes the tool page";
    }
}

TEST(NotchWindowController, ClosingHandsTheKeyboardBack) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.toggle();
    EXPECT_TRUE(rig.model.expanded);
    EXPECT_TRUE(rig.model.selectedFirst);
    EXPECT_TRUE(rig.panel.key);
    EXPECT_TRUE(rig.controller.openedViaKeyboard());
    rig.controller.toggle();
    EXPECT_FALSE(rig.model.expanded);
    EXPECT_FALSE(rig.panel.key);
    EXPECT_FALSE(rig.panel.allowsKey);
    EXPECT_EQ(rig.panel.keyHandBacks, 1);
    EXPECT_FALSE(rig.controller.openedViaKeyboard());
}

TEST(NotchWindowController, CollapseRespectsWhatHoldsTheNotchOpen) {
    struct Case {
        std::string name;
        std::function<void(NotchWindowRig&)> setUp;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"nothing", [](NotchWindowRig&) {}, true},
        {"pinned", [](NotchWindowRig& r) { r.controller.pinnedExpanded = true; }, false},
        {"the layout editor", [](NotchWindowRig& r) { r.model.editor = true; }, false},
        {"an onboarding stage", [](NotchWindowRig& r) { r.model.onboarding = std::make_unique<FakeFirstRun>(); },
         false},
        {"an onboarding without a stage",
         [](NotchWindowRig& r) {
             r.model.onboarding = std::make_unique<FakeFirstRun>();
             r.model.onboarding->stage = false;
         },
         true},
        {"held open by a view", [](NotchWindowRig& r) { r.controller.holdOpen(true); }, true},
        {"a field holds the keyboard", [](NotchWindowRig& r) { r.controller.setNeedsKeyboard(true); }, true},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.setExpanded(true);
        c.setUp(rig);
        rig.controller.collapse();
        EXPECT_EQ(rig.model.expanded, !c.closes) << c.name;
        EXPECT_FALSE(rig.controller.needsKeyboard() && c.closes) << c.name;
    }
}

TEST(NotchWindowController, OpeningWhileTheOnboardingIsAwayBringsItBack) {
    NotchWindowRig rig;
    rig.model.onboarding = std::make_unique<FakeFirstRun>();
    rig.model.onboarding->away = true;
    rig.model.onboarding->stage = false;
    rig.controller.setExpanded(true);
    EXPECT_FALSE(rig.model.expanded);
    EXPECT_EQ(rig.model.onboarding->comeBacks, 1);

    // At its last beat opening goes ahead.
    rig.model.onboarding->tryingIt = true;
    rig.firstRunWindows.captionVisible = true;
    rig.controller.setExpanded(true);
    EXPECT_TRUE(rig.model.expanded);
    // The open notch hides the caption.
    EXPECT_EQ(rig.firstRunWindows.captionHides, 1);
}

TEST(NotchWindowController, OpeningAToolCarriesWhatTheOpenerHandsOver) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.openTool("tool.jwt", ToolInput::text("eyJ.a.b"));
    rig.controller.openTool("tool.pdf", ToolInput::files({"file:///tmp/a.pdf"}));
    rig.controller.openTool("tool.json");
    EXPECT_EQ(rig.model.toolsOpened, (std::vector<std::string>{"tool.jwt", "tool.pdf", "tool.json"}));
    EXPECT_EQ(rig.model.inputsOpened,
              (std::vector<ToolInput>{ToolInput::text("eyJ.a.b"), ToolInput::files({"file:///tmp/a.pdf"}),
                                      ToolInput::none()}));
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchWindowController, NestedStepAsidesActOnlyAtTheOuterPair) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.openTool("some.tool");
    ASSERT_TRUE(rig.model.expanded);

    rig.controller.stepAside(true);
    EXPECT_FALSE(rig.model.expanded);
    rig.controller.stepAside(true);
    EXPECT_EQ(rig.controller.steppedAside().count, 2);

    rig.controller.stepAside(false);
    EXPECT_FALSE(rig.model.expanded) << "the inner return reopens nothing";
    rig.controller.stepAside(false);
    EXPECT_TRUE(rig.model.expanded);
    EXPECT_EQ(rig.model.tool, "some.tool");
    EXPECT_TRUE(rig.panel.key);
    EXPECT_EQ(rig.controller.steppedAside().count, 0);

    // A return without a matching request is ignored.
    rig.controller.stepAside(false);
    EXPECT_EQ(rig.controller.steppedAside().count, 0);
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchWindowController, AToolPageReopenedAfterSteppingAsideGoesBackWhereItCameFrom) {
    for (const PageWayBack& way : {PageWayBack{false, true, "qr"}, PageWayBack{true, false, ""}}) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.openTool("tool.qr");
        rig.model.way = way;
        rig.controller.stepAside(true);
        ASSERT_FALSE(rig.model.expanded);
        EXPECT_FALSE(rig.model.tool) << "closing the notch closed the page";
        rig.controller.stepAside(false);
        EXPECT_EQ(rig.model.tool, "tool.qr");
        EXPECT_EQ(rig.model.way.toAllTools, way.toAllTools);
        EXPECT_EQ(rig.model.way.toSearch, way.toSearch);
        EXPECT_EQ(rig.model.way.allToolsQuery, way.allToolsQuery);
    }
}

TEST(NotchWindowController, SteppingAsideWithTheEditorHidesTheWindow) {
    for (const bool hiddenByCoordinator : {false, true}) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.model.editor = true;
        rig.controller.setExpanded(true);
        rig.controller.stepAside(true);
        EXPECT_FALSE(rig.panel.visible);
        EXPECT_TRUE(rig.model.expanded) << "the editor keeps its state";
        rig.controller.isHiddenByCoordinator = hiddenByCoordinator;
        rig.controller.stepAside(false);
        EXPECT_EQ(rig.panel.visible, !hiddenByCoordinator);
        EXPECT_EQ(rig.panel.key, !hiddenByCoordinator);
        EXPECT_TRUE(rig.model.editor);
    }
}

TEST(NotchWindowController, HoldingOpenNeverGoesBelowZero) {
    NotchWindowRig rig;
    rig.controller.holdOpen(false);
    rig.controller.holdOpen(false);
    EXPECT_EQ(rig.controller.heldOpen(), 0);
    rig.controller.holdOpen(true);
    EXPECT_EQ(rig.controller.heldOpen(), 1);
}

TEST(NotchWindowController, RepositionMovesOnlyOnChangeUnlessForced) {
    NotchWindowRig rig;
    rig.model.measured = NotchGeometry::measuring(rig.screens.screens().front());
    rig.controller.reposition(false);
    EXPECT_EQ(rig.panel.frameWrites, 0);
    EXPECT_EQ(rig.panel.fronts, 1) << "a visible panel is still brought to the front";

    rig.controller.didWake();
    EXPECT_EQ(rig.panel.frameWrites, 1);

    rig.screens.set({ScreenInfo{7, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, std::nullopt, true}});
    rig.controller.reposition(false);
    EXPECT_EQ(rig.panel.frameWrites, 2);
    EXPECT_EQ(rig.model.measured.screenFrame, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(rig.panel.windowFrame, rig.model.measured.windowFrame());

    // Its screen gone: nothing changes.
    rig.screens.set({});
    rig.controller.reposition(true);
    EXPECT_EQ(rig.panel.frameWrites, 2);
}

TEST(NotchWindowController, WorkspaceChangesBringOnlyAVisibleNotchForward) {
    NotchWindowRig rig;
    rig.controller.workspaceChanged();
    EXPECT_EQ(rig.panel.fronts, 1);
    rig.panel.visible = false;
    rig.controller.workspaceChanged();
    EXPECT_EQ(rig.panel.fronts, 1);
    EXPECT_FALSE(rig.panel.visible);
}

TEST(NotchWindowController, CloseCancelsTheHoverTask) {
    NotchWindowRig rig;
    rig.move(kOnNotch);
    ASSERT_EQ(rig.controller.pendingDirection(), true);
    rig.controller.close();
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded);
    EXPECT_FALSE(rig.panel.visible);
}

TEST(NotchWindowController, TasksEndWithTheController) {
    testing::NotchWindowRig rig;
    {
        NotchWindowController other(
            {rig.model, rig.panel, rig.pointer, rig.screens, rig.reveal, rig.clock, rig.scheduler}, 7);
        rig.pointer.at = kOnNotch;
        other.pointerMoved(kOnNotch);
        ASSERT_EQ(other.pendingDirection(), true);
    }
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded);
}

TEST(NotchWindowController, FinishingTheEditorSavesOnlyOnCommitAndCloses) {
    for (const bool commit : {false, true}) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.beginEditing();
        EXPECT_TRUE(rig.model.editor);
        EXPECT_TRUE(rig.model.expanded);
        EXPECT_TRUE(rig.panel.key);
        rig.controller.collapse();
        EXPECT_TRUE(rig.model.expanded) << "the editor ends only through finishing";
        rig.controller.setNeedsKeyboard(true);
        rig.controller.finishEditing(commit);
        EXPECT_FALSE(rig.model.expanded);
        EXPECT_FALSE(rig.controller.needsKeyboard()) << "no field of the editor holds the keyboard any more";
        EXPECT_FALSE(rig.panel.key);
        EXPECT_EQ(rig.model.editorEnds, std::vector<std::string>{commit ? "saved" : "dropped"});
        rig.controller.finishEditing(commit);
        EXPECT_EQ(rig.model.editorEnds.size(), 1u) << "no editor, nothing to finish";
    }
}

TEST(NotchWindowController, TheNotchsOwnCallbacksReachItWhileItLives) {
    NotchWindowRig rig;
    rig.move(kFar);
    auto notch = rig.controller.notchInteractions();
    notch.openNotch();
    EXPECT_TRUE(rig.model.expanded);
    notch.holdOpen(true);
    EXPECT_EQ(rig.controller.heldOpen(), 1);
    notch.closeNotch();
    EXPECT_FALSE(rig.model.expanded);

    std::optional<NotchInteractions> orphaned;
    {
        NotchWindowController gone(
            {rig.model, rig.panel, rig.pointer, rig.screens, rig.reveal, rig.clock, rig.scheduler}, 7);
        orphaned = gone.notchInteractions();
    }
    orphaned->openNotch();
    orphaned->stepAside(true);
    EXPECT_FALSE(rig.model.expanded);
}

TEST(NotchWindowController, DesktopEventsLetTheOnboardingStepAway) {
    struct Case {
        std::string name;
        std::function<void(NotchWindowController&)> event;
        int stepsAway;
    };
    const std::vector<Case> cases = {
        {"another application comes forward", [](NotchWindowController& c) { c.applicationActivated(false); }, 1},
        {"this application comes forward", [](NotchWindowController& c) { c.applicationActivated(true); }, 0},
        {"a web page opens", [](NotchWindowController& c) { c.webPageOpened(); }, 1},
        {"the settings window becomes key", [](NotchWindowController& c) { c.windowBecameKey(false, 0); }, 1},
        {"the notch's own panel becomes key", [](NotchWindowController& c) { c.windowBecameKey(true, 27); }, 0},
        {"a window at the notch's level becomes key",
         [](NotchWindowController& c) { c.windowBecameKey(false, NotchWindowController::kNotchLevel); }, 0},
        {"folder access is asked for", [](NotchWindowController& c) { c.folderAccessAsking(); }, 1},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        int stepsAway = 0;
        rig.controller.firstRunStepAway = [&] { ++stepsAway; };
        c.event(rig.controller);
        EXPECT_EQ(stepsAway, c.stepsAway) << c.name;
    }
}

TEST(NotchWindowController, AFolderAccessRequestClosesTheNotchUnlessAnOnboardingIsPresent) {
    for (const bool onboarding : {false, true}) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.setExpanded(true);
        if (onboarding) {
            rig.model.onboarding = std::make_unique<FakeFirstRun>();
            rig.model.onboarding->stage = false;
        }
        rig.controller.folderAccessAsking();
        EXPECT_EQ(rig.model.expanded, onboarding) << onboarding;
    }
}

TEST(NotchWindowController, ADragOutStepsBackAndItsEndRestoresTheFrame) {
    NotchWindowRig rig;
    int stepsBack = 0;
    rig.controller.stepBackForDragOut = [&] { ++stepsBack; };
    rig.controller.dragOutBegan();
    EXPECT_EQ(stepsBack, 1);
    rig.controller.dragOutEnded();
    EXPECT_EQ(rig.panel.frameWrites, 1);
}

TEST(NotchWindowController, ADragOutHoldsTheOpenPanelSteppedBackToTheNotchUntilItEnds) {
    struct Case {
        std::string name;
        Rect frame;
        double bottom;
    };
    // The open panel's notch is 400 points tall: its step-back bottom lies at 428.
    const Case cases[] = {
        {"28 points under the notch", {382, 0, 676, 780}, 428},
        {"never below the frame's own bottom", {382, 0, 676, 410}, 410},
        {"never above its top", {382, 500, 676, 280}, 500},
    };
    for (const Case& c : cases) {
        NotchWindowRig rig;
        rig.controller.setExpanded(true);
        rig.panel.windowFrame = c.frame;
        const int writes = rig.panel.frameWrites;
        rig.controller.dragOutBegan();
        EXPECT_EQ(rig.panel.windowFrame, (Rect{c.frame.x, c.frame.y, c.frame.width, c.bottom - c.frame.y})) << c.name;
        EXPECT_EQ(rig.panel.frameWrites, writes + 1) << c.name;
        EXPECT_EQ(rig.controller.heldOpen(), 1) << c.name;
        rig.controller.dragOutBegan();
        EXPECT_EQ(rig.controller.heldOpen(), 1) << c.name << ": one drag holds once";
        // The pointer leaves with the files: the panel stays open.
        rig.move(kFar);
        rig.runTo(2);
        EXPECT_TRUE(rig.model.expanded) << c.name;
        rig.controller.dragOutEnded();
        EXPECT_EQ(rig.controller.heldOpen(), 0) << c.name;
        EXPECT_EQ(rig.panel.windowFrame, rig.model.measured.windowFrame()) << c.name << ": the full frame is back";
        rig.controller.dragOutEnded();
        EXPECT_EQ(rig.controller.heldOpen(), 0) << c.name << ": an end without a drag changes nothing";
    }
}

TEST(NotchWindowController, TheQuickAddKeyOpensItsPageAndThenClosesIt) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.quickAdd();
    EXPECT_TRUE(rig.model.expanded);
    EXPECT_EQ(rig.model.tool, NotchWindowController::kQuickAddTool);
    EXPECT_TRUE(rig.panel.key);
    EXPECT_TRUE(rig.controller.needsKeyboard());
    rig.controller.quickAdd();
    EXPECT_FALSE(rig.model.expanded);
    EXPECT_FALSE(rig.panel.key);

    // Not while the layout editor is open.
    rig.model.editor = true;
    rig.controller.quickAdd();
    EXPECT_FALSE(rig.model.expanded);
}

}  // namespace notch_window_controller_test
}  // namespace nimbril

namespace nimbril {
namespace notch_window_controller_test {

TEST(NotchWindowController, AFileDragOverTheNotchOffersItsFilesAndOpensOnlyAsTheRulesSay) {
    const std::vector<std::string> png = {"file:///tmp/a.png"};
    struct Case {
        const char* what;
        Point at;
        std::vector<std::string> files;
        std::optional<Point> press;
        bool editor = false;
        bool running = false;
        bool offers;
    };
    const Case cases[] = {
        {"files brought onto the notch", kOnNotch, png, std::nullopt, false, false, true},
        {"files brought from below", kOnNotch, png, Point{100, 600}, false, false, true},
        {"a drag without files", kOnNotch, {}, std::nullopt, false, false, false},
        {"a drag far from the notch", kFar, png, std::nullopt, false, false, false},
        {"a press inside the zone", kOnNotch, png, kOnNotch, false, false, false},
        {"the editor is open", kOnNotch, png, std::nullopt, true, false, false},
        {"a drop runs", kOnNotch, png, std::nullopt, false, true, false},
    };
    for (const Case& c : cases) {
        NotchWindowRig rig;
        rig.model.editor = c.editor;
        rig.model.dropRunning = c.running;
        rig.controller.fileDragMoved(c.at, c.files, c.press);
        EXPECT_EQ(rig.model.offered.size(), c.offers ? 1u : 0u) << c.what;
        EXPECT_EQ(rig.model.expanded, c.offers) << c.what;
        if (c.offers) {
            EXPECT_EQ(rig.model.offered.front(), png) << c.what;
        }
    }
}

TEST(NotchWindowController, AnOfferEndsWhenTheDragLosesItsFilesOrLeavesTheKeepArea) {
    const std::vector<std::string> png = {"file:///tmp/a.png"};
    NotchWindowRig rig;
    rig.controller.fileDragMoved(kOnNotch, png, std::nullopt);
    ASSERT_TRUE(rig.model.offering);
    rig.controller.fileDragMoved(kOnNotch, png, std::nullopt);
    EXPECT_EQ(rig.model.offered.size(), 1u) << "one offer per drag";
    EXPECT_EQ(rig.model.withdrawals, 0);
    rig.controller.fileDragMoved(kFar, png, std::nullopt);
    EXPECT_EQ(rig.model.withdrawals, 1);
    EXPECT_FALSE(rig.model.offering);
}

}  // namespace notch_window_controller_test
}  // namespace nimbril
