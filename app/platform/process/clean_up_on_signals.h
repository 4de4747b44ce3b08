#pragma once

#include <functional>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include <csignal>

namespace nimbril {

// Ends the process as one of the `watched` signals would have, after `cleanUp` has run: their
// handler only writes the signal's number into a pipe, and a thread of its own waits on it, runs
// `cleanUp` there and raises the signal again with its default action, so the process ends by
// that signal (a shell sees Ctrl-C's status). `cleanUp` runs while the other threads go on with
// their work. Once this goes, the signals have their former actions back and the thread has
// ended. One per process, made before the work it guards.
class CleanUpOnSignals {
public:
    CleanUpOnSignals(std::initializer_list<int> watched, std::function<void()> cleanUp);
    ~CleanUpOnSignals();
    CleanUpOnSignals(const CleanUpOnSignals&) = delete;
    CleanUpOnSignals& operator=(const CleanUpOnSignals&) = delete;

private:
    void waitForSignal();

    std::function<void()> m_cleanUp;
    std::vector<std::pair<int, struct sigaction>> m_former;
    int m_pipe[2] = {-1, -1};
    std::thread m_waiter;
};

}  // namespace nimbril
