#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/wired.h"
#include "app/model/checklist_content.h"
#include "app/platform/scheduler.h"
#include "app/render/layouts/checklist/checklist_changes.h"
#include "app/render/layouts/checklist/checklist_presses.h"
#include "app/render/layouts/checklist/checklist_reorder.h"

namespace nimbril {

// The editing state of an opened checklist: the person's local edits laid over the producer's
// list until the producer answers (any change of its list drops them) or 5 s after the last
// edit, and the drag in progress. Every edit reaches the producer through `onPress`.
class ChecklistHeroEdits {
public:
    explicit ChecklistHeroEdits(Scheduler& scheduler);
    ChecklistHeroEdits(const ChecklistHeroEdits&) = delete;
    ChecklistHeroEdits& operator=(const ChecklistHeroEdits&) = delete;

    Wired<void(const ChecklistPress&)> onPress{"ChecklistHeroEdits::onPress"};
    // The drawn list, the drag or the local edits changed.
    Wired<void()> onChange{"ChecklistHeroEdits::onChange"};

    static constexpr double kExpiry = 5.0;
    static constexpr double kPendingAddDelay = 0.15;

    // The producer's list as shown; a list that differs from the last one drops the local edits.
    void show(const ChecklistContent& content);

    const ChecklistContent& content() const { return m_content; }
    const ChecklistChanges& changes() const { return m_changes; }
    std::int64_t revision() const { return m_revision; }
    const std::optional<ChecklistDragging>& dragging() const { return m_dragging; }
    std::vector<ChecklistItem> items() const { return m_changes.applied(m_content.items); }
    double rowHeight() const { return ChecklistReorder::rowHeight(m_content.items); }
    std::int64_t doneCount() const;
    // Whether a row may be dragged: an editable list of two or more rows in the producer's
    // movable order, with no title being edited.
    bool canReorder(bool renaming) const;

    void toggle(const ChecklistItem& item);
    // Sends the trimmed title unless it is empty or the title already drawn.
    void rename(const ChecklistItem& item, const std::string& text);
    void remove(const ChecklistItem& item);
    // `text` comes trimmed and not empty from the add row.
    void add(const std::string& text);
    void clearDone();

    // A movement of the drag on the row of `item` at `index`; true when the landing slot changed
    // (the rows that make room slide).
    bool dragMoved(const ChecklistItem& item, std::int64_t index, double translation);
    void dragEnded();

private:
    void setChanges(ChecklistChanges changes);

    Scheduler& m_scheduler;
    ScheduledTask m_expiry;
    // Pending adds wait past the hero's life; they find it through this.
    std::shared_ptr<ChecklistHeroEdits*> m_self;
    ChecklistContent m_content;
    bool m_shown = false;
    ChecklistChanges m_changes;
    std::int64_t m_revision = 0;
    std::optional<ChecklistDragging> m_dragging;
};

}  // namespace nimbril
