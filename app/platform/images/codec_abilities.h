#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What an image codec reads and writes on this machine, kept on disk so a later start can answer
// without loading the image library and all its format modules: they cost start-up time and about
// 20 MB of resident memory that an idle notch never needs. The fingerprint names the library's
// version and its installed modules, so an upgrade or a module added or removed asks afresh.
struct CodecAbilities {
    std::vector<std::string> readable;
    bool readableKnown = false;
    std::map<std::string, bool, std::less<>> writable;

    bool operator==(const CodecAbilities&) const = default;
};

namespace CodecAbilitiesFile {

// The abilities saved under this fingerprint; nothing when the file is missing, unreadable,
// malformed or saved under another fingerprint.
std::optional<CodecAbilities> load(const std::filesystem::path& file, const std::string& fingerprint);

// The fingerprint of the libvips installed in `libdir`, read from the files alone so that it is
// known without loading the library: its version (from its modules' folder), and the library and
// each format module by name, size and time. One line.
std::string vipsFingerprint(const std::filesystem::path& libdir);

// Writes the abilities atomically (the folder is made when missing); a failure is logged once and
// otherwise ignored: the next start simply asks the library again.
void save(const std::filesystem::path& file, const std::string& fingerprint, const CodecAbilities& abilities);

}  // namespace CodecAbilitiesFile
}  // namespace nimbril
