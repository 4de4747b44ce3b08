#pragma once

#include <string>
#include <vector>

namespace nimbril {

// What the command line asks of this run.
struct LaunchOptions {
    bool noRuntime = false;
    // Every notch is held open for the whole run.
    bool expanded = false;
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

}  // namespace nimbril
