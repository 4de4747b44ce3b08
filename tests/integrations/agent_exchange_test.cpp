// The exchange's reading and timing over a scripted child on a manual clock.
#include "app/integrations/agent_exchange.h"

#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace agent_exchange_test {

using AgentCLI::ExchangeError;
using AgentCLI::Lines;

class AgentExchangeTest : public ::testing::Test {
protected:
    // Starts an exchange whose completion test passes once `needed` lines are in.
    void start(std::size_t needed, double timeout = 10, std::vector<std::string> requests = {"one", "two"}) {
        AgentCLI::Exchange exchange;
        exchange.executable = "/opt/agent/bin/agent";
        exchange.arguments = {"serve"};
        exchange.requests = std::move(requests);
        exchange.timeoutSeconds = timeout;
        exchange.baseEnvironment = Environment{{"HOME", "/home/someone"}};
        exchange.isComplete = [this, needed](const Lines& lines) {
            seen.push_back(lines);
            return lines.size() >= needed;
        };
        AgentCLI::exchange(launcher, scheduler, std::move(exchange), [this](Result<Lines, ExchangeError> result) {
            ++answers;
            if (result.ok())
                lines = result.value();
            else
                error = result.error();
        });
    }

    FakeChildProcessLauncher::Child& child() { return launcher.last(); }

    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher launcher;
    std::vector<Lines> seen;  // what the completion test was shown, call by call
    std::optional<Lines> lines;
    std::optional<ExchangeError> error;
    int answers = 0;
};

TEST_F(AgentExchangeTest, LaunchesWithItsArgumentsEnvironmentAndRequestsInOneWrite) {
    start(1);
    const ChildProcessRequest& request = child().request();
    EXPECT_EQ(request.program, "/opt/agent/bin/agent");
    EXPECT_EQ(request.arguments, std::vector<std::string>{"serve"});
    EXPECT_EQ(request.errorOutput, ChildProcessRequest::ErrorOutput::discarded);
    EXPECT_EQ(request.environment.at("PATH"), "/opt/agent/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    EXPECT_EQ(request.environment.at("PWD"), request.workingFolder.string());
    EXPECT_EQ(child().written(), "one\ntwo\n");
    child().exit(0);
}

TEST_F(AgentExchangeTest, AnAnswerSplitOverTwoReadsIsSeenOnlyOnceItsLineIsWhole) {
    start(1);
    child().output("{\"id\":");
    EXPECT_TRUE(seen.empty());
    child().output("1}\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), Lines{"{\"id\":1}"});
    EXPECT_TRUE(child().isInputClosed());
    child().exit(0);
    EXPECT_EQ(lines, Lines{"{\"id\":1}"});
    EXPECT_EQ(answers, 1);
}

TEST_F(AgentExchangeTest, EmptyLinesNeverReachTheTestAndAnUnfinishedLastLineIsDropped) {
    start(3);
    child().output("a\n\n\nb\npartial");
    child().exit(0);
    for (const Lines& shown : seen)
        for (const std::string& line : shown) EXPECT_FALSE(line.empty());
    EXPECT_EQ(seen.back(), (Lines{"a", "b"}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "exited with status 0");
}

TEST_F(AgentExchangeTest, SilentExitAndSignalledEndNameTheirStatus) {
    struct Case {
        int status;
        const char* message;
    };
    for (const Case& c : {Case{2, "exited with status 2"}, Case{9, "exited with status 9"}}) {
        error.reset();
        start(1);
        child().exit(c.status);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->launched);
        EXPECT_EQ(error->message, c.message);
    }
}

TEST_F(AgentExchangeTest, ALaunchErrorReachesTheCallerUnchangedAndArmsNothing) {
    launcher.setLaunchFailure("The program “agent” could not be started: Permission denied");
    start(1);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->launched);
    EXPECT_EQ(error->message, "The program “agent” could not be started: Permission denied");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(AgentExchangeTest, AChildThatAnswersAndLingersIsAskedToEndAfterThreeSeconds) {
    start(1);
    child().output("answer\n");
    scheduler.advance(2.9);
    EXPECT_FALSE(child().wasAskedToTerminate());
    scheduler.advance(0.1);
    EXPECT_TRUE(child().wasAskedToTerminate());
    EXPECT_EQ(answers, 0);
    child().exit(15);
    EXPECT_EQ(lines, Lines{"answer"});
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(AgentExchangeTest, TheDeadlineStopsAChildThatNeverAnswers) {
    start(1, 10);
    scheduler.advance(9.9);
    EXPECT_FALSE(child().wasAskedToTerminate());
    scheduler.advance(0.1);
    EXPECT_TRUE(child().wasAskedToTerminate());
    child().exit(9);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "exited with status 9");
}

TEST_F(AgentExchangeTest, ALineWithoutEndStopsTheReadingAtItsCap) {
    start(1);
    const std::string piece(ChildProcess::kMaxLineBytes, 'x');
    for (std::size_t sent = 0; sent <= AgentCLI::kMaxPartialLineBytes; sent += piece.size()) child().output(piece);
    EXPECT_TRUE(child().isInputClosed());
    child().output("\nlate\n");
    scheduler.advance(AgentCLI::kLingerSeconds);
    EXPECT_TRUE(child().wasAskedToTerminate());
    child().exit(15);
    EXPECT_TRUE(seen.empty() || seen.back().empty());
    ASSERT_TRUE(error);
}

TEST_F(AgentExchangeTest, AnExitBeforeTheDeadlineCancelsIt) {
    start(1);
    child().output("done\n");
    child().exit(0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(answers, 1);
}

}  // namespace agent_exchange_test
}  // namespace nimbril
