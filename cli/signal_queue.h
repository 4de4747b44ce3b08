#pragma once
// Signals caught into a pipe: a handler writes each signal's number, so a poll loop or a relay
// thread handles them outside the handler.

#include <functional>
#include <initializer_list>
#include <signal.h>
#include <thread>
#include <vector>

namespace nimbril::vesk {

// Only one queue is listening at a time in a process.
class SignalQueue {
public:
    explicit SignalQueue(std::initializer_list<int> signals);
    ~SignalQueue();
    SignalQueue(const SignalQueue&) = delete;
    SignalQueue& operator=(const SignalQueue&) = delete;

    // Catches one more signal from now on.
    void add(int signal);

    // Readable while caught signals wait; for poll().
    int descriptor() const { return m_read; }
    // The signals caught so far, in the order they came; call once the descriptor is readable.
    std::vector<int> take();

    // Runs `relay` for each caught signal on a thread of its own until stop().
    void startRelay(std::function<void(int)> relay);
    // Restores the previous actions, ends the relay thread and waits for it.
    void stop();

private:
    std::vector<int> m_signals;
    std::vector<struct sigaction> m_previous;
    int m_read = -1;
    int m_write = -1;
    std::thread m_relay;
    bool m_stopped = false;
};

}  // namespace nimbril::vesk
