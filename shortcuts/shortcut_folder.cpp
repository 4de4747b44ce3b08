#include "shortcuts/shortcut_folder.h"

#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "app/base/ascii.h"

namespace nimbril::ShortcutFolder {
namespace {

namespace fs = std::filesystem;

// The namespace the identifiers are made in (RFC 4122's URL namespace).
constexpr std::array<unsigned char, 16> kNamespace{0x6b, 0xa7, 0xb8, 0x11, 0x9d, 0xad, 0x11, 0xd1,
                                                   0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

bool isShortcut(const fs::directory_entry& entry) {
    std::error_code error;
    const std::string file = entry.path().filename().string();
    if (file.empty() || file.front() == '.') return false;
    if (!entry.is_regular_file(error)) return false;
    return ::access(entry.path().c_str(), X_OK) == 0;
}

std::vector<ShortcutFile> filesIn(const fs::path& root, const fs::path& folder) {
    std::vector<ShortcutFile> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isShortcut(*it)) continue;
        const fs::path relative = it->path().lexically_relative(root);
        found.push_back({it->path().stem().string(), identifier(relative.generic_string()), it->path()});
    }
    std::sort(found.begin(), found.end(), [](const ShortcutFile& a, const ShortcutFile& b) {
        return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
    return found;
}

// One folder name: no separators, not "." or "..".
bool isPlainFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool sameIdentifier(std::string_view a, std::string_view b) {
    return asciiEqualsIgnoringCase(a, b);
}

}  // namespace

std::string identifier(std::string_view relativePath) {
    std::string input(reinterpret_cast<const char*>(kNamespace.data()), kNamespace.size());
    input.append(relativePath);
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data());
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x50);
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t at = 0; at < 16; ++at) {
        if (at == 4 || at == 6 || at == 8 || at == 10) text += '-';
        text += kHex[digest[at] >> 4];
        text += kHex[digest[at] & 0x0F];
    }
    return text;
}

Result<std::vector<ShortcutFile>, ShortcutFolderError> list(const fs::path& root,
                                                            const std::optional<std::string>& folder) {
    std::error_code error;
    if (!folder) return fs::is_directory(root, error) ? filesIn(root, root) : std::vector<ShortcutFile>{};
    if (!isPlainFolderName(*folder) || !fs::is_directory(root / *folder, error)) return ShortcutFolderError{*folder};
    return filesIn(root, root / *folder);
}

std::optional<ShortcutFile> find(const fs::path& root, std::string_view identifierOrName) {
    std::vector<ShortcutFile> all = filesIn(root, root);
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && it->path().filename().string().front() != '.') folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        auto inside = filesIn(root, folder);
        all.insert(all.end(), inside.begin(), inside.end());
    }
    for (const ShortcutFile& file : all)
        if (sameIdentifier(file.identifier, identifierOrName)) return file;
    for (const ShortcutFile& file : all)
        if (file.name == identifierOrName) return file;
    return std::nullopt;
}

}  // namespace nimbril::ShortcutFolder
