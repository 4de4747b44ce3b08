#pragma once

#include <memory>

#include "app/platform/tasks/reminders_backend.h"

namespace nimbril {

// The desktop's task lists in Evolution Data Server (VTODO), the lists Evolution and Endeavour
// show and online accounts sync. Linux asks no per-app permission, so access is always full.
// Lists come from the registry's task-list sources; fetches are asynchronous object-list
// queries; writes create, modify and remove objects. A task's id is its UID.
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
    bool add(const std::string& listID, const std::string& title) override;
    bool rename(const std::string& taskID, const std::string& title) override;
    bool remove(const std::string& taskID) override;
    bool setDone(const std::string& taskID, bool done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace nimbril
