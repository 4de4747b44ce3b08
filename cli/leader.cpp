#include "cli/leader.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

#include "cli/config.h"
#include "cli/process.h"
#include "cli/running_child.h"
#include "cli/signal_queue.h"

namespace nimbril::vesk {

namespace {

void mirrorStop(pid_t command) {
    // Stopped like the command, the leader is seen stopped by the tool; continued, it continues the command.
    ::kill(::getpid(), SIGSTOP);
    ::kill(-command, SIGCONT);
}

// Passes every caught signal to the command's group and mirrors its stops, until it ends; the wait status.
int followCommand(SignalQueue& signals, pid_t pid) {
    RunningChild command(pid, true, RunningChild::EndWatch::sigchld);
    while (true) {
        for (auto change = command.look(true); change.kind != RunningChild::Change::none; change = command.look(true)) {
            if (change.kind == RunningChild::Change::ended) return change.status;
            mirrorStop(pid);
        }
        pollfd caught{signals.descriptor(), POLLIN, 0};
        if (::poll(&caught, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return waitFor(pid, [pid] { mirrorStop(pid); });
        }
        for (const int sig : signals.take())
            if (sig != SIGCHLD) ::kill(-pid, sig);
    }
}

}  // namespace

int leadSession(const std::vector<std::string>& args) {
    if (args.empty()) return usageError("nothing to run");
    LaunchPlan plan = command(args);
    plan.ownGroup = true;
    plan.foregroundOn = STDIN_FILENO;

    // Never stopped catching: signals after the command ended go to a group that is gone.
    static auto* signals = new SignalQueue({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD});
    const auto started = startChild(plan);
    if (!started.ok()) {
        const StartFailure failure = startFailure(args.front(), started.error());
        std::fprintf(stderr, "vesk: %s\n", failure.message.c_str());
        return failure.code;
    }
    const pid_t pid = *started;
    const int status = followCommand(*signals, pid);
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
