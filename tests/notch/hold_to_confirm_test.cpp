#include "app/notch/hold_to_confirm.h"

#include <gtest/gtest.h>

#include "app/notch/notch_panel_state.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace hold_to_confirm_test {

// One destructive button of card "c" whose arming goes through the notch's panel state, as
// the view model does (without its 1.5 s disarm timer, which a test runs by hand).
struct Button {
    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    NotchPanelState panel;
    int performed = 0;
    std::vector<bool> holding;
    HoldToConfirm hold{clock,
                       scheduler,
                       {[this] { ++performed; }, [this] { return panel.armOrConfirm("c", "delete"); },
                        [this] { panel.armedConfirmKey.reset(); }, [this](bool on) { holding.push_back(on); }}};

    void press(double seconds) {
        hold.moved(0, 0);
        scheduler.advance(seconds);
        hold.ended();
    }
    bool armed() const { return panel.armedConfirmKey == std::optional<std::string>("c#delete"); }
};

TEST(HoldToConfirmTest, AShortPressArmsAndASecondOnePerformsOnce) {
    Button button;
    button.press(0.2);
    EXPECT_EQ(button.performed, 0);
    EXPECT_TRUE(button.armed());
    button.scheduler.advance(0.5);
    button.press(0.2);
    EXPECT_EQ(button.performed, 1);
    EXPECT_FALSE(button.armed());
    EXPECT_EQ(button.holding, (std::vector<bool>{true, false, true, false}));
}

TEST(HoldToConfirmTest, AFullHoldPerformsOnceAndTheReleaseAddsNothing) {
    Button button;
    button.panel.armedConfirmKey = "other#stop";
    button.hold.moved(0, 0);
    button.scheduler.advance(0.79);
    EXPECT_EQ(button.performed, 0);
    EXPECT_TRUE(button.hold.isHolding());
    button.scheduler.advance(0.01);
    EXPECT_EQ(button.performed, 1);
    EXPECT_FALSE(button.panel.armedConfirmKey) << "a completed hold disarms the notch";
    // The finger keeps moving a little after the fill completed, then lets go.
    button.hold.moved(3, 2);
    button.scheduler.advance(1.0);
    button.hold.ended();
    EXPECT_EQ(button.performed, 1);
    EXPECT_FALSE(button.armed());
}

TEST(HoldToConfirmTest, DraggingBeyond44PointsCancelsAndMovingBackStartsAfresh) {
    struct Case {
        double dx, dy;
        bool cancels;
    };
    const Case cases[] = {{44, 0, false}, {0, -44, false}, {31, 31, false}, {44.5, 0, true}, {32, 32, true}};
    for (const Case& c : cases) {
        Button button;
        button.hold.moved(0, 0);
        button.scheduler.advance(0.3);
        button.hold.moved(c.dx, c.dy);
        EXPECT_EQ(button.hold.isHolding(), !c.cancels) << c.dx << "," << c.dy;
        button.scheduler.advance(0.6);
        EXPECT_EQ(button.performed, c.cancels ? 0 : 1) << c.dx << "," << c.dy;
        button.hold.ended();
        EXPECT_EQ(button.performed, c.cancels ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_FALSE(button.armed()) << "releasing away from the button arms nothing";
    }

    Button back;
    back.hold.moved(0, 0);
    back.scheduler.advance(0.5);
    back.hold.moved(60, 0);
    back.hold.moved(10, 0);  // back within reach: a new hold from zero
    back.scheduler.advance(0.5);
    EXPECT_EQ(back.performed, 0);
    back.scheduler.advance(0.3);
    EXPECT_EQ(back.performed, 1);
}

TEST(HoldToConfirmTest, AHoldThatRanItsFullTimeCountsEvenIfItsTaskIsLate) {
    Button button;
    button.hold.moved(0, 0);
    button.clock.advance(0.9);  // the clock moved on, the task did not run yet
    button.hold.ended();
    EXPECT_EQ(button.performed, 1);
    EXPECT_FALSE(button.armed());
    button.scheduler.runDue();
    EXPECT_EQ(button.performed, 1);
}

TEST(HoldToConfirmTest, TwoButtonsOfTheNotchShareOneArmedKey) {
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    NotchPanelState panel;
    int performed = 0;
    auto make = [&](std::string key) {
        return std::make_unique<HoldToConfirm>(
            clock, scheduler,
            HoldToConfirm::Callbacks{[&] { ++performed; },
                                     [&panel, key] { return panel.armOrConfirm("c", key); },
                                     [&panel] { panel.armedConfirmKey.reset(); },
                                     {}});
    };
    auto a = make("stop@1");
    auto b = make("stop@2");
    a->moved(0, 0);
    a->ended();
    b->moved(0, 0);
    b->ended();
    EXPECT_EQ(panel.armedConfirmKey, std::optional<std::string>("c#stop@2"));
    a->moved(0, 0);
    a->ended();
    EXPECT_EQ(performed, 0) << "arming the second item's button disarmed the first";
}

}  // namespace hold_to_confirm_test
}  // namespace nimbril
