#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/checklist/checklist_store.h"
#include "app/sources/builtins/checklist/reminders_sync.h"
#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril {

class RemindersBackend;
class SystemDestinations;

// The checklist card, "list": the person's own list from `checklist.json`, edited from the card,
// with ticked items cleared by the "clearTicked" rule and a "clear" that can be undone for ten
// seconds. It wakes only when the next ticked item falls due.
//
// With "reminders" on, the card shows and edits one of the desktop's task lists instead (Tasks
// mode); the local list is left as it is and comes back when the option goes off. Ticked tasks
// stay on the card until the rule's cutoff or the last "clear", and are never deleted.
//
// Main thread only.
class ChecklistSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    static constexpr std::string_view kKey = "list";
    // How long a "clear" can be undone.
    static constexpr double kUndoWindow = 10;
    // How long the card says that Tasks refused a change.
    static constexpr double kRefusalTime = 6;
    // The clearing schedule never wakes sooner than this, in local and in Tasks mode.
    static constexpr double kShortestWait = 1;
    static constexpr double kShortestTasksWait = 60;
    // Ticked tasks older than this never show.
    static constexpr double kTickedTasksWindow = 2'592'000;
    // Where the last clear of a task list is kept across launches.
    static constexpr std::string_view kClearedAtKey = "remindersClearedAt";

    // The waits, the desktop's task lists and the privacy settings the card opens.
    struct Ports {
        Scheduler& scheduler;
        RemindersBackend& tasks;
        SystemDestinations& destinations;
    };

    ChecklistSource(std::shared_ptr<SourceContext> context, std::unique_ptr<ChecklistStore> store, Ports ports);
    ~ChecklistSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override {
        performOnItem(actionID, veskID, std::nullopt, input);
    }
    void performOnItem(const std::string& actionID, const std::string& veskID, const std::optional<std::string>& itemID,
                       const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

    const ChecklistStore& store() const { return *m_store; }

private:
    bool tasksWanted() const;
    bool inTasksMode() const { return m_tasksMode; }
    void show();
    void clearOldTicks();
    void clear();
    void undo();

    // Tasks mode.
    void syncReminders();
    void performInTasks(const std::string& actionID, const std::optional<std::string>& itemID,
                        const std::optional<std::string>& input);
    void finishWrite(bool saved, bool showNow);
    RemindersBackend::Saved writeAnswer(bool showNow);
    void reloadTasks();
    double remoteTickedSince(double now) const;
    void clearTasks();
    void undoTasksClear();
    void saveClearedAt();
    void requestReminders();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::unique_ptr<ChecklistStore> m_store;
    bool m_running = false;
    std::optional<ChecklistStore::Cleared> m_cleared;
    std::optional<ScheduledTask> m_undoExpiry;
    std::optional<ScheduledTask> m_clearing;
    Subscription m_changes;

    bool m_tasksMode = false;
    // Present in Tasks mode when the host has task lists to offer.
    std::unique_ptr<RemindersSync> m_reminders;
    std::vector<ChecklistItem> m_remoteItems;
    std::optional<double> m_remoteClearedAt;
    // While a Tasks clear can be undone: the cleared-at time before it (which may be none).
    std::optional<std::optional<double>> m_remoteUndo;
    bool m_isRequesting = false;
    bool m_remindersRefused = false;
    std::optional<ScheduledTask> m_refusalExpiry;
    // Answers to an access request hold this weakly: one that comes after the source is gone
    // does nothing.
    std::shared_ptr<ChecklistSource*> m_self = std::make_shared<ChecklistSource*>(this);
};

}  // namespace nimbril
