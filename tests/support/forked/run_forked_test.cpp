// Runs one test case of a test program through that program's fork server (see
// fork_server_main.cpp), starting the server when none is listening: CTest starts this in place
// of the program (as the tests' emulator) and sees the case's output, exit status or signal as
// if it had run the program itself. Whatever stands in the way (no server can start, a listing of
// the tests, NIMBRIL_FORK_SERVER=off) runs the program directly instead.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/forked/fork_request.h"

namespace nimbril::testing::forked {
namespace {

int connectTo(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
    ::close(fd);
    return -1;
}

// Starts the program as a server, apart from this process and from CTest's pipes, and waits until
// it listens or has given up. Whether a server (its own or another launcher's) now listens.
bool startServer(const std::string& program, const std::string& name) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return false;
    const pid_t first = ::fork();
    if (first < 0) return false;
    if (first == 0) {
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        const int nothing = ::open("/dev/null", O_RDWR);
        for (int i = 0; i < 3; ++i) ::dup2(nothing, i);
        ::dup2(ready[1], 3);
        ::close_range(4, ~0u, 0);
        ::setenv(kServerVariable, name.c_str(), 1);
        ::setenv("NIMBRIL_FORK_SERVER_READY", "3", 1);
        char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        ::execv(program.c_str(), arguments);
        ::_exit(127);
    }
    ::close(ready[1]);
    int status = 0;
    ::waitpid(first, &status, 0);
    char answer = 0;
    pollfd watched{ready[0], POLLIN, 0};
    // A large program under the sanitizers on a busy machine can take seconds to load.
    const bool answered = ::poll(&watched, 1, 60000) == 1 && ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    return answered;  // '1' its own; '0' another's already listened (or it could not serve)
}

// The case's wait status, or none when it never started (run it directly then).
std::optional<int> runThroughServer(const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    const std::string name = serverName(arguments.front(), environment);
    int connection = connectTo(name);
    if (connection < 0 && startServer(arguments.front(), name)) connection = connectTo(name);
    if (connection < 0) return std::nullopt;
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return std::nullopt;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const ForkRequest request{arguments, environment, folder, mask};
    std::int32_t started = 0;
    if (!sendWithDescriptors(connection, encode(request), {0, 1, 2}) ||
        !receiveAll(connection, &started, sizeof started) || started <= 0) {
        ::close(connection);
        return std::nullopt;
    }
    std::int32_t status = 0;
    if (!receiveAll(connection, &status, sizeof status)) {
        std::fprintf(stderr, "run_forked_test: the fork server of %s ended before the test did\n",
                     arguments.front().c_str());
        return W_EXITCODE(1, 0);
    }
    return status;
}

int relay(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // Seen by CTest as the case's own death by that signal.
        struct rlimit none {};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(signal, SIG_DFL);
        sigset_t just;
        sigemptyset(&just);
        sigaddset(&just, signal);
        ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
        ::raise(signal);
        return 128 + signal;
    }
    return 1;
}

// This process's children, by their parent in /proc.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    DIR* processes = ::opendir("/proc");
    if (!processes) return found;
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::FILE* stat = std::fopen(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), "r");
        if (!stat) continue;
        char line[1024] = {};
        const std::size_t got = std::fread(line, 1, sizeof line - 1, stat);
        std::fclose(stat);
        // "pid (name) state ppid ...": the name may hold anything, so read after its last ')'.
        const char* close = std::strrchr(line, ')');
        if (!got || !close) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(close + 1, " %c %d", &state, &parent) == 2 && std::to_string(parent) == self)
            found.push_back(static_cast<pid_t>(std::atoi(entry->d_name)));
    }
    ::closedir(processes);
    return found;
}

int reap(char** command) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t run = ::fork();
    if (run < 0) return 127;
    if (run == 0) {
        ::execvp(command[0], command);
        std::fprintf(stderr, "run_forked_test: cannot run %s: %s\n", command[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    for (pid_t ended; (ended = ::waitpid(-1, &status, 0)) != run;)
        if (ended < 0 && errno != EINTR) break;
    const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    for (const pid_t left : children()) ::kill(left, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int ignored = 0;
        const pid_t ended = ::waitpid(-1, &ignored, WNOHANG);
        if (ended < 0) break;  // none left
        if (ended > 0) continue;
        if (std::chrono::steady_clock::now() > deadline) {
            for (const pid_t left : children()) ::kill(left, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return result;
}

}  // namespace
}  // namespace nimbril::testing::forked

int main(int argc, char** argv) {
    using namespace nimbril::testing::forked;
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_forked_test PROGRAM [ARGUMENT...] | --reap COMMAND...\n");
        return 64;
    }
    if (std::strcmp(argv[1], "--reap") == 0) return argc > 2 ? reap(argv + 2) : 64;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    bool direct = false;
    if (const char* setting = std::getenv(kServerVariable)) direct = std::strcmp(setting, "off") == 0;
    for (const std::string& argument : arguments) direct = direct || argument == "--gtest_list_tests";
    if (!direct) {
        if (const auto status = runThroughServer(arguments)) return relay(*status);
    }
    ::execv(argv[1], argv + 1);
    std::fprintf(stderr, "run_forked_test: cannot run %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
