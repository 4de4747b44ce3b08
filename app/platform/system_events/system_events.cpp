#include "app/platform/system_events/system_events.h"

#include <utility>
#include <vector>

namespace nimbril {

SystemEvents::Subscription::Subscription(Subscription&& other) noexcept
    : m_handlers(std::move(other.m_handlers)), m_id(std::exchange(other.m_id, 0)) {}

SystemEvents::Subscription& SystemEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        m_handlers = std::move(other.m_handlers);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void SystemEvents::Subscription::cancel() {
    if (const auto handlers = m_handlers.lock()) handlers->byID.erase(m_id);
    m_handlers.reset();
    m_id = 0;
}

SystemEvents::SystemEvents() : m_handlers(std::make_shared<Handlers>()) {}

SystemEvents::Subscription SystemEvents::subscribe(Handler handler) {
    const std::uint64_t id = m_handlers->next++;
    m_handlers->byID.emplace(id, std::move(handler));
    return Subscription(m_handlers, id);
}

void SystemEvents::deliver(SystemEvent event) {
    // Handlers may subscribe or unsubscribe while this runs: those that joined wait for the next
    // event, those that left get nothing more.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_handlers->byID.size());
    for (const auto& [id, handler] : m_handlers->byID) ids.push_back(id);
    const std::shared_ptr<Handlers> handlers = m_handlers;
    for (const std::uint64_t id : ids) {
        const auto found = handlers->byID.find(id);
        if (found == handlers->byID.end()) continue;
        const Handler handler = found->second;
        if (handler) handler(event);
    }
}

}  // namespace nimbril
