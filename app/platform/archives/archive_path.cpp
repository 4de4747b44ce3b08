#include "app/platform/archives/archive_path.h"

namespace nimbril {

bool staysInsideFolder(std::string_view entryPath) {
    if (entryPath.starts_with('/')) return false;
    if (entryPath.find('\\') != std::string_view::npos || entryPath.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = entryPath.find('/', start);
        const std::string_view component =
            entryPath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (component == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace nimbril
