#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace nimbril {

// Keeps one handler subscribed while it lives. Dropping it, also from inside a delivery, or after
// what it subscribed to is gone, is always safe.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { cancel(); }
    void cancel();

private:
    std::function<void()> m_cancel;
};

// The handlers subscribed to one kind of news, called in the order they subscribed.
template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const std::uint64_t id = m_handlers->next++;
        m_handlers->byID.emplace(id, std::move(handler));
        std::weak_ptr<Handlers> handlers = m_handlers;
        return Subscription([handlers, id] {
            if (const auto alive = handlers.lock()) alive->byID.erase(id);
        });
    }

    // Handlers may subscribe or unsubscribe while this runs: those that joined wait for the next
    // delivery, those that left get nothing more.
    void deliver(Args... args) const {
        std::vector<std::uint64_t> ids;
        ids.reserve(m_handlers->byID.size());
        for (const auto& entry : m_handlers->byID) ids.push_back(entry.first);
        const std::shared_ptr<Handlers> handlers = m_handlers;
        for (const std::uint64_t id : ids) {
            const auto found = handlers->byID.find(id);
            if (found == handlers->byID.end()) continue;
            const Handler handler = found->second;
            if (handler) handler(args...);
        }
    }

    bool empty() const { return m_handlers->byID.empty(); }

private:
    struct Handlers {
        std::uint64_t next = 1;
        std::map<std::uint64_t, Handler> byID;
    };
    std::shared_ptr<Handlers> m_handlers = std::make_shared<Handlers>();
};

}  // namespace nimbril
