#pragma once
// Starting, waiting for and ending processes the way a shell would, shared by the run role and
// the session leader.

#include "app/base/result.h"

#include <csignal>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace nimbril::vesk {

// Why a child could not be started: an errno value (0 when there is none) and a text.
struct StartError {
    int errnum = 0;
    std::string text;
};

// How to start one child: the program found in the search path, its arguments, and where its
// standard streams, session and process group come from.
struct LaunchPlan {
    std::string path;               // what exec gets; empty when the program was not found
    std::vector<std::string> argv;  // argv[0] is the program as given
    int stdinFd = -1;               // -1 keeps the parent's
    int stdoutFd = -1;
    int stderrFd = -1;
    std::string sessionTerminal;  // not empty: the child leads a new session on this terminal, its standard input
    bool ownGroup = false;        // the child leads a new process group
    int foregroundOn = -1;        // >= 0: the new group becomes this terminal's foreground group
};

// The child for a program and its arguments: the program is looked up in PATH; an entry such as
// "." is searched like any other.
LaunchPlan command(const std::vector<std::string>& args);

// Starts the child; the returned error comes from the exec itself when that failed.
::nimbril::Result<pid_t, StartError> startChild(const LaunchPlan& plan);

// "<name>: command not found" (127), "<name>: permission denied" (126), or "<name>: <cause>" (126).
struct StartFailure {
    std::string message;
    int code = 126;
};
StartFailure startFailure(const std::string& name, const StartError& error);

// Waits for the process; stops run `onStop` and the wait goes on. A failed wait gives 256.
int waitFor(pid_t pid, const std::function<void()>& onStop);

struct ExitStatus {
    int code = 0;
    int signal = 0;
};
ExitStatus exitStatus(int status);

// Dies by the signal when it is one the shell reports as a death (HUP, INT, KILL, ALRM, TERM,
// USR1, USR2); otherwise, or when still alive after 200 ms, returns.
void dieBy(int signal);

// Whether the tool's process group is the foreground group of the terminal on `fd`; a negative
// fd asks the controlling terminal (/dev/tty).
bool inForeground(int fd);

}  // namespace nimbril::vesk
