#include "app/platform/process/qt_process_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace nimbril {
namespace qt_process_runner_test {

class QtProcessRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qt_process_runner_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    // Runs one request and waits for its end on the event loop.
    ProcessOutcome run(ProcessRequest request) {
        std::optional<ProcessOutcome> result;
        QEventLoop loop;
        m_runner.start(std::move(request), [&](ProcessOutcome outcome) {
            result = std::move(outcome);
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!result) loop.exec();
        EXPECT_TRUE(result.has_value());
        return result.value_or(ProcessOutcome{});
    }

    QtProcessRunner m_runner;
};

TEST_F(QtProcessRunnerTest, ExitStatusAndMergedOutput) {
    ProcessRequest request{"/bin/sh", {"-c", "echo word; echo other >&2; exit 1"}, {}, std::nullopt, 10, true};
    auto outcome = run(request);
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::exited);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.output, "word\nother\n");
    EXPECT_EQ(trimmedOutput(outcome.output), "word\nother");
}

TEST_F(QtProcessRunnerTest, ArgumentsFolderEnvironmentAndInput) {
    ProcessRequest request{"/bin/sh", {"-c", "printf '%s|' \"$1\" \"$PWD\" \"$ONLY\"; cat", "sh", "it's \"one\" $word"},
                           "/tmp",    std::map<std::string, std::string>{{"ONLY", "this"}},
                           10,        false};
    auto outcome = run(request);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, "it's \"one\" $word|/tmp|this|") << "input reads from the null device";
}

TEST_F(QtProcessRunnerTest, TimeLimitStopsAHungProgram) {
    QElapsedTimer clock;
    clock.start();
    auto outcome = run({"/bin/sleep", {"30"}, {}, std::nullopt, 0.2, false});
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::timedOut);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(QtProcessRunnerTest, MissingProgramAndCancel) {
    auto missing = run({"/nonexistent/claude", {}, {}, std::nullopt, 10, false});
    EXPECT_EQ(missing.kind, ProcessOutcome::Kind::failedToStart);
    EXPECT_FALSE(missing.startError.empty());

    int reports = 0;
    ProcessOutcome cancelled;
    m_runner.start({"/bin/sleep", {"30"}, {}, std::nullopt, 60, false}, [&](ProcessOutcome outcome) {
        ++reports;
        cancelled = outcome;
    });
    m_runner.cancelAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(cancelled.kind, ProcessOutcome::Kind::cancelled);
}

}  // namespace qt_process_runner_test
}  // namespace nimbril
