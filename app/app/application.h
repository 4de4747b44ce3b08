#pragma once

namespace nimbril {

// Runs the application on the Qt event loop until SIGTERM or SIGINT. Returns the exit code.
int runApplication(int argc, char** argv);

}  // namespace nimbril
