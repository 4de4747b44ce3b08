#include "app/platform/process/clean_up_on_signals.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace clean_up_on_signals_test {

namespace fs = std::filesystem;

// How a process of its own that runs `body` ended.
int endOf(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

class CleanUpOnSignalsTest : public TempFolderTest {};

// Ctrl-C and the others run the clean-up first, on the guard's own thread, and then end the
// process by that very signal, as the shell expects.
TEST_F(CleanUpOnSignalsTest, TheCleanUpRunsAndTheSignalEndsTheProcess) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const fs::path marker = folder / ("cleaned-" + std::to_string(signalNumber));
        const int status = endOf([&] {
            const CleanUpOnSignals guard({SIGINT, SIGTERM, SIGHUP}, [&] { writeText(marker, "cleaned"); });
            ::raise(signalNumber);
            // The work goes on until the guard's thread ends the process.
            for (int seconds = 0; seconds < 20; ++seconds) ::sleep(1);
            ::_exit(3);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(readText(marker), "cleaned");
    }
}

// Once the guard goes, a signal does what it did before it came, and no clean-up runs.
TEST_F(CleanUpOnSignalsTest, GoneItLeavesTheFormerActions) {
    const fs::path marker = folder / "cleaned";
    const int status = endOf([&] {
        ::signal(SIGINT, SIG_IGN);
        {
            const CleanUpOnSignals guard({SIGINT}, [&] { writeText(marker, "cleaned"); });
        }
        ::raise(SIGINT);
        ::_exit(7);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace clean_up_on_signals_test
}  // namespace nimbril::testing
