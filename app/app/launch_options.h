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
    // No first run, and a missing layout file gives the starter layout.
    bool skipOnboarding = false;
    // The process hosts unit tests ("XCTestConfigurationFilePath" is set): nothing starts.
    bool hostsUnitTests = false;
};

// `hostsUnitTests` comes from the environment, the rest from whole arguments, compared exactly.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments, bool hostsUnitTests = false);

}  // namespace nimbril
