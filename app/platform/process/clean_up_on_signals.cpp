#include "app/platform/process/clean_up_on_signals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace nimbril {
namespace {

// Where the handler writes: a signal's number, or 0 to end the waiting thread.
std::atomic<int> g_cleanUpWrite{-1};
constexpr unsigned char kStopWaiting = 0;

extern "C" void writeCleanUpSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int writeEnd = g_cleanUpWrite.load();
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

CleanUpOnSignals::CleanUpOnSignals(std::initializer_list<int> watched, std::function<void()> cleanUp)
    : m_cleanUp(std::move(cleanUp)) {
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) return;
    // The handler never waits: a full pipe already holds a signal to act on.
    ::fcntl(m_pipe[1], F_SETFL, ::fcntl(m_pipe[1], F_GETFL) | O_NONBLOCK);
    g_cleanUpWrite.store(m_pipe[1]);
    m_waiter = std::thread([this] { waitForSignal(); });
    for (const int signalNumber : watched) {
        struct sigaction action {};
        action.sa_handler = writeCleanUpSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        struct sigaction former {};
        if (::sigaction(signalNumber, &action, &former) == 0) m_former.emplace_back(signalNumber, former);
    }
}

CleanUpOnSignals::~CleanUpOnSignals() {
    for (const auto& [signalNumber, former] : m_former) ::sigaction(signalNumber, &former, nullptr);
    if (m_waiter.joinable()) {
        const unsigned char stop = kStopWaiting;
        while (::write(m_pipe[1], &stop, 1) < 0 && errno == EINTR) {
        }
        m_waiter.join();
    }
    g_cleanUpWrite.store(-1);
    for (int& end : m_pipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void CleanUpOnSignals::waitForSignal() {
    for (;;) {
        unsigned char byte = kStopWaiting;
        const ssize_t got = ::read(m_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1 || byte == kStopWaiting) return;
        if (m_cleanUp) m_cleanUp();
        ::signal(byte, SIG_DFL);
        ::raise(byte);
        return;
    }
}

}  // namespace nimbril
