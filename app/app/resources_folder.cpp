#include "app/app/resources_folder.h"

namespace nimbril {

std::optional<std::filesystem::path> resourcesFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const auto folder = (executable.parent_path() / ".." / "share" / "nimbril").lexically_normal();
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace nimbril
