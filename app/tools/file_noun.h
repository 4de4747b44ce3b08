#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The word for a list of files: "images" when all are images, "items" when folders are mixed
// in, "files" otherwise.
struct FileNoun {
    enum class Kind { image, video, pdf, page, file, folder, item };
    Kind kind = Kind::file;

    // The kind of one file: a folder, or by its name's extension.
    static Kind kindOf(const std::filesystem::path& path);
    // The common kind of all of them; else item when any is a folder, else file. None gives file.
    static FileNoun describing(const std::vector<std::filesystem::path>& paths);

    std::string word(bool plural) const;
    // "3 images", "1 file"; with `single`, one file is named instead ("report.pdf").
    std::string count(std::int64_t number, const std::optional<std::filesystem::path>& single = std::nullopt) const;
};

// Bytes of a file, or of everything a folder holds, counted to the bottom; 0 when unreadable.
std::int64_t fileOutputSize(const std::filesystem::path& path);

}  // namespace nimbril
