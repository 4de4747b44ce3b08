#pragma once

#include <functional>
#include <sys/types.h>

namespace nimbril {

// Readies a freshly forked child of `parent` for its program: it is killed when the launching
// thread ends (so it never outlives the application; it ends at once if the application is
// already gone), and starts with no blocked signals and SIGPIPE at its default, whatever the
// application set for itself. Only async-signal-safe calls, for use between fork and exec.
void prepareChild(pid_t parent);

// The same as a QProcess child modifier, for the launching process.
std::function<void()> childSetup();

}  // namespace nimbril
