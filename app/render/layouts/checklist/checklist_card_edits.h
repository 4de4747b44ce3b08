#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/base/wired.h"
#include "app/model/checklist_content.h"
#include "app/platform/scheduler.h"
#include "app/render/layouts/checklist/checklist_presses.h"

namespace nimbril {

// The local state of a checklist in card form while presses wait for the producer: items
// ticked here stay on the card, struck through, until it leaves the screen; texts added here
// show as dim lines until the producer's list changes; and every add moves the scroll area to
// its end.
class ChecklistCardEdits {
public:
    explicit ChecklistCardEdits(Scheduler& scheduler);
    ChecklistCardEdits(const ChecklistCardEdits&) = delete;
    ChecklistCardEdits& operator=(const ChecklistCardEdits&) = delete;

    Wired<void(const ChecklistPress&)> onPress{"ChecklistCardEdits::onPress"};
    Wired<void()> onChange{"ChecklistCardEdits::onChange"};

    static constexpr double kPendingAddDelay = 0.15;

    // The open items, and the done ones ticked here, in the producer's order.
    static std::vector<ChecklistItem> lines(const ChecklistContent& content, const std::set<std::string>& kept);

    // The checklist as shown; a list that differs from the last one drops the pending lines.
    void show(const ChecklistContent& content);
    std::vector<ChecklistItem> lines() const { return lines(m_content, m_kept); }
    const std::vector<std::string>& adding() const { return m_adding; }
    // Grows with every add; 0 means the scroll area has nothing to reveal.
    std::int64_t added() const { return m_added; }

    void toggle(const ChecklistItem& item);
    // `text` comes trimmed and not empty from the add row.
    void add(const std::string& text);
    // The card came on screen; `revealsSearchAdd` when an entry was just added to it from search.
    void appeared(bool revealsSearchAdd);
    void disappeared();

private:
    Scheduler& m_scheduler;
    std::shared_ptr<ChecklistCardEdits*> m_self;
    ChecklistContent m_content;
    bool m_shown = false;
    std::set<std::string> m_kept;
    std::vector<std::string> m_adding;
    std::int64_t m_revision = 0;
    std::int64_t m_added = 0;
};

}  // namespace nimbril
