#include "cli/signal_queue.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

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

SignalQueue::SignalQueue(std::initializer_list<int> signals) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        m_read = fds[0];
        m_write = fds[1];
        // A full queue drops signals rather than blocking a handler.
        ::fcntl(m_write, F_SETFL, ::fcntl(m_write, F_GETFL) | O_NONBLOCK);
    }
    g_signalPipe.store(m_write);
    for (const int signal : signals) add(signal);
}

SignalQueue::~SignalQueue() { stop(); }

void SignalQueue::add(int signal) {
    if (m_stopped) return;
    struct sigaction action {};
    action.sa_handler = queueSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    if (::sigaction(signal, &action, &previous) != 0) return;
    m_signals.push_back(signal);
    m_previous.push_back(previous);
}

std::vector<int> SignalQueue::take() {
    std::vector<int> caught;
    unsigned char buffer[64];
    ssize_t n;
    do {
        n = ::read(m_read, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    for (ssize_t i = 0; i < n; ++i) caught.push_back(buffer[i]);
    return caught;
}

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
