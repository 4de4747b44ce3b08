#include "app/platform/session/session_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril::testing {
namespace session_state_test {

struct Heard {
    PauseReason reason;
    bool paused;
    friend bool operator==(const Heard&, const Heard&) = default;
};

class SessionStateTest : public ::testing::Test {
protected:
    SessionStateTest() {
        state.observe({[this](PauseReason reason, bool paused) {
                           heard.push_back({reason, paused});
                       },
                       [this] { ++powerChanges; }});
    }
    SessionState state;
    std::vector<Heard> heard;
    int powerChanges = 0;
};

TEST_F(SessionStateTest, TheScreensAreAsleepWhileTheSaverRunsOrTheMachineSleeps) {
    state.reportScreenSaver(true);
    state.reportSleeping(true);
    state.reportScreenSaver(false);  // still going to sleep
    state.reportSleeping(false);
    EXPECT_EQ(heard, (std::vector<Heard>{{PauseReason::screenAsleep, true}, {PauseReason::screenAsleep, false}}));
}

TEST_F(SessionStateTest, EachReasonIsReportedOncePerChange) {
    state.reportLocked(true);
    state.reportLocked(true);
    state.reportSessionActive(true);  // active from the start: no change
    state.reportSessionActive(false);
    state.reportLocked(false);
    state.reportSessionActive(true);
    EXPECT_EQ(heard, (std::vector<Heard>{{PauseReason::screenLocked, true},
                                         {PauseReason::sessionInactive, true},
                                         {PauseReason::screenLocked, false},
                                         {PauseReason::sessionInactive, false}}));
}

TEST_F(SessionStateTest, OnlyThePowerSaverProfileSavesPower) {
    struct Case {
        const char* profile;
        bool lowPower;
    };
    const Case cases[] = {
        {"balanced", false}, {"power-saver", true}, {"power-saver", true}, {"performance", false}, {"", false}};
    for (const Case& c : cases) {
        state.reportPowerProfile(c.profile);
        EXPECT_EQ(state.isLowPowerMode(), c.lowPower) << c.profile;
    }
    EXPECT_EQ(powerChanges, 2);
}

}  // namespace session_state_test
}  // namespace nimbril::testing
