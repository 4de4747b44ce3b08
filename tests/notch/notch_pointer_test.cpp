#include "fake_notch_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nimbril {
namespace notch_pointer_test {

using testing::FakeNotchModel;
using testing::NotchWindowRig;

// The closed notch is {620, 0, 200, 32}; the open panel {382, 0, 676, 400}.
constexpr Point kOnNotch{700, 16};
constexpr Point kBesideNotch{619, 16};    // within 2 of the closed shape, outside it
constexpr Point kNearNotch{617, 16};      // 3 from the closed shape
constexpr Point kBelowPanel{700, 420};    // more than 8 below the open panel
constexpr Point kFurtherBelow{700, 430};  // likewise
constexpr Point kPanelEdge{1065, 16};     // 7 right of the open panel
constexpr Point kInPanel{700, 300};
constexpr Point kFar{100, 600};

struct Step {
    double at;
    std::optional<Point> move;
    bool expanded;
};

struct Timeline {
    std::string name;
    std::vector<Step> steps;
};

TEST(NotchPointer, HoverOnTheVirtualClock) {
    const std::vector<Timeline> cases = {
        {"the delay runs from the first entry, not from the move inside",
         {{0, kBesideNotch, false}, {0.05, kOnNotch, false}, {0.089, {}, false}, {0.09, {}, true}, {0.5, {}, true}}},
        {"resting less than the delay opens nothing",
         {{0, kOnNotch, false}, {0.05, Point{700, 100}, false}, {1, {}, false}}},
        {"the closed notch opens only within 2 points of its shape", {{0, kNearNotch, false}, {1, {}, false}}},
        {"leaving and returning within the collapse delay keeps it open",
         {{0, kOnNotch, false}, {0.09, {}, true}, {0.2, kBelowPanel, true}, {0.44, kInPanel, true}, {2, {}, true}}},
        {"leaving closes after the collapse delay",
         {{0, kOnNotch, false}, {0.09, {}, true}, {0.2, kBelowPanel, true}, {0.449, {}, true}, {0.45, {}, false}}},
        {"moving about outside does not restart the closing delay",
         {{0, kOnNotch, false},
          {0.09, {}, true},
          {0.2, kBelowPanel, true},
          {0.4, kFurtherBelow, true},
          {0.45, {}, false}}},
        {"the open panel holds the pointer within 8 points",
         {{0, kOnNotch, false}, {0.09, kPanelEdge, true}, {2, {}, true}}},
    };
    for (const auto& timeline : cases) {
        NotchWindowRig rig;
        for (const Step& step : timeline.steps) {
            rig.runTo(step.at);
            if (step.move) rig.move(*step.move);
            EXPECT_EQ(rig.model.expanded, step.expanded) << timeline.name << ", at " << step.at;
        }
    }
}

// The open panel is 400 points tall; a card low in it opens a page 100 points tall, or a card
// goes and the list shortens: the pointer that was on the list now lies below the panel.
TEST(NotchPointer, APanelShrinkingFromUnderThePointerStaysOpenUntilThePointerLeavesWhatItWasOn) {
    constexpr Point kLowInList{700, 390};
    constexpr Rect kPage{382, 0, 676, 100};
    struct ShrinkStep {
        double at;
        std::optional<Point> move;
        bool expanded;
        std::optional<Rect> outline = std::nullopt;  // the panel's outline from this step on
    };
    struct Case {
        std::string name;
        std::vector<ShrinkStep> steps;
    };
    // Open by hovering, then down onto a card low in the list, where the page opens.
    const std::vector<ShrinkStep> opened = {
        {0, kOnNotch, false}, {0.09, {}, true}, {0.2, kLowInList, true}, {0.3, {}, true, kPage}};
    const auto after = [&](std::vector<ShrinkStep> more) {
        std::vector<ShrinkStep> steps = opened;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const std::vector<Case> cases = {
        {"moves of 5 points within the list's outline keep the page open", after({{0.35, Point{705, 390}, true},
                                                                                  {0.4, Point{705, 395}, true},
                                                                                  {0.45, Point{700, 400}, true},
                                                                                  {0.5, Point{700, 405}, true},
                                                                                  {3, {}, true}})},
        {"a move out of the list's outline grown by 8 closes after the delay",
         after({{0.35, Point{700, 395}, true}, {1, Point{700, 409}, true}, {1.249, {}, true}, {1.25, {}, false}})},
        {"a move out sideways closes too", after({{1, Point{1067, 390}, true}, {1.249, {}, true}, {1.25, {}, false}})},
        {"onto the page, then off it closes after the delay, though within the list's outline",
         after({{0.5, Point{700, 200}, true},
                {0.6, Point{700, 100}, true},
                {1, Point{700, 200}, true},
                {1.249, {}, true},
                {1.25, {}, false}})},
        {"back onto the page within the delay keeps it open",
         after({{0.6, Point{700, 100}, true}, {1, Point{700, 200}, true}, {1.2, Point{700, 90}, true}, {3, {}, true}})},
        {"a pointer that had left the panel is not held by the list it left",
         {{0, kOnNotch, false},
          {0.09, {}, true},
          {0.2, kBelowPanel, true},
          {0.3, {}, true, kPage},
          {0.35, Point{700, 395}, true},
          {0.45, {}, false}}},
        {"the panel grown again under the pointer holds it as before", after({{0.4, {}, true, FakeNotchModel::kOpen},
                                                                              {0.5, Point{700, 395}, true},
                                                                              {1, Point{700, 430}, true},
                                                                              {1.249, {}, true},
                                                                              {1.25, {}, false}})},
    };
    for (const Case& c : cases) {
        NotchWindowRig rig;
        for (const ShrinkStep& step : c.steps) {
            rig.runTo(step.at);
            if (step.outline) rig.model.open = *step.outline;
            if (step.move) rig.move(*step.move);
            EXPECT_EQ(rig.model.expanded, step.expanded) << c.name << ", at " << step.at;
        }
    }
}

// Files dragged over the open panel hold it on the drop page's outline; the shorter page the drop
// opens, or the list it goes back to, holds the pointer on there until it leaves that outline.
TEST(NotchPointer, APageADropOpensUnderThePointerStaysUntilThePointerLeavesTheDropPage) {
    for (const bool opensPage : {true, false}) {
        NotchWindowRig rig;
        rig.move(kFar);
        rig.controller.setExpanded(true);
        rig.model.offering = true;
        rig.pointer.pressed = true;
        rig.move(Point{700, 390});
        rig.model.offering = false;
        rig.pointer.pressed = false;
        rig.model.open = Rect{382, 0, 676, 100};
        if (opensPage) rig.model.vesk = "shelf";
        rig.move(Point{702, 392});
        rig.runTo(2);
        EXPECT_TRUE(rig.model.expanded) << opensPage;
        rig.move(Point{700, 500});
        rig.runTo(2.249);
        EXPECT_TRUE(rig.model.expanded) << opensPage;
        rig.runTo(2.25);
        EXPECT_FALSE(rig.model.expanded) << opensPage;
    }
}

TEST(NotchPointer, ThePanelIsAskedForWhenThePointerComesNearOrAHoverBegins) {
    constexpr Point kInReach{700, 150};  // below the closed notch, within its reach
    struct Case {
        std::string name;
        std::vector<Point> moves;
        int approaches;
    };
    const std::vector<Case> cases = {
        {"from far into reach", {kFar, kInReach}, 1},
        {"moving about within reach asks once", {kFar, kInReach, Point{720, 140}, Point{690, 100}}, 1},
        {"leaving and coming back asks again", {kFar, kInReach, kFar, kInReach}, 2},
        {"far moves ask nothing", {kFar, Point{100, 700}}, 0},
        {"a pointer that starts near asks as its hover begins", {kBesideNotch}, 1},
        {"coming near, then hovering", {kFar, kInReach, kOnNotch}, 2},
    };
    for (const Case& c : cases) {
        NotchWindowRig rig;
        for (const Point& p : c.moves) rig.move(p);
        EXPECT_EQ(rig.model.approaches, c.approaches) << c.name;
    }
}

TEST(NotchPointer, CollapsedUnderThePointerStaysClosedUntilThePointerLeaves) {
    NotchWindowRig rig;
    rig.move(kOnNotch);
    rig.runTo(0.09);
    ASSERT_TRUE(rig.model.expanded);

    rig.controller.collapse();
    EXPECT_FALSE(rig.model.expanded);
    EXPECT_TRUE(rig.controller.holdsClosedUntilExit());
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded) << "closing under the pointer must not spring open again";

    rig.move(Point{700, 30});  // still within 8 of the closed notch
    rig.runTo(2);
    EXPECT_FALSE(rig.model.expanded);
    rig.move(Point{700, 45});  // out of the closed notch grown by 8: released, and opens nothing
    EXPECT_FALSE(rig.controller.holdsClosedUntilExit());
    rig.runTo(3);
    EXPECT_FALSE(rig.model.expanded);

    rig.move(kOnNotch);
    rig.runTo(3.09);
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchPointer, APeekUnderThePointerIsHeldAndNeverOpens) {
    NotchWindowRig rig;
    rig.model.peek = "a";
    rig.move(Point{700, 60});  // on the peek, below the closed notch
    EXPECT_TRUE(rig.model.peekHeld);
    EXPECT_TRUE(rig.controller.pointerOnPeek());
    EXPECT_FALSE(rig.panel.ignores) << "the peek takes its own clicks";
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded);

