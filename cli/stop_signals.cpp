#include "cli/stop_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace nimbril::vesk {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> g_stopped{false};
std::atomic<int> g_caught{0};
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[3];

void onStopSignal(int signal) {
    const int savedErrno = errno;
    int expected = 0;
    g_caught.compare_exchange_strong(expected, signal);
    g_stopped.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
    g_stopped.store(false);
    g_caught.store(0);
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
    restore();
    for (int& end : g_pipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

Context StopSignals::context() const {
    // The flag lives as long as the process; the pointer only borrows it.
    return Context().withCancel(std::shared_ptr<const std::atomic<bool>>(&g_stopped, [](const std::atomic<bool>*) {}));
}

int StopSignals::descriptor() const { return g_pipe[0]; }

int StopSignals::caught() const { return g_caught.load(); }

void StopSignals::restore() {
    if (m_restored) return;
    m_restored = true;
    for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &g_previous[i], nullptr);
}

}  // namespace nimbril::vesk
