#include "app/app/application.h"

#include "app/app/app_root.h"
#include "app/app/display_choice.h"
#include "app/app/launch_arguments.h"
#include "app/app/launch_options.h"
#include "app/app/linux_platform.h"
#include "app/app/refused_request.h"
#include "app/app/render_mode.h"
#include "app/base/support_folder.h"
#include "app/base/terminal_text.h"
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

// What a launch that ends before it starts exits with when its command line is wrong.
constexpr int kUsageExit = 64;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void say(FILE* stream, const std::string& line) { std::fputs((line + "\n").c_str(), stream); }

// Help and version are answered before anything else, a render included.
std::optional<int> answerQuestion(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const std::optional<LaunchQuestion> question = launchQuestion(arguments);
    if (!question) return std::nullopt;
    const std::string text =
        *question == LaunchQuestion::help ? std::string(launchHelpText()) : versionLine(NIMBRIL_VERSION, NIMBRIL_BUILD);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// What a launch makes of the single-instance socket: the server it listens on, or the running
// application's answer to the requests it handed over; neither when no socket can be trusted.
struct InstanceClaim {
    std::unique_ptr<LocalInstanceServer> server;
    std::optional<LocalInstanceServer::Answer> forwarded;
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
            say(stderr, "Nimbril: " + folder.error().description() + " This one runs on its own.");
            return {};
        }
    }
    if (auto answer = LocalInstanceServer::forward(socket, requests)) return {nullptr, std::move(answer)};
    auto server = std::make_unique<LocalInstanceServer>(socket);
    if (server->listen()) return {std::move(server), std::nullopt};
    if (auto answer = LocalInstanceServer::forward(socket, requests)) return {nullptr, std::move(answer)};
    say(stderr, "Nimbril: another copy holds its socket; this one runs on its own.");
    return {};
}

// Said, so that a person who started it twice is not left with silence: what the running copy
// did not take, or that it was passed on. Answers the exit code.
int reportForwarded(const LocalInstanceServer::Answer& answer) {
    for (const InstanceRequest& refused : answer.refused) say(stderr, refusedRequestLine(refused, true));
    if (!answer.refused.empty()) return 1;
    say(stderr, "Nimbril is already running; passed it on.");
    return 0;
}

// The lines for the person who started it: where the local API listens and where files go, or
// what is wrong with the support folder; and, on a server or an SSH session, that no notch
// comes, so that no one waits for one.
void sayStarted(AppRoot& root, const DisplayChoice& display) {
    const ExtensionHost& host = root.extensionHost();
    const auto port = host.webhookPort();
    const std::filesystem::path support = SupportPaths::root();
    if (const auto& folder = host.supportFolderError())
        say(stderr,
            folder->advice(support, SupportFolder::overrideFolder(SupportPaths::processEnvironment).has_value()) +
                " Until then it serves no local API.");
    else
        say(stdout, "Nimbril " NIMBRIL_VERSION ": " +
                        (port ? "serving on 127.0.0.1:" + std::to_string(*port) : std::string("not serving")) +
                        ", support folder " + support.string());
    const std::string notch = port ? "serves the local API without a notch." : "runs without a notch.";
    if (display.kind == DisplayChoice::Kind::none) say(stdout, "Nimbril: no X display was found, so it " + notch);
    if (display.kind == DisplayChoice::Kind::unreachable)
        say(stdout, "Nimbril: cannot open the X display " + escapedForTerminal(display.display) + ", so it " + notch);
    std::fflush(stdout);
}

}  // namespace

int runApplication(int argc, char** argv) {
    limitAllocatorArenas();
    // The open panel's pictures and the buffers its drawing took go back to the system as they are
    // freed, instead of raising the size below which blocks share the heap and staying there.
    mapLargeBlocksApart();
    // A process hosting unit tests launches nothing at all, not even a render.
    const bool hostsUnitTests = isSet("XCTestConfigurationFilePath");
    if (const std::optional<int> answered = answerQuestion(argc, argv)) return *answered;
    // A render draws its pictures and ends the process before anything else starts.
    if (!hostsUnitTests) {
        if (const std::optional<int> rendered = runRenderMode(argc, argv)) return *rendered;
    }
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    // A mistyped option starts nothing.
    const auto read = readLaunchArguments(arguments);
    if (!read.ok()) {
        say(stderr, escapedForTerminal(read.error().description()));
        return kUsageExit;
    }
    DisplayChoice display = choosePlatform(read.value());
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv, display);
    // The notch windows come and go with screens; the run ends only on a signal.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBRIL_VERSION));
    const LaunchOptions options = parseLaunchOptions(arguments, hostsUnitTests);

    // One application per user and profile: a later launch hands its links, files or reopen to
    // the running one and ends. A process hosting unit tests takes no part.
    const std::vector<InstanceRequest> requests = instanceRequests(read.value().opened);
    std::unique_ptr<LocalInstanceServer> instance;
    if (!options.hostsUnitTests) {
        InstanceClaim claim = claimInstance(requests);
        if (claim.forwarded) return reportForwarded(*claim.forwarded);
        instance = std::move(claim.server);
    }

    LinuxPlatform platform;
    AppRoot::Platform faces = platform.platform();
    faces.exit = [] { QCoreApplication::exit(0); };
    AppRoot root(std::move(faces), options);
    if (instance)
        instance->untakenRequests = [&root](const std::vector<InstanceRequest>& later) { return root.handle(later); };

    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, app.get(), [&root](int) { root.requestQuit(); });

    // Links and files on this launch's own command line wait, like any, for the notch.
    const bool plainLaunch = requests.size() == 1 && requests[0].kind == InstanceRequest::Kind::reopen;
    if (!options.hostsUnitTests && !plainLaunch)
        for (const InstanceRequest& refused : root.handle(requests)) say(stderr, refusedRequestLine(refused, false));
    root.start(options);
    sayStarted(root, display);
    return QApplication::exec();
}

}  // namespace nimbril
