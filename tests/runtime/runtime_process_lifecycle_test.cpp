// RuntimeProcess starting, failing, restarting with back-off, and stopping.
#include "runtime_process_fixture.h"

namespace nimbril::testing {
namespace runtime_process_lifecycle_test {

TEST_F(RuntimeProcessTest, StartsNodeWithTheScriptAloneAndInitializes) {
    runtime->start();
    runtime->start();  // a second start starts nothing
    ASSERT_EQ(launcher.childCount(), 1u);
    const ChildProcessRequest& request = child().request();
    EXPECT_EQ(request.program, "/opt/node/bin/node");
    EXPECT_EQ(request.arguments, (std::vector<std::string>{"/usr/share/nimbril/runtime/host.js"}));
    EXPECT_EQ(request.environment.at("PATH"), "/usr/bin:/bin:/opt/homebrew/bin:/usr/local/bin:/opt/node/bin");
    EXPECT_EQ(request.environment.at("HOME"), "/home/ada");

    EXPECT_EQ(sent(child()), std::vector<JSONValue>{json(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":
        {"protocolVersion":1,"dataDir":"/home/ada/.local/share/Nimbril/Data","locale":"de_CH","timeZone":"Europe/Zurich"}})")});
    EXPECT_EQ(child().written().back(), '\n');
    EXPECT_EQ(child().written().find(' '), std::string::npos) << "messages are written compactly";

    answer(1, kReadyAnswer);
    EXPECT_TRUE(events.empty()) << "events wait for the scheduler";
    scheduler.runDue();
    EXPECT_EQ(events, (std::vector<RuntimeEvent>{RuntimeReady{"1.4.0", "v22.24.0"}}));
}

TEST_F(RuntimeProcessTest, ExtraEnvironmentWinsEvenForPath) {
    makeRuntime({{"PATH", "/only/this"}, {"NODE_OPTIONS", "--no-warnings"}});
    runtime->start();
    EXPECT_EQ(child().request().environment.at("PATH"), "/only/this");
    EXPECT_EQ(child().request().environment.at("NODE_OPTIONS"), "--no-warnings");
}

// Every way a start can fail, each repeated: one crash per failure with its error, and the
// next start after 2, 4, 8, 16, 30, 30 seconds.
struct FailedStart {
    const char* name;
    std::function<void(RuntimeProcessTest&)> fail;  // makes the current start fail
    RuntimeProcessError error;
};

void PrintTo(const FailedStart& c, std::ostream* out) { *out << c.name; }

class FailedStarts : public RuntimeProcessTest, public ::testing::WithParamInterface<FailedStart> {
public:
    void failCurrentStart() { GetParam().fail(*this); }
};

const FailedStart kFailedStarts[] = {
    {"the child exits during initialize", [](RuntimeProcessTest& t) { t.child().exit(3); },
     RuntimeProcessError::terminated(3)},
    {"the child is killed during initialize", [](RuntimeProcessTest& t) { t.child().exit(9); },
     RuntimeProcessError::terminated(9)},
    {"initialize is answered with an error",
     [](RuntimeProcessTest& t) {
         t.child().output(R"({"id":)" + std::to_string(t.lastSentId()) +
                          R"(,"error":{"code":-32603,"message":"no extensions folder"}})"
                          "\n");
     },
     RuntimeProcessError::rpc(-32603, "no extensions folder")},
    {"the answer lacks nodeVersion",
     [](RuntimeProcessTest& t) { t.answer(t.lastSentId(), R"({"protocolVersion":1,"runtimeVersion":"1"})"); },
     RuntimeProcessError::undecodable("nodeVersion is missing")},
    {"the answer has a fractional protocolVersion",
     [](RuntimeProcessTest& t) {
         t.answer(t.lastSentId(), R"({"protocolVersion":1.5,"runtimeVersion":"1","nodeVersion":"v22"})");
     },
     RuntimeProcessError::undecodable("protocolVersion isn’t a whole number")},
    {"the answer is null", [](RuntimeProcessTest& t) { t.answer(t.lastSentId(), "null"); },
     RuntimeProcessError::undecodable("expected an object")},
    {"initialize is not answered in time", [](RuntimeProcessTest& t) { t.scheduler.advance(10); },
     RuntimeProcessError::timedOut()},
};

TEST_P(FailedStarts, OneCrashEachAndBackOffUpToThirtySeconds) {
    runtime->start();
    const double delays[] = {2, 4, 8, 16, 30, 30, 30};
    for (std::size_t attempt = 0; attempt < std::size(delays); ++attempt) {
        const std::size_t children = launcher.childCount();
        failCurrentStart();
        scheduler.runDue();
        ASSERT_EQ(crashes().size(), attempt + 1) << "after failure " << attempt + 1;
        EXPECT_EQ(crashes().back().error, GetParam().error);
        EXPECT_FALSE(child().isRunning());

        scheduler.advance(delays[attempt] - 0.01);
        EXPECT_EQ(launcher.childCount(), children) << "restarted early after failure " << attempt + 1;
        scheduler.advance(0.01);
        ASSERT_EQ(launcher.childCount(), children + 1) << "no restart after failure " << attempt + 1;
    }
    EXPECT_EQ(events.size(), crashes().size()) << "nothing but crashes";
}

INSTANTIATE_TEST_SUITE_P(Starts, FailedStarts, ::testing::ValuesIn(kFailedStarts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RuntimeProcessTest, AFailedLaunchIsACrashWithTheLaunchError) {
    launcher.setLaunchFailure("Couldn’t start “/opt/node/bin/node” (No such file or directory).");
    runtime->start();
    scheduler.runDue();
    ASSERT_EQ(crashes().size(), 1u);
    EXPECT_EQ(crashes()[0].error.description(), "Couldn’t start “/opt/node/bin/node” (No such file or directory).");
    launcher.setLaunchFailure(std::nullopt);
    scheduler.advance(2);
    EXPECT_EQ(launcher.launchAttempts(), 2);
    EXPECT_EQ(launcher.childCount(), 1u);
}

TEST_F(RuntimeProcessTest, AChildExitingDuringInitializeGivesOneCrashAndOneRestart) {
    runtime->start();
    auto early = ask("extension.load", JSONValue::Object{}, 10);  // sent while "initialize" is pending
    child().exit(3);
    scheduler.runDue();
    EXPECT_EQ(events, std::vector<RuntimeEvent>{RuntimeCrashed{RuntimeProcessError::terminated(3)}});
    EXPECT_TRUE(early->failedWith(RuntimeProcessError::terminated(3)));
    // The time-out of the failed "initialize" must not report the same start again.
    scheduler.advance(1.99);
    EXPECT_EQ(launcher.childCount(), 1u);
    scheduler.advance(0.01);
    EXPECT_EQ(launcher.childCount(), 2u);
    scheduler.advance(9);
    EXPECT_EQ(crashes().size(), 1u);
    EXPECT_EQ(launcher.childCount(), 2u) << "one restart only";
}

TEST_F(RuntimeProcessTest, AGoodStartResetsTheBackOffAndACrashAfterReadyWaitsTwoSeconds) {
    runtime->start();
    for (int failure = 0; failure < 3; ++failure) {  // waits 2, 4 and 8 seconds
        child().exit(1);
        scheduler.advance(RuntimeProcess::restartDelay(failure + 1));
    }
    answer(lastSentId(), kReadyAnswer);
    child().exit(0);  // a clean exit after ready is a crash too
    scheduler.runDue();
    EXPECT_EQ(crashes().back().error, RuntimeProcessError::terminated(0));
    const std::size_t children = launcher.childCount();
    scheduler.advance(1.99);
    EXPECT_EQ(launcher.childCount(), children);
    scheduler.advance(0.01);
    EXPECT_EQ(launcher.childCount(), children + 1);
}

TEST_F(RuntimeProcessTest, RestartDelays) {
    const double expected[] = {2, 4, 8, 16, 30, 30, 30};
    for (int attempt = 1; attempt <= 7; ++attempt)
        EXPECT_EQ(RuntimeProcess::restartDelay(attempt), expected[attempt - 1]);
    EXPECT_EQ(RuntimeProcess::restartDelay(1 << 30), 30);
}

TEST_F(RuntimeProcessTest, RequestIdsKeepCountingAcrossRestarts) {
    startReady();                        // initialize: 1
    auto first = ask("extension.load");  // 2
    auto second = ask("extension.run");  // 3
    child().exit(1);
    scheduler.advance(2);
    EXPECT_EQ(lastSentId(), 4) << "the second initialize";
    answer(4, kReadyAnswer);
    auto third = ask("extension.run");
    EXPECT_EQ(lastSentId(), 5);
    EXPECT_TRUE(first->failedWith(RuntimeProcessError::terminated(1)));
    EXPECT_TRUE(second->failedWith(RuntimeProcessError::terminated(1)));
}

TEST_F(RuntimeProcessTest, StopSendsShutdownThenEndsTheChildAndTheEvents) {
    startReady();
    bool stopped = false;
    runtime->stop([&] { stopped = true; });
    EXPECT_EQ(lastSent(), json(R"({"jsonrpc":"2.0","id":2,"method":"shutdown","params":{}})"));
    EXPECT_TRUE(child().isRunning());
    child().output("{\"method\":\"before\"}\n");
    answer(2, "{}");
    scheduler.runDue();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(child().wasTerminated());
    EXPECT_EQ(events, (std::vector<RuntimeEvent>{RuntimeNotification{"before", JSONValue()}}));

    auto late = ask("extension.run");
    scheduler.advance(120);
    EXPECT_TRUE(late->failedWith(RuntimeProcessError::notRunning()));
    EXPECT_EQ(launcher.childCount(), 1u) << "no restart after stop";
    runtime->start();
    EXPECT_EQ(launcher.childCount(), 1u) << "a stopped runtime stays stopped";
}

TEST_F(RuntimeProcessTest, StopGivesShutdownThreeSeconds) {
    startReady();
    auto pending = ask("extension.run", JSONValue::Object{}, 30);
    bool stopped = false;
    runtime->stop([&] { stopped = true; });
    scheduler.advance(2.99);
    EXPECT_FALSE(stopped);
    scheduler.advance(0.01);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(child().wasTerminated());
    // Requests still waiting end by their own time-outs.
    EXPECT_EQ(pending->calls, 0);
    scheduler.advance(27);
    EXPECT_TRUE(pending->failedWith(RuntimeProcessError::timedOut()));
}

TEST_F(RuntimeProcessTest, AChildExitingWhileStopWaitsIsNoCrash) {
    startReady();
    auto pending = ask("extension.run");
    bool stopped = false;
    runtime->stop([&] { stopped = true; });
    child().exit(0);
    scheduler.advance(60);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(pending->failedWith(RuntimeProcessError::terminated(0)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(launcher.childCount(), 1u);
}

TEST_F(RuntimeProcessTest, StopWithoutAChildSendsNothing) {
    runtime->start();
    child().exit(1);  // waiting for a restart now
    scheduler.runDue();
    int stops = 0;
    runtime->stop([&] { ++stops; });
    runtime->stop([&] { ++stops; });
    EXPECT_EQ(stops, 0) << "completions never come from inside the call";
    scheduler.advance(120);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(sent(launcher.child(0)).size(), 1u) << "only the first initialize";
    EXPECT_EQ(launcher.childCount(), 1u) << "the planned restart never happens";
}

TEST_F(RuntimeProcessTest, StopBeforeStart) {
    bool stopped = false;
    runtime->stop([&] { stopped = true; });
    scheduler.runDue();
    EXPECT_TRUE(stopped);
    runtime->start();
    EXPECT_EQ(launcher.launchAttempts(), 0);
}

TEST_F(RuntimeProcessTest, DroppingTheRuntimeEndsTheChildAndSilencesEverything) {
    startReady();
    auto pending = ask("extension.run");
    child().output("{\"method\":\"queued\"}\n");
    auto& first = child();
    runtime.reset();
    scheduler.advance(60);
    EXPECT_TRUE(first.wasTerminated());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pending->calls, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(RuntimeProcessTest, TheOwnerMayDropTheRuntimeFromInsideAnEvent) {
    startReady();
    int seen = 0;
    runtime->setEventHandler([&](const RuntimeEvent&) {
        ++seen;
        runtime.reset();
    });
    child().output("{\"method\":\"a\"}\n{\"method\":\"b\"}\n");
    scheduler.runDue();
    EXPECT_EQ(seen, 1);
}

}  // namespace runtime_process_lifecycle_test
}  // namespace nimbril::testing
