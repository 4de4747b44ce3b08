#pragma once
// SIGINT, SIGTERM and SIGHUP as a cancelled context: the ask and MCP roles stop what they wait
// for, clean up their cards, and then leave the way the signal asked.

#include "cli/context.h"

namespace nimbril::vesk {

// Catches the three stop signals while it lives; one at a time per process.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A context that is cancelled once a stop signal arrives.
    Context context() const;

    // Readable once a stop signal has arrived; for poll().
    int descriptor() const;

    // The first stop signal that arrived, or 0.
    int caught() const;

    // Puts the previous actions back; later signals act as they did before.
    void restore();

private:
    bool m_restored = false;
};

}  // namespace nimbril::vesk
