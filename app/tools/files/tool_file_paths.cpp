#include "app/tools/files/tool_file_paths.h"

#include <optional>

#include "app/base/file_url.h"

namespace nimbril::ToolFilePaths {

std::vector<std::filesystem::path> local(const std::vector<std::string>& addresses) {
    std::vector<std::filesystem::path> paths;
    paths.reserve(addresses.size());
    for (const std::string& address : addresses) {
        if (const std::optional<std::filesystem::path> path = localPathOf(address))
            paths.push_back(*path);
        else
            paths.emplace_back(address);
    }
    return paths;
}

std::vector<std::filesystem::path> fromForm(const ToolValues& values) {
    const ToolValue* value = values.find("files");
    const auto* files = value ? value->as<ToolValue::Files>() : nullptr;
    return files ? local(files->urls) : std::vector<std::filesystem::path>{};
}

}  // namespace nimbril::ToolFilePaths
