#pragma once

#include <string>
#include <vector>

namespace nimbril {

// What the command line asks of this run.
struct LaunchOptions {
    bool noRuntime = false;
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

// Runs the application on the Qt event loop until SIGTERM or SIGINT: the card store, the
// extension host and its local HTTP API. Returns the process's exit code.
int runApplication(int argc, char** argv);

}  // namespace nimbril
