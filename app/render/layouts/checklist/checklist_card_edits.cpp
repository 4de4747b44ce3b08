#include "app/render/layouts/checklist/checklist_card_edits.h"

namespace nimbril {

ChecklistCardEdits::ChecklistCardEdits(Scheduler& scheduler)
    : m_scheduler(scheduler), m_self(std::make_shared<ChecklistCardEdits*>(this)) {}

std::vector<ChecklistItem> ChecklistCardEdits::lines(const ChecklistContent& content,
                                                     const std::set<std::string>& kept) {
    std::vector<ChecklistItem> out;
    for (const auto& item : content.items)
        if (!item.isDone() || kept.contains(item.id)) out.push_back(item);
    return out;
}

void ChecklistCardEdits::show(const ChecklistContent& content) {
    const bool listChanged = m_shown && content.items != m_content.items;
    m_content = content;
    m_shown = true;
    if (listChanged) {
        m_adding.clear();
        ++m_revision;
    }
    onChange();
}

void ChecklistCardEdits::toggle(const ChecklistItem& item) {
    m_kept.insert(item.id);
    onChange();
    onPress(ChecklistPresses::toggle(item));
}

void ChecklistCardEdits::add(const std::string& text) {
    onPress(ChecklistPresses::add(text));
    ++m_added;
    onChange();
    const std::int64_t revision = m_revision;
    std::weak_ptr<ChecklistCardEdits*> self = m_self;
    m_scheduler.schedule(kPendingAddDelay, [self, revision, text] {
        const auto alive = self.lock();
        if (!alive) return;
        ChecklistCardEdits& card = **alive;
        if (card.m_revision != revision) return;
        card.m_adding.push_back(text);
        card.onChange();
    });
}

void ChecklistCardEdits::appeared(bool revealsSearchAdd) {
    if (!revealsSearchAdd) return;
    ++m_added;
    onChange();
}

void ChecklistCardEdits::disappeared() {
    m_kept.clear();
    onChange();
}

}  // namespace nimbril
