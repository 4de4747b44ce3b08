#pragma once

#include <string>
#include <vector>

namespace nimbril {

// What the command line asks of this run.
struct LaunchOptions {
    bool noRuntime = false;
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

}  // namespace nimbril
