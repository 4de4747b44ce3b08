#pragma once
// The person's terminal while a command runs on a pseudo-terminal: raw mode, passing keys,
// pausing in the background, suspending and resuming around the command's stops.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <termios.h>
#include <thread>

#include "cli/payload.h"
#include "cli/process.h"

namespace nimbril::vesk {

class Terminal : public std::enable_shared_from_this<Terminal> {
public:
    // Takes the terminal on standard input: raw mode, and a key pump writing keys to `ptmx`.
    static std::shared_ptr<Terminal> takeKeyboard(int ptmx, pid_t pid, std::function<void()> resize, StartError& error);
    // Stands for the pseudo-terminal of the output-only mode: every operation does nothing.
    static std::shared_ptr<Terminal> outputOnly(int ptmx, pid_t pid);

    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool passesKeys() const { return !m_outputOnly; }
    int ptmx() const { return m_ptmx; }

    // The child stopped: give the terminal back, stop the tool, and continue the child once the tool is.
    void suspend();
    // Back in the foreground: raw mode, the size, and keys again.
    void resume();
    // The child ended: stop the key pump and restore the modes.
    void release();
    // Ctrl-C was passed on less than 5 seconds before `time`.
    bool interruptedBefore(Time time) const;

private:
    Terminal() = default;
    void makeRaw();
    void restore();
    void passKeys(int stopRead, int nudgeRead);
    // The bytes read, or -1 with errno; `tried` is false when no read was made.
    ssize_t readKeys(char* buffer, std::size_t size, bool& tried);
    void nudge();

    int m_ptmx = -1;
    pid_t m_pid = -1;
    bool m_outputOnly = false;
    std::function<void()> m_resize;

    std::mutex m_rawMutex;
    termios m_original{};
    bool m_raw = false;

    std::atomic<bool> m_paused{false};
    std::mutex m_reading;
    std::mutex m_moving;
    bool m_suspending = false;
    std::atomic<std::int64_t> m_interrupt{0};  // nanoseconds since 1970; 0 when never

    int m_stopWrite = -1;
    int m_nudgeWrite = -1;
    std::mutex m_doneMutex;
    std::condition_variable m_doneSignal;
    bool m_keysDone = false;
    std::thread m_pump;
};

// Copies one terminal's modes to another, when they can be read.
void copyTermios(int from, int to);

}  // namespace nimbril::vesk
