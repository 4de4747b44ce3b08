#pragma once

#include <map>

#include "app/platform/tasks/reminders_backend.h"

namespace nimbril {

// Task lists for tests: whatever access, lists and tasks the test sets. Fetches and access
// requests are held until the test answers them; writes succeed unless `refuseWrites` is set, at
// once unless `holdWrites` is set.
class MemoryRemindersBackend final : public RemindersBackend {
public:
    struct Task {
        std::string listID;
        TaskRecord record;
        std::optional<double> completedAt;
    };

    TaskAccess access() const override { return accessState; }
    void requestAccess(std::function<void(bool granted)> done) override;
    std::vector<TaskList> lists() const override { return taskLists; }
    std::optional<TaskList> defaultList() const override { return defaultTaskList; }
    void fetchOpen(const std::string& listID, Rows done) override;
    void fetchCompleted(const std::string& listID, double since, Rows done) override;
    void add(const std::string& listID, const std::string& title, Saved done) override;
    void rename(const std::string& taskID, const std::string& title, Saved done) override;
    void remove(const std::string& taskID, Saved done) override;
    void setDone(const std::string& taskID, bool done, Saved saved) override;

    // Answers every held fetch with the tasks as they are now, oldest request first.
    void answerFetches();
    // Carries out every held write, oldest first, and answers it.
    void answerWrites();
    // Ends every held access request with `answer` as the new access.
    void answerRequests(TaskAccess answer);
    void notifyChange() { changed(); }

    TaskAccess accessState = TaskAccess::fullAccess;
    std::vector<TaskList> taskLists;
    std::optional<TaskList> defaultTaskList;
    std::vector<Task> tasks;
    bool refuseWrites = false;
    bool holdWrites = false;  // writes wait for answerWrites()
    int requests = 0;
    int saves = 0;     // writes that changed something
    double clock = 0;  // the creation and completion time of new changes

private:
    std::vector<std::function<void()>> m_fetches;
    std::vector<std::function<void()>> m_writes;
    void write(std::function<bool()> change, Saved done);
    bool addNow(const std::string& listID, const std::string& title);
    bool renameNow(const std::string& taskID, const std::string& title);
    bool removeNow(const std::string& taskID);
    bool setDoneNow(const std::string& taskID, bool done);
    std::vector<std::function<void(bool)>> m_requests;
    Task* find(const std::string& taskID);
};

}  // namespace nimbril
