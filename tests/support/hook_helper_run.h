#pragma once
// Runs the built hook helper the way an agent does: its arguments, a support folder, and the
// event on its standard input.

#include <cstdio>
#include <filesystem>
#include <string>

namespace nimbril::testing {

// What the helper printed on its standard output, once it has ended.
inline std::string runHookHelper(const std::filesystem::path& helper, const std::filesystem::path& support,
                                 const std::string& arguments, const std::filesystem::path& input) {
    const std::string command = "NIMBRIL_SUPPORT_DIR='" + support.string() + "' '" + helper.string() + "' " +
                                arguments + " < '" + input.string() + "'";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace nimbril::testing
