#include "app/platform/folder_access/folder_access.h"

namespace nimbril {

std::filesystem::path expandedFolder(const std::string& path, const std::filesystem::path& home) {
    std::string text = path;
    if (text == "~" || text.starts_with("~/")) text = home.string() + text.substr(1);
    std::string normal = std::filesystem::path(text).lexically_normal().string();
    // "/a/b/" and "/a/b" are the same folder.
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool isDeclaredFolder(const std::string& path, const std::vector<std::string>& declared,
                      const std::filesystem::path& home) {
    if (path.empty()) return false;
    const std::string wanted = expandedFolder(path, home).string();
    for (const std::string& folder : declared) {
        if (folder.empty()) continue;
        const std::string allowed = expandedFolder(folder, home).string();
        if (wanted == allowed) return true;
        const std::string prefix = allowed == "/" ? allowed : allowed + "/";
        if (wanted.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace nimbril
