#include "app/platform/process/child_watch.h"

#include "app/platform/process/pidfd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace nimbril {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kReadSize = 64 * 1024;
// After the exit, output still in the pipes is read, but a grandchild that keeps writing to them
// cannot hold the exit back for ever.
constexpr int kMaxReadsAfterExit = 64;
// Without an eventfd, commands are picked up this often.
constexpr int kPollWithoutWakeMilliseconds = 50;

const char* const kLostWrite = "the child’s standard input is closed";

void closeDescriptor(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int exitStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return WTERMSIG(waitStatus);
    return -1;
}

int reap(pid_t pid) {
    int waitStatus = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(pid, &waitStatus, 0);
    } while (reaped < 0 && errno == EINTR);
    // Only when someone else reaped it (SIGCHLD ignored process-wide): the status is lost.
    return reaped == pid ? exitStatus(waitStatus) : -1;
}

int millisecondsUntil(SteadyClock::time_point moment) {
    const auto left = std::chrono::duration<double, std::milli>(moment - SteadyClock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::ceil(std::min(left, 60'000.0)));
}

}  // namespace

ChildWatch::ChildWatch(SpawnedChild child, Post post)
    : m_child(child), m_post(std::move(post)), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ChildWatch::~ChildWatch() {
    // Only when run() never ran: the child must not outlive its watch unreaped.
    if (!m_finished.load() && m_child.pid > 0) {
        signal(SIGKILL);
        reap(m_child.pid);
    }
    closeDescriptor(m_child.input);
    closeDescriptor(m_child.output);
    closeDescriptor(m_child.errorOutput);
    closeDescriptor(m_child.pidfd);
    closeDescriptor(m_wake);
}

void ChildWatch::write(std::string bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.writes.push_back(std::move(bytes));
    }
    wake();
}

void ChildWatch::closeInput() {
    {
        std::lock_guard lock(m_mutex);
        m_commands.closeInput = true;
    }
    wake();
}

void ChildWatch::requestTermination(double graceSeconds) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.terminate = true;
        m_commands.graceSeconds = graceSeconds;
    }
    wake();
}

void ChildWatch::killQuietly() {
    {
        std::lock_guard lock(m_mutex);
        m_commands.kill = true;
    }
    wake();
}

void ChildWatch::delivered(std::size_t bytes) {
    const std::size_t before = m_undelivered.fetch_sub(bytes);
    if (before >= kMaxUndeliveredBytes && before - bytes < kMaxUndeliveredBytes) wake();
}

