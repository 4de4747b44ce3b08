#include "app/sources/others_follower.h"

#include <utility>

#include "app/platform/scheduler.h"
#include "app/sources/source_context.h"

namespace nimbril {

OthersFollower::OthersFollower(SourceContext& context, Scheduler& scheduler, Update update)
    : m_context(context), m_scheduler(scheduler), m_update(std::move(update)) {}

void OthersFollower::start() {
    m_following = true;
    follow();
}

void OthersFollower::stop() {
    m_following = false;
    m_watch.cancel();
}

void OthersFollower::follow() {
    // Watch before reading, so no change between the two goes unheard.
    const std::weak_ptr<bool> alive = m_alive;
    m_watch = m_context.watchOthers([this, alive] {
        if (!alive.lock()) return;
        // The watch fires inside the store's announcement; the next read waits for it to end.
        const auto again = [this, alive] {
            if (alive.lock() && m_following) follow();
        };
        m_scheduler.schedule(0, again);
    });
    m_update(m_context.others());
}

}  // namespace nimbril
