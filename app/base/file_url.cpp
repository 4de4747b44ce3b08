#include "app/base/file_url.h"

#include "app/base/percent_decoding.h"
#include "app/base/percent_encoding.h"

#include <algorithm>
#include <string>

namespace nimbril {

std::optional<std::filesystem::path> localPathOf(std::string_view address) {
    std::optional<std::string> path;
    if (address.starts_with("/")) {
        path = std::string(address);
    } else if (address.starts_with("file://")) {
        std::string_view rest = address.substr(7);
        if (rest.starts_with("localhost/")) rest.remove_prefix(9);
        if (!rest.starts_with("/")) return std::nullopt;
        path = percentDecodedBytes(rest);
    }
    if (!path || path->find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(*path);
}

std::string fileAddressOf(const std::filesystem::path& path) { return "file://" + percentEncoded(path.string(), "/"); }

std::vector<std::string> fileURLsOf(const std::vector<std::string>& items) {
    std::vector<std::string> urls;
    std::vector<std::filesystem::path> seen;
    for (const std::string& item : items) {
        if (!item.starts_with("file:")) continue;
        const auto path = localPathOf(item);
        if (!path) continue;
        std::filesystem::path cleaned = path->lexically_normal();
        if (cleaned.has_relative_path() && !cleaned.has_filename()) cleaned = cleaned.parent_path();
        if (std::find(seen.begin(), seen.end(), cleaned) != seen.end()) continue;
        seen.push_back(cleaned);
        urls.push_back(item);
    }
    return urls;
}

}  // namespace nimbril
