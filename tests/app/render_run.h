#pragma once

// The nimbril program as a render test runs it: in the test's folder, with a home, settings, data,
// support and temporary folder of its own there, so that what a render must leave alone can be
// looked for afterwards.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gallery/gallery_originals.h"
#include "tests/support/qml_faults.h"

namespace nimbril::testing {

struct RenderRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The program's own peak resident memory, when the run measured it.
    long peakKilobytes = 0;
};

// The program's environment in `folder`: a gallery run's temporary folder holds the test run's
// gallery originals, as a render finds those it made before. `adjust` sets or removes further
// variables.
inline QProcessEnvironment renderEnvironment(const std::filesystem::path& folder, const QStringList& arguments,
                                             const std::function<void(QProcessEnvironment&)>& adjust) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto set = [&environment, &folder](const char* name, const char* sub) {
        environment.insert(QString::fromLatin1(name), QString::fromStdString((folder / sub).string()));
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("NIMBRIL_SUPPORT_DIR", "support");
    set("TMPDIR", "tmp");
    std::filesystem::create_directories(folder / "tmp");
    if (arguments.contains(QStringLiteral("--render-gallery"))) seedGalleryOriginals((folder / "tmp").string());
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (adjust) adjust(environment);
    return environment;
}

// Runs the program in `folder` (see renderEnvironment). A run whose views report a fault (a
// TypeError, a binding loop) on standard error fails the test.
inline RenderRun runProgram(const std::filesystem::path& folder, const QStringList& arguments,
                            const std::function<void(QProcessEnvironment&)>& adjust = {}) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.setProcessEnvironment(renderEnvironment(folder, arguments, adjust));
    process.start(QStringLiteral(NIMBRIL_BIN), arguments);
    EXPECT_TRUE(process.waitForFinished(240000));
    RenderRun result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    EXPECT_EQ(qmlFaultLines(result.err), "") << arguments.join(' ').toStdString();
    return result;
}

// The same, waited for by the test itself so that the kernel's count of the program's peak
// resident memory is that program's alone; its output goes through files in `folder`.
inline RenderRun runMeasured(const std::filesystem::path& folder, const QStringList& arguments,
                             const std::function<void(QProcessEnvironment&)>& adjust = {}) {
    const std::filesystem::path outFile = folder / "measured-out.txt";
    const std::filesystem::path errFile = folder / "measured-err.txt";
    std::vector<std::string> texts{NIMBRIL_BIN};
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    std::vector<std::string> variables;
    for (const QString& variable : renderEnvironment(folder, arguments, adjust).toStringList())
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
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    RenderRun result;
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return result;
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(::wait4(child, &status, 0, &usage), child);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    const auto read = [](const std::filesystem::path& file) {
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    };
    result.out = read(outFile);
    result.err = read(errFile);
    EXPECT_EQ(qmlFaultLines(result.err), "") << arguments.join(' ').toStdString();
    return result;
}

}  // namespace nimbril::testing