    // The peek ends under the pointer: the panel does not open where it was.
    rig.model.peek.reset();
    rig.move(kOnNotch);
    EXPECT_TRUE(rig.controller.holdsClosedUntilExit());
    rig.runTo(2);
    EXPECT_FALSE(rig.model.expanded);

    rig.model.peek = "b";
    rig.move(Point{700, 150});  // off the peek
    EXPECT_FALSE(rig.model.peekHeld);
}

TEST(NotchPointer, HeldStatesNeitherOpenNorClose) {
    struct Held {
        std::string name;
        std::function<void(NotchWindowRig&)> hold;
    };
    const std::vector<Held> cases = {
        {"pinned", [](NotchWindowRig& r) { r.controller.pinnedExpanded = true; }},
        {"held open by a view", [](NotchWindowRig& r) { r.controller.holdOpen(true); }},
        {"a menu is open", [](NotchWindowRig& r) { r.controller.menuTracking(true); }},
        {"a field holds the keyboard", [](NotchWindowRig& r) { r.controller.setNeedsKeyboard(true); }},
        {"the layout editor", [](NotchWindowRig& r) { r.model.editor = true; }},
        {"stepped aside", [](NotchWindowRig& r) { r.controller.stepAside(true); }},
    };
    for (const auto& held : cases) {
        for (const bool open : {false, true}) {
            NotchWindowRig rig;
            rig.move(kFar);
            if (open) rig.controller.setExpanded(true);
            held.hold(rig);
            const bool expected = rig.model.expanded;
            rig.move(open ? kBelowPanel : kOnNotch);
            rig.runTo(2);
            EXPECT_EQ(rig.model.expanded, expected) << held.name << (open ? ", open" : ", closed");
            EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt) << held.name;
        }
    }
}

