#include "app/tools/file_noun.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "app/base/ascii.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 14> kImageExtensions = {"png", "jpg",  "jpeg", "gif", "webp", "heic", "heif",
                                                               "tif", "tiff", "bmp",  "svg", "avif", "ico",  "raw"};
constexpr std::array<std::string_view, 9> kVideoExtensions = {"mp4", "mov", "m4v",  "mkv", "webm",
                                                              "avi", "mpg", "mpeg", "ogv"};

bool listed(const auto& list, std::string_view extension) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    return asciiLowercased(extension);
}

}  // namespace

FileNoun::Kind FileNoun::kindOf(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return Kind::folder;
    const std::string extension = lowerExtension(path);
    if (extension == "pdf") return Kind::pdf;
    if (listed(kImageExtensions, extension)) return Kind::image;
    if (listed(kVideoExtensions, extension)) return Kind::video;
    return Kind::file;
}

FileNoun FileNoun::describing(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return {Kind::file};
    std::vector<Kind> kinds;
    for (const auto& path : paths) kinds.push_back(kindOf(path));
    if (std::all_of(kinds.begin(), kinds.end(), [&](Kind kind) { return kind == kinds.front(); }))
        return {kinds.front()};
    if (std::find(kinds.begin(), kinds.end(), Kind::folder) != kinds.end()) return {Kind::item};
    return {Kind::file};
}

std::string FileNoun::word(bool plural) const {
    switch (kind) {
        case Kind::image:
            return plural ? "images" : "image";
        case Kind::video:
            return plural ? "videos" : "video";
        case Kind::pdf:
            return plural ? "PDFs" : "PDF";
        case Kind::page:
            return plural ? "pages" : "page";
        case Kind::file:
            return plural ? "files" : "file";
        case Kind::folder:
            return plural ? "folders" : "folder";
        case Kind::item:
            return plural ? "items" : "item";
    }
    return plural ? "files" : "file";
}

std::string FileNoun::count(std::int64_t number, const std::optional<std::filesystem::path>& single) const {
    if (number == 1 && single) return single->filename().string();
    return std::to_string(number) + " " + word(number != 1);
}

std::int64_t fileOutputSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error) return 0;
    if (std::filesystem::is_directory(status)) {
        std::int64_t total = 0;
        std::filesystem::directory_iterator entries(path, error);
        if (error) return 0;
        for (const auto& entry : entries) total += fileOutputSize(entry.path());
        return total;
    }
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace nimbril
