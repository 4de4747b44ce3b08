// A test program's start ahead of its own main (linked with --wrap=main). Run by CTest, each test
// case is a process of its own, and each such process would load and relocate the application's
// libraries again (a large share of a short case's time under the sanitizers). Started as a fork
// server (by the launcher, tests/support/forked/run_forked_test.cpp), the program loads once and
// forks a ready copy of itself for every case, which then runs main as a fresh start would: with
// the case's own command line, environment, folder, file mask and standard streams. Otherwise
// main runs as always.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/forked/fork_request.h"

extern "C" int __real_main(int argc, char** argv, char** envp);

namespace nimbril::testing::forked {
namespace {

// A server with no case running for this long ends: the run has moved on to other programs.
constexpr int kIdleMilliseconds = 15000;
constexpr std::size_t kLargestRequest = 16u << 20;

struct ChildStart {
    int argc;
    char** argv;
};

// The case's command line and environment, held for the whole run as a program's own are: main
// may take arguments out of argv and the environment may be changed, and what they pointed to
// must still be reachable (the leak checker looks).
std::vector<std::string>* caseStrings = nullptr;
char** caseArguments = nullptr;

char* kept(const std::string& text) {
    caseStrings->push_back(text);
    return caseStrings->back().data();
}

bool singleThreaded() {
    std::error_code error;
    std::size_t threads = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++threads;
    return !error && threads == 1;
}

void tellReady(const char* fdText, char answer) {
    if (!fdText) return;
    const int fd = std::atoi(fdText);
    if (fd <= 2) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, &answer, 1);
    ::close(fd);
}

// In the forked copy: becomes the case's process and hands main its command line.
ChildStart becomeCase(ForkRequest& request, const std::vector<int>& streams) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setpgid(0, 0);
    for (int i = 0; i < 3; ++i) ::dup2(streams[static_cast<std::size_t>(i)], i);
    for (const int fd : streams)
        if (fd > 2) ::close(fd);
    if (::chdir(request.folder.c_str()) != 0) {
        const std::string text = "fork server: cannot enter " + request.folder + "\n";
        [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
        ::_exit(127);
    }
    ::umask(request.mask);
    caseStrings = new std::vector<std::string>;
    // Reserved whole: a growing vector would move the strings its pointers lead to.
    caseStrings->reserve(request.environment.size() + request.arguments.size());
    ::clearenv();
    for (const std::string& variable : request.environment) ::putenv(kept(variable));
    caseArguments = new char*[request.arguments.size() + 1];
    for (std::size_t i = 0; i < request.arguments.size(); ++i) caseArguments[i] = kept(request.arguments[i]);
    caseArguments[request.arguments.size()] = nullptr;
    return {static_cast<int>(request.arguments.size()), caseArguments};
}

std::optional<ChildStart> serve(const std::string& name) {
    const char* ready = std::getenv("NIMBRIL_FORK_SERVER_READY");
    const std::string readyFd = ready ? ready : "";
    ::unsetenv(kServerVariable);
    ::unsetenv("NIMBRIL_FORK_SERVER_READY");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listener < 0 || name.size() + 1 >= sizeof address.sun_path) ::_exit(3);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 128) != 0) {
        tellReady(readyFd.c_str(), '0');  // another launcher's server has the name
        ::_exit(0);
    }
    // A copy forked while another thread held a lock would inherit it held. A thread a library
    // starts while loading may still be ending; one that stays makes this server refuse every
    // case (each then runs directly) rather than have each launcher start another server.
    bool refusing = !singleThreaded();
    for (int wait = 0; refusing && wait < 50; ++wait) {
        ::usleep(10000);
        refusing = !singleThreaded();
    }
    sigset_t childSignals;
    sigemptyset(&childSignals);
    sigaddset(&childSignals, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &childSignals, nullptr);
    const int ended = ::signalfd(-1, &childSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (ended < 0) ::_exit(3);
    tellReady(readyFd.c_str(), '1');

    std::map<pid_t, int> running;  // case → its launcher's connection
    for (;;) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}, {ended, POLLIN, 0}};
        for (const auto& [pid, connection] : running) watched.push_back({connection, POLLRDHUP, 0});
        const int woke = ::poll(watched.data(), watched.size(), running.empty() ? kIdleMilliseconds : -1);
        if (woke == 0 && running.empty()) ::_exit(0);
        if (woke < 0) continue;
        if (watched[1].revents & POLLIN) {
            signalfd_siginfo info;
            while (::read(ended, &info, sizeof info) == sizeof info) {
            }
            int status = 0;
            for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;) {
                const auto found = running.find(pid);
                if (found == running.end()) continue;
                const std::int32_t answer = status;
                sendAll(found->second, &answer, sizeof answer);
                ::close(found->second);
                running.erase(found);
            }
        }
        // A launcher gone (CTest stopped it at its time limit) takes its case with it.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!(watched[i].revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
            for (const auto& [pid, connection] : running)
                if (connection == watched[i].fd) {
                    ::kill(-pid, SIGKILL);
                    ::kill(pid, SIGKILL);
                }
        }
        if (!(watched[0].revents & POLLIN)) continue;
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        if (refusing) {
            const std::int32_t notStarted = -1;
            sendAll(connection, &notStarted, sizeof notStarted);
            ::close(connection);
            continue;
        }
        const timeval patience{10, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string bytes;
        std::vector<int> streams;
        const bool received = receiveWithDescriptors(connection, bytes, kLargestRequest, streams);
        std::optional<ForkRequest> request = received ? decode(bytes) : std::nullopt;
        if (!request || streams.size() != 3) {
            for (const int fd : streams) ::close(fd);
            ::close(connection);
            continue;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(listener);
            ::close(ended);
            for (const auto& [other, otherConnection] : running) ::close(otherConnection);
            ::close(connection);
            return becomeCase(*request, streams);
        }
        for (const int fd : streams) ::close(fd);
        const std::int32_t started = pid > 0 ? pid : -1;
        if (pid < 0 || !sendAll(connection, &started, sizeof started)) {
            if (pid > 0) ::kill(pid, SIGKILL);
            ::close(connection);
            continue;
        }
        running[pid] = connection;
    }
}

}  // namespace
}  // namespace nimbril::testing::forked

extern "C" int __wrap_main(int argc, char** argv, char** envp) {
    // "off" is the switch that runs every case directly, never a server's name.
    const char* name = std::getenv(nimbril::testing::forked::kServerVariable);
    if (!name || !*name || std::strcmp(name, "off") == 0) return __real_main(argc, argv, envp);
    const auto start = nimbril::testing::forked::serve(name);
    return __real_main(start->argc, start->argv, environ);
}
