#pragma once

#include <functional>
#include <optional>

#include "app/platform/scheduler.h"
#include "app/platform/screens/screen_rect.h"

namespace nimbril {

class DropSession;

// Where a file drag over the notch counts, and what its moves do. `r` is the notch's shape on
// the screen (top-down coordinates).
struct FileDragRules {
    // The drag zone: r widened 64 pt on each side and 26 pt downwards, reaching up to the
    // screen's top.
    static Rect dragZone(const Rect& r, double screenTop);
    // While offering, the drag may wander this far: r grown by 28 pt.
    static Rect keepArea(const Rect& r);

    struct Facts {
        Rect notch;
        double screenTop = 0;
        Point point;
        bool hasFiles = false;
        bool offering = false;
        bool running = false;
        // A tool or card page, or the layout editor, is open.
        bool pageOrEditorOpen = false;
        // Where the button went down; none counts as outside the zone.
        std::optional<Point> press;
    };
    enum class Step { none, offer, withdraw };
    // A drag moved: an offer starts only for files brought in from outside the zone with
    // nothing else on the notch; an offer ends when the files go or the drag leaves the keep area.
    static Step moved(const Facts& facts);
};

// The end of an offer after the mouse button came up: 0.3 s later, once, unless the files were
// dropped on a target meanwhile (the session then runs and is left alone). Main thread only.
class PendingDropEnd {
public:
    static constexpr double kDelay = 0.3;

    PendingDropEnd(Scheduler& scheduler, DropSession& session) : m_task(scheduler), m_session(session) {}

    // The button came up: starts the pending end while offering and none is pending.
    void buttonReleased();
    // Ends the offer now (the drag left or lost its files); cancels a pending end.
    void endNow();
    void cancel() { m_task.cancel(); }
    bool isPending() const { return m_task.isScheduled(); }

    // After an end (now, or when the pending end wakes to an offer): the notch decides again
    // whether it stays open, as the pointer says.
    std::function<void()> afterEnd = [] {};

private:
    ScheduledTask m_task;
    DropSession& m_session;
};

}  // namespace nimbril
