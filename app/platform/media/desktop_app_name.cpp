#include "app/platform/media/desktop_app_name.h"

#include <algorithm>
#include <cerrno>

#include "app/base/text_trim.h"

namespace nimbril {

std::vector<std::filesystem::path> applicationDataFolders(const std::optional<std::string>& dataHome,
                                                          const std::optional<std::string>& dataDirs,
                                                          const std::optional<std::filesystem::path>& home) {
    std::vector<std::filesystem::path> folders;
    // The base-directory rules ignore relative paths.
    if (dataHome && dataHome->starts_with('/'))
        folders.emplace_back(*dataHome);
    else if (home)
        folders.push_back(*home / ".local/share");
    const std::string shared = dataDirs && !dataDirs->empty() ? *dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= shared.size()) {
        const std::size_t end = std::min(shared.find(':', start), shared.size());
        const std::string folder = shared.substr(start, end - start);
        if (folder.starts_with('/')) folders.emplace_back(folder);
        start = end + 1;
    }
    return folders;
}

Result<std::string, FileReadError> readDesktopEntry(const std::filesystem::path& file) {
    return readFileBytes(file, kMaxDataFileBytes);
}

std::optional<std::string> entryName(std::string_view entry) {
    bool inMainGroup = false;
    while (!entry.empty()) {
        const std::size_t end = std::min(entry.find('\n'), entry.size());
        const std::string_view text = trimmedAsciiSpace(entry.substr(0, end));
        entry.remove_prefix(std::min(end + 1, entry.size()));
        if (text.starts_with('[')) {
            inMainGroup = text == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !text.starts_with("Name")) continue;
        const std::string_view rest = trimmedAsciiSpace(text.substr(4));
        if (!rest.starts_with('=')) continue;
        const std::string_view name = trimmedAsciiSpace(rest.substr(1));
        if (name.empty()) return std::nullopt;
        return std::string(name);
    }
    return std::nullopt;
}

Result<std::optional<std::string>, FileReadError> desktopEntryName(
    const std::string& desktopID, const std::vector<std::filesystem::path>& dataFolders) {
    if (desktopID.empty() || desktopID.starts_with('.') || desktopID.find('/') != std::string::npos ||
        desktopID.find('\0') != std::string::npos)
        return std::optional<std::string>();
    for (const auto& folder : dataFolders) {
        auto entry = readDesktopEntry(folder / "applications" / (desktopID + ".desktop"));
        if (entry.ok()) return entryName(entry.value());
        const FileReadError& error = entry.error();
        const bool missing = error.kind == FileReadError::Kind::cannotOpen &&
                             (error.systemError == ENOENT || error.systemError == ENOTDIR);
        if (!missing) return error;
    }
    return std::optional<std::string>();
}

std::optional<std::string> desktopAppName(const std::string& desktopID,
                                          const std::vector<std::filesystem::path>& dataFolders) {
    auto name = desktopEntryName(desktopID, dataFolders);
    return name.ok() ? std::move(name).value() : std::nullopt;
}

}  // namespace nimbril
