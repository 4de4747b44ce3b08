// RuntimeProcess over real child processes: the Linux launcher running a scripted fake
// runtime (fake_runtime.py) on the Qt event loop.
#include "runtime_test_support.h"

#include "app/platform/clock.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/process/qt_program_output.h"
#include "app/platform/qt_scheduler.h"
#include "app/runtime/runtime_process.h"
#include "tests/support/process_ended.h"
#include "tests/support/qt_event_loop.h"

#include <QCoreApplication>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nimbril::testing {
namespace qt_runtime_process_test {
namespace fs = std::filesystem;

std::set<std::string> openFileTargets(int pid) {
    std::set<std::string> targets;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        auto target = fs::read_symlink(entry.path(), error);
        if (!error) targets.insert(target.string());
    }
    return targets;
}

class QtRuntimeProcess : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "runtime_qt_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("nimbril-runtime-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "bin");
        // The "node" of these tests: the fake runtime's interpreter, in a folder of its own.
        node = m_folder / "bin" / "node";
        std::ofstream(node) << "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n";
        fs::permissions(node, fs::perms::owner_all);
    }

    void TearDown() override {
        runtime.reset();
        fs::remove_all(m_folder);
    }

    void start(Environment extra = {}, Environment application = currentProcessEnvironment()) {
        RuntimeConfiguration configuration{node,  FAKE_RUNTIME_SCRIPT, m_folder / "Data", "en_US",
                                           "UTC", std::move(extra)};
        runtime = std::make_unique<RuntimeProcess>(configuration, launcher, scheduler, std::move(application));
        runtime->setEventHandler([this](const RuntimeEvent& event) { events.push_back(event); });
        runtime->start();
    }

    // Runs the event loop until the condition holds, for at most `seconds`.
    static bool waitUntil(const std::function<bool()>& condition, double seconds = 30) {
        return runEvents(seconds, condition);
    }

    bool waitForReady() {
        return waitUntil([this] {
            return std::any_of(events.begin(), events.end(),
                               [](const RuntimeEvent& e) { return std::holds_alternative<RuntimeReady>(e); });
        });
    }

    std::shared_ptr<Outcome> ask(const std::string& method, JSONValue params = JSONValue::Object{}) {
        auto outcome = std::make_shared<Outcome>();
        runtime->request(method, std::move(params), 20, recordInto(outcome));
        return outcome;
    }

    JSONValue call(const std::string& method, JSONValue params = JSONValue::Object{}) {
        auto outcome = ask(method, std::move(params));
        EXPECT_TRUE(waitUntil([&] { return outcome->calls > 0; })) << method;
        EXPECT_TRUE(outcome->result && outcome->result->ok()) << method;
        return outcome->result && outcome->result->ok() ? **outcome->result : JSONValue();
    }

    std::optional<RuntimeCrashed> firstCrash() const {
        for (const RuntimeEvent& event : events)
            if (auto* crash = std::get_if<RuntimeCrashed>(&event)) return *crash;
        return std::nullopt;
    }

    fs::path node;
    SystemClock clock;
    QtScheduler scheduler{clock};
    LinuxChildProcessLauncher launcher;
    std::unique_ptr<RuntimeProcess> runtime;
    std::vector<RuntimeEvent> events;

private:
    fs::path m_folder;
};

TEST_F(QtRuntimeProcess, TheChildRunsTheScriptAloneWithTheExtendedPathInOurFolder) {
    Environment application = currentProcessEnvironment();
    application["PATH"] = "/usr/bin::/bin";
    start({}, application);
    ASSERT_TRUE(waitForReady());
    EXPECT_EQ(events.front(), RuntimeEvent(RuntimeReady{"fake-1", "v22.0.0"}));

    JSONValue described = call("describe");
    EXPECT_EQ(*described.find("argv"), JSONValue(JSONValue::Array{FAKE_RUNTIME_SCRIPT}));
    EXPECT_EQ(*described.find("cwd"), JSONValue(fs::current_path().string()));
    EXPECT_EQ(*described.find("PATH"),
              JSONValue("/usr/bin:/bin:/opt/homebrew/bin:/usr/local/bin:" + node.parent_path().string()));
}

TEST_F(QtRuntimeProcess, APathInTheExtraEnvironmentIsTheChildsPath) {
    start({{"PATH", "/only/this"}});
    ASSERT_TRUE(waitForReady());
    EXPECT_EQ(*call("describe").find("PATH"), JSONValue("/only/this"));
}

TEST_F(QtRuntimeProcess, StandardErrorArrivesLineByLine) {
    start();
    ASSERT_TRUE(waitForReady());
    call("stderr", JSONValue::object({{"lines", JSONValue::Array{"first", "second"}}}));
    ASSERT_TRUE(waitUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events[1], RuntimeEvent(RuntimeNotification{"log.stderr", "first"}));
    EXPECT_EQ(events[2], RuntimeEvent(RuntimeNotification{"log.stderr", "second"}));
}

struct Ending {
    const char* name;
    const char* method;
    JSONValue params;
    int status;
};

void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

class ExitStatuses : public QtRuntimeProcess, public ::testing::WithParamInterface<Ending> {};

