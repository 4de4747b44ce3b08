#pragma once

#include <string>
#include <vector>

namespace nimbril {

// What the command line asks of this run.
struct LaunchOptions {
    bool noRuntime = false;
    // Every notch is held open for the whole run.
    bool expanded = false;
    // Sample cards fill the notch, for showing the application without producers.
    bool demo = false;
};

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments);

}  // namespace nimbril
