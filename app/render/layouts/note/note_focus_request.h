#pragma once

#include "app/base/wired.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Asks the note editor to take the keyboard focus a moment after it is asked: up to six tries
// 0.06 s apart (the editor may not be in a window yet), stopping at the first that succeeds.
// A new request replaces the running one.
class NoteFocusRequest {
public:
    static constexpr int kAttempts = 6;
    static constexpr double kInterval = 0.06;

    explicit NoteFocusRequest(Scheduler& scheduler) : m_task(scheduler) {}

    // Tries once to focus the editor: true when it now has the focus.
    Wired<bool()> editorFocused{"NoteFocusRequest::editorFocused"};

    void request();
    void cancel() { m_task.cancel(); }
    bool isRunning() const { return m_task.isScheduled(); }

private:
    void tryAfter(int left);

    ScheduledTask m_task;
};

}  // namespace nimbril
