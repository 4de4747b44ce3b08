#pragma once

#include <functional>

#include "app/platform/scheduler.h"

namespace nimbril {

// The pointer over one panel unit: hovering at once, resting only once it has stayed for
// kRestDelay, both ended together when it leaves. A quick crossing never rests.
class RowRest {
public:
    static constexpr double kRestDelay = 0.25;

    explicit RowRest(Scheduler& scheduler) : m_task(scheduler) {}

    // Every change drops the pending rest first, so a late wait of an earlier visit never rests.
    void setHovering(bool hovering);

    bool isHovering() const { return m_hovering; }
    bool isResting() const { return m_resting; }

    // Called after each change of either value.
    std::function<void()> changed = [] {};

private:
    ScheduledTask m_task;
    bool m_hovering = false;
    bool m_resting = false;
};

}  // namespace nimbril
