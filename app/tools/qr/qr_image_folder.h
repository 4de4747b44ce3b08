#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/platform/files/folder_sweep.h"

namespace nimbril {

// Where the QR tool writes its codes: a folder only this user may enter, never a fixed name in
// the shared temporary folder (where another user could plant links to have them swept):
// "$XDG_RUNTIME_DIR/nimbril/Nimbril QR" (0700), else a fresh "Nimbril QR-XXXXXX" in the temporary
// folder. Worked out on first use, once per run. The fresh folder is this run's own: it goes, with
// the codes in it, when the object that made it does; the runtime folder is kept for the next run.
class QRImageFolder {
public:
    static constexpr const char* kName = "Nimbril QR";

    // `runtimeFolder` is $XDG_RUNTIME_DIR (none or relative: unusable); `temporaryFolder` the
    // fallback's parent.
    QRImageFolder(std::optional<std::filesystem::path> runtimeFolder, std::filesystem::path temporaryFolder);
    // From this process's environment and temporary folder.
    static QRImageFolder fromEnvironment();
    // A folder that is never made, for a run that writes no codes: its path is always none.
    static QRImageFolder none();
    // The moved-from object no longer owns the fresh folder.
    QRImageFolder(QRImageFolder&& other) noexcept;
    QRImageFolder(const QRImageFolder&) = delete;
    QRImageFolder& operator=(const QRImageFolder&) = delete;
    QRImageFolder& operator=(QRImageFolder&&) = delete;
    ~QRImageFolder();

    // The folder; none when neither place could be made.
    const std::optional<std::filesystem::path>& path();

private:
    std::optional<std::filesystem::path> m_runtimeFolder;
    std::filesystem::path m_temporaryFolder;
    std::optional<std::filesystem::path> m_path;
    bool m_resolved = false;
    // The fresh folder this object made, as it was when made; none for the runtime folder.
    std::optional<FolderIdentity> m_made;
};

}  // namespace nimbril
