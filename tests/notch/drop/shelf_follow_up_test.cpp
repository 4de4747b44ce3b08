#include "app/notch/drop/shelf_follow_up.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace shelf_follow_up_test {

struct Case {
    const char* name;
    int cardAfterLooks;  // the card exists from this look on; -1 never
    bool mayOpen;
    int looks;
    bool opened;
};

TEST(ShelfFollowUp, LooksTwentyTimesAndOpensOnlyWhenAllowed) {
    const Case cases[] = {
        {"card already there", 0, true, 1, true},           {"card after five waits", 5, true, 6, true},
        {"card at the last wait", 20, true, 21, true},      {"never", -1, true, 21, false},
        {"notch closed or a new drop", 2, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        ManualScheduler scheduler(clock);
        int looks = 0;
        std::vector<std::string> opened;
        ShelfFollowUp followUp(scheduler,
                               {[&]() -> std::optional<std::string> {
                                    const int look = looks++;
                                    if (c.cardAfterLooks >= 0 && look >= c.cardAfterLooks) return "shelf-card";
                                    return std::nullopt;
                                },
                                [&] { return c.mayOpen; }, [&](const std::string& id) { opened.push_back(id); }});
        followUp.begin();
        scheduler.advance(5);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{"shelf-card"} : std::vector<std::string>{});
        EXPECT_FALSE(followUp.isLooking());
    }
}

TEST(ShelfFollowUp, WaitsFiftyMillisecondsBetweenLooks) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    int looks = 0;
    ShelfFollowUp followUp(scheduler, {[&]() -> std::optional<std::string> {
                                           ++looks;
                                           return std::nullopt;
                                       },
                                       [] { return true; }, [](const std::string&) {}});
    followUp.begin();
    EXPECT_EQ(looks, 1);
    scheduler.advance(0.049);
    EXPECT_EQ(looks, 1);
    scheduler.advance(0.002);
    EXPECT_EQ(looks, 2);
    followUp.cancel();
    scheduler.advance(5);
    EXPECT_EQ(looks, 2);
}

}  // namespace shelf_follow_up_test
}  // namespace nimbril
