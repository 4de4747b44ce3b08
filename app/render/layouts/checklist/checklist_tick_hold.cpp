#include "app/render/layouts/checklist/checklist_tick_hold.h"

namespace nimbril {

ChecklistTickHold::ChecklistTickHold(Scheduler& scheduler)
    : m_scheduler(scheduler), m_self(std::make_shared<ChecklistTickHold*>(this)) {}

std::optional<ChecklistItem> ChecklistTickHold::lineItem(const ChecklistContent& shown) const {
    if (m_justTicked) return m_justTicked;
    return shown.next();
}

void ChecklistTickHold::tick(const ChecklistItem& item) {
    if (m_justTicked) return;
    m_justTicked = item;
    onChange();
    onCheck(item);
    std::weak_ptr<ChecklistTickHold*> self = m_self;
    m_scheduler.schedule(kHold, [self] {
        const auto alive = self.lock();
        if (!alive) return;
        (*alive)->m_justTicked.reset();
        (*alive)->onChange();
    });
}

}  // namespace nimbril