void ChildWatch::wake() {
    if (m_wake < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void ChildWatch::signal(int number) {
    // Through the pidfd: once the child is reaped this fails, and no other process that got its
    // id can be hit.
    if (m_child.pidfd >= 0) ::pidfd_send_signal(m_child.pidfd, number, nullptr, 0);
}

void ChildWatch::run() {
    OutputLines outputLines(ChildProcess::kMaxLineBytes);
    OutputLines errorLines(ChildProcess::kMaxLineBytes);
    std::vector<char> buffer(kReadSize);
    std::deque<std::string> pendingWrites;
    std::size_t writtenOfFront = 0;
    bool inputClosing = false;
    bool quiet = false;
    bool terminationSent = false;
    std::optional<SteadyClock::time_point> killAt;
    std::vector<ChildReport> reports;
    std::size_t reportedBytes = 0;

    auto lose = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) reports.push_back({ChildReport::Kind::writeFailed, kLostWrite});
    };
    auto closeInputNow = [&] {
        closeDescriptor(m_child.input);
        lose(pendingWrites.size());
        pendingWrites.clear();
        writtenOfFront = 0;
    };
    auto pieceOf = [&](ChildReport::Kind kind) {
        return [&reports, &reportedBytes, kind](std::string piece) {
            reportedBytes += piece.size();
            reports.push_back({kind, std::move(piece)});
        };
    };
    enum class Read { more, dry, ended };
    auto readFrom = [&](int& fd, OutputLines& lines, ChildReport::Kind kind) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            lines.append(std::string_view(buffer.data(), static_cast<std::size_t>(got)), pieceOf(kind));
            return Read::more;
        }
        if (got < 0 && errno == EINTR) return Read::more;
        if (got < 0 && errno == EAGAIN) return Read::dry;
        lines.finish(pieceOf(kind));
        closeDescriptor(fd);
        return Read::ended;
    };
    auto writeQueued = [&] {
        while (!pendingWrites.empty()) {
            const std::string& front = pendingWrites.front();
            const ssize_t put = ::write(m_child.input, front.data() + writtenOfFront, front.size() - writtenOfFront);
            if (put >= 0) {
                writtenOfFront += static_cast<std::size_t>(put);
                if (writtenOfFront == front.size()) {
                    pendingWrites.pop_front();
                    writtenOfFront = 0;
                }
                continue;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN) return;
            // EPIPE above all: the child closed its input. SIGPIPE is ignored, so nothing dies.
            closeInputNow();
            return;
        }
    };
    auto flush = [&] {
        if (!reports.empty() && !quiet) {
            m_undelivered += reportedBytes;
            m_post(std::move(reports));
        }
        reports.clear();
        reportedBytes = 0;
    };

    for (;;) {
        Commands commands;
        {
            std::lock_guard lock(m_mutex);
            commands = std::exchange(m_commands, Commands{});
        }
        for (std::string& bytes : commands.writes) {
            if (m_child.input >= 0 && !inputClosing)
                pendingWrites.push_back(std::move(bytes));
            else
                lose(1);
        }
        if (commands.closeInput) inputClosing = true;
        if (commands.kill) {
            quiet = true;
            signal(SIGKILL);
        }
        if (commands.terminate && !terminationSent) {
            terminationSent = true;
            signal(SIGTERM);
            killAt = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(commands.graceSeconds));
        }
        if (killAt && SteadyClock::now() >= *killAt) {
            signal(SIGKILL);
            killAt.reset();
        }
        if (inputClosing && pendingWrites.empty()) closeDescriptor(m_child.input);
        flush();

        std::array<pollfd, 5> fds{};
        nfds_t count = 0;
        auto watch = [&](int fd, short events) {
            if (fd < 0) return -1;
            fds[count] = pollfd{fd, events, 0};
            return static_cast<int>(count++);
        };
        const bool reading = quiet || m_undelivered.load() < kMaxUndeliveredBytes;
        const int exitSlot = watch(m_child.pidfd, POLLIN);
        const int wakeSlot = watch(m_wake, POLLIN);
        const int outputSlot = reading ? watch(m_child.output, POLLIN) : -1;
        const int errorSlot = reading ? watch(m_child.errorOutput, POLLIN) : -1;
        const int inputSlot = pendingWrites.empty() ? -1 : watch(m_child.input, POLLOUT);
        int timeout = killAt ? millisecondsUntil(*killAt) : -1;
        if (m_wake < 0)
            timeout = timeout < 0 ? kPollWithoutWakeMilliseconds : std::min(timeout, kPollWithoutWakeMilliseconds);
        if (::poll(fds.data(), count, timeout) < 0) continue;
        auto ready = [&](int slot) { return slot >= 0 && fds[static_cast<std::size_t>(slot)].revents != 0; };

        if (ready(wakeSlot)) {
            std::uint64_t ignored = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_wake, &ignored, sizeof ignored);
        }
        if (ready(inputSlot)) writeQueued();
        if (ready(outputSlot)) readFrom(m_child.output, outputLines, ChildReport::Kind::output);
        if (ready(errorSlot)) readFrom(m_child.errorOutput, errorLines, ChildReport::Kind::errorOutput);
        if (!ready(exitSlot)) continue;

        const int status = reap(m_child.pid);
        for (int read = 0; read < kMaxReadsAfterExit && m_child.output >= 0; ++read)
            if (readFrom(m_child.output, outputLines, ChildReport::Kind::output) == Read::dry) break;
        for (int read = 0; read < kMaxReadsAfterExit && m_child.errorOutput >= 0; ++read)
            if (readFrom(m_child.errorOutput, errorLines, ChildReport::Kind::errorOutput) == Read::dry) break;
        outputLines.finish(pieceOf(ChildReport::Kind::output));
        errorLines.finish(pieceOf(ChildReport::Kind::errorOutput));
        closeInputNow();
        reports.push_back({ChildReport::Kind::exited, {}, status});
        flush();
        break;
    }
    closeDescriptor(m_child.input);
    closeDescriptor(m_child.output);
    closeDescriptor(m_child.errorOutput);
    closeDescriptor(m_child.pidfd);
    m_finished.store(true);
}

}  // namespace nimbril
