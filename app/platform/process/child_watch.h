#pragma once

#include "app/platform/process/child_spawn.h"
#include "app/platform/process/output_lines.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nimbril {

// One thing a child did, as its watch hands it to the owner's thread.
struct ChildReport {
    enum class Kind { output, errorOutput, writeFailed, exited };
    Kind kind = Kind::output;
    std::string text;  // a line or piece of output, or why a write was lost
    int status = 0;    // exited: the exit code or the number of the signal that ended the child
};

// Watches one spawned child from a worker thread of its own: writes what the owner queued to the
// child's input, reads its output into lines, signals it through its pidfd and reaps it. Reports
// go out in batches through `post`, called on the worker thread; the exit is the last of them.
// The commands may come from any thread.
class ChildWatch {
public:
    using Post = std::function<void(std::vector<ChildReport>)>;

    // Output posted but not yet delivered beyond this pauses reading, so a child that prints
    // faster than the owner takes its lines waits on its pipe instead of filling memory.
    static constexpr std::size_t kMaxUndeliveredBytes = 4 << 20;

    ChildWatch(SpawnedChild child, Post post);
    ~ChildWatch();
    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    // The worker thread's loop: returns once the child was reaped and its descriptors closed.
    void run();
    bool isFinished() const { return m_finished.load(); }

    void write(std::string bytes);
    void closeInput();
    // SIGTERM now, SIGKILL after the grace period unless the child ended.
    void requestTermination(double graceSeconds);
    // SIGKILL now, and nothing more is posted: the owner is going away.
    void killQuietly();
    // The owner delivered output of that many bytes.
    void delivered(std::size_t bytes);

private:
    struct Commands {
        std::vector<std::string> writes;
        bool closeInput = false;
        bool terminate = false;
        double graceSeconds = 0;
        bool kill = false;
    };
    void wake();
    void signal(int number);

    SpawnedChild m_child;
    Post m_post;
    int m_wake;  // an eventfd that interrupts the worker's poll
    std::mutex m_mutex;
    Commands m_commands;
    std::atomic<std::size_t> m_undelivered{0};
    std::atomic<bool> m_finished{false};
};

}  // namespace nimbril
