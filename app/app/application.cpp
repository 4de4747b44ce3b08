#include "app/app/application.h"

#include "app/app/app_root.h"
#include "app/app/launch_options.h"
#include "app/app/linux_platform.h"
#include "app/app/render_mode.h"
#include "app/app/unix_signal_watcher.h"
#include "app/runtime/extension_host.h"
#include "app/system/support_paths.h"

#include <nimbril/version.h>

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace nimbril {
namespace {
constexpr int kQuitBudgetMilliseconds = 5000;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The notch is an X11 window: on an X display (XWayland included) Qt talks X11; without any
// display the application still serves, on Qt's offscreen platform, with no notch.
void choosePlatform() {
    if (isSet("QT_QPA_PLATFORM")) return;
    ::setenv("QT_QPA_PLATFORM", isSet("DISPLAY") ? "xcb" : "offscreen", 1);
}
}  // namespace

int runApplication(int argc, char** argv) {
    // A render draws its pictures and ends the process before anything else starts.
    if (const std::optional<int> rendered = runRenderMode(argc, argv)) return *rendered;
    choosePlatform();
    QApplication app(argc, argv);
    // The notch windows come and go with screens; the run ends only on a signal.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBRIL_VERSION));
    const LaunchOptions options = parseLaunchOptions(std::vector<std::string>(argv, argv + argc));

    LinuxPlatform platform;
    AppRoot root(platform.platform(NIMBRIL_VERSION));

    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, &app, [&root, &app](int) {
        // Held requests are released and every connection closed at once; the runtime gets its
        // shutdown request and the loop ends when it has gone, or after five seconds.
        QTimer::singleShot(kQuitBudgetMilliseconds, &app, [] { QCoreApplication::quit(); });
        root.stop([] { QCoreApplication::quit(); });
    });

    root.start(options);
    // One line for the person who started it: where the local API listens, where files go.
    const auto port = root.extensionHost().webhookPort();
    const std::string line = "Nimbril " NIMBRIL_VERSION ": " +
                             (port ? "serving on 127.0.0.1:" + std::to_string(*port) : std::string("not serving")) +
                             ", support folder " + SupportPaths::root().string() + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return app.exec();
}

}  // namespace nimbril
