#include "app/platform/memory/settled_heap_release.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/memory/counting_heap_release.h"

namespace nimbril {
namespace settled_heap_release_test {

TEST(SettledHeapRelease, ReleasesOnceTheAsksHaveSettled) {
    struct Case {
        std::string name;
        std::vector<double> asks;  // when each ask comes
        double until;
        int releases;
    };
    const std::vector<Case> cases = {
        {"nothing asked, nothing released", {}, 60, 0},
        {"not before things have settled", {0}, 4.9, 0},
        {"once they have", {0}, 5, 1},
        {"a run of asks costs one release, after the last", {0, 2, 4}, 8.9, 0},
        {"the run's release", {0, 2, 4}, 9, 1},
        {"asks apart are released apart", {0, 10}, 20, 2},
    };
    for (const Case& c : cases) {
        ManualClock clock(0);
        ManualScheduler scheduler(clock);
        CountingHeapRelease heap;
        SettledHeapRelease release(heap, scheduler);
        for (const double at : c.asks) {
            scheduler.advance(at - clock.now());
            release.ask();
        }
        scheduler.advance(c.until - clock.now());
        EXPECT_EQ(heap.releases, c.releases) << c.name;
    }
}

TEST(SettledHeapRelease, NothingIsReleasedOnceItIsGone) {
    ManualClock clock(0);
    ManualScheduler scheduler(clock);
    CountingHeapRelease heap;
    {
        SettledHeapRelease release(heap, scheduler);
        release.ask();
    }
    scheduler.advance(10);
    EXPECT_EQ(heap.releases, 0);
}

}  // namespace settled_heap_release_test
}  // namespace nimbril
