#pragma once

#include "app/platform/tasks/reminders_backend.h"

namespace nimbril {

// A desktop without task lists, as Linux is without the data server: nothing to ask leave for,
// no list, fetches answer no rows and writes answer not saved.
class NoRemindersBackend final : public RemindersBackend {
public:
    TaskAccess access() const override { return TaskAccess::fullAccess; }
    void requestAccess(std::function<void(bool granted)> done) override {
        if (done) done(false);
    }
    std::vector<TaskList> lists() const override { return {}; }
    std::optional<TaskList> defaultList() const override { return std::nullopt; }
    void fetchOpen(const std::string&, Rows done) override {
        if (done) done({});
    }
    void fetchCompleted(const std::string&, double, Rows done) override {
        if (done) done({});
    }
    void add(const std::string&, const std::string&, Saved done) override {
        if (done) done(false);
    }
    void rename(const std::string&, const std::string&, Saved done) override {
        if (done) done(false);
    }
    void remove(const std::string&, Saved done) override {
        if (done) done(false);
    }
    void setDone(const std::string&, bool, Saved saved) override {
        if (saved) saved(false);
    }
};

}  // namespace nimbril
