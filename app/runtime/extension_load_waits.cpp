#include "app/runtime/extension_load_waits.h"

namespace nimbril {

ExtensionLoadWaits::~ExtensionLoadWaits() {
    for (auto& [id, waiting] : m_waiting)
        for (auto& [key, one] : waiting) m_scheduler.cancel(one.timer);
}

void ExtensionLoadWaits::expect(const std::string& id) { m_expected.insert(id); }

void ExtensionLoadWaits::wait(const std::string& id, double seconds, Done done) {
    if (!isExpected(id)) return done(true);
    const int key = ++m_next;
    Waiting& waiting = m_waiting[id][key];
    waiting.done = std::move(done);
    waiting.timer = m_scheduler.schedule(Scheduler::clampDelay(seconds), [this, id, key] {
        auto forID = m_waiting.find(id);
        if (forID == m_waiting.end()) return;
        auto found = forID->second.find(key);
        if (found == forID->second.end()) return;
        Done late = std::move(found->second.done);
        forID->second.erase(found);
        if (forID->second.empty()) m_waiting.erase(forID);
        late(false);
    });
}

void ExtensionLoadWaits::ended(const std::string& id) {
    m_expected.erase(id);
    auto forID = m_waiting.find(id);
    if (forID == m_waiting.end()) return;
    // Taken out first: a caller may wait again, for a load expected anew.
    std::map<int, Waiting> waiting = std::move(forID->second);
    m_waiting.erase(forID);
    for (auto& [key, one] : waiting) {
        m_scheduler.cancel(one.timer);
        one.done(true);
    }
}

void ExtensionLoadWaits::endAll() {
    std::vector<std::string> ids(m_expected.begin(), m_expected.end());
    for (const auto& [id, waiting] : m_waiting) ids.push_back(id);
    for (const std::string& id : ids) ended(id);
}

}  // namespace nimbril
