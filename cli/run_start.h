#pragma once
// Starting the run role's child in one of three modes (the keyboard passed through a
// pseudo-terminal, a pseudo-terminal for output only, or pipes) and handing it to the run's loop.

#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/process.h"
#include "cli/run_loop.h"

namespace nimbril::vesk {

struct Stdio {
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    bool errorIsTerminal = false;
    bool inForeground = false;
};

// Starts the command as the streams ask and gives the loop the child, its output and, in the
// keyboard mode, the person's terminal, raw already.
::nimbril::Result<void, StartError> startRun(RunLoop& loop, const std::vector<std::string>& command, const Stdio& stdio,
                                             Outputs& outputs);

}  // namespace nimbril::vesk