TEST(NotchPointer, OpenedFromTheKeyboardIgnoresThePointer) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.toggle();
    ASSERT_TRUE(rig.model.expanded);
    rig.move(kBelowPanel);
    rig.runTo(2);
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchPointer, AnOnboardingStageIgnoresHoverAndWakesNearTheNotch) {
    NotchWindowRig rig;
    rig.model.onboarding = std::make_unique<testing::FakeFirstRun>();
    rig.model.onboarding->waking = true;
    rig.move(Point{700, 35});  // within 4 of the closed notch
    rig.runTo(1);
    EXPECT_EQ(rig.model.onboarding->wakes, 1);
    EXPECT_FALSE(rig.model.expanded);
}

TEST(NotchPointer, ReleasingAnOfferedFileDragEndsItOnTheNextMove) {
    NotchWindowRig rig;
    rig.model.offering = true;
    rig.pointer.pressed = true;
    rig.move(kOnNotch);
    EXPECT_EQ(rig.model.dragEnds, 0);
    rig.pointer.pressed = false;
    rig.move(kOnNotch);
    EXPECT_EQ(rig.model.dragEnds, 1);
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded);
}

TEST(NotchPointer, ClicksPassThroughWhereTheNotchIsNotInteractive) {
    struct Case {
        std::string name;
        bool open;
        bool expandOnHover;
        Point at;
        bool ignores;
    };
    const std::vector<Case> cases = {
        {"closed notch under hover", false, true, kOnNotch, true},
        {"closed notch that opens on a click", false, false, kOnNotch, false},
        {"open panel", true, true, kInPanel, false},
        {"beside the open panel", true, true, kPanelEdge, true},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.controller.behavior.expandOnHover = c.expandOnHover;
        rig.controller.pinnedExpanded = c.open;  // keeps the hover logic from acting
        if (c.open) rig.controller.setExpanded(true);
        rig.move(c.at);
        EXPECT_EQ(rig.panel.ignores, c.ignores) << c.name;
        EXPECT_EQ(rig.model.pointerInPanel, c.open && !c.ignores) << c.name;
    }
}

