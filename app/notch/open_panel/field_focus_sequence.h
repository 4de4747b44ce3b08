#pragma once

#include "app/platform/scheduler.h"

#include <functional>

namespace nimbril {

// How a typing page's field takes over once on screen: focus after a short wait, so the panel has
// settled, then after a little more the keys typed while it opened move in. A cancelled wait
// does not stop the steps after it: cancelling runs what is left at once. Main thread only.
class FieldFocusSequence {
public:
    struct Steps {
        std::function<void()> focus;
        // Whether the second wait and `takePending` happen at all; asked once focus is given.
        std::function<bool()> wantsPending = [] { return true; };
        std::function<void()> takePending;
    };

    static constexpr double kFocusDelay = 0.12;
    static constexpr double kPendingDelay = 0.04;

    explicit FieldFocusSequence(Scheduler& scheduler) : m_task(scheduler) {}

    // Starts anew; a sequence still under way finishes first.
    void start(Steps steps);
    // The field went away: the remaining steps run now.
    void cancel();
    bool isRunning() const { return m_next != Next::none; }

private:
    enum class Next { none, focus, pending };
    void step();

    ScheduledTask m_task;
    Steps m_steps;
    Next m_next = Next::none;
};

}  // namespace nimbril
