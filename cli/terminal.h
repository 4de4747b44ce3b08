#pragma once
// The person's terminal while a command runs on a pseudo-terminal in the keyboard mode: raw mode,
// keys passed on, pausing in the background, suspending and resuming around the command's stops.
// The run's poll loop drives it; nothing here blocks but the stop itself.

#include "app/base/result.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <termios.h>

#include "cli/payload.h"
#include "cli/process.h"

namespace nimbril::vesk {

class Terminal {
public:
    inline static constexpr std::size_t kKeyBatch = 4096;
    inline static constexpr std::chrono::milliseconds kPausedLook{250};

    // Takes the terminal on standard input and makes it raw, before the child starts: output that
    // comes first must not go through the terminal's own newline translation as well as the
    // pseudo-terminal's. Its modes are put back when the record goes, on every way out.
    static ::nimbril::Result<std::unique_ptr<Terminal>, StartError> take();

    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The started child: keys go to `ptmx` (non-blocking, owned by the caller), stops and
    // continues to `pid`'s group; `resize` copies the person's window size to the pseudo-terminal.
    void attach(int ptmx, pid_t pid, std::function<void()> resize);

    // For the loop: standard input is worth watching (keys flow and none wait for the
    // pseudo-terminal); keys wait for the pseudo-terminal to take them; keys are paused, so the
    // loop looks again within kPausedLook.
    bool wantsKeys() const { return m_pumping && !m_paused && m_waiting == 0; }
    bool keysWaiting() const { return m_pumping && m_waiting > 0; }
    bool paused() const { return m_attached && m_paused; }

    // Standard input is readable: one batch of keys, unchanged, on to the pseudo-terminal.
    void readKeys();
    // The pseudo-terminal takes more keys.
    void passKeys();
    // The child stopped: give the terminal back, stop the tool, and continue the child once the tool is.
    void suspend();
    // Back in the foreground: raw mode, the size, and keys again.
    void resume();
    // The child ended: no more keys; the terminal stays raw until the child's output is out.
    void stopKeys();
    // The child's output is out: the modes as they were.
    void release();
    // Ctrl-C was passed on less than 5 seconds before `time`.
    bool interruptedBefore(Time time) const;

private:
    Terminal() = default;
    void makeRaw();
    void restore();

    termios m_original{};
    bool m_raw = false;
    int m_ptmx = -1;
    pid_t m_pid = -1;
    std::function<void()> m_resize;

    bool m_attached = false;  // from attach() to release()
    bool m_pumping = false;   // keys are read and passed on; ends with the input or the pseudo-terminal
    bool m_paused = false;    // in the background, or stopped: keys wait in the person's terminal
    char m_keys[kKeyBatch];
    std::size_t m_offset = 0;
    std::size_t m_waiting = 0;
    Time m_interrupt{};  // when a batch holding Ctrl-C was last passed on; the epoch when never
};

// Copies one terminal's modes to another, when they can be read.
void copyTermios(int from, int to);

}  // namespace nimbril::vesk
