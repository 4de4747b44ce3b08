#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/checklist/checklist_store.h"
#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril {

// The checklist card, "list": the person's own list from `checklist.json`, edited from the card,
// with ticked items cleared by the "clearTicked" rule and a "clear" that can be undone for ten
// seconds. It wakes only when the next ticked item falls due.
//
// Main thread only.
class ChecklistSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    static constexpr std::string_view kKey = "list";
    // How long a "clear" can be undone.
    static constexpr double kUndoWindow = 10;
    // The clearing schedule never wakes sooner than this.
    static constexpr double kShortestWait = 1;

    ChecklistSource(std::shared_ptr<SourceContext> context, std::unique_ptr<ChecklistStore> store);
    ~ChecklistSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override {
        performOnItem(actionID, veskID, std::nullopt, input);
    }
    void performOnItem(const std::string& actionID, const std::string& veskID, const std::optional<std::string>& itemID,
                       const std::optional<std::string>& input) override;
    void preferenceChanged(const std::string& name) override;

    const ChecklistStore& store() const { return *m_store; }

private:
    void show();
    void clearOldTicks();
    void clear();
    void undo();

    std::shared_ptr<SourceContext> m_context;
    std::unique_ptr<ChecklistStore> m_store;
    bool m_running = false;
    std::optional<ChecklistStore::Cleared> m_cleared;
    std::optional<ScheduledTask> m_undoExpiry;
    std::optional<ScheduledTask> m_clearing;
    Subscription m_changes;
};

}  // namespace nimbril
