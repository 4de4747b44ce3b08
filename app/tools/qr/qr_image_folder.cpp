#include "app/tools/qr/qr_image_folder.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"

namespace nimbril {
namespace {

std::optional<std::filesystem::path> qrRuntimePlace(const std::optional<std::filesystem::path>& runtime) {
    if (!runtime || runtime->empty() || !runtime->is_absolute()) return std::nullopt;
    const std::filesystem::path ours = *runtime / "nimbril";
    if (!ensureOwnPrivateFolder(ours).ok()) return std::nullopt;
    const std::filesystem::path folder = ours / QRImageFolder::kName;
    if (!ensureOwnPrivateFolder(folder).ok()) return std::nullopt;
    return folder;
}

}  // namespace

QRImageFolder::QRImageFolder(std::optional<std::filesystem::path> runtimeFolder, std::filesystem::path temporaryFolder)
    : m_runtimeFolder(std::move(runtimeFolder)), m_temporaryFolder(std::move(temporaryFolder)) {}

QRImageFolder::QRImageFolder(QRImageFolder&& other) noexcept
    : m_runtimeFolder(std::move(other.m_runtimeFolder)),
      m_temporaryFolder(std::move(other.m_temporaryFolder)),
      m_path(std::move(other.m_path)),
      m_resolved(other.m_resolved),
      m_made(std::exchange(other.m_made, std::nullopt)) {}

QRImageFolder::~QRImageFolder() {
    if (m_made && m_path) removeFolderTree(*m_path, *m_made);
}

QRImageFolder QRImageFolder::fromEnvironment() {
    std::optional<std::filesystem::path> runtime;
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value && *value) runtime = value;
    return QRImageFolder(std::move(runtime), systemTemporaryFolder());
}

QRImageFolder QRImageFolder::none() {
    QRImageFolder folder(std::nullopt, {});
    folder.m_resolved = true;
    return folder;
}

const std::optional<std::filesystem::path>& QRImageFolder::path() {
    if (m_resolved) return m_path;
    m_resolved = true;
    m_path = qrRuntimePlace(m_runtimeFolder);
    if (!m_path) {
        auto made = makeUniquePrivateFolder(m_temporaryFolder, std::string(kName) + "-");
        if (made.ok()) {
            m_made = ownFolderIdentity(*made);
            m_path = *made;
        }
    }
    return m_path;
}

}  // namespace nimbril
