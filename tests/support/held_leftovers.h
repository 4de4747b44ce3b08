#pragma once

// Processes that stand for the makers a start's sweep must tell apart: one still alive that holds
// its file or folder as a live maker does, and a save that the system ends midway.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/platform/files/atomic_file.h"

namespace nimbril::testing {

// A process of its own that holds `path` (a file or a folder) locked as its maker does, until it
// is killed or this goes.
class HoldingProcess {
public:
    explicit HoldingProcess(const std::filesystem::path& path) {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const char held = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        if (m_pid > 0 && ::read(ready[0], &held, 1) == 1) m_held = held == 'y';
        ::close(ready[0]);
    }
    ~HoldingProcess() { end(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    // Whether it holds the lock, alive.
    bool holds() const { return m_held && m_pid > 0; }
    void end() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_held = false;
};

// Saves `size` bytes to `file` in a process of its own that the system ends after the first
// `limit` bytes (SIGXFSZ: it may write no longer file), between the temporary file and the rename,
// as a kill does. Whether it ended so.
inline bool saveKilledMidway(const std::filesystem::path& file, std::size_t size = 1 << 20, rlim_t limit = 64 * 1024) {
    const std::string contents(size, 'x');
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        (void)writeFileAtomically(file, contents);
        ::_exit(0);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace nimbril::testing
