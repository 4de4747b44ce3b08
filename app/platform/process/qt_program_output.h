#pragma once

#include "app/platform/process/program_output.h"

namespace nimbril {

// The ProgramOutputReader of the application, with QProcess; safe on any thread, event loop
// or not.
ProgramOutput readProgramOutput(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                double timeLimitSeconds);

}  // namespace nimbril
