#pragma once

#include <optional>

namespace nimbril {

// The render mode the command line asks for, run before anything else of the application
// exists: no support folder, settings, layout file or secrets are read or written, no server,
// source or runtime starts, and no other running Nimbril is asked. Answers the exit status;
// none when no render switch is present.
std::optional<int> runRenderMode(int argc, char** argv);

}  // namespace nimbril
