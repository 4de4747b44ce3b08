#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// A program's whole standard output, or why there is none (it could not start, or did not end
// in time and was killed). The exit status is not looked at.
struct ProgramOutput {
    std::optional<std::string> output;
    std::string failure;
};

// Runs a program to its end and blocks the calling thread meanwhile; standard input reads from
// the null device and standard error is discarded.
using ProgramOutputReader = std::function<ProgramOutput(
    const std::filesystem::path& program, const std::vector<std::string>& arguments, double timeLimitSeconds)>;

}  // namespace nimbril
