#include "app/sources/builtins/shelf/shelf_path.h"

#include <filesystem>

namespace nimbril {

std::string standardShelfPath(std::string_view path) {
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
    return normal;
}

bool isInsideFolder(std::string_view path, std::string_view folder) {
    const std::string inside = standardShelfPath(folder) + "/";
    return standardShelfPath(path).starts_with(inside);
}

}  // namespace nimbril
