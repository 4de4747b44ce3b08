#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The word for a list of files: "images" when all are images, "items" when folders are mixed
// in, "files" otherwise. Kinds come from the uniform type table: a folder, else PDF, image or
// movie by the name's extension, else a file.
struct FileNoun {
    enum class Kind { image, video, pdf, page, file, folder, item };
    Kind kind = Kind::file;

    // The kind of one file: a folder, or by its name's extension.
    static Kind kindOf(const std::filesystem::path& path);
    // The common kind of all of them; else item when any is a folder, else file. None gives file.
    static FileNoun describing(const std::vector<std::filesystem::path>& paths);

    std::string word(bool plural) const;
    // "3 images", "1 file", "1,500 files" (grouped in the person's locale); with `single`, one
    // file is named instead ("report.pdf").
    std::string count(std::int64_t number, const std::optional<std::filesystem::path>& single = std::nullopt) const;
    // The symbol of one (a count of at most 1) or of several.
    std::string symbol(std::int64_t count) const;
};

// Bytes of a file, or of everything a folder holds, counted to the bottom; 0 when unreadable.
// Symbolic links are not followed: a link, to a file or a folder, counts 0.
std::int64_t fileOutputSize(const std::filesystem::path& path);

}  // namespace nimbril
