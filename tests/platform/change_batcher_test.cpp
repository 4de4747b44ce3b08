#include "app/platform/file_watch/change_batcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace change_batcher_test {

using Folders = std::vector<std::string>;

class ChangeBatcherTest : public ::testing::Test {
protected:
    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    std::vector<std::pair<double, Folders>> delivered;
    std::unique_ptr<ChangeBatcher> batcher = std::make_unique<ChangeBatcher>(
        scheduler, 0.3, [this](const Folders& folders) { delivered.emplace_back(clock.now(), folders); });
};

TEST_F(ChangeBatcherTest, FirstChangesAtOnceLaterOnesGatheredWithoutRepeats) {
    batcher->add({"/a", "/a", "/b"});
    scheduler.advance(0.1);
    batcher->add({"/c"});
    scheduler.advance(0.1);
    batcher->add({"/b", "/c"});
    scheduler.advance(0.05);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].second, (Folders{"/a", "/b"}));
    scheduler.advance(0.1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NEAR(delivered[1].first, 100.3, 1e-9);
    EXPECT_EQ(delivered[1].second, (Folders{"/c", "/b"}));
}

TEST_F(ChangeBatcherTest, ABusyPeriodLastsUntilALatencyPassesWithoutChanges) {
    batcher->add({"/a"});
    scheduler.advance(0.35);
    batcher->add({"/b"});  // after a gathered-free latency: at once again
    scheduler.advance(0.1);
    batcher->add({"/c"});
    scheduler.advance(0.3);  // /c goes out at 100.65, which starts another latency
    batcher->add({"/d"});
    scheduler.advance(1);
    batcher->add({"/e"});
    const std::vector<std::pair<double, Folders>> expected{
        {100, {"/a"}}, {100.35, {"/b"}}, {100.65, {"/c"}}, {100.95, {"/d"}}, {101.75, {"/e"}}};
    ASSERT_EQ(delivered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(delivered[i].first, expected[i].first, 1e-9);
        EXPECT_EQ(delivered[i].second, expected[i].second);
    }
}

TEST_F(ChangeBatcherTest, StoppingForgetsWhatWasGathered) {
    batcher->add({"/a"});
    batcher->add({"/b"});
    batcher->stop();
    scheduler.advance(1);
    EXPECT_EQ(delivered.size(), 1u);
    batcher->add({"/c"});
    EXPECT_EQ(delivered.back().second, Folders{"/c"});
}

TEST_F(ChangeBatcherTest, TheReceiverMayDestroyTheBatcher) {
    int calls = 0;
    std::unique_ptr<ChangeBatcher> own;
    own = std::make_unique<ChangeBatcher>(scheduler, 0.3, [&](const Folders&) {
        ++calls;
        own.reset();
    });
    own->add({"/a"});
    EXPECT_EQ(own, nullptr);
    scheduler.advance(1);
    EXPECT_EQ(calls, 1);

    own = std::make_unique<ChangeBatcher>(scheduler, 0.3, [&](const Folders& folders) {
        ++calls;
        if (folders == Folders{"/c"}) own.reset();
    });
    own->add({"/b"});
    own->add({"/c"});
    scheduler.advance(1);
    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(ChangeBatcherTest, NothingToReportStartsNothing) {
    batcher->add({});
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace change_batcher_test
}  // namespace nimbril
