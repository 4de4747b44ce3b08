#include "app/notch/open_panel/field_focus_sequence.h"
#include "app/platform/manual_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace field_focus_sequence_test {

// The steps recorded with the moment each ran, in milliseconds.
struct Rig {
    FieldFocusSequence::Steps steps(bool pending) {
        return {[this] { log.push_back("focus@" + now()); }, [pending] { return pending; },
                [this] { log.push_back("pending@" + now()); }};
    }
    std::string now() const { return std::to_string(static_cast<int>(clock.now() * 1000 + 0.5)); }
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    FieldFocusSequence sequence{scheduler};
    std::vector<std::string> log;
};

TEST(FieldFocusSequence, Timings) {
    struct Case {
        const char* name;
        bool pending;
        double cancelAt;  // negative: never
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"focus, then what was typed early", true, -1, {"focus@120", "pending@160"}},
        {"nothing typed early: focus alone", false, -1, {"focus@120"}},
        {"cancelled in the first wait: both at once", true, 0.05, {"focus@50", "pending@50"}},
        {"cancelled in the second wait: the rest at once", true, 0.13, {"focus@120", "pending@130"}},
        {"cancelled once done: nothing more", true, 0.5, {"focus@120", "pending@160"}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.sequence.start(rig.steps(c.pending));
        EXPECT_TRUE(rig.sequence.isRunning()) << c.name;
        rig.scheduler.advance(0.01);
        EXPECT_TRUE(rig.log.empty()) << c.name;
        if (c.cancelAt >= 0) {
            rig.scheduler.advance(c.cancelAt - 0.01);
            rig.sequence.cancel();
        }
        rig.scheduler.advance(1);
        EXPECT_EQ(rig.log, c.log) << c.name;
        EXPECT_FALSE(rig.sequence.isRunning()) << c.name;
        EXPECT_EQ(rig.scheduler.pendingCount(), 0u) << c.name;
    }
}

TEST(FieldFocusSequence, StartingAgainFinishesTheOneUnderWay) {
    Rig rig;
    rig.sequence.start(rig.steps(true));
    rig.scheduler.advance(0.1);
    rig.sequence.start(rig.steps(false));
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"focus@100", "pending@100", "focus@220"}));
}

}  // namespace field_focus_sequence_test
}  // namespace nimbril
