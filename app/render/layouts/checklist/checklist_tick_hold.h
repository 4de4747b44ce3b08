#pragma once

#include <memory>
#include <optional>

#include "app/base/wired.h"
#include "app/model/checklist_content.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// The panel row's tick: the ticked item stays on the row's second line, struck through, for
// 0.7 s, and ticks during that hold are ignored, so two quick taps send one "check".
class ChecklistTickHold {
public:
    explicit ChecklistTickHold(Scheduler& scheduler);
    ChecklistTickHold(const ChecklistTickHold&) = delete;
    ChecklistTickHold& operator=(const ChecklistTickHold&) = delete;

    Wired<void(const ChecklistItem&)> onCheck{"ChecklistTickHold::onCheck"};
    Wired<void()> onChange{"ChecklistTickHold::onChange"};

    static constexpr double kHold = 0.7;

    const std::optional<ChecklistItem>& justTicked() const { return m_justTicked; }
    // The item the line shows: the one just ticked during the hold, else the next open one.
    std::optional<ChecklistItem> lineItem(const ChecklistContent& shown) const;
    void tick(const ChecklistItem& item);

private:
    Scheduler& m_scheduler;
    std::shared_ptr<ChecklistTickHold*> m_self;
    std::optional<ChecklistItem> m_justTicked;
};

}  // namespace nimbril
