#pragma once

namespace nimbril {

// What the program hands a module it loads. A module carries its own copy of the platform's
// process-wide state (the log sink among it), so its log lines come back through here to land in
// the program's sink. Plain C types: both sides only share this header.
struct ModuleHost {
    void (*log)(int level, const char* category, const char* message);
    // The program's log (logIdentity()): a module that shares it has nothing to forward.
    const void* logIdentity;
};

// The program's side: every line into the program's own log.
const ModuleHost& programModuleHost();

}  // namespace nimbril
