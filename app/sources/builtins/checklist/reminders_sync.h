#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/checklist_content.h"
#include "app/platform/clock.h"
#include "app/platform/subscription.h"
#include "app/platform/tasks/reminders_backend.h"
#include "app/sources/builtins/checklist/task_fetch_parts.h"

namespace nimbril {

// The checklist's link to one of the desktop's task lists: finds the list by name (or takes the
// default list), re-reads it whenever the task lists change, hands the open tasks and those
// ticked since `tickedSince` to `changed` as checklist items, and writes single changes back.
//
// Main thread only. Answers of a fetch that arrive after the link is gone are dropped.
class RemindersSync {
public:
    struct Status {
        enum class Kind { notAsked, denied, restricted, ready, missingList };
        Kind kind = Kind::ready;
        // missingList: the name as set, or the empty text when the default list is missing.
        std::string missingName;

        friend bool operator==(const Status&, const Status&) = default;
    };

    RemindersSync(RemindersBackend& backend, const Clock& clock);
    ~RemindersSync();
    RemindersSync(const RemindersSync&) = delete;
    RemindersSync& operator=(const RemindersSync&) = delete;

    // Set by the source; they take effect at the next reload().
    std::optional<std::string> listName;
    std::optional<double> tickedSince;
    // Receives the list after each completed fetch; nothing happens until it is set.
    std::function<void(std::vector<ChecklistItem>)> changed;

    Status status() const;
    // True when asking for access would show the person a prompt.
    bool accessUndecided() const;
    // Asks for access; `done` runs on the main thread once the person answered, granted or not,
    // also when this link is gone by then.
    void requestAccess(std::function<void()> done);
    // The linked list; none when it cannot be found.
    std::optional<TaskList> list() const;
    void reload();

    // Each answers `done`, later or at once, with whether the list holds the change afterwards;
    // an add without a linked list answers false at once. Titles arrive cleaned.
    void add(const std::string& title, RemindersBackend::Saved done);
    void rename(const std::string& taskID, const std::string& title, RemindersBackend::Saved done);
    void remove(const std::string& taskID, RemindersBackend::Saved done);
    void setDone(const std::string& taskID, bool done, RemindersBackend::Saved saved);

private:
    bool mayRead() const;
    void received(std::uint64_t fetch, int part, const std::vector<TaskRecord>& records);
    TaskFetchParts::Row row(const TaskRecord& record) const;

    RemindersBackend& m_backend;
    const Clock& m_clock;
    TaskFetchParts m_parts;
    Subscription m_changes;
    // Fetch answers hold this weakly, so an answer after destruction does nothing.
    std::shared_ptr<RemindersSync*> m_self;
};

}  // namespace nimbril
