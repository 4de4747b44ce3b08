#include "app/notch/drop/shelf_follow_up.h"

namespace nimbril {

void ShelfFollowUp::begin() {
    m_task.cancel();
    look(0);
}

void ShelfFollowUp::look(int waits) {
    if (const auto card = m_hooks.findCard()) {
        if (m_hooks.mayOpen()) m_hooks.open(*card);
        return;
    }
    if (waits >= kLooks) return;
    m_task.schedule(kInterval, [this, waits] { look(waits + 1); });
}

}  // namespace nimbril
