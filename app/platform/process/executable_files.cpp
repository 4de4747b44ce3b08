#include "app/platform/process/executable_files.h"

#include <pwd.h>
#include <unistd.h>

namespace nimbril {
namespace fs = std::filesystem;

bool isExecutableFile(const fs::path& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::vector<std::string>> folderEntryNames(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        if (error) return std::nullopt;
        names.push_back(entry->path().filename().string());
    }
    if (error) return std::nullopt;
    return names;
}

fs::path userHomeFolder() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return fs::path(found->pw_dir);
}

}  // namespace nimbril
