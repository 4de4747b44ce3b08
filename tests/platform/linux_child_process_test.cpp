// The Linux launcher over real children: small shell scripts on the Qt event loop.
#include "app/platform/process/linux_child_process.h"

#include "tests/support/process_ended.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace linux_child_process_test {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using testing::processEnded;

// Everything one child reported, in order.
struct Reports {
    std::vector<std::string> output;
    std::vector<std::string> errors;
    std::vector<std::string> lostWrites;
    std::optional<int> status;
    int exits = 0;
    bool afterExit = false;  // something came after the exit
};

class LinuxChildProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    static ChildProcessRequest shell(const std::string& script) {
        return ChildProcessRequest{"/bin/sh", {"-c", script}, {{"PATH", "/usr/bin:/bin"}}};
    }

    std::unique_ptr<ChildProcess> start(const ChildProcessRequest& request) {
        ChildProcessHandlers handlers;
        auto seen = reports;
        handlers.standardOutput = [seen](std::string_view line) {
            seen->afterExit |= seen->exits > 0;
            seen->output.emplace_back(line);
        };
        handlers.standardError = [seen](std::string_view line) {
            seen->afterExit |= seen->exits > 0;
            seen->errors.emplace_back(line);
        };
        handlers.writeFailed = [seen](const std::string& reason) {
            seen->afterExit |= seen->exits > 0;
            seen->lostWrites.push_back(reason);
        };
        handlers.exited = [seen](int status) {
            seen->afterExit |= seen->exits > 0;
            seen->status = status;
            ++seen->exits;
        };
        ChildLaunch launched = launcher.launch(request, std::move(handlers));
        EXPECT_TRUE(launched.child) << launched.failure;
        return std::move(launched.child);
    }

    static bool waitUntil(const std::function<bool()>& condition, double seconds = 20) {
        return testing::runEvents(seconds, condition);
    }

    bool waitForExit() {
        return waitUntil([this] { return reports->exits > 0; });
    }

    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    LinuxChildProcessLauncher launcher;
};

struct Script {
    const char* name;
    const char* script;
    ChildProcessRequest::ErrorOutput errorOutput;
    std::vector<std::string> output;
    std::vector<std::string> errors;
    int status;
};

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class ChildScripts : public LinuxChildProcessTest, public ::testing::WithParamInterface<Script> {};

TEST_P(ChildScripts, LinesArriveWholeAndTheExitComesLastOnce) {
    ChildProcessRequest request = shell(GetParam().script);
    request.errorOutput = GetParam().errorOutput;
    auto child = start(request);
    ASSERT_TRUE(child);
    ASSERT_TRUE(waitForExit());
    // A late report would show up in a further turn of the loop.
    testing::runEvents(0.2);
    EXPECT_EQ(reports->output, GetParam().output);
    EXPECT_EQ(reports->errors, GetParam().errors);
    EXPECT_EQ(reports->status, GetParam().status);
    EXPECT_EQ(reports->exits, 1);
    EXPECT_FALSE(reports->afterExit);
    EXPECT_FALSE(child->isRunning());
}

using Errors = ChildProcessRequest::ErrorOutput;

