#include "app/tools/page/generated_file.h"

#include <system_error>

namespace nimbril {

bool isGenerated(const std::filesystem::path& file, const std::filesystem::path& privateFolder) {
    if (file.empty() || privateFolder.empty()) return false;
    std::error_code error;
    const std::filesystem::path resolvedFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(privateFolder, error);
    if (error) return false;
    std::string folder = resolvedFolder.string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string path = resolvedFile.string();
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace nimbril
