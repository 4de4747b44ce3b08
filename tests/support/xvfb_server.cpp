#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace nimbril::testing {

namespace {

// Xvfb only notes a SIGTERM and looks at the note when its wait for clients ends: one that lands
// just before that wait, or while the server resets after its last client left, is lost, and the
// server sleeps on for its screen saver's ten minutes. So it is told again until it ends, and
// killed if it never does.
void end(pid_t pid) {
    using Clock = std::chrono::steady_clock;
    const auto asked = Clock::now();
    for (int tries = 0;; ++tries) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        if (Clock::now() - asked > std::chrono::seconds(10)) break;
        if (tries % 4 == 0) ::kill(pid, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::start(const std::vector<std::string>& screens, bool xinerama) {
    int pipe[2];
    if (::pipe(pipe) != 0) return nullptr;
    // Only the writing end goes to the server.
    ::fcntl(pipe[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(pipe[1]), "-nolisten", "tcp"};
    if (xinerama) args.push_back("+xinerama");
    for (std::size_t i = 0; i < screens.size(); ++i) {
        args.insert(args.end(), {"-screen", std::to_string(i), screens[i]});
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return nullptr;
    }

    // The server writes its display number once it accepts connections; a loaded machine can
    // take a while.
    std::string number;
    pollfd readable{pipe[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&readable, 1, 60000) > 0) {
        char buffer[16];
        const auto got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    if (number.find('\n') == std::string::npos) {
        end(pid);
        return nullptr;
    }
    number.erase(number.find('\n'));
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() { end(m_pid); }

}  // namespace nimbril::testing
