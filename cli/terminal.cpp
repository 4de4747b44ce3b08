#include "cli/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "cli/config.h"

namespace nimbril::vesk {

namespace {

constexpr std::size_t kKeyBatch = 4096;
constexpr int kPausedPollMs = 250;

std::int64_t nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void copyTermios(int from, int to) {
    termios modes{};
    if (::tcgetattr(from, &modes) == 0) ::tcsetattr(to, TCSANOW, &modes);
}

std::shared_ptr<Terminal> Terminal::outputOnly(int ptmx, pid_t pid) {
    std::shared_ptr<Terminal> terminal(new Terminal());
    terminal->m_ptmx = ptmx;
    terminal->m_pid = pid;
    terminal->m_outputOnly = true;
    return terminal;
}

std::shared_ptr<Terminal> Terminal::takeKeyboard(int ptmx, pid_t pid, std::function<void()> resize, StartError& error) {
    std::shared_ptr<Terminal> terminal(new Terminal());
    if (::tcgetattr(STDIN_FILENO, &terminal->m_original) != 0) {
        error = StartError{errno, std::string("can't read the terminal's modes: ") + std::strerror(errno)};
        return nullptr;
    }
    int stop[2];
    int nudge[2];
    if (::pipe2(stop, O_CLOEXEC) != 0) {
        error = StartError{errno, std::strerror(errno)};
        return nullptr;
    }
    if (::pipe2(nudge, O_CLOEXEC) != 0) {
        error = StartError{errno, std::strerror(errno)};
        ::close(stop[0]);
        ::close(stop[1]);
        return nullptr;
    }
    terminal->m_ptmx = ptmx;
    terminal->m_pid = pid;
    terminal->m_resize = std::move(resize);
    terminal->m_stopWrite = stop[1];
    terminal->m_nudgeWrite = nudge[1];
    terminal->makeRaw();
    // The pump keeps the record alive: it may outlive release() when a key write hangs.
    terminal->m_pump = std::thread(
        [self = terminal, stopRead = stop[0], nudgeRead = nudge[0]] { self->passKeys(stopRead, nudgeRead); });
    return terminal;
}

Terminal::~Terminal() {
    if (m_pump.joinable()) m_pump.detach();
    if (m_stopWrite >= 0) ::close(m_stopWrite);
    if (m_nudgeWrite >= 0) ::close(m_nudgeWrite);
}

void Terminal::makeRaw() {
    std::lock_guard lock(m_rawMutex);
    if (m_raw) return;
    termios raw = m_original;
    ::cfmakeraw(&raw);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
        m_raw = true;
        setTerminalRaw(true);
    }
}

void Terminal::restore() {
    std::lock_guard lock(m_rawMutex);
    if (!m_raw) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &m_original);
    m_raw = false;
    setTerminalRaw(false);
}

void Terminal::nudge() {
    const char zero = 0;
    [[maybe_unused]] const auto written = ::write(m_nudgeWrite, &zero, 1);
}

void Terminal::passKeys(int stopRead, int nudgeRead) {
    char buffer[kKeyBatch];
    while (true) {
        const bool paused = m_paused.load();
        pollfd fds[3] = {{stopRead, POLLIN, 0}, {nudgeRead, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int ready = ::poll(fds, paused ? 2 : 3, paused ? kPausedPollMs : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents) break;
        if (ready == 0) {
            resume();
            continue;
        }
        if (fds[1].revents & POLLIN) {
            [[maybe_unused]] const auto dropped = ::read(nudgeRead, buffer, sizeof buffer);
        }
        if (!paused && fds[2].revents) {
            bool tried = false;
            const ssize_t n = readKeys(buffer, sizeof buffer, tried);
            if (!tried) continue;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) break;
            if (std::memchr(buffer, 3, static_cast<std::size_t>(n))) m_interrupt.store(nanosecondsNow());
            if (!writeAll(m_ptmx, buffer, static_cast<std::size_t>(n))) break;
        }
    }
    ::close(nudgeRead);
    ::close(stopRead);
    {
        std::lock_guard lock(m_doneMutex);
        m_keysDone = true;
    }
    m_doneSignal.notify_all();
}

ssize_t Terminal::readKeys(char* buffer, std::size_t size, bool& tried) {
    std::lock_guard lock(m_reading);
    tried = false;
    if (m_paused.load()) return 0;
    if (!inForeground(STDIN_FILENO)) {
        // In the background a read would stop the tool: wait to be brought back instead.
        m_paused.store(true);
        return 0;
    }
    tried = true;
    return ::read(STDIN_FILENO, buffer, size);
}

void Terminal::suspend() {
    if (m_outputOnly) return;
    {
        std::lock_guard lock(m_moving);
        m_suspending = true;
        m_paused.store(true);
    }
    nudge();
    { std::lock_guard waitForRead(m_reading); }
    restore();
    ::kill(::getpid(), SIGTSTP);
    {
        std::lock_guard lock(m_moving);
        m_suspending = false;
    }
    resume();
    if (::kill(-m_pid, SIGCONT) != 0) ::kill(m_pid, SIGCONT);
}

void Terminal::resume() {
    if (m_outputOnly) return;
    std::lock_guard lock(m_moving);
    if (m_suspending || !m_paused.load() || !inForeground(STDIN_FILENO)) return;
    makeRaw();
    if (m_resize) m_resize();
    m_paused.store(false);
    nudge();
}

void Terminal::release() {
    if (m_outputOnly) return;
    if (m_stopWrite >= 0) {
        ::close(m_stopWrite);
        m_stopWrite = -1;
    }
    bool done = false;
    {
        std::unique_lock lock(m_doneMutex);
        done = m_doneSignal.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_keysDone; });
    }
    if (done) {
        if (m_pump.joinable()) m_pump.join();
        ::close(m_nudgeWrite);
        m_nudgeWrite = -1;
    }
    restore();
}

bool Terminal::interruptedBefore(Time time) const {
    const std::int64_t at = m_interrupt.load();
    if (at == 0) return false;
    const auto since = time.time_since_epoch() - std::chrono::nanoseconds(at);
    return since < std::chrono::seconds(5);
}

}  // namespace nimbril::vesk
