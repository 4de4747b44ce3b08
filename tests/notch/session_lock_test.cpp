#include "app/notch/session_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace session_lock_test {

TEST(SessionLock, TheWindowsStayOffWhileLockedOrWhileTheScreenSaverRuns) {
    using E = SystemEvent;
    struct Step {
        SystemEvent event;
        bool changed;
        bool on;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"lock and unlock", {{E::locked, true, true}, {E::unlocked, true, false}}},
        {"the screen saver alone", {{E::screensAsleep, true, true}, {E::screensAwake, true, false}}},
        {"the saver ends before the unlock",
         {{E::screensAsleep, true, true},
          {E::locked, false, true},
          {E::screensAwake, false, true},
          {E::unlocked, true, false}}},
        {"the unlock comes before the saver ends",
         {{E::locked, true, true},
          {E::screensAsleep, false, true},
          {E::unlocked, false, true},
          {E::screensAwake, true, false}}},
        {"repeated reports change nothing", {{E::locked, true, true}, {E::locked, false, true}}},
        {"an unlock without a lock", {{E::unlocked, false, false}}},
        {"other events", {{E::woke, false, false}, {E::dayChanged, false, false}, {E::sessionInactive, false, false}}},
    };
    for (const Case& c : cases) {
        SessionLock lock;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(lock.hear(c.steps[i].event), c.steps[i].changed) << c.name << " step " << i;
            EXPECT_EQ(lock.isOn(), c.steps[i].on) << c.name << " step " << i;
        }
    }
}

}  // namespace session_lock_test
}  // namespace nimbril
