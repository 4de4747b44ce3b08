#pragma once

// The nimbril program as a render test runs it: in the test's folder, with a home, settings, data,
// support and temporary folder of its own there, so that what a render must leave alone can be
// looked for afterwards.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/gallery/gallery_originals.h"
#include "tests/support/qml_faults.h"

namespace nimbril::testing {

struct RenderRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A gallery run's temporary folder holds the test run's gallery originals, as a render finds
// those it made before. `adjust` sets or removes further variables before the program starts. A run whose views report
// a fault (a TypeError, a binding loop) on standard error fails the test.
inline RenderRun runProgram(const std::filesystem::path& folder, const QStringList& arguments,
                            const std::function<void(QProcessEnvironment&)>& adjust = {}) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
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
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NIMBRIL_BIN), arguments);
    EXPECT_TRUE(process.waitForFinished(240000));
    RenderRun result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    EXPECT_EQ(qmlFaultLines(result.err), "") << arguments.join(' ').toStdString();
    return result;
}

}  // namespace nimbril::testing
