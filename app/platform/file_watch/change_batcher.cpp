#include "app/platform/file_watch/change_batcher.h"

namespace nimbril {
namespace {

std::vector<std::string> withoutRepeats(const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& folder : folders)
        if (seen.insert(folder).second) out.push_back(folder);
    return out;
}

}  // namespace

ChangeBatcher::ChangeBatcher(Scheduler& scheduler, double latencySeconds, Deliver deliver)
    : m_latency(latencySeconds), m_deliver(std::move(deliver)), m_quiet(scheduler) {}

void ChangeBatcher::add(const std::vector<std::string>& folders) {
    if (folders.empty()) return;
    if (m_quiet.isScheduled()) {
        for (const std::string& folder : folders)
            if (m_pendingSet.insert(folder).second) m_pending.push_back(folder);
        return;
    }
    m_quiet.schedule(m_latency, [this] { flush(); });
    // A copy: the receiver may destroy this batcher, and with it `m_deliver`.
    const Deliver deliver = m_deliver;
    deliver(withoutRepeats(folders));
}

void ChangeBatcher::flush() {
    if (m_pending.empty()) return;
    std::vector<std::string> batch = std::move(m_pending);
    m_pending.clear();
    m_pendingSet.clear();
    m_quiet.schedule(m_latency, [this] { flush(); });
    const Deliver deliver = m_deliver;
    deliver(batch);
}

void ChangeBatcher::stop() {
    m_quiet.cancel();
    m_pending.clear();
    m_pendingSet.clear();
}

}  // namespace nimbril
