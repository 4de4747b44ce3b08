#pragma once

#include "app/base/result.h"
#include "app/platform/process/child_process.h"

#include <string>
#include <sys/types.h>

namespace nimbril {

// A started child: its process id, a pidfd through which it is signalled and waited for (so a
// signal can never reach another process that later got the same id), and the application's ends
// of its pipes, close-on-exec and non-blocking; -1 where no pipe was asked for. The caller
// owns the descriptors and must reap the child.
struct SpawnedChild {
    pid_t pid = -1;
    int pidfd = -1;
    int input = -1;
    int output = -1;
    int errorOutput = -1;
};

// Starts the described program with fork and execve, and returns once it runs or could not start;
// the sentence tells why not. Between fork and execve the child makes only async-signal-safe
// system calls: it asks to be killed when the launching thread ends (so it never outlives the
// application), clears its signal mask, sets SIGPIPE back to its default, connects its standard
// streams and enters the working folder.
Result<SpawnedChild, std::string> spawnChild(const ChildProcessRequest& request);

}  // namespace nimbril
