#include "cli/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/base/ascii.h"

extern char** environ;

namespace nimbril::vesk {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

std::string lookPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* pathVariable = std::getenv("PATH");
    const std::string search = pathVariable ? pathVariable : "";
    std::size_t start = 0;
    while (start <= search.size() && !search.empty()) {
        auto end = search.find(':', start);
        if (end == std::string::npos) end = search.size();
        // An empty entry means the current folder. Built without assigning a literal over a
        // substring, which GCC 12 misreports under -Wrestrict.
        const std::string dir = end > start ? search.substr(start, end - start) : std::string(".");
        std::string candidate;
        candidate.reserve(dir.size() + 1 + name.size());
        candidate.append(dir).append(1, '/').append(name);
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

// posix_spawn's options, released with the attempt.
class SpawnOptions {
public:
    SpawnOptions() {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
    }
    ~SpawnOptions() {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
    SpawnOptions(const SpawnOptions&) = delete;
    SpawnOptions& operator=(const SpawnOptions&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

LaunchPlan command(const std::vector<std::string>& args) {
    LaunchPlan plan;
    plan.argv = args;
    if (!args.empty()) plan.path = lookPath(args.front());
    return plan;
}

::nimbril::Result<pid_t, StartError> startChild(const LaunchPlan& plan) {
    if (plan.argv.empty() || plan.path.empty()) return StartError{ENOENT, "executable file not found in $PATH"};
    std::vector<char*> argv;
    for (const auto& arg : plan.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // posix_spawn starts the child without copying the tool's memory map, which is most of the
    // cost of starting a command; the child runs the steps below in this order before the exec.
    SpawnOptions options;
    short flags = POSIX_SPAWN_SETSIGMASK;
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&options.attributes, &none);
    if (!plan.sessionTerminal.empty()) {
        // Opened without O_NOCTTY by the leader of a new session, the terminal becomes its controlling one.
        flags |= POSIX_SPAWN_SETSID;
        ::posix_spawn_file_actions_addopen(&options.actions, STDIN_FILENO, plan.sessionTerminal.c_str(), O_RDWR, 0);
    } else if (plan.stdinFd >= 0) {
        ::posix_spawn_file_actions_adddup2(&options.actions, plan.stdinFd, STDIN_FILENO);
    }
    if (plan.stdoutFd >= 0) ::posix_spawn_file_actions_adddup2(&options.actions, plan.stdoutFd, STDOUT_FILENO);
    if (plan.stderrFd >= 0) ::posix_spawn_file_actions_adddup2(&options.actions, plan.stderrFd, STDERR_FILENO);
    if (plan.ownGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        ::posix_spawnattr_setpgroup(&options.attributes, 0);
        // Only a controlling terminal can take the group; the child runs all signals blocked until its
        // exec, so taking it from a background group does not stop it with SIGTTOU.
        if (plan.foregroundOn >= 0 && ::tcgetpgrp(plan.foregroundOn) >= 0)
            ::posix_spawn_file_actions_addtcsetpgrp_np(&options.actions, plan.foregroundOn);
    }
    ::posix_spawnattr_setflags(&options.attributes, flags);

    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, plan.path.c_str(), &options.actions, &options.attributes, argv.data(), environ);
    if (failed != 0) return StartError{failed, std::strerror(failed)};
    return pid;
}

StartFailure startFailure(const std::string& name, const StartError& error) {
    if (error.errnum == ENOENT || error.errnum == ENOTDIR) return {name + ": command not found", 127};
    if (error.errnum == EACCES || error.errnum == EPERM) return {name + ": permission denied", 126};
    std::string cause = error.text;
    if (!cause.empty() && error.errnum != 0)
        cause[0] = asciiLower(cause[0]);
    return {name + ": " + cause, 126};
}

int waitFor(pid_t pid, const std::function<void()>& onStop) {
    while (true) {
        int status = 0;
        const pid_t got = ::waitpid(pid, &status, onStop ? WUNTRACED : 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return 256;
        }
        if (WIFSTOPPED(status)) {
            if (onStop) onStop();
            continue;
        }
        return status;
    }
}

ExitStatus exitStatus(int status) {
    const int signal = status & 0x7F;
    if (signal == 0) return {(status >> 8) & 0xFF, 0};
    if (signal == 0x7F) return {1, 0};
    return {128 + signal, signal};
}

void dieBy(int signal) {
    switch (signal) {
        case SIGHUP:
        case SIGINT:
        case SIGKILL:
        case SIGALRM:
        case SIGTERM:
        case SIGUSR1:
        case SIGUSR2:
            break;
        default:
            return;
    }
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::kill(::getpid(), signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

bool inForeground(int fd) {
    int tty = fd;
    if (fd < 0) {
        tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
        if (tty < 0) return false;
    }
    const pid_t group = ::tcgetpgrp(tty);
    if (fd < 0) ::close(tty);
    return group >= 0 && group == ::getpgrp();
}

}  // namespace nimbril::vesk