TEST(NotchPointer, AWindowWhoseInputIsItsOutlineTakesClicksOnTheWholeDrawnNotch) {
    struct Case {
        std::string name;
        bool open;
        Point at;
        bool tucked;
        bool ignores;
    };
    // The pointer anywhere: the window itself lets everything beside the drawn notch through.
    const std::vector<Case> cases = {
        {"closed notch under hover, pointer on it", false, kOnNotch, false, false},
        {"closed notch under hover, pointer beside it", false, kPanelEdge, false, false},
        {"open panel, pointer beside it", true, kPanelEdge, false, false},
        {"a tucked notch is a line that takes nothing", false, kOnNotch, true, true},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.panel.clipsInput = true;
        rig.controller.behavior.expandOnHover = true;
        rig.controller.pinnedExpanded = c.open;
        if (c.tucked) rig.model.tucked = true;
        if (c.open) rig.controller.setExpanded(true);
        rig.move(c.at);
        EXPECT_EQ(rig.panel.ignores, c.ignores) << c.name;
        EXPECT_EQ(rig.model.pointerInPanel, c.open && rig.model.screenRect(rig.model.presentation()).contains(c.at))
            << c.name;
    }
}

TEST(NotchPointer, MovesFarFromTheNotchChangeNothing) {
    NotchWindowRig rig;
    rig.move(kOnNotch);
    rig.move(kFar);  // the move that leaves is still evaluated: the opening is dropped
    EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt);
    const int writes = rig.model.pointerInPanelWrites;
    rig.move(Point{120, 620});
    rig.move(Point{140, 640});
    EXPECT_EQ(rig.model.pointerInPanelWrites, writes);
    EXPECT_EQ(rig.controller.descent(), FullscreenReveal::Descent{});
    rig.runTo(1);
    EXPECT_FALSE(rig.model.expanded);
}

TEST(NotchPointer, MovingDownIntoARevealedStripLetsClicksThrough) {
    NotchWindowRig rig;
    rig.controller.pinnedExpanded = true;
    rig.controller.setExpanded(true);
    rig.zone = Rect{0, 0, 1440, 52};
    rig.move(Point{700, 20});
    EXPECT_FALSE(rig.panel.ignores) << "no descent yet";
    rig.runTo(0.01);
    rig.move(Point{700, 27});  // 7 points down within 80 ms
    EXPECT_TRUE(rig.panel.ignores);
    // Evaluated again 0.1 s later: the run has ended, the panel takes clicks again.
    rig.runTo(0.11);
    EXPECT_FALSE(rig.panel.ignores);

    // Without a screen carrying the notch's id nothing is revealed.
    rig.screens.set({});
    rig.move(Point{700, 20});
    rig.runTo(0.12);
    rig.move(Point{700, 30});
    EXPECT_FALSE(rig.panel.ignores);
}

struct ClickCase {
    std::string name;
    std::function<void(NotchWindowRig&)> setUp;
    NotchWindowController::ClickTarget target;  // otherWindow stands for another application here
    bool inOtherApplication;
    Point at;
    bool expandedAfter;
};

