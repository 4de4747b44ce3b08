#include "app/platform/images/codec_abilities.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "app/platform/files/atomic_file.h"
#include "app/platform/log.h"

namespace nimbril::CodecAbilitiesFile {
namespace {

constexpr std::string_view kHeader = "nimbril image abilities 1";
constexpr std::string_view kFingerprint = "fingerprint: ";
constexpr std::string_view kReadable = "readable:";
constexpr std::string_view kWrite = "write ";
// Files of a few hundred bytes; anything far larger was not written here.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// Suffixes as the library lists them ("jpg", "nii.gz"): lower-case letters, digits and a few
// marks, never spaces or slashes.
bool isSuffix(std::string_view text) {
    return !text.empty() && text.size() <= 16 && text.front() != '.' && text.find("..") == std::string_view::npos &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '_' || c == '.';
           });
}

// A file by name, size and time; none when it cannot be read.
std::optional<std::string> fileEntry(const std::filesystem::directory_entry& entry) {
    std::error_code code;
    const auto size = entry.file_size(code);
    if (code) return std::nullopt;
    const auto changed = entry.last_write_time(code);
    if (code) return std::nullopt;
    return entry.path().filename().string() + ":" + std::to_string(size) + ":" +
           std::to_string(changed.time_since_epoch().count());
}

bool isOneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

}  // namespace

std::optional<CodecAbilities> load(const std::filesystem::path& file, const std::string& fingerprint) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kLargestFile) return std::nullopt;
    std::string contents;
    if (!readWholeFile(file, contents)) return std::nullopt;

    std::istringstream lines(contents);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
    if (!std::getline(lines, line) || !line.starts_with(kFingerprint) ||
        std::string_view(line).substr(kFingerprint.size()) != fingerprint)
        return std::nullopt;

    CodecAbilities abilities;
    while (std::getline(lines, line)) {
        if (line.starts_with(kReadable)) {
            if (abilities.readableKnown) return std::nullopt;
            abilities.readableKnown = true;
            std::istringstream words(line.substr(kReadable.size()));
            for (std::string suffix; words >> suffix;) {
                if (!isSuffix(suffix)) return std::nullopt;
                abilities.readable.push_back(suffix);
            }
        } else if (line.starts_with(kWrite)) {
            std::istringstream words(line.substr(kWrite.size()));
            std::string suffix, answer, rest;
            if (!(words >> suffix >> answer) || (words >> rest) || !isSuffix(suffix)) return std::nullopt;
            if (answer != "yes" && answer != "no") return std::nullopt;
            abilities.writable[suffix] = answer == "yes";
        } else if (!line.empty()) {
            return std::nullopt;
        }
    }
    return abilities;
}

std::string vipsFingerprint(const std::filesystem::path& libdir) {
    // Modules live beside the library in a folder named for its major and minor version.
    constexpr std::string_view kModules = "vips-modules-";
    std::string version;
    std::vector<std::string> entries;
    std::error_code code;
    for (std::filesystem::directory_iterator it(libdir, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        std::error_code typeCode;
        if (name.starts_with(kModules) && it->is_directory(typeCode)) {
            version = name.substr(kModules.size());
            std::error_code moduleCode;
            for (std::filesystem::directory_iterator module(it->path(), moduleCode), last;
                 !moduleCode && module != last; module.increment(moduleCode))
                if (auto entry = fileEntry(*module)) entries.push_back(*entry);
        } else if (name.starts_with("libvips.so.") && !it->is_symlink(typeCode)) {
            if (auto entry = fileEntry(*it)) entries.push_back(*entry);
        }
    }
    std::sort(entries.begin(), entries.end());
    std::string print = "vips " + version;
    for (const std::string& entry : entries) print += " " + entry;
    // One line, as the file stores it.
    std::replace_if(
        print.begin(), print.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return print;
}

void save(const std::filesystem::path& file, const std::string& fingerprint, const CodecAbilities& abilities) {
    if (!isOneLine(fingerprint)) return;
    std::string text;
    text += kHeader;
    text += "\n";
    text += kFingerprint;
    text += fingerprint + "\n";
    if (abilities.readableKnown) {
        text += kReadable;
        for (const std::string& suffix : abilities.readable)
            if (isSuffix(suffix)) text += " " + suffix;
        text += "\n";
    }
    for (const auto& [suffix, works] : abilities.writable)
        if (isSuffix(suffix)) text += std::string(kWrite) + suffix + (works ? " yes\n" : " no\n");

    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (auto written = writeFileAtomically(file, text); !written.ok())
        logWarning("app.nimbril.mac.platform", "The image formats could not be remembered: " + written.error());
}

}  // namespace nimbril::CodecAbilitiesFile
