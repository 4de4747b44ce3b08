#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"
#include "app/render/layouts/note/note_focus_request.h"

namespace nimbril {
namespace note_focus_request_test {

TEST(NoteFocusRequestTest, TriesSixTimesSixHundredthsApartAndStopsAtTheFirstSuccess) {
    struct Case {
        const char* name;
        int succeedsAt;  // 0: never
        int tries;
        double lastTryAt;
    };
    const Case cases[] = {
        {"never in a window", 0, 6, 0.36},
        {"first try", 1, 1, 0.06},
        {"third try", 3, 3, 0.18},
    };
    for (const Case& c : cases) {
        ManualClock clock{0};
        ManualScheduler scheduler{clock};
        NoteFocusRequest request{scheduler};
        int tries = 0;
        double lastTryAt = -1;
        request.editorFocused = [&] {
            ++tries;
            lastTryAt = clock.now();
            return tries == c.succeedsAt;
        };
        request.request();
        scheduler.advance(2);
        EXPECT_EQ(tries, c.tries) << c.name;
        EXPECT_NEAR(lastTryAt, c.lastTryAt, 1e-9) << c.name;
        EXPECT_FALSE(request.isRunning()) << c.name;
    }
}

TEST(NoteFocusRequestTest, ANewRequestReplacesTheRunningOne) {
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    NoteFocusRequest request{scheduler};
    int tries = 0;
    request.editorFocused = [&] {
        ++tries;
        return false;
    };
    request.request();
    scheduler.advance(0.13);
    EXPECT_EQ(tries, 2);
    request.request();
    scheduler.advance(2);
    EXPECT_EQ(tries, 2 + 6);
    request.request();
    request.cancel();
    scheduler.advance(2);
    EXPECT_EQ(tries, 8);
}

}  // namespace note_focus_request_test
}  // namespace nimbril