TEST(NotchPointer, ClickRules) {
    using Target = NotchWindowController::ClickTarget;
    const auto open = [](NotchWindowRig& r) {
        r.move(kFar);
        r.controller.setExpanded(true);
    };
    const std::vector<ClickCase> cases = {
        {"outside the open notch in another application closes it", open, Target::otherWindow, true, kFar, false},
        {"inside the open notch in another application does not", open, Target::otherWindow, true, kInPanel, true},
        {"while held open nothing closes",
         [&](NotchWindowRig& r) {
             open(r);
             r.controller.holdOpen(true);
         },
         Target::otherWindow, true, kFar, true},
        {"while pinned nothing closes",
         [&](NotchWindowRig& r) {
             open(r);
             r.controller.pinnedExpanded = true;
         },
         Target::otherWindow, true, kFar, true},
        {"on another screen's notch closes this one", open, Target::otherNotch, false, kFar, false},
        {"in the settings window leaves it", open, Target::otherWindow, false, kFar, true},
        {"on the closed notch that opens on a click",
         [](NotchWindowRig& r) { r.controller.behavior.expandOnHover = false; }, Target::thisPanel, false, kOnNotch,
         true},
        {"on the closed notch under hover", [](NotchWindowRig&) {}, Target::thisPanel, false, kOnNotch, false},
        {"on a peek the click is the peek's",
         [](NotchWindowRig& r) {
             r.controller.behavior.expandOnHover = false;
             r.model.peek = "a";
         },
         Target::thisPanel, false, Point{700, 60}, false},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        c.setUp(rig);
        rig.pointer.at = c.at;
        if (c.inOtherApplication)
            rig.controller.pressedElsewhere();
        else
            rig.controller.clicked(c.target);
        EXPECT_EQ(rig.model.expanded, c.expandedAfter) << c.name;
    }
}

TEST(NotchPointer, ClickingTheNotchHeldClosedOpensIt) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.setExpanded(true);
    rig.pointer.at = kOnNotch;
    rig.controller.collapse();
    ASSERT_TRUE(rig.controller.holdsClosedUntilExit());
    rig.controller.clicked(NotchWindowController::ClickTarget::thisPanel);
    EXPECT_TRUE(rig.model.expanded);
}

TEST(NotchPointer, ClosingAMenuWithThePointerOutsideStartsTheCollapseDelay) {
    NotchWindowRig rig;
    rig.move(kFar);
    rig.controller.setExpanded(true);
    rig.controller.menuTracking(true);
    rig.move(kBelowPanel);
    EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt);
    rig.controller.menuTracking(false);
    EXPECT_EQ(rig.controller.pendingDirection(), false);
    rig.runTo(0.25);
    EXPECT_FALSE(rig.model.expanded);
}

// The pointer leaves the open notch far behind while something holds it; once that lets go the
// notch follows the pointer again: one far away closes it after the collapse delay, one that came
// back onto the panel keeps it open.
TEST(NotchPointer, WhenAHoldEndsTheNotchClosesUnlessThePointerIsOnIt) {
    struct Hold {
        std::string name;
        std::function<void(NotchWindowRig&)> take, release;
    };
    const auto stage = [](NotchWindowRig& r) { r.model.onboarding = std::make_unique<testing::FakeFirstRun>(); };
    const std::vector<Hold> holds = {
        {"a field gives the keyboard back", [](NotchWindowRig& r) { r.controller.setNeedsKeyboard(true); },
         [](NotchWindowRig& r) { r.controller.setNeedsKeyboard(false); }},
        {"a menu closes", [](NotchWindowRig& r) { r.controller.menuTracking(true); },
         [](NotchWindowRig& r) { r.controller.menuTracking(false); }},
        {"a view lets go", [](NotchWindowRig& r) { r.controller.holdOpen(true); },
         [](NotchWindowRig& r) { r.controller.holdOpen(false); }},
        {"a drag out of the panel ends", [](NotchWindowRig& r) { r.controller.dragOutBegan(); },
         [](NotchWindowRig& r) { r.controller.dragOutEnded(); }},
        {"the onboarding's stage gives way to its last beat", stage,
         [](NotchWindowRig& r) {
             r.model.onboarding->stage = false;
             r.model.onboarding->beforeConnecting = false;
             r.model.onboarding->tryingIt = true;
             r.controller.firstRunChanged();
         }},
        {"the onboarding ends", stage,
         [](NotchWindowRig& r) {
             r.model.onboarding.reset();
             r.controller.endFirstRun();
         }},
    };
    for (const Hold& hold : holds) {
        for (const bool away : {true, false}) {
            const std::string name = hold.name + (away ? ", the pointer away" : ", the pointer on the panel");
            NotchWindowRig rig;
            rig.move(kOnNotch);
            rig.runTo(0.09);
            ASSERT_TRUE(rig.model.expanded) << name;
            hold.take(rig);
            rig.move(kBelowPanel);
            rig.move(kFar);
            rig.move(Point{120, 620});
            if (!away) rig.move(kInPanel);
            rig.runTo(2);
            ASSERT_TRUE(rig.model.expanded) << name << ": held";
            hold.release(rig);
            rig.runTo(2.2);
            EXPECT_TRUE(rig.model.expanded) << name << ": within the collapse delay";
            rig.runTo(3);
            EXPECT_EQ(rig.model.expanded, !away) << name;
        }
    }
}

