#pragma once

#include <memory>

#include "app/platform/tasks/reminders_backend.h"

namespace nimbril {

// The desktop's task lists in Evolution Data Server (VTODO), the lists Evolution and Endeavour
// show and online accounts sync, over the session bus. Linux asks no per-app permission, so
// access is always full. Lists come from the registry's task-list sources; fetches are
// asynchronous object-list queries; writes read, create, modify and remove objects with
// asynchronous calls, so a slow or synced list never holds the main thread. A task's id is its
// UID; a task is written in the list it was last fetched from or added to. The default list is
// the one the desktop's settings name (Evolution and To Do choose it there), else the built-in one.
class EdsRemindersBackend final : public RemindersBackend {
public:
    EdsRemindersBackend();
    ~EdsRemindersBackend() override;

    TaskAccess access() const override { return TaskAccess::fullAccess; }
    void requestAccess(std::function<void(bool granted)> done) override;
    std::vector<TaskList> lists() const override;
    std::optional<TaskList> defaultList() const override;
    void fetchOpen(const std::string& listID, Rows done) override;
    void fetchCompleted(const std::string& listID, double since, Rows done) override;
    void add(const std::string& listID, const std::string& title, Saved done) override;
    void rename(const std::string& taskID, const std::string& title, Saved done) override;
    void remove(const std::string& taskID, Saved done) override;
    void setDone(const std::string& taskID, bool done, Saved saved) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace nimbril
