#include "cli/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "cli/config.h"

namespace nimbril::vesk {

void copyTermios(int from, int to) {
    termios modes{};
    if (::tcgetattr(from, &modes) == 0) ::tcsetattr(to, TCSANOW, &modes);
}

::nimbril::Result<std::unique_ptr<Terminal>, StartError> Terminal::take() {
    std::unique_ptr<Terminal> terminal(new Terminal());
    if (::tcgetattr(STDIN_FILENO, &terminal->m_original) != 0)
        return StartError{errno, std::string("can't read the terminal's modes: ") + std::strerror(errno)};
    terminal->makeRaw();
    return terminal;
}

Terminal::~Terminal() { restore(); }

void Terminal::attach(int ptmx, pid_t pid, std::function<void()> resize) {
    m_ptmx = ptmx;
    m_pid = pid;
    m_resize = std::move(resize);
    m_attached = true;
    m_pumping = true;
}

void Terminal::makeRaw() {
    if (m_raw) return;
    termios raw = m_original;
    ::cfmakeraw(&raw);
    // Without raw mode keys still pass, in the terminal's own modes.
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
        m_raw = true;
        setTerminalRaw(true);
    }
}

void Terminal::restore() {
    if (!m_raw) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &m_original);
    m_raw = false;
    setTerminalRaw(false);
}

void Terminal::stopKeys() {
    m_pumping = false;
    m_waiting = 0;
}

void Terminal::readKeys() {
    if (!wantsKeys()) return;
    if (!inForeground(STDIN_FILENO)) {
        // In the background a read would stop the tool: wait to be brought back instead.
        m_paused = true;
        return;
    }
    const ssize_t n = ::read(STDIN_FILENO, m_keys, sizeof m_keys);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {  // the end of input, or the terminal went away
        stopKeys();
        return;
    }
    if (std::memchr(m_keys, 3, static_cast<std::size_t>(n))) m_interrupt = std::chrono::system_clock::now();
    m_offset = 0;
    m_waiting = static_cast<std::size_t>(n);
    passKeys();
}

void Terminal::passKeys() {
    while (keysWaiting()) {
        const ssize_t n = ::write(m_ptmx, m_keys + m_offset, m_waiting);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) return;
            stopKeys();  // the command closed the pseudo-terminal; the run goes on waiting for it
            return;
        }
        m_offset += static_cast<std::size_t>(n);
        m_waiting -= static_cast<std::size_t>(n);
    }
}

void Terminal::suspend() {
    if (!m_attached) return;
    m_paused = true;
    restore();
    ::kill(::getpid(), SIGTSTP);
    // Continued: by the shell's fg or bg.
    resume();
    if (::kill(-m_pid, SIGCONT) != 0) ::kill(m_pid, SIGCONT);
}

void Terminal::resume() {
    if (!m_attached || !m_paused || !inForeground(STDIN_FILENO)) return;
    makeRaw();
    if (m_resize) m_resize();
    m_paused = false;
}

void Terminal::release() {
    m_attached = false;
    stopKeys();
    restore();
}

bool Terminal::interruptedBefore(Time time) const {
    if (m_interrupt == Time{}) return false;
    return time - m_interrupt < std::chrono::seconds(5);
}

}  // namespace nimbril::vesk
