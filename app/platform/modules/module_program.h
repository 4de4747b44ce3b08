#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// A helper program that sits beside the modules, started now and waited for when its work is
// needed, so it runs while the program goes on starting. Its output is thrown away. One never
// waited for is stopped when this goes.
class ModuleProgram {
public:
    // The error says why it could not be started.
    static Result<ModuleProgram, std::string> start(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments);

    ModuleProgram(ModuleProgram&& other) noexcept;
    ModuleProgram& operator=(ModuleProgram&&) = delete;
    ~ModuleProgram();

    // Waits at most `limit` (then it is stopped). The error says why it did not exit with
    // status 0. Once only.
    Result<void, std::string> wait(std::chrono::milliseconds limit);

private:
    ModuleProgram(pid_t child, std::string name) : m_child(child), m_name(std::move(name)) {}

    pid_t m_child = -1;
    std::string m_name;
};

}  // namespace nimbril
