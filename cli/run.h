#pragma once
// The run role: `vesk [--name <title>] [--] <command> [args...]` runs the command as it would run
// alone, with the same output, input, exit code and death by signal, while the reporter shows it.

#include <string>
#include <vector>

#include "cli/config.h"
#include "cli/error.h"
#include "cli/reporter.h"
#include "cli/run_start.h"

namespace nimbril::vesk {

// The run role with all arguments, the first included; returns the exit code.
int runMain(const std::vector<std::string>& args);

struct RunRequest {
    std::string title;
    std::vector<std::string> command;
};
Result<RunRequest> parseRun(const std::vector<std::string>& args);

// The command as a shell would show it: plain words as they are, others in single quotes.
std::string commandLine(const std::vector<std::string>& command);

Stdio currentStdio();

int runCommand(const std::vector<std::string>& command, const std::string& title, const Stdio& stdio,
               const Environment& env, const Timing& timing);

// Ends the tool the way the child ended: by its signal, after passing a typed Ctrl-C to the job.
void leaveAs(const Ending& ending);

}  // namespace nimbril::vesk
