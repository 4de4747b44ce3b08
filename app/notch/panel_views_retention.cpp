#include "app/notch/panel_views_retention.h"

namespace nimbril {

void PanelViewsRetention::setInUse(bool inUse) {
    if (inUse == m_inUse) return;
    m_inUse = inUse;
    if (inUse)
        m_task.cancel();
    else
        countDown();
}

void PanelViewsRetention::approached() {
    if (!m_inUse) countDown();
}

void PanelViewsRetention::countDown() {
    m_task.schedule(kClosedSeconds, [this] { onRelease(); });
}

}  // namespace nimbril
