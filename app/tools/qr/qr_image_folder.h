#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Where the QR tool writes its codes: a folder only this user may enter, never a fixed name in
// the shared temporary folder (where another user could plant links to have them swept):
// "$XDG_RUNTIME_DIR/nimbril/Nimbril QR" (0700), else a fresh "Nimbril QR-XXXXXX" in the temporary
// folder. Worked out on first use, once per run.
class QRImageFolder {
public:
    static constexpr const char* kName = "Nimbril QR";

    // `runtimeFolder` is $XDG_RUNTIME_DIR (none or relative: unusable); `temporaryFolder` the
    // fallback's parent.
    QRImageFolder(std::optional<std::filesystem::path> runtimeFolder, std::filesystem::path temporaryFolder);
    // From this process's environment and temporary folder.
    static QRImageFolder fromEnvironment();

    // The folder; none when neither place could be made.
    const std::optional<std::filesystem::path>& path();

private:
    std::optional<std::filesystem::path> m_runtimeFolder;
    std::filesystem::path m_temporaryFolder;
    std::optional<std::filesystem::path> m_path;
    bool m_resolved = false;
};

// Removes every entry of `folder` but the one named `keep`, whole folders with their contents,
// through the folder's own descriptor: a symbolic link is removed as a link, never followed.
// Removal errors are ignored; a folder that cannot be opened counts as empty.
void sweepFolderExcept(const std::filesystem::path& folder, std::string_view keep);

}  // namespace nimbril
