#pragma once
// SIGINT, SIGTERM and SIGHUP as a cancelled context: the ask and MCP roles stop what they wait
// for, take their cards down, and then leave the way the signal asked.

#include "cli/context.h"
#include "cli/signal_queue.h"

#include <atomic>
#include <memory>

namespace nimbril::vesk {

// Catches the three stop signals while it lives (through the one SignalQueue of the process).
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A context that is cancelled once a stop signal arrives.
    Context context() const;

    // Readable once a stop signal has arrived; for poll().
    int descriptor() const { return m_wake[0]; }

    // The first stop signal that arrived, or 0.
    int caught() const { return m_caught.load(); }

    // Puts the previous actions back; later signals act as they did before.
    void restore() { m_queue.stop(); }

private:
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    std::atomic<int> m_caught{0};
    int m_wake[2] = {-1, -1};
    SignalQueue m_queue;  // last: its relay thread uses the members above until it is stopped
};

}  // namespace nimbril::vesk
