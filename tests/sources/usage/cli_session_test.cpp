// The session's lines, input and stopping over a scripted child on a manual clock.
#include "app/sources/builtins/usage/cli_session.h"

#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace cli_session_test {

class CLISessionTest : public ::testing::Test {
protected:
    std::unique_ptr<CLISession> make() {
        return std::make_unique<CLISession>(launcher, scheduler, "/opt/agent/claude",
                                            std::vector<std::string>{"auth", "login"},
                                            Environment{{"PATH", "/usr/bin"}});
    }
    Result<void, std::string> start(CLISession& session, double timeout = 300) {
        return session.start(
            timeout, [this](const std::string& line) { events.push_back("line:" + line); },
            [this](int status) { events.push_back("exit:" + std::to_string(status)); });
    }
    FakeChildProcessLauncher::Child& child() { return launcher.last(); }

    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher launcher;
    std::vector<std::string> events;
};

TEST_F(CLISessionTest, LinesComeAsReadThenTheLastUnfinishedOneThenTheExit) {
    auto session = make();
    ASSERT_TRUE(start(*session).ok());
    EXPECT_EQ(child().request().errorOutput, ChildProcessRequest::ErrorOutput::mergedWithOutput);
    EXPECT_EQ(child().request().environment, (Environment{{"PATH", "/usr/bin"}}));
    child().output("first\r\n\nsec");
    child().output("ond \xff end");
    child().exit(0);
    EXPECT_EQ(events, (std::vector<std::string>{"line:first\r", "line:", "line:second \xEF\xBF\xBD end", "exit:0"}));
}

TEST_F(CLISessionTest, WritesAreWholeLinesUntilTheInputClosesOnce) {
    auto session = make();
    session->write("before start");
    ASSERT_TRUE(start(*session).ok());
    session->write("code-123");
    session->closeInput();
    session->closeInput();
    session->write("dropped");
    EXPECT_EQ(child().written(), "code-123\n");
    EXPECT_TRUE(child().isInputClosed());
    EXPECT_EQ(child().lostWrites(), 0);
    child().exit(0);
}

TEST_F(CLISessionTest, CancelClosesTheInputAndAsksARunningChildToEnd) {
    auto session = make();
    ASSERT_TRUE(start(*session).ok());
    session->cancel();
    EXPECT_TRUE(child().isInputClosed());
    EXPECT_TRUE(child().wasAskedToTerminate());
    child().exit(15);
    EXPECT_EQ(events, std::vector<std::string>{"exit:15"});
    session->cancel();  // an ended child: nothing more
}

TEST_F(CLISessionTest, TheTimeOutCancelsAndAReleasedSessionIsLeftAlone) {
    auto session = make();
    ASSERT_TRUE(start(*session, 60).ok());
    scheduler.advance(59);
    EXPECT_FALSE(child().wasAskedToTerminate());
    scheduler.advance(1);
    EXPECT_TRUE(child().wasAskedToTerminate());
    child().exit(15);

    auto released = make();
    ASSERT_TRUE(start(*released, 60).ok());
    FakeChildProcessLauncher::Child& second = child();
    released.reset();
    scheduler.advance(120);
    EXPECT_FALSE(second.wasAskedToTerminate());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(events, std::vector<std::string>{"exit:15"});
}

TEST_F(CLISessionTest, AFailedStartCallsNothing) {
    launcher.setLaunchFailure("The program could not be started: No such file or directory");
    auto session = make();
    const auto started = start(*session);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error(), "The program could not be started: No such file or directory");
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    session->write("nothing");
    session->cancel();
    EXPECT_TRUE(events.empty());
}

TEST_F(CLISessionTest, AnEndlessLineIsCutAtItsCap) {
    auto session = make();
    ASSERT_TRUE(start(*session).ok());
    const std::string piece(ChildProcess::kMaxLineBytes, 'x');
    for (std::size_t sent = 0; sent <= CLISession::kMaxPartialLineBytes; sent += piece.size()) child().output(piece);
    child().output("after\n");
    child().exit(0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_GT(events.front().size(), CLISession::kMaxPartialLineBytes);
    EXPECT_EQ(events.back(), "exit:0");
}

}  // namespace cli_session_test
}  // namespace nimbril
