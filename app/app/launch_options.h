#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// A command line that asks about the program instead of starting it.
enum class LaunchQuestion { help, version };

// "--help" or "-h" anywhere among the arguments (without the program's name) asks for the help,
// else "--version" for the version; they go before the render switches, so that a person asking
// never gets a folder named "--help". None: the program starts as usual.
std::optional<LaunchQuestion> launchQuestion(const std::vector<std::string>& arguments);

// What `nimbril --help` prints: how to start the program, its switches, the render modes with
// their arguments, and the links and packages it opens.
std::string_view launchHelpText();

// What `nimbril --version` prints: "Nimbril <version> (<build>)" and a line break, as the About
// pane and a feedback report write it.
std::string versionLine(std::string_view version, std::string_view build);

}  // namespace nimbril
