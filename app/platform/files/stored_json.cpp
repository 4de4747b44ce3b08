#include "app/platform/files/stored_json.h"

#include <cerrno>

#include "app/base/file_bytes.h"
#include "app/base/json_nesting.h"

namespace nimbril {

Result<nlohmann::json, UnreadableJSON> parseStoredJSON(std::string_view text) {
    if (text.size() > kMaxStoredJSONBytes)
        return UnreadableJSON{"it is larger than " + std::to_string(kMaxStoredJSONBytes) + " bytes"};
    if (!jsonNestingWithinLimit(text))
        return UnreadableJSON{"it nests deeper than " + std::to_string(kMaxJSONNesting) + " levels"};
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The library's messages start with an identifier in brackets; the rest says where.
        std::string_view what = error.what();
        if (const std::size_t bracket = what.find("] "); bracket != std::string_view::npos)
            what.remove_prefix(bracket + 2);
        return UnreadableJSON{std::string(what)};
    }
}

Result<std::optional<std::string>, UnreadableJSON> readStoredFile(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file, kMaxStoredJSONBytes);
    if (bytes.ok()) return std::optional<std::string>(std::move(bytes).value());
    const FileReadError& error = bytes.error();
    switch (error.kind) {
        case FileReadError::Kind::cannotOpen:
            // Nothing there, or a file where a folder on the way should be: nothing to keep.
            if (error.systemError == ENOENT || error.systemError == ENOTDIR) return std::optional<std::string>();
            return UnreadableJSON{"it cannot be opened: " + error.reason()};
        case FileReadError::Kind::cannotRead:
            return UnreadableJSON{"it cannot be read: " + error.reason()};
        case FileReadError::Kind::notARegularFile:
        case FileReadError::Kind::tooLarge:
            break;
    }
    return UnreadableJSON{"it " + error.reason()};
}

}  // namespace nimbril
