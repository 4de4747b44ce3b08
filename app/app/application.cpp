#include "app/app/application.h"

#include "app/app/app_root.h"
#include "app/app/launch_options.h"
#include "app/app/linux_platform.h"
#include "app/app/render_mode.h"
#include "app/app/unix_signal_watcher.h"
#include "app/platform/single_instance/local_instance_server.h"
#include "app/system/app_profile.h"
#include "app/runtime/extension_host.h"
#include "app/system/support_paths.h"

#include <nimbril/version.h>

#include <QApplication>

#include <algorithm>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace nimbril {
namespace {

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
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const LaunchOptions options = parseLaunchOptions(arguments, isSet("XCTestConfigurationFilePath"));

    // One application per user and profile: a later launch hands its links, files or reopen to
    // the running one and ends. A process hosting unit tests takes no part.
    const std::vector<InstanceRequest> requests = instanceRequests(arguments);
    std::unique_ptr<LocalInstanceServer> instance;
    if (!options.hostsUnitTests) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const auto socket = instanceSocketPath(runtime ? std::optional<std::string>(runtime) : std::nullopt,
                                               static_cast<unsigned>(::getuid()), AppProfile::name());
        if (LocalInstanceServer::forward(socket, requests)) return 0;
        instance = std::make_unique<LocalInstanceServer>(socket);
        if (!instance->listen()) {
            if (LocalInstanceServer::forward(socket, requests)) return 0;
            std::fputs("Nimbril: another copy holds its socket; this one runs on its own.\n", stderr);
            instance.reset();
        }
    }

    LinuxPlatform platform;
    AppRoot::Platform faces = platform.platform(NIMBRIL_VERSION);
    faces.exit = [] { QCoreApplication::exit(0); };
    AppRoot root(std::move(faces), options);
    if (instance) instance->onRequests = [&root](const std::vector<InstanceRequest>& later) { root.handle(later); };

    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, &app, [&root](int) { root.requestQuit(); });

    // Links and files on this launch's own command line wait, like any, for the notch.
    const bool plainLaunch = requests.size() == 1 && requests[0].kind == InstanceRequest::Kind::reopen;
    if (!options.hostsUnitTests && !plainLaunch) root.handle(requests);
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
