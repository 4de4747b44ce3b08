#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace nimbril::testing {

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
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return nullptr;
    }
    number.erase(number.find('\n'));
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

}  // namespace nimbril::testing
