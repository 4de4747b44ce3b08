#include "app/runtime/extension_tool_files.h"

#include "app/base/ascii.h"

#include <optional>
#include <system_error>

namespace nimbril::ExtensionToolFiles {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = asciiLower(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> localPath(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (url.starts_with('/')) return url;
    if (url.size() < kScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (asciiLower(url[i]) != kScheme[i]) return std::nullopt;
    std::string_view rest = std::string_view(url).substr(kScheme.size());
    // Only addresses of this computer: an empty host or "localhost".
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    if (!rest.starts_with('/')) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const int high = hexDigit(rest[i + 1]);
            const int low = hexDigit(rest[i + 2]);
            if (high >= 0 && low >= 0) {
                path.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        path.push_back(rest[i]);
    }
    // A "?" or "#" ends the path of an address.
    if (auto end = path.find_first_of("?#"); end != std::string::npos) path.resize(end);
    return path;
}

namespace {

// Links followed as far as they exist, then "." and ".." removed.
std::string normalised(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) resolved = path;
    std::string text = resolved.lexically_normal().string();
    // "/data/x/" names the same folder as "/data/x".
    while (text.size() > 1 && text.ends_with('/')) text.pop_back();
    return text;
}

}  // namespace

bool isAllowed(const std::string& url, const std::filesystem::path& dataDirectory,
               const std::vector<std::string>& provided) {
    const std::optional<std::string> path = localPath(url);
    if (!path) return false;
    const std::string candidate = normalised(*path);
    for (const std::string& given : provided) {
        const std::optional<std::string> givenPath = localPath(given);
        if (givenPath && normalised(*givenPath) == candidate) return true;
    }
    std::string folder = normalised(dataDirectory);
    if (!folder.ends_with('/')) folder.push_back('/');
    return candidate.starts_with(folder);
}

std::vector<ToolBlock> restrict(std::vector<ToolBlock> blocks, const std::filesystem::path& dataDirectory,
                                const std::vector<std::string>& provided) {
    std::vector<ToolBlock> kept;
    for (ToolBlock& block : blocks) {
        if (const auto* image = std::get_if<ToolBlock::Image>(&block.value)) {
            if (isAllowed(image->url, dataDirectory, provided)) kept.push_back(std::move(block));
        } else if (auto* files = std::get_if<ToolBlock::Files>(&block.value)) {
            std::erase_if(files->urls,
                          [&](const std::string& url) { return !isAllowed(url, dataDirectory, provided); });
            if (!files->urls.empty()) kept.push_back(std::move(block));
        } else {
            kept.push_back(std::move(block));
        }
    }
    return kept;
}

}  // namespace nimbril::ExtensionToolFiles