TEST(NotchPointer, AMenuOpeningCancelsAHoverOpeningOrClosingUnderWay) {
    for (const bool open : {false, true}) {
        NotchWindowRig rig;
        rig.move(kFar);
        if (open) rig.controller.setExpanded(true);
        rig.move(open ? kBelowPanel : kOnNotch);
        ASSERT_EQ(rig.controller.pendingDirection(), std::optional<bool>(!open)) << open;
        rig.controller.menuTracking(true);
        EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt) << open;
        rig.runTo(2);
        EXPECT_EQ(rig.model.expanded, open) << "nothing moves behind the menu, open: " << open;
        // Closed with the pointer still where it was, the menu hands the hover back.
        rig.controller.menuTracking(false);
        EXPECT_EQ(rig.controller.pendingDirection(), std::optional<bool>(!open)) << open;
    }
}

TEST(NotchPointer, TheNotchComingBackTakesClicksAgainWhereverThePointerIs) {
    struct Case {
        std::string name;
        // Where the pointer went while the notch was tucked away, and how.
        std::vector<Point> moves;
    };
    const std::vector<Case> cases = {
        {"the pointer rested on the line and was warped away", {kOnNotch, kFar}},
        {"the pointer stayed far", {kFar}},
        {"the pointer is still on the notch", {kOnNotch}},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.panel.clipsInput = true;
        rig.move(kOnNotch);
        ASSERT_FALSE(rig.panel.ignores) << c.name;
        rig.model.tucked = true;
        rig.controller.refreshPointer();
        for (const Point& p : c.moves) rig.move(p);
        EXPECT_TRUE(rig.panel.ignores) << c.name << ": a tucked notch takes nothing";
        rig.model.tucked = false;
        rig.controller.refreshPointer();
        EXPECT_FALSE(rig.panel.ignores) << c.name << ": the notch is back";
        // A pointer warped onto the notch now reaches its window.
        rig.move(kOnNotch);
        rig.runTo(1);
        EXPECT_TRUE(rig.model.expanded) << c.name;
    }
}

