#include "app/platform/tasks/memory_reminders_backend.h"

#include <algorithm>

namespace nimbril {

void MemoryRemindersBackend::requestAccess(std::function<void(bool granted)> done) {
    ++requests;
    m_requests.push_back(std::move(done));
}

void MemoryRemindersBackend::answerRequests(TaskAccess answer) {
    accessState = answer;
    auto held = std::move(m_requests);
    m_requests.clear();
    for (auto& done : held)
        if (done) done(answer == TaskAccess::fullAccess);
}

void MemoryRemindersBackend::fetchOpen(const std::string& listID, Rows done) {
    m_fetches.push_back([this, listID, done = std::move(done)] {
        std::vector<TaskRecord> rows;
        for (const auto& task : tasks)
            if (task.listID == listID && !task.record.completed) rows.push_back(task.record);
        done(rows);
    });
}

void MemoryRemindersBackend::fetchCompleted(const std::string& listID, double since, Rows done) {
    m_fetches.push_back([this, listID, since, done = std::move(done)] {
        std::vector<TaskRecord> rows;
        for (const auto& task : tasks)
            if (task.listID == listID && task.record.completed && task.completedAt.value_or(0) >= since)
                rows.push_back(task.record);
        done(rows);
    });
}

void MemoryRemindersBackend::answerFetches() {
    auto held = std::move(m_fetches);
    m_fetches.clear();
    for (auto& answer : held) answer();
}

void MemoryRemindersBackend::write(std::function<bool()> change, Saved done) {
    auto run = [change = std::move(change), done = std::move(done)] {
        const bool saved = change();
        if (done) done(saved);
    };
    if (holdWrites) {
        m_writes.push_back(std::move(run));
        return;
    }
    run();
}

void MemoryRemindersBackend::answerWrites() {
    auto held = std::move(m_writes);
    m_writes.clear();
    for (auto& answer : held) answer();
}

void MemoryRemindersBackend::add(const std::string& listID, const std::string& title, Saved done) {
    write([this, listID, title] { return addNow(listID, title); }, std::move(done));
}

void MemoryRemindersBackend::rename(const std::string& taskID, const std::string& title, Saved done) {
    write([this, taskID, title] { return renameNow(taskID, title); }, std::move(done));
}

void MemoryRemindersBackend::remove(const std::string& taskID, Saved done) {
    write([this, taskID] { return removeNow(taskID); }, std::move(done));
}

void MemoryRemindersBackend::setDone(const std::string& taskID, bool done, Saved saved) {
    write([this, taskID, done] { return setDoneNow(taskID, done); }, std::move(saved));
}

MemoryRemindersBackend::Task* MemoryRemindersBackend::find(const std::string& taskID) {
    const auto found =
        std::find_if(tasks.begin(), tasks.end(), [&](const Task& task) { return task.record.id == taskID; });
    return found == tasks.end() ? nullptr : &*found;
}

bool MemoryRemindersBackend::addNow(const std::string& listID, const std::string& title) {
    if (refuseWrites) return false;
    Task task{listID, {}, std::nullopt};
    task.record.id = "task-" + std::to_string(tasks.size() + 1);
    task.record.title = title;
    task.record.created = clock;
    tasks.push_back(task);
    ++saves;
    return true;
}

bool MemoryRemindersBackend::renameNow(const std::string& taskID, const std::string& title) {
    Task* task = find(taskID);
    if (!task || refuseWrites) return false;
    if (task->record.title == title) return true;
    task->record.title = title;
    ++saves;
    return true;
}

bool MemoryRemindersBackend::removeNow(const std::string& taskID) {
    if (!find(taskID) || refuseWrites) return false;
    std::erase_if(tasks, [&](const Task& task) { return task.record.id == taskID; });
    ++saves;
    return true;
}

bool MemoryRemindersBackend::setDoneNow(const std::string& taskID, bool done) {
    Task* task = find(taskID);
    if (!task || refuseWrites) return false;
    if (task->record.completed == done) return true;
    task->record.completed = done;
    task->completedAt = done ? std::optional(clock) : std::nullopt;
    ++saves;
    return true;
}

}  // namespace nimbril
