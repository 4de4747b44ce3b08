#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// Runs a helper program that sits beside the modules and waits for it, at most `limit` (then it
// is killed). Its output is thrown away. The error says why it did not exit with status 0.
Result<void, std::string> runModuleProgram(const std::filesystem::path& program,
                                           const std::vector<std::string>& arguments, std::chrono::milliseconds limit);

}  // namespace nimbril
