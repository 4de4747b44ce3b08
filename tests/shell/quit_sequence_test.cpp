#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/shell/quit_sequence.h"

namespace nimbril {
namespace quit_sequence_test {

class QuitSequenceTest : public ::testing::Test {
protected:
    QuitSequenceTest() {
        quit.onStopSources = [this](bool relaunching) { sourcesStopped.push_back(relaunching); };
        quit.relaunching = [this] { return relaunching; };
        quit.onStopHost = [this](std::function<void()> stopped) { hostStopped = std::move(stopped); };
        quit.onTerminate = [this] { endedAt.push_back(clock.now()); };
    }

    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    QuitSequence quit{scheduler};
    bool relaunching = false;
    std::vector<bool> sourcesStopped;
    std::function<void()> hostStopped;
    std::vector<double> endedAt;
};

TEST_F(QuitSequenceTest, AHostStoppingInOneSecondEndsTheRunThenAndTheBudgetDoesNothing) {
    quit.requestQuit();
    EXPECT_EQ(sourcesStopped, std::vector<bool>{false});
    scheduler.advance(1);
    ASSERT_TRUE(hostStopped);
    hostStopped();
    scheduler.advance(10);
    EXPECT_EQ(endedAt, std::vector<double>{1});
}

TEST_F(QuitSequenceTest, AHostThatNeverStopsEndsTheRunAfterFiveSeconds) {
    relaunching = true;
    quit.requestQuit();
    scheduler.advance(4.9);
    EXPECT_TRUE(endedAt.empty());
    scheduler.advance(0.1);
    EXPECT_EQ(endedAt, std::vector<double>{5});
    hostStopped();
    EXPECT_EQ(endedAt.size(), 1u);
    EXPECT_EQ(sourcesStopped, std::vector<bool>{true});
}

TEST_F(QuitSequenceTest, AskingAgainWhileQuittingStartsNothingNew) {
    quit.requestQuit();
    scheduler.advance(2);
    quit.requestQuit();
    scheduler.advance(3);
    EXPECT_EQ(sourcesStopped.size(), 1u);
    EXPECT_EQ(endedAt, std::vector<double>{5});
}

}  // namespace quit_sequence_test
}  // namespace nimbril
