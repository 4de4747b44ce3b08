#include "app/app/application.h"

#include "app/app/app_root.h"
#include "app/app/launch_options.h"
#include "app/app/linux_platform.h"
#include "app/app/render_mode.h"
#include "app/platform/memory/allocator_arenas.h"
#include "app/platform/process/unix_signal_watcher.h"
#include "app/platform/single_instance/local_instance_server.h"
#include "app/platform/single_instance/private_socket_folder.h"
#include "app/system/app_profile.h"
#include "app/runtime/extension_host.h"
#include "app/system/support_paths.h"

#include <nimbril/version.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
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
// display the application still serves, on Qt's offscreen platform, with no notch. Answers
// whether an X display was found.
bool choosePlatform() {
    const bool display = isSet("DISPLAY");
    if (!isSet("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen", 1);
    return display;
}

// Help and version are answered before anything else, a render included.
std::optional<int> answerQuestion(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const std::optional<LaunchQuestion> question = launchQuestion(arguments);
    if (!question) return std::nullopt;
    const std::string text =
        *question == LaunchQuestion::help ? std::string(launchHelpText()) : versionLine(NIMBRIL_VERSION);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// What a launch makes of the single-instance socket: the server it listens on, or that another
// application of this user took the requests; neither when no socket can be trusted.
struct InstanceClaim {
    std::unique_ptr<LocalInstanceServer> server;
    bool forwarded = false;
};

// The socket of this user and profile; a socket that cannot be trusted is said on standard error.
InstanceClaim claimInstance(const std::vector<InstanceRequest>& requests) {
    const char* variable = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> runtime = variable ? std::optional<std::string>(variable) : std::nullopt;
    const auto user = static_cast<unsigned>(::getuid());
    const std::filesystem::path socket = instanceSocketPath(runtime, user, AppProfile::name());
    if (!isRuntimeFolder(runtime)) {
        const auto folder = ensurePrivateSocketFolder(socket.parent_path(), user);
        if (!folder.ok()) {
            const std::string line = "Nimbril: " + folder.error().description() + " This one runs on its own.\n";
            std::fputs(line.c_str(), stderr);
            return {};
        }
    }
    if (LocalInstanceServer::forward(socket, requests)) return {nullptr, true};
    auto server = std::make_unique<LocalInstanceServer>(socket);
    if (server->listen()) return {std::move(server), false};
    if (LocalInstanceServer::forward(socket, requests)) return {nullptr, true};
    std::fputs("Nimbril: another copy holds its socket; this one runs on its own.\n", stderr);
    return {};
}

}  // namespace

int runApplication(int argc, char** argv) {
    limitAllocatorArenas();
    // A process hosting unit tests launches nothing at all, not even a render.
    const bool hostsUnitTests = isSet("XCTestConfigurationFilePath");
    if (const std::optional<int> answered = answerQuestion(argc, argv)) return *answered;
    // A render draws its pictures and ends the process before anything else starts.
    if (!hostsUnitTests) {
        if (const std::optional<int> rendered = runRenderMode(argc, argv)) return *rendered;
    }
    const bool displayFound = choosePlatform();
    QApplication app(argc, argv);
    // The notch windows come and go with screens; the run ends only on a signal.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBRIL_VERSION));
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const LaunchOptions options = parseLaunchOptions(arguments, hostsUnitTests);

    // One application per user and profile: a later launch hands its links, files or reopen to
    // the running one and ends. A process hosting unit tests takes no part.
    const std::vector<InstanceRequest> requests = instanceRequests(arguments);
    std::unique_ptr<LocalInstanceServer> instance;
    if (!options.hostsUnitTests) {
        InstanceClaim claim = claimInstance(requests);
        if (claim.forwarded) {
            // Said, so that a person who started it twice is not left with silence.
            std::fputs("Nimbril is already running; passed it on.\n", stderr);
            return 0;
        }
        instance = std::move(claim.server);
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
    // A server or an SSH session: said, so that no one waits for a notch that cannot come.
    if (!displayFound)
        std::fputs(port ? "Nimbril: no X display was found, so it serves the local API without a notch.\n"
                        : "Nimbril: no X display was found, so it runs without a notch.\n",
                   stdout);
    std::fflush(stdout);
    return app.exec();
}

}  // namespace nimbril
