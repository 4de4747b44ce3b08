#pragma once

#include "app/base/wired.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Keeps the open panel's views while the panel is in use or may be soon, and lets them go once it
// has stayed out of use for kClosedSeconds. A panel reopened within moments (the common case: a
// glance, then another) opens from views already made; one left closed gives back what they hold,
// and its views are made again when the pointer next comes near, before the panel opens.
class PanelViewsRetention {
public:
    // Long enough that a person going back and forth between the panel and their work never waits
    // for it; short enough that a panel left closed lets go within the minute.
    static constexpr double kClosedSeconds = 30;

    explicit PanelViewsRetention(Scheduler& scheduler) : m_task(scheduler) {}

    // The panel opened or closed, or a drop began or ended on it: open or offering counts as in use.
    void setInUse(bool inUse);
    // The pointer (or a drag) came near the closed notch and the views are being made ready: they
    // stay until kClosedSeconds after this, or while the panel that opens meanwhile is in use.
    void approached();
    // Whether the views go at the end of the countdown under way.
    bool isReleasePending() const { return m_task.isScheduled(); }

    // The views may go now.
    Wired<void()> onRelease{"PanelViewsRetention::onRelease"};

private:
    void countDown();

    bool m_inUse = false;
    ScheduledTask m_task;
};

}  // namespace nimbril
