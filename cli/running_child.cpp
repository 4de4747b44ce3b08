#include "cli/running_child.h"

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nimbril::vesk {

namespace {

int openProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    // Kernels before 5.3, and sandboxes that refuse the call, leave the loop with SIGCHLD.
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    return fd >= 0 ? static_cast<int>(fd) : -1;
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

RunningChild::RunningChild(pid_t pid, bool ownGroup, EndWatch watch) : m_pid(pid), m_ownGroup(ownGroup) {
    if (watch == EndWatch::pidfd) m_pidfd = openProcessDescriptor(pid);
}

RunningChild::~RunningChild() {
    if (m_pidfd >= 0) ::close(m_pidfd);
}

void RunningChild::signal(int sig) const {
    if (m_ownGroup && ::kill(-m_pid, sig) == 0) return;
    ::kill(m_pid, sig);
}

RunningChild::Change RunningChild::look(bool reportStops) {
    if (m_ended) return {};
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(m_pid, &status, WNOHANG | (reportStops ? WUNTRACED : 0));
    } while (got < 0 && errno == EINTR);
    if (got == 0) return {};
    if (got < 0) {
        m_ended = true;
        return {Change::ended, 256};
    }
    if (WIFSTOPPED(status)) return {Change::stopped, status};
    m_ended = true;
    return {Change::ended, status};
}

}  // namespace nimbril::vesk
