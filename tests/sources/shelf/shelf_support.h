#pragma once
// Files for the shelf's tests, inside a temporary folder of the test's own.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nimbril::testing {

inline std::string makeFile(const std::filesystem::path& path, std::size_t bytes = 4) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << std::string(bytes, 'x');
    return path.string();
}

// The names directly inside a folder, sorted.
inline std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace nimbril::testing
