#include "app/base/file_url.h"

#include "app/base/percent_decoding.h"
#include "app/base/percent_encoding.h"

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

}  // namespace nimbril
