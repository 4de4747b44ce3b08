#pragma once

#include <functional>
#include <memory>

#include "app/base/wired.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Quitting: the built-in sources stop at once, the extension host gets at most five seconds to
// stop its runtime and the local server, and the application is told to end exactly once,
// by whichever comes first. Main thread only.
class QuitSequence {
public:
    static constexpr double kHostBudgetSeconds = 5.0;

    explicit QuitSequence(Scheduler& scheduler) : m_budget(scheduler) {}

    // `relaunching`: whether an update is restarting the application.
    Wired<void(bool relaunching)> onStopSources{"QuitSequence::onStopSources"};
    Wired<bool()> relaunching{"QuitSequence::relaunching"};
    // Stops the extension host and calls its argument once it has stopped (maybe never).
    Wired<void(std::function<void()> stopped)> onStopHost{"QuitSequence::onStopHost"};
    // Ends the application.
    Wired<void()> onTerminate{"QuitSequence::onTerminate"};

    // Asked to quit (the Quit command, SIGTERM, SIGINT). Asking again while quitting changes nothing.
    void requestQuit();
    bool isQuitting() const { return m_reply != nullptr; }

private:
    // Shared by the two answers of one quit; the first to arrive ends the application.
    struct TerminationReply {
        bool sent = false;
    };
    void answer(const std::shared_ptr<TerminationReply>& reply);

    std::shared_ptr<TerminationReply> m_reply;
    // The five seconds; cancelled only if this object goes first.
    ScheduledTask m_budget;
};

}  // namespace nimbril
