// Gallery renders ended before their end, as a person ends one (Ctrl-C) or the system does
// (SIGKILL): what they leave in the temporary folder, and what the next render draws.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/render_run.h"
#include "tests/support/gallery_runs.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace render_interruption_test {

namespace fs = std::filesystem;

// The image tool's scenes: each copies the sample photos into its run's folder and most convert
// them, so a render of them (about 40 s in the sanitized build) is still writing there when
// it is interrupted at 12 s.
constexpr const char* kInterruptedScenes = "F1";
// One of them, whose photos the interrupted renders were copying when they ended: what a whole
// render after them draws is compared with it drawn in a fresh folder.
constexpr const char* kWholeScene = "F11-image-converted";

// Starts the program in `folder` as testing::runProgram does and sends it `signalNumber` once
// `seconds` have passed; its wait status. A run that ends first is waited for all the same.
int runInterrupted(const fs::path& folder, const QStringList& arguments, int seconds, int signalNumber) {
    std::vector<std::string> texts{NIMBRIL_BIN};
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    std::vector<std::string> variables;
    for (const QString& variable : testing::renderEnvironment(folder, arguments, {}).toStringList())
        variables.push_back(variable.toStdString());
    const auto pointers = [](std::vector<std::string>& from) {
        std::vector<char*> to;
        for (std::string& text : from) to.push_back(text.data());
        to.push_back(nullptr);
        return to;
    };
    std::vector<char*> argv = pointers(texts);
    std::vector<char*> envp = pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return -1;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until)
        if (::waitpid(child, &status, WNOHANG) == child)
            return status;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, signalNumber);
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
}

// Ctrl-C takes the render's own folder away as it ends it; a render killed leaves its folder, and
// the next render's start takes it (and every other a killed render left). After renders ended
// at 2 and 12 seconds by either, a whole render leaves only the shared originals, and its pictures
// are byte for byte those of a render in a fresh folder.
TEST(RenderInterruption, InterruptedRendersLeaveOnlyTheOriginals) {
    const QStringList interrupted{"--render-gallery", "interrupted", kInterruptedScenes};
    const QStringList render{"--render-gallery", "out", kWholeScene};
    // The same scene drawn in a fresh folder meanwhile, to compare with.
    testing::TempFolder fresh;
    QProcess alone;
    alone.setWorkingDirectory(QString::fromStdString(fresh.path().string()));
    alone.setProcessEnvironment(testing::renderEnvironment(fresh.path(), render, {}));
    alone.start(QStringLiteral(NIMBRIL_BIN), render);
    ASSERT_TRUE(alone.waitForStarted());

    testing::TempFolder folder;
    const struct Case {
        int signalNumber;
        int seconds;
    } cases[] = {{SIGINT, 2}, {SIGKILL, 2}, {SIGINT, 12}, {SIGKILL, 12}};
    bool killedLeftItsFolder = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signalNumber)) + " at " + std::to_string(c.seconds) + " s");
        const int status = runInterrupted(folder.path(), interrupted, c.seconds, c.signalNumber);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the render ended before it was interrupted: " << status;
        EXPECT_EQ(WTERMSIG(status), c.signalNumber);
        const std::vector<std::string> left = testing::leftByRuns(folder / "tmp");
        if (c.signalNumber == SIGINT) {
            EXPECT_EQ(left, std::vector<std::string>{}) << "what the start swept and Ctrl-C took";
        } else {
            killedLeftItsFolder = killedLeftItsFolder || !left.empty();
        }
    }
    EXPECT_TRUE(killedLeftItsFolder) << "the render killed at 12 s had made no folder to leave";

    const testing::RenderRun whole = testing::runProgram(folder.path(), render);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(testing::leftByRuns(folder / "tmp"), std::vector<std::string>{});

    ASSERT_TRUE(alone.waitForFinished(240000));
    const std::string aloneErr = alone.readAllStandardError().toStdString();
    ASSERT_EQ(alone.exitCode(), 0) << aloneErr;
    EXPECT_EQ(testing::qmlFaultLines(aloneErr), "");
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(fresh / "out")) pictures.push_back(entry.path().filename());
    ASSERT_FALSE(pictures.empty());
    for (const std::string& picture : pictures)
        EXPECT_TRUE(testing::readText(folder / "out" / picture) == testing::readText(fresh / "out" / picture))
            << picture << " differs from the same scene drawn in a fresh folder";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "out"), {}), std::ssize(pictures));
}

}  // namespace render_interruption_test
}  // namespace nimbril
