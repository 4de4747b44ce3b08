#pragma once

#include <functional>

#include "app/platform/scheduler.h"

namespace nimbril {

// Gives a newly shown filter field the keyboard: up to six tries 60 ms apart while it lacks
// focus, then after 30 ms the caret goes to the end of what was typed before the field existed,
// and the field is marked ready so typed keys go to it. Stopping it (the field left the screen)
// ends it for good: it never marks a field ready after filtering has ended.
class FocusSequence {
public:
    struct Field {
        std::function<bool()> isFocused;
        std::function<void()> focus;
        std::function<void()> moveCaretToEnd;
        std::function<void()> markReady;
    };

    FocusSequence(Scheduler& scheduler, Field field) : m_wait(scheduler), m_field(std::move(field)) {}

    void start();
    void stop() { m_wait.cancel(); }
    bool isRunning() const { return m_wait.isScheduled(); }

    static constexpr int kPasses = 6;
    static constexpr double kPassWait = 0.060;
    static constexpr double kSettleWait = 0.030;

private:
    void pass(int index);
    void finish();

    ScheduledTask m_wait;
    Field m_field;
};

}  // namespace nimbril
