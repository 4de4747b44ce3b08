#pragma once
// One started child of the run role: signals to it, and its stops and end as a poll loop sees them.

#include <sys/types.h>

namespace nimbril::vesk {

class RunningChild {
public:
    // How the loop learns that the child ended.
    enum class EndWatch {
        pidfd,    // a process descriptor that turns readable, with SIGCHLD as the fallback when there is none
        sigchld,  // SIGCHLD alone
    };

    RunningChild(pid_t pid, bool ownGroup, EndWatch watch = EndWatch::pidfd);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    pid_t pid() const { return m_pid; }
    bool ownGroup() const { return m_ownGroup; }

    // Readable once the child has ended; -1 when the loop must rely on SIGCHLD instead.
    int endDescriptor() const { return m_pidfd; }

    // To the child's group when it has one of its own, else (or when that fails) to the child.
    void signal(int sig) const;

    // What the child did since the last look, without waiting.
    struct Change {
        enum Kind { none, stopped, ended } kind = none;
        int status = 0;  // the wait status once ended; 256 when the wait itself failed
    };
    Change look(bool reportStops);

private:
    pid_t m_pid;
    bool m_ownGroup;
    int m_pidfd = -1;
    bool m_ended = false;
};

}  // namespace nimbril::vesk