TEST_P(ExitStatuses, TheCrashCarriesTheCodeOrTheSignal) {
    start();
    ASSERT_TRUE(waitForReady());
    auto unanswered = ask(GetParam().method, GetParam().params);
    ASSERT_TRUE(waitUntil([&] { return firstCrash().has_value(); }));
    EXPECT_EQ(firstCrash()->error, RuntimeProcessError::terminated(GetParam().status));
    EXPECT_TRUE(unanswered->failedWith(RuntimeProcessError::terminated(GetParam().status)));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ExitStatuses,
    ::testing::Values(Ending{"clean exit", "exit", JSONValue::object({{"status", 0}}), 0},
                      Ending{"exit code", "exit", JSONValue::object({{"status", 3}}), 3},
                      Ending{"killed", "signal", JSONValue::object({{"signal", SIGKILL}}), SIGKILL},
                      Ending{"terminated", "signal", JSONValue::object({{"signal", SIGTERM}}), SIGTERM}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(QtRuntimeProcess, EachChildExitingDuringInitializeIsOneCrash) {
    start({{"FAKE_RUNTIME_MODE", "exit-on-init:3"}});
    std::vector<std::chrono::steady_clock::time_point> seen;
    ASSERT_TRUE(waitUntil([&] {
        while (seen.size() < events.size()) seen.push_back(std::chrono::steady_clock::now());
        return events.size() >= 2;
    }));
    runtime.reset();
    EXPECT_EQ(events, (std::vector<RuntimeEvent>{RuntimeCrashed{RuntimeProcessError::terminated(3)},
                                                 RuntimeCrashed{RuntimeProcessError::terminated(3)}}));
    EXPECT_GE(seen[1] - seen[0], std::chrono::milliseconds(1500)) << "the restart waits 2 seconds";
}

TEST_F(QtRuntimeProcess, AProgramThatCannotStartIsACrashNamingIt) {
    node = node.parent_path() / "missing-node";
    start();
    ASSERT_TRUE(waitUntil([&] { return firstCrash().has_value(); }));
    EXPECT_EQ(firstCrash()->error.kind(), RuntimeProcessError::Kind::launchFailed);
    EXPECT_NE(firstCrash()->error.description().find(node.string()), std::string::npos)
        << firstCrash()->error.description();
}

TEST_F(QtRuntimeProcess, AChildIgnoringSigtermIsKilledAfterTheGrace) {
    start({{"FAKE_RUNTIME_MODE", "ignore-term"}});
    ASSERT_TRUE(waitForReady());
    const double pid = *call("describe").find("pid")->number();
    bool stopped = false;
    runtime->stop([&] { stopped = true; });
    ASSERT_TRUE(waitUntil([&] { return stopped; }));
    const auto stoppedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitUntil([&] { return processEnded(static_cast<int>(pid)); }));
    // It ignored SIGTERM, so only the kill at the end of the grace ended it.
    EXPECT_GE(std::chrono::steady_clock::now() - stoppedAt, std::chrono::milliseconds(1500));
}

TEST_F(QtRuntimeProcess, WritingToAChildThatClosedItsInputLosesOnlyTheLine) {
    LogCapture logs;
    start();
    ASSERT_TRUE(waitForReady());
    call("close-input");
    auto lost = std::make_shared<Outcome>();
    runtime->request("describe", JSONValue::Object{}, 1, recordInto(lost));
    ASSERT_TRUE(waitUntil([&] { return lost->calls > 0; }));
    EXPECT_TRUE(lost->failedWith(RuntimeProcessError::timedOut()));
    EXPECT_TRUE(
        waitUntil([&] { return !logs.messages(LogLevel::Error, "Failed writing to runtime stdin: ").empty(); }));
}

TEST_F(QtRuntimeProcess, AnUnrelatedChildHoldsNoneOfTheRuntimesPipes) {
    start();
    ASSERT_TRUE(waitForReady());
    const JSONValue fds = *call("describe").find("fds");
    std::set<std::string> runtimePipes;
    for (const char* fd : {"0", "1", "2"}) {
        ASSERT_TRUE(fds.find(fd) && fds.find(fd)->string());
        EXPECT_EQ(fds.find(fd)->string()->rfind("pipe:", 0), 0u) << *fds.find(fd)->string();
        runtimePipes.insert(*fds.find(fd)->string());
    }

    // Started the plainest way, inheriting whatever is not close-on-exec.
    pid_t other = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "30";
    char* arguments[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(::posix_spawn(&other, sleepPath, nullptr, nullptr, arguments, environ), 0);
    std::set<std::string> held;
    waitUntil([&] {
        held = openFileTargets(other);
        return !held.empty();
    });
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);

    ASSERT_FALSE(held.empty());
    for (const std::string& pipe : runtimePipes) EXPECT_EQ(held.count(pipe), 0u) << pipe;
}

TEST_F(QtRuntimeProcess, AChildDiesWithTheApplication) {
    ProgramOutput holder = readProgramOutput(CHILD_HOLDER, {}, 30);
    ASSERT_TRUE(holder.output.has_value()) << holder.failure;
    const int pid = std::atoi(holder.output->c_str());
    ASSERT_GT(pid, 1) << *holder.output;
    EXPECT_TRUE(waitUntil([&] { return processEnded(pid); }));
    if (!processEnded(pid)) ::kill(pid, SIGKILL);
}

}  // namespace qt_runtime_process_test
}  // namespace nimbril::testing
