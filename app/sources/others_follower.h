#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/platform/subscription.h"

namespace nimbril {

class Scheduler;
class SourceContext;

// Keeps a source up to date with the cards of every other sender: reads them while arming the
// context's one-shot watch, and after each change reads them again on a task of its own, with a
// fresh watch. The source's own cards are not among them, so showing its card cannot loop.
//
// Main thread only; the context and the scheduler must outlive it.
class OthersFollower {
public:
    using Update = std::function<void(const std::vector<VeskPtr>& others)>;

    // The next read waits on `scheduler` for the change's announcement to end.
    OthersFollower(SourceContext& context, Scheduler& scheduler, Update update);

    // Hands the others on at once, then after every change until stop().
    void start();
    void stop();

private:
    void follow();

    SourceContext& m_context;
    Scheduler& m_scheduler;
    Update m_update;
    bool m_following = false;
    Subscription m_watch;
    // What the follow-up tasks hold weakly, so a released follower ends them quietly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
