#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/change_notifier.h"

namespace nimbril {

// Whether the application may use the person's task lists.
enum class TaskAccess { notDetermined, denied, restricted, fullAccess, writeOnly };

// One task list of the desktop.
struct TaskList {
    std::string id;
    std::string title;
    friend bool operator==(const TaskList&, const TaskList&) = default;
};

// One task as the desktop keeps it.
struct TaskRecord {
    std::string id;
    std::optional<std::string> title;
    bool completed = false;
    std::optional<double> due;      // seconds since 1970
    std::optional<double> created;  // none when the task does not say
    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;
};

// The desktop's task lists: reading a list's open tasks and those completed since a time, and
// single changes. Main thread only; fetches answer later on the main thread, and every change of
// any list is told to the subscribers, once for a burst.
class RemindersBackend : public ChangeNotifier {
public:
    using Rows = std::function<void(std::vector<TaskRecord>)>;
    using Saved = std::function<void(bool saved)>;

    RemindersBackend() = default;
    virtual ~RemindersBackend() = default;
    RemindersBackend(const RemindersBackend&) = delete;
    RemindersBackend& operator=(const RemindersBackend&) = delete;

    virtual TaskAccess access() const = 0;
    // `done` runs on the main thread once the person answered, with whether access was granted.
    virtual void requestAccess(std::function<void(bool granted)> done) = 0;
    virtual std::vector<TaskList> lists() const = 0;
    // The list new tasks go to; none when there is none.
    virtual std::optional<TaskList> defaultList() const = 0;
    virtual void fetchOpen(const std::string& listID, Rows done) = 0;
    virtual void fetchCompleted(const std::string& listID, double since, Rows done) = 0;

    // Writes never wait: each answers `done` later on the main thread (or at once) with whether
    // the list holds the change afterwards. A backend that goes away first answers nothing.
    virtual void add(const std::string& listID, const std::string& title, Saved done) = 0;
    virtual void rename(const std::string& taskID, const std::string& title, Saved done) = 0;
    virtual void remove(const std::string& taskID, Saved done) = 0;
    virtual void setDone(const std::string& taskID, bool done, Saved saved) = 0;

    // Set once a request for access made in this run was granted: from then on an access that
    // is still reported as undecided counts as granted. The process has one backend, so this is
    // one flag for the whole run.
    bool allowedHere = false;
};

}  // namespace nimbril
