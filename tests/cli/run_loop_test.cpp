#include "cli/run_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace nimbril::vesk {
namespace run_loop_test {

using namespace std::chrono_literals;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        closeFd(fds[0]);
        closeFd(fds[1]);
    }
    int& readEnd() { return fds[0]; }
    int& writeEnd() { return fds[1]; }
    // What was written, once the writers are done.
    std::string drained() {
        ::fcntl(readEnd(), F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(readEnd(), buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    int fds[2] = {-1, -1};
};

// One run of `sh -c <script>` on pipes, copied by its loop to pipes that stand for the person's
// standard output and error. The child leads a group of its own, so signals reach it whatever the
// test runner's terminal does.
struct PipedRun {
    PipedRun(SignalQueue& signals, RunningChild::EndWatch watch, const std::string& script,
             OutputCopy::Mode mode = OutputCopy::Mode::pipe, bool readerGone = false) {
        if (readerGone) closeFd(shownOut.readEnd());
        LaunchPlan plan = command({"sh", "-c", script});
        plan.stdoutFd = childOut.writeEnd();
        plan.stderrFd = childErr.writeEnd();
        plan.ownGroup = true;
        const auto started = startChild(plan);
        EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error().text);
        pid = started.ok() ? *started : -1;
        closeFd(childOut.writeEnd());
        closeFd(childErr.writeEnd());
        loop.emplace(signals, watch);
        loop->watch(pid, true);
        loop->copy(std::exchange(childOut.readEnd(), -1), OutputSink::open(shownOut.writeEnd()), outputs.stream(),
                   mode);
        loop->copy(std::exchange(childErr.readEnd(), -1), OutputSink::open(shownErr.writeEnd()), outputs.stream(),
                   mode);
    }

    Outputs outputs;
    Pipe childOut, childErr, shownOut, shownErr;
    std::optional<RunLoop> loop;
    pid_t pid = -1;
};

class RunLoopTest : public ::testing::TestWithParam<RunningChild::EndWatch> {
protected:
    ~RunLoopTest() override { signals.stop(); }

    SignalQueue signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT, SIGPIPE};
};

TEST_P(RunLoopTest, CopiesBothStreamsAndEndsAsTheChildEnded) {
    struct Case {
        const char* script;
        int code;
        int signal;
        bool interrupted;
    };
    const Case cases[] = {
        {"echo out; echo err >&2; exit 3", 3, 0, false},
        {"echo out; echo err >&2; kill -TERM $$", 143, SIGTERM, false},
        {"echo out; echo err >&2; kill -INT $$", 130, SIGINT, true},
        {"echo out; echo err >&2; exit 130", 130, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PipedRun run(signals, GetParam(), c.script);
        bool fired = false;
        run.loop->at(std::chrono::steady_clock::now() + 30s, [&] { fired = true; });
        const Ending ending = run.loop->run();
        EXPECT_EQ(ending.code, c.code);
        EXPECT_EQ(ending.signal, c.signal);
        EXPECT_EQ(ending.interrupted, c.interrupted);
        EXPECT_FALSE(ending.typedInterrupt);
        EXPECT_FALSE(fired);  // the child ended first
        EXPECT_EQ(run.shownOut.drained(), "out\n");
        EXPECT_EQ(run.shownErr.drained(), "err\n");
        EXPECT_EQ(run.outputs.snapshot().line, "err");
    }
}

TEST_P(RunLoopTest, SignalsToTheToolReachTheChild) {
    struct Case {
        int signal;
        bool interrupted;
    };
    for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, true}, Case{SIGHUP, false}}) {
        SCOPED_TRACE(c.signal);
        PipedRun run(signals, GetParam(), "echo ready; exec sleep 30");
        run.loop->at(std::chrono::steady_clock::now() + 100ms, [&] { ::raise(c.signal); });
        const Ending ending = run.loop->run();
        EXPECT_EQ(ending.signal, c.signal);
        EXPECT_EQ(ending.code, 128 + c.signal);
        EXPECT_EQ(ending.interrupted, c.interrupted);
    }
}

TEST_P(RunLoopTest, OutputHeldOpenByAGrandchildIsGivenUpAfterTheDrainLimit) {
    PipedRun run(signals, GetParam(), "sleep 30 & echo started");
    const auto before = std::chrono::steady_clock::now();
    const Ending ending = run.loop->run();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);  // not the grandchild's 30
    ::kill(-run.pid, SIGKILL);
    EXPECT_EQ(ending.code, 0);
    EXPECT_EQ(run.shownOut.drained(), "started\n");
}

TEST_P(RunLoopTest, AReaderThatWentAwayEndsAPipeCopyButNotATerminalCopy) {
    struct Case {
        OutputCopy::Mode mode;
        const char* script;
        int code;
        const char* line;
    };
    const Case cases[] = {
        // The child meets a broken pipe, as it would without the tool.
        {OutputCopy::Mode::pipe, "exec yes", 128 + SIGPIPE, "y"},
        // The child goes on and the tail keeps following it.
        {OutputCopy::Mode::terminal, "echo one; sleep 0.2; echo two", 0, "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PipedRun run(signals, GetParam(), c.script, c.mode, true);
        const Ending ending = run.loop->run();
        EXPECT_EQ(ending.code, c.code);
        EXPECT_EQ(run.outputs.snapshot().line, c.line);
    }
}

TEST_P(RunLoopTest, AReaderThatStopsReadingDoesNotHoldUpSignals) {
    // The person's side reads nothing until the child is dead, and the child is killed through the
    // tool meanwhile: the loop must relay the signal while output waits for the reader.
    PipedRun run(signals, GetParam(), "exec yes");
    const int death = static_cast<int>(::syscall(SYS_pidfd_open, run.pid, 0));
    ASSERT_GE(death, 0);
    std::atomic<bool> diedInTime{false};
    std::atomic<bool> finished{false};
    std::thread person([&, shown = run.shownOut.readEnd()] {
        pollfd ended{death, POLLIN, 0};
        diedInTime = ::poll(&ended, 1, 10000) == 1;
        char buffer[65536];
        pollfd readable{shown, POLLIN, 0};
        while (!finished)
            if (::poll(&readable, 1, 50) == 1 && ::read(shown, buffer, sizeof buffer) <= 0) break;
    });
    run.loop->at(std::chrono::steady_clock::now() + 200ms, [] { ::raise(SIGTERM); });
    const Ending ending = run.loop->run();
    finished = true;
    person.join();
    ::close(death);
    EXPECT_TRUE(diedInTime);
    EXPECT_EQ(ending.signal, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(EndWatches, RunLoopTest,
                         ::testing::Values(RunningChild::EndWatch::pidfd, RunningChild::EndWatch::sigchld),
                         [](const auto& info) {
                             return std::string(info.param == RunningChild::EndWatch::pidfd ? "Pidfd" : "Sigchld");
                         });

}  // namespace run_loop_test
}  // namespace nimbril::vesk
