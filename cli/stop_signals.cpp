#include "cli/stop_signals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace nimbril::vesk {

StopSignals::StopSignals() : m_queue({SIGINT, SIGTERM, SIGHUP}) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
    m_queue.startRelay([this](int signal) {
        int none = 0;
        m_caught.compare_exchange_strong(none, signal);
        m_stopped->store(true);
        const char byte = 1;
        if (m_wake[1] >= 0) [[maybe_unused]]
            const auto written = ::write(m_wake[1], &byte, 1);
    });
}

StopSignals::~StopSignals() {
    m_queue.stop();
    for (int end : m_wake) {
        if (end >= 0) ::close(end);
    }
}

Context StopSignals::context() const { return Context().withCancel(m_stopped); }

}  // namespace nimbril::vesk
