#include "cli/process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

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

[[noreturn]] void failInChild(int reportFd) {
    const int errnum = errno;
    [[maybe_unused]] const auto written = ::write(reportFd, &errnum, sizeof errnum);
    ::_exit(127);
}

}  // namespace

ChildSpec command(const std::vector<std::string>& args) {
    ChildSpec childSpec;
    childSpec.argv = args;
    if (!args.empty()) childSpec.path = lookPath(args.front());
    return childSpec;
}

pid_t startChild(const ChildSpec& childSpec, StartError& error) {
    if (childSpec.argv.empty() || childSpec.path.empty()) {
        error = StartError{ENOENT, "executable file not found in $PATH"};
        return -1;
    }
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    for (const auto& arg : childSpec.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = StartError{errno, std::strerror(errno)};
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = StartError{errno, std::strerror(errno)};
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(report[0]);
        sigset_t none;
        sigemptyset(&none);
        if (childSpec.controllingTerminal >= 0) {
            if (::setsid() < 0 || ::ioctl(childSpec.controllingTerminal, TIOCSCTTY, 0) < 0) failInChild(report[1]);
        }
        if (childSpec.ownGroup) {
            if (::setpgid(0, 0) < 0) failInChild(report[1]);
            if (childSpec.foregroundOn >= 0) {
                // From a background group, taking the terminal would stop us with SIGTTOU.
                sigset_t ttou;
                sigemptyset(&ttou);
                sigaddset(&ttou, SIGTTOU);
                ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
                ::tcsetpgrp(childSpec.foregroundOn, ::getpid());
            }
        }
        const int fds[3] = {childSpec.stdinFd, childSpec.stdoutFd, childSpec.stderrFd};
        for (int target = 0; target < 3; ++target) {
            if (fds[target] >= 0 && fds[target] != target && ::dup2(fds[target], target) < 0) failInChild(report[1]);
            if (fds[target] == target) ::fcntl(target, F_SETFD, 0);
        }
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(childSpec.path.c_str(), argv.data(), environ);
        failInChild(report[1]);
    }
    ::close(report[1]);
    int errnum = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &errnum, sizeof errnum);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof errnum)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        error = StartError{errnum, std::strerror(errnum)};
        return -1;
    }
    return pid;
}

StartFailure startFailure(const std::string& name, const StartError& error) {
    if (error.errnum == ENOENT || error.errnum == ENOTDIR) return {name + ": command not found", 127};
    if (error.errnum == EACCES || error.errnum == EPERM) return {name + ": permission denied", 126};
    std::string cause = error.text;
    if (!cause.empty() && error.errnum != 0)
        cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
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

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace nimbril::vesk

namespace nimbril::vesk {

namespace {

std::atomic<int> g_signalPipe{-1};

void queueSignal(int signal) {
    const int savedErrno = errno;
    const int fd = g_signalPipe.load();
    const auto byte = static_cast<unsigned char>(signal);
    if (fd >= 0) [[maybe_unused]]
        const auto written = ::write(fd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

SignalQueue::SignalQueue(std::initializer_list<int> signals) : m_signals(signals) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        m_read = fds[0];
        m_write = fds[1];
        // A full queue drops signals rather than blocking a handler.
        ::fcntl(m_write, F_SETFL, ::fcntl(m_write, F_GETFL) | O_NONBLOCK);
    }
    g_signalPipe.store(m_write);
    struct sigaction action {};
    action.sa_handler = queueSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    m_previous.resize(m_signals.size());
    for (std::size_t i = 0; i < m_signals.size(); ++i) ::sigaction(m_signals[i], &action, &m_previous[i]);
}

SignalQueue::~SignalQueue() { stop(); }

void SignalQueue::startRelay(std::function<void(int)> relay) {
    m_relay = std::thread([this, relay = std::move(relay)] {
        unsigned char buffer[64];
        while (true) {
            const ssize_t n = ::read(m_read, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == 0) return;  // stop() asks the relay to end
                relay(buffer[i]);
            }
        }
    });
}

void SignalQueue::stop() {
    if (m_stopped) return;
    m_stopped = true;
    for (std::size_t i = 0; i < m_signals.size(); ++i) ::sigaction(m_signals[i], &m_previous[i], nullptr);
    g_signalPipe.store(-1);
    if (m_relay.joinable()) {
        const unsigned char stop = 0;
        // The write end is non-blocking; a full pipe still wakes the reader, which then sees the stop byte later.
        while (::write(m_write, &stop, 1) < 0 && errno == EAGAIN)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_relay.join();
    }
    if (m_read >= 0) ::close(m_read);
    if (m_write >= 0) ::close(m_write);
    m_read = m_write = -1;
}

}  // namespace nimbril::vesk
