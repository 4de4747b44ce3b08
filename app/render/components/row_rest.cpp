#include "app/render/components/row_rest.h"

namespace nimbril {

void RowRest::setHovering(bool hovering) {
    m_task.cancel();
    const bool wasResting = m_resting;
    const bool wasHovering = m_hovering;
    m_hovering = hovering;
    if (hovering) {
        m_task.schedule(kRestDelay, [this] {
            m_resting = true;
            changed();
        });
    } else {
        m_resting = false;
    }
    if (wasHovering != m_hovering || wasResting != m_resting) changed();
}

}  // namespace nimbril
