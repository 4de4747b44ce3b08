#include "app/tools/tool_progress.h"

#include <gtest/gtest.h>

#include <thread>

namespace nimbril {
namespace tool_progress_test {

TEST(ToolProgressThrottleTest, ForwardsWhatChangesWhatIsSeen) {
    using P = ToolProgress;
    struct Case {
        const char* name;
        std::vector<P> reports;
        std::vector<bool> forwarded;
    };
    const Case cases[] = {
        {"small steps are dropped until they add up",
         {{0.100, "a"}, {0.102, "a"}, {0.104, "a"}, {0.106, "a"}},
         {true, false, false, true}},
        {"one and beyond always pass", {{0.998, "a"}, {1.0, "a"}, {1.0, "a"}}, {true, true, true}},
        {"a new label passes", {{0.5, "a"}, {0.5, "b"}}, {true, true}},
        {"a fraction appearing or vanishing passes",
         {{std::nullopt, "a"}, {0.5, "a"}, {std::nullopt, "a"}},
         {true, true, true}},
        {"two without a fraction both pass",
         {{std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}},
         {true, true}},
        {"moving back counts too",
         {{0.5, std::nullopt}, {0.494, std::nullopt}, {0.497, std::nullopt}},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolProgressThrottle throttle;
        std::vector<bool> got;
        for (const P& p : c.reports) got.push_back(throttle.shouldForward(p));
        EXPECT_EQ(got, c.forwarded);
    }
}

TEST(ToolProgressSinkTest, ReportsFromAnyThreadArriveThroughThePost) {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<ToolProgress> received;
    auto sink = mainThreadProgressSink(
        [&](std::function<void()> work) {
            std::lock_guard lock(mutex);
            posted.push_back(std::move(work));
        },
        [&](const ToolProgress& p) { received.push_back(p); });
    std::thread worker([&] {
        sink({0.1, "a"});
        sink({0.101, "a"});
        sink({0.2, "a"});
    });
    worker.join();
    EXPECT_TRUE(received.empty()) << "nothing is delivered before the main thread runs what was posted";
    for (auto& work : posted) work();
    EXPECT_EQ(received, (std::vector<ToolProgress>{{0.1, "a"}, {0.2, "a"}}));
}

}  // namespace tool_progress_test
}  // namespace nimbril
