#include "app/tools/file_noun.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "app/design/formatting.h"
#include "app/tools/uniform_types.h"

namespace nimbril {
namespace {

bool conformsTo(const std::optional<std::string>& type, std::string_view supertype) {
    return type && UniformTypes::conforms(*type, supertype);
}

}  // namespace

FileNoun::Kind FileNoun::kindOf(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return Kind::folder;
    const std::optional<std::string> type = UniformTypes::typeOfFile(path.filename().string());
    if (conformsTo(type, "com.adobe.pdf")) return Kind::pdf;
    if (conformsTo(type, "public.image")) return Kind::image;
    if (conformsTo(type, "public.movie")) return Kind::video;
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
    const std::string grouped =
        Formatting::number(static_cast<double>(number), std::nullopt, 0, Formatting::Density::regular);
    return grouped + " " + word(number != 1);
}

std::string FileNoun::symbol(std::int64_t count) const {
    const bool one = count <= 1;
    switch (kind) {
        case Kind::image:
            return one ? "photo" : "photo.on.rectangle.angled";
        case Kind::video:
            return one ? "film" : "film.stack";
        case Kind::pdf:
            return one ? "doc.richtext" : "doc.on.doc";
        case Kind::page:
            return "doc";
        case Kind::folder:
            return "folder";
        case Kind::file:
        case Kind::item:
            break;
    }
    return one ? "doc" : "doc.on.doc";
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
    // A link counts as nothing: its target is someone else's file, wherever it is.
    if (!std::filesystem::is_regular_file(status)) return 0;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace nimbril