TEST(NotchPointer, WhileTheSessionIsLockedThePointerOpensHoldsAndWakesNothing) {
    using Target = NotchWindowController::ClickTarget;
    struct Case {
        std::string name;
        std::function<void(NotchWindowRig&)> setUp;
        // What the person does while locked, where nothing of the notch shows.
        std::function<void(NotchWindowRig&)> act;
        bool expandedAfter;
    };
    const std::vector<Case> cases = {
        {"a hover at the top centre", [](NotchWindowRig&) {}, [](NotchWindowRig& r) { r.move(kOnNotch); }, false},
        {"a hover that began just before the lock", [](NotchWindowRig& r) { r.move(kOnNotch); },
         [](NotchWindowRig& r) {
             r.move(Point{701, 16});
         },
         false},
        {"a click where the notch opens on one", [](NotchWindowRig& r) { r.controller.behavior.expandOnHover = false; },
         [](NotchWindowRig& r) {
             r.move(kOnNotch);
             r.controller.clicked(Target::thisPanel);
         },
         false},
        {"leaving the open panel", [](NotchWindowRig& r) { r.controller.setExpanded(true); },
         [](NotchWindowRig& r) { r.move(kBelowPanel); }, true},
        {"a press beside the open panel",
         [](NotchWindowRig& r) {
             r.move(kFar);
             r.controller.setExpanded(true);
         },
         [](NotchWindowRig& r) { r.controller.pressedElsewhere(); }, true},
    };
    for (const Case& c : cases) {
        for (const bool clipsInput : {false, true}) {
            NotchWindowRig rig;
            rig.panel.clipsInput = clipsInput;
            rig.move(kFar);
            c.setUp(rig);
            rig.controller.setSessionLocked(true);
            EXPECT_TRUE(rig.panel.ignores) << c.name << ": the locked notch takes no input";
            c.act(rig);
            rig.runTo(2);
            EXPECT_EQ(rig.model.expanded, c.expandedAfter) << c.name;
            EXPECT_EQ(rig.controller.pendingDirection(), std::nullopt) << c.name;
            EXPECT_TRUE(rig.panel.ignores) << c.name << ": still locked";
            EXPECT_FALSE(rig.model.pointerInPanel) << c.name;
        }
    }

    // An onboarding waiting to be woken, and a peek under the pointer, stay as they were.
    NotchWindowRig rig;
    rig.panel.clipsInput = true;
    rig.model.peek = "a";
    rig.move(Point{700, 60});
    ASSERT_TRUE(rig.model.peekHeld);
    rig.controller.setSessionLocked(true);
    EXPECT_FALSE(rig.model.peekHeld) << "nobody looks at the peek on the locked screen";
    rig.move(Point{700, 60});
    EXPECT_FALSE(rig.model.peekHeld);
    EXPECT_FALSE(rig.controller.pointerOnPeek());
    rig.model.peek.reset();
    rig.model.onboarding = std::make_unique<testing::FakeFirstRun>();
    rig.model.onboarding->waking = true;
    for (const Point& p : {kFar, Point{700, 35}, kOnNotch, Point{650, 10}, kFar}) rig.move(p);
    rig.runTo(3);
    EXPECT_EQ(rig.model.onboarding->wakes, 0) << "a pointer passing the unseen notch wakes nothing";

    // Unlocked with the pointer away, the notch takes its clicks again and waits for a hover.
    rig.controller.setSessionLocked(false);
    rig.controller.refreshPointer();
    EXPECT_FALSE(rig.panel.ignores);
    EXPECT_EQ(rig.model.onboarding->wakes, 0);
    rig.move(Point{700, 35});
    EXPECT_EQ(rig.model.onboarding->wakes, 1);
}

TEST(NotchPointer, ASwipeOverThePeekDismissesItOnce) {
    using Phase = ScrollEvent::Phase;
    struct Case {
        std::string name;
        std::vector<ScrollEvent> events;
        bool pointerOnPeek;
        int dismissed;
        PeekSwipe after;
    };
    const auto ev = [](Phase phase, double dy) { return ScrollEvent{phase, false, dy, false, false}; };
    const std::vector<Case> cases = {
        {"a gesture of 30 points",
         {ev(Phase::began, 10), ev(Phase::changed, 10), ev(Phase::changed, 10), ev(Phase::changed, 10),
          ev(Phase::ended, 10)},
         true,
         1,
         {}},
        {"one gesture dismisses at most once, then ends at rest",
         {ev(Phase::began, 40), ev(Phase::changed, 40), ev(Phase::changed, 40)},
         true,
         1,
         {120, true}},
        {"short of 30", {ev(Phase::began, 10), ev(Phase::changed, 19)}, true, 0, {29, false}},
        {"a short gesture's end rests", {ev(Phase::began, 10), ev(Phase::ended, 5)}, true, 0, {}},
        {"inverted from the device", {ScrollEvent{Phase::began, false, -35, true, false}}, true, 1, {35, true}},
        {"momentum does nothing", {ScrollEvent{Phase::changed, true, 50, false, false}}, true, 0, {}},
        {"wheel clicks do nothing", {ev(Phase::none, 50), ev(Phase::none, 50)}, true, 0, {}},
        {"the pointer off the peek", {ev(Phase::began, 50)}, false, 0, {}},
        {"aimed at another window", {ScrollEvent{Phase::began, false, 50, false, true}}, true, 0, {}},
    };
    for (const auto& c : cases) {
        NotchWindowRig rig;
        rig.model.peek = "a";
        if (c.pointerOnPeek) rig.move(Point{700, 60});
        for (const auto& event : c.events) rig.controller.swipedOnPeek(event);
        EXPECT_EQ(rig.model.peeksDismissed, c.dismissed) << c.name;
        EXPECT_EQ(rig.controller.peekSwipe(), c.after) << c.name;
    }
}

}  // namespace notch_pointer_test
}  // namespace nimbril
