#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/platform/scheduler.h"

namespace nimbril {

// Hands on changed folders without deferral: the first changes after a quiet period go out at
// once, later ones are gathered until the latency has passed since the last hand-over and go
// out together, each folder once. A latency without changes ends the busy period.
class ChangeBatcher {
public:
    using Deliver = std::function<void(const std::vector<std::string>& folders)>;

    ChangeBatcher(Scheduler& scheduler, double latencySeconds, Deliver deliver);
    ChangeBatcher(const ChangeBatcher&) = delete;
    ChangeBatcher& operator=(const ChangeBatcher&) = delete;

    // Changes seen together. The hand-over, when there is one, is the last thing it does, so
    // the receiver may destroy the batcher.
    void add(const std::vector<std::string>& folders);
    // Forgets gathered changes and hands nothing on until the next `add`.
    void stop();

private:
    void flush();

    double m_latency;
    Deliver m_deliver;
    std::vector<std::string> m_pending;
    std::set<std::string> m_pendingSet;
    ScheduledTask m_quiet;  // runs while a busy period lasts
};

}  // namespace nimbril
