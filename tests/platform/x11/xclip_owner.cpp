#include "tests/platform/x11/xclip_owner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "app/platform/x11/xcb_connection.h"

extern char** environ;

namespace nimbril::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        if (std::string_view(*at).substr(0, 8) != "DISPLAY=") variables.emplace_back(*at);
    variables.push_back("DISPLAY=" + display);
    return variables;
}

// Starts xclip with `arguments`, its standard input and output the given ends (-1: /dev/null).
int spawnXclip(const std::string& display, std::vector<std::string> arguments, int input, int output) {
    arguments.insert(arguments.begin(), "xclip");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environmentWith(display);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

void end(int pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

XclipOwner::XclipOwner(const std::string& display, const std::string& text, const std::string& target) {
    auto connection = XcbConnection::open(display);
    int pipe[2];
    if (!connection.ok() || ::pipe2(pipe, O_CLOEXEC) != 0) return;
    xcb_connection_t* c = connection.value()->get();
    const xcb_atom_t clipboard = connection.value()->atom("CLIPBOARD");
    const auto owner = [&] {
        XcbReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
        return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    };
    const xcb_window_t before = owner();
    // In the foreground (-quiet), so that the test ends it.
    std::vector<std::string> arguments{"-quiet", "-selection", "clipboard", "-i"};
    if (!target.empty()) arguments.insert(arguments.end(), {"-t", target});
    m_pid = spawnXclip(display, arguments, pipe[0], -1);
    ::close(pipe[0]);
    for (std::size_t at = 0; m_pid > 0 && at < text.size();) {
        const auto written = ::write(pipe[1], text.data() + at, text.size() - at);
        if (written <= 0) break;
        at += std::size_t(written);
    }
    ::close(pipe[1]);
    // It takes the clipboard once it has read all it was given.
    for (const auto until = Clock::now() + std::chrono::seconds(20); m_pid > 0 && Clock::now() < until;) {
        const xcb_window_t now = owner();
        if (now != XCB_WINDOW_NONE && now != before) {
            m_owns = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

XclipOwner::~XclipOwner() { end(m_pid); }

std::optional<XclipRead> xclipRead(const std::string& display, std::chrono::milliseconds patience) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
    const auto start = Clock::now();
    const int pid = spawnXclip(display, {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, -1, pipe[1]);
    ::close(pipe[1]);
    XclipRead read;
    bool ended = false;
    for (const auto until = start + patience; pid > 0;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        pollfd ready{pipe[0], POLLIN, 0};
        if (::poll(&ready, 1, int(left)) <= 0) continue;
        char buffer[65536];
        const auto got = ::read(pipe[0], buffer, sizeof buffer);
        if (got <= 0) {
            ended = true;
            break;
        }
        read.bytes.append(buffer, std::size_t(got));
    }
    read.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    ::close(pipe[0]);
    end(pid);
    if (!ended) return std::nullopt;
    return read;
}

}  // namespace nimbril::testing
