#pragma once
// The run role's one poll loop. From the child's start until its output has drained it owns the
// child, the pseudo-terminal's controlling side, the copies of the child's output, the person's
// keys and the caught signals, so none of them waits behind another.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cli/output_copy.h"
#include "cli/reporter.h"
#include "cli/running_child.h"
#include "cli/signal_queue.h"
#include "cli/terminal.h"

namespace nimbril::vesk {

class RunLoop {
public:
    using SteadyTime = std::chrono::steady_clock::time_point;

    // How long output may go on arriving after the child ended (a grandchild can hold it open).
    inline static constexpr std::chrono::milliseconds kDrainLimit{500};

    explicit RunLoop(SignalQueue& signals, RunningChild::EndWatch endWatch = RunningChild::EndWatch::pidfd);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // What the start hands over, before run().
    void watch(pid_t pid, bool ownGroup);
    // The pseudo-terminal's controlling side: closed once the output has drained.
    void holdPseudoTerminal(int ptmx);
    void copy(int source, OutputSink sink, Tail& tail, OutputCopy::Mode mode, bool closesSource = true);
    void passKeys(std::unique_ptr<Terminal> terminal);
    void onResize(std::function<void()> resize);
    // Runs `action` once, from the loop, at `when`, unless the child has ended by then.
    void at(SteadyTime when, std::function<void()> action);

    // Until the child has ended and its output is out; then the person's terminal is given back.
    Ending run();

private:
    // Waits once (until `until` at the latest) and handles what is ready.
    void step(std::optional<SteadyTime> until);
    void relay(int sig);
    void lookAtChild();
    bool outputPending() const;

    SignalQueue& m_signals;
    RunningChild::EndWatch m_endWatch;
    std::unique_ptr<RunningChild> m_child;
    int m_ptmx = -1;
    std::vector<std::unique_ptr<OutputCopy>> m_copies;
    std::unique_ptr<Terminal> m_terminal;
    std::function<void()> m_resize;
    std::optional<SteadyTime> m_alarmAt;
    std::function<void()> m_alarm;
    bool m_interrupted = false;   // the tool itself received SIGINT
    std::optional<int> m_status;  // the child's wait status once it ended
    bool m_suspended = false;     // the tool stopped with its child during this step
};

}  // namespace nimbril::vesk
