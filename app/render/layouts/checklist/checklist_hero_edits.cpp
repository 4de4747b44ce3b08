#include "app/render/layouts/checklist/checklist_hero_edits.h"

#include <algorithm>

#include "app/base/text_trim.h"

namespace nimbril {

ChecklistHeroEdits::ChecklistHeroEdits(Scheduler& scheduler)
    : m_scheduler(scheduler), m_expiry(scheduler), m_self(std::make_shared<ChecklistHeroEdits*>(this)) {}

void ChecklistHeroEdits::show(const ChecklistContent& content) {
    const bool listChanged = m_shown && content.items != m_content.items;
    m_content = content;
    m_shown = true;
    if (listChanged) {
        ++m_revision;
        setChanges({});
    }
    onChange();
}

std::int64_t ChecklistHeroEdits::doneCount() const {
    const auto drawn = items();
    return std::count_if(drawn.begin(), drawn.end(), [](const auto& item) { return item.isDone(); });
}

bool ChecklistHeroEdits::canReorder(bool renaming) const {
    return m_content.editable.value_or(false) && !m_content.fixedOrder && items().size() >= 2 && !renaming;
}

void ChecklistHeroEdits::toggle(const ChecklistItem& item) { onPress(ChecklistPresses::toggle(item)); }

void ChecklistHeroEdits::rename(const ChecklistItem& item, const std::string& text) {
    const std::string title(trimmedWhiteSpace(text));
    if (title.empty() || title == item.title) return;
    ChecklistChanges next = m_changes;
    next.titles[item.id] = title;
    setChanges(std::move(next));
    onPress(ChecklistPresses::rename(item, title));
}

void ChecklistHeroEdits::remove(const ChecklistItem& item) { onPress(ChecklistPresses::remove(item)); }

void ChecklistHeroEdits::add(const std::string& text) {
    onPress(ChecklistPresses::add(text));
    const std::int64_t revision = m_revision;
    std::weak_ptr<ChecklistHeroEdits*> self = m_self;
    m_scheduler.schedule(kPendingAddDelay, [self, revision, text] {
        const auto alive = self.lock();
        if (!alive) return;
        ChecklistHeroEdits& hero = **alive;
        if (hero.m_revision != revision) return;
        ChecklistChanges next = hero.m_changes;
        next.adds.push_back(text);
        hero.setChanges(std::move(next));
    });
}

void ChecklistHeroEdits::clearDone() {
    ChecklistChanges next = m_changes;
    next.hidesDone = true;
    setChanges(std::move(next));
    onPress(ChecklistPresses::clearDone());
}

bool ChecklistHeroEdits::dragMoved(const ChecklistItem& item, std::int64_t index, double translation) {
    const auto count = std::int64_t(items().size());
    const double height = rowHeight();
    const ChecklistDragging next = ChecklistReorder::moved(m_dragging, item, index, translation);
    const bool slotChanged = !m_dragging || ChecklistReorder::target(*m_dragging, count, height) !=
                                                ChecklistReorder::target(next, count, height);
    m_dragging = next;
    onChange();
    return slotChanged;
}

void ChecklistHeroEdits::dragEnded() {
    if (!m_dragging) return;
    const ChecklistDragging drag = *m_dragging;
    const auto move = ChecklistReorder::dropped(drag, items(), rowHeight());
    m_dragging.reset();
    if (move) {
        ChecklistChanges next = m_changes;
        next.order = move->order;
        setChanges(std::move(next));
    }
    onChange();
    if (move) onPress(ChecklistPresses::move(move->id, move->to));
}

void ChecklistHeroEdits::setChanges(ChecklistChanges changes) {
    if (changes == m_changes) return;
    m_changes = std::move(changes);
    // Every edit restarts the wait, so unanswered edits fall away 5 s after the last one.
    m_expiry.cancel();
    if (!m_changes.isEmpty()) m_expiry.schedule(kExpiry, [this] { setChanges({}); });
    onChange();
}

}  // namespace nimbril