INSTANTIATE_TEST_SUITE_P(
    Endings, ChildScripts,
    ::testing::Values(
        Script{"a line split over two writes",
               "printf ab; sleep 0.2; printf 'c\\nd\\n'; printf tail",
               Errors::separate,
               {"abc\n", "d\n", "tail"},
               {},
               0},
        Script{"empty lines and an exit code", "printf '\\n\\n'; exit 3", Errors::separate, {"\n", "\n"}, {}, 3},
        Script{"a signal ends it", "echo before; kill -KILL $$", Errors::separate, {"before\n"}, {}, SIGKILL},
        Script{"errors apart", "echo out; echo err >&2", Errors::separate, {"out\n"}, {"err\n"}, 0},
        Script{"errors mixed in",
               "echo out; echo err >&2; echo more",
               Errors::mergedWithOutput,
               {"out\n", "err\n", "more\n"},
               {},
               0},
        Script{"errors dropped", "echo out; echo err >&2", Errors::discarded, {"out\n"}, {}, 0},
        Script{"output written just before the end",
               "yes line | head -n 20000; exit 4",
               Errors::separate,
               std::vector<std::string>(20000, "line\n"),
               {},
               4}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LinuxChildProcessTest, TheChildGetsItsEnvironmentFolderAndArgumentsAlone) {
    testing::TempFolder folder;
    ChildProcessRequest request = shell("printf '%s|%s|%s|[%s]\\n' \"$1\" \"$(pwd -P)\" \"$ONLY\" \"$HOME\"");
    request.arguments.push_back("sh");
    request.arguments.push_back("it's \"one\" $word");
    request.environment["ONLY"] = "this";
    request.workingFolder = folder.path();
    auto child = start(request);
    ASSERT_TRUE(waitForExit());
    const std::string expected = "it's \"one\" $word|" + fs::canonical(folder.path()).string() + "|this|[]\n";
    EXPECT_EQ(reports->output, std::vector<std::string>{expected});
}

TEST_F(LinuxChildProcessTest, WritesReachTheChildInOrderAndClosingEndsItsInput) {
    auto child = start(shell("cat; echo done"));
    child->write("first\n");
    child->write("sec");
    child->write("ond\n");
    child->closeInput();
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(reports->output, (std::vector<std::string>{"first\n", "second\n", "done\n"}));
    EXPECT_EQ(reports->status, 0);
}

TEST_F(LinuxChildProcessTest, WithoutAnInputPipeTheChildReadsNothingAndWritesAreLost) {
    ChildProcessRequest request = shell("cat; echo done; sleep 1");
    request.input = ChildProcessRequest::Input::nullDevice;
    auto child = start(request);
    ASSERT_TRUE(waitUntil([this] { return !reports->output.empty(); }));
    child->write("never read\n");
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(reports->output, std::vector<std::string>{"done\n"});
    EXPECT_EQ(reports->lostWrites.size(), 1u);
}

TEST_F(LinuxChildProcessTest, AWriteAfterTheChildClosedItsInputIsLostAndNothingDies) {
    auto child = start(shell("exec 0<&-; echo closed; sleep 30"));
    ASSERT_TRUE(waitUntil([this] { return !reports->output.empty(); }));
    child->write("nobody reads this\n");
    ASSERT_TRUE(waitUntil([this] { return !reports->lostWrites.empty(); }));
    EXPECT_EQ(reports->lostWrites, std::vector<std::string>{"the child’s standard input is closed"});
    EXPECT_TRUE(child->isRunning());
    child->requestTermination();
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(reports->status, SIGTERM);
}

TEST_F(LinuxChildProcessTest, AChildIgnoringSigtermIsKilledAfterTheGrace) {
    auto child = start(shell("trap '' TERM; echo ready; while :; do sleep 0.05; done"));
    ASSERT_TRUE(waitUntil([this] { return !reports->output.empty(); }));
    const auto asked = steady_clock::now();
    child->requestTermination();
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(reports->status, SIGKILL);
    EXPECT_GE(steady_clock::now() - asked, std::chrono::milliseconds(1500)) << "SIGKILL waits for the grace";
}

TEST_F(LinuxChildProcessTest, DroppingTheHandleEndsTheChildAndReportsNothingMore) {
    auto child = start(shell("echo $$; exec sleep 30"));
    ASSERT_TRUE(waitUntil([this] { return !reports->output.empty(); }));
    const int pid = std::stoi(reports->output.front());
    child.reset();
    EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }));
    testing::runEvents(0.2);
    EXPECT_EQ(reports->exits, 0);
}

TEST_F(LinuxChildProcessTest, AHandleMayBeDroppedFromInsideItsOwnHandler) {
    std::unique_ptr<ChildProcess> child;
    int lines = 0;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [&](std::string_view) {
        ++lines;
        child.reset();
    };
    ChildLaunch launched = launcher.launch(shell("echo one; echo two; echo three"), std::move(handlers));
    ASSERT_TRUE(launched.child);
    child = std::move(launched.child);
    ASSERT_TRUE(waitUntil([&] { return !child; }));
    testing::runEvents(0.3);
    EXPECT_EQ(lines, 1);
}

TEST_F(LinuxChildProcessTest, DestroyingTheLauncherKillsItsChildren) {
    int pid = 0;
    {
        LinuxChildProcessLauncher own;
        std::string line;
        ChildProcessHandlers handlers;
        handlers.standardOutput = [&line](std::string_view text) { line = text; };
        ChildLaunch launched = own.launch(shell("trap '' TERM; echo $$; exec sleep 30"), std::move(handlers));
        ASSERT_TRUE(launched.child);
        ASSERT_TRUE(waitUntil([&] { return !line.empty(); }));
        pid = std::stoi(line);
        // It ignores the SIGTERM this sends; the launcher going away does not wait for the grace.
        launched.child.reset();
    }
    EXPECT_TRUE(processEnded(pid));
}

struct Refusal {
    const char* name;
    ChildProcessRequest request;
    const char* named;  // a part of the sentence
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class LaunchFailures : public LinuxChildProcessTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LaunchFailures, AChildThatCannotStartIsASentenceNamingWhy) {
    ChildLaunch launched = launcher.launch(GetParam().request, {});
    EXPECT_FALSE(launched.child);
    EXPECT_NE(launched.failure.find(GetParam().named), std::string::npos) << launched.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LaunchFailures,
    ::testing::Values(Refusal{"a missing program", {"/no/such/program", {}, {}}, "“/no/such/program”"},
                      Refusal{"a file that is no program", {"/etc/passwd", {}, {}}, "Permission denied"},
                      Refusal{
                          "a missing working folder", {"/bin/true", {}, {}, "/no/such/folder"}, "“/no/such/folder”"},
                      Refusal{"an argument with a NUL", {"/bin/true", {std::string("a\0b", 3)}, {}}, "NUL"},
                      Refusal{"an environment name with =", {"/bin/true", {}, {{"A=B", "c"}}}, "environment"},
                      Refusal{"no program", {"", {}, {}}, "no program"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace linux_child_process_test
}  // namespace nimbril
