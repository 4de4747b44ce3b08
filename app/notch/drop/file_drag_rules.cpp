#include "app/notch/drop/file_drag_rules.h"

#include <algorithm>

#include "app/notch/drop/drop_session.h"

namespace nimbril {

Rect FileDragRules::dragZone(const Rect& r, double screenTop) {
    const double top = std::min(screenTop, r.top());
    return {r.left() - 64, top, r.width + 128, r.bottom() + 26 - top};
}

Rect FileDragRules::keepArea(const Rect& r) { return r.grown(28); }

FileDragRules::Step FileDragRules::moved(const Facts& facts) {
    if (facts.offering) {
        if (!facts.hasFiles || !keepArea(facts.notch).contains(facts.point)) return Step::withdraw;
        return Step::none;
    }
    const Rect zone = dragZone(facts.notch, facts.screenTop);
    if (!facts.hasFiles || facts.pageOrEditorOpen || facts.running) return Step::none;
    if (facts.press && zone.contains(*facts.press)) return Step::none;
    return zone.contains(facts.point) ? Step::offer : Step::none;
}

void PendingDropEnd::buttonReleased() {
    if (!m_session.isOffering() || m_task.isScheduled()) return;
    m_task.schedule(kDelay, [this] {
        if (!m_session.isOffering()) return;
        m_session.endOffer();
        afterEnd();
    });
}

void PendingDropEnd::endNow() {
    m_task.cancel();
    m_session.endOffer();
    afterEnd();
}

}  // namespace nimbril
