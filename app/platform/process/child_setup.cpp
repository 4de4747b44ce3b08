#include "app/platform/process/child_setup.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace nimbril {

void prepareChild(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The application may have died before the request above took hold.
    if (::getppid() != parent) ::_exit(127);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
}

std::function<void()> childSetup() {
    const pid_t parent = ::getpid();
    return [parent] { prepareChild(parent); };
}

}  // namespace nimbril
