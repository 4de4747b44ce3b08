#include "cli/leader.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "cli/config.h"
#include "cli/process.h"

namespace nimbril::vesk {

int leadSession(const std::vector<std::string>& args) {
    if (args.empty()) return usageError("nothing to run");
    ChildSpec childSpec = command(args);
    childSpec.ownGroup = true;
    childSpec.foregroundOn = STDIN_FILENO;

    // Never stopped catching: signals after the command ended go to a group that is gone.
    static auto* signals = new SignalQueue({SIGINT, SIGTERM, SIGHUP, SIGQUIT});
    StartError error;
    const pid_t pid = startChild(childSpec, error);
    if (pid < 0) {
        const StartFailure failure = startFailure(args.front(), error);
        std::fprintf(stderr, "vesk: %s\n", failure.message.c_str());
        return failure.code;
    }
    signals->startRelay([pid](int sig) { ::kill(-pid, sig); });

    const int status = waitFor(pid, [pid] {
        ::kill(::getpid(), SIGSTOP);
        ::kill(-pid, SIGCONT);
    });
    keepLeftovers();
    const ExitStatus exit = exitStatus(status);
    if (exit.signal != 0) dieBy(exit.signal);
    return exit.code;
}

void keepLeftovers() {
    std::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

}  // namespace nimbril::vesk
