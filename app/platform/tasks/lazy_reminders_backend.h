#pragma once

#include "app/platform/evolution/eds_availability.h"
#include "app/platform/evolution/eds_load_gate.h"
#include "app/platform/modules/module_port.h"
#include "app/platform/subscription.h"
#include "app/platform/tasks/reminders_backend.h"

namespace nimbril {

// The task lists of the running program: Evolution Data Server's backend in its module, loaded on
// the first call, so a run that shows no task list maps none of the data server's libraries. Its
// changes are told to this backend's subscribers. While the data server can't answer, or without
// the module, there are no lists, fetches answer no rows and writes answer not saved (the reason
// is in the log); once the data server appears the subscribers are told, and the next call loads
// the module. Main thread only.
class LazyRemindersBackend final : public RemindersBackend {
public:
    LazyRemindersBackend(std::filesystem::path modules, EdsAvailability& dataServer);

    // Linux asks no per-app permission: nothing needs loading to say so.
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
    RemindersBackend* backend() const;

    ModulePort<RemindersBackend> m_backend;
    mutable EdsLoadGate m_gate;
    // The loaded backend's changes, told on as this backend's; declared last so it is dropped
    // first.
    mutable bool m_forwarding = false;
    mutable Subscription m_changes;
};

}  // namespace nimbril
