#pragma once

#include "app/platform/scheduler.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nimbril {

// The extensions whose load into the runtime is due or under way, and what waits for them: a
// hook event that arrives while its extension is being loaded waits for that load, at most for
// its own time, instead of reaching a runtime that does not know the extension yet.
class ExtensionLoadWaits {
public:
    // `true` once the load ended (loaded or not), `false` when the wait ran out first.
    using Done = std::function<void(bool loadEnded)>;

    explicit ExtensionLoadWaits(Scheduler& scheduler) : m_scheduler(scheduler) {}
    // Waiting callers are not called: they belong to the owner going with it.
    ~ExtensionLoadWaits();
    ExtensionLoadWaits(const ExtensionLoadWaits&) = delete;
    ExtensionLoadWaits& operator=(const ExtensionLoadWaits&) = delete;

    // A load of `id` is due from now on (asking again changes nothing).
    void expect(const std::string& id);
    bool isExpected(const std::string& id) const { return m_expected.contains(id); }
    // Calls `done` once the load of `id` has ended, or with false after `seconds`; at once, with
    // true, when no load of `id` is expected.
    void wait(const std::string& id, double seconds, Done done);
    // The load of `id` ended, whatever its outcome: what waits for it goes on.
    void ended(const std::string& id);
    // Every load ended (the runtime went, the host stopped).
    void endAll();

private:
    struct Waiting {
        Scheduler::TaskId timer = Scheduler::kNoTask;
        Done done;
    };

    Scheduler& m_scheduler;
    std::set<std::string> m_expected;
    std::map<std::string, std::map<int, Waiting>> m_waiting;
    int m_next = 0;
};

}  // namespace nimbril
