#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/integrations/agent_cli.h"

namespace nimbril {

class ChildProcessLauncher;
class Scheduler;

namespace AgentCLI {

// Why an exchange gave no answer: the program could not be started (the launcher's sentence),
// or it ended or was stopped before the completion test passed.
struct ExchangeError {
    bool launched = true;
    std::string message;  // the launcher's sentence, or "exited with status <n>"
    const std::string& description() const { return message; }
    friend bool operator==(const ExchangeError&, const ExchangeError&) = default;
};

// One short question-and-answer run of a command-line program over its standard streams.
struct Exchange {
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    std::vector<std::string> requests;  // one line each, written at once
    double timeoutSeconds = 10;
    // Asked after every line with all non-empty lines so far, and once more at the end.
    std::function<bool(const std::vector<std::string>&)> isComplete;
    // What the child's environment is built from; none: the application's own.
    std::optional<Environment> baseEnvironment;
    // The working folder; empty: the system's temporary folder.
    std::filesystem::path workingFolder;
};

using Lines = std::vector<std::string>;
using ExchangeDone = std::function<void(Result<Lines, ExchangeError>)>;

// A child that answered is given this long to end on its own before it is asked to.
inline constexpr double kLingerSeconds = 3.0;
// An unfinished line longer than this ends the reading as the end of the output would, so a
// child that prints without line feeds cannot fill memory.
inline constexpr std::size_t kMaxPartialLineBytes = std::size_t{8} << 20;

// Runs the exchange: launches the child (standard error to the null device), writes the requests,
// reads lines until the completion test passes or the output ends, closes the child's input and
// waits for its end (kLingerSeconds, then SIGTERM, then SIGKILL after the launcher's grace).
// After the time-out the child is stopped the same way. `done` is called once, on the launching
// thread: with the lines when the test passes, else with the error. Nothing blocks the caller, and
// the exchange keeps itself alive until it has answered.
void exchange(ChildProcessLauncher& launcher, Scheduler& scheduler, Exchange request, ExchangeDone done);

}  // namespace AgentCLI
}  // namespace nimbril
