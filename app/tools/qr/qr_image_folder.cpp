#include "app/tools/qr/qr_image_folder.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"

namespace nimbril {
namespace {

// Nested folders deeper than this are left alone: the tool writes one level.
constexpr int kDeepestQRSweep = 16;
constexpr int kOpenQRFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in an open folder, without "." and "..".
std::vector<std::string> folderEntryNames(int folder) {
    std::vector<std::string> names;
    const int listing = ::dup(folder);
    if (listing < 0) return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

void removeFolderEntry(int parent, const std::string& name, int depth);

void removeFolderContents(int folder, int depth) {
    for (const std::string& name : folderEntryNames(folder)) removeFolderEntry(folder, name, depth);
}

// A file or link goes with unlinkat; a real folder (opened without following a link) is emptied
// first.
void removeFolderEntry(int parent, const std::string& name, int depth) {
    if (::unlinkat(parent, name.c_str(), 0) == 0) return;
    if (errno != EISDIR && errno != EPERM) return;
    if (depth >= kDeepestQRSweep) return;
    const int sub = ::openat(parent, name.c_str(), kOpenQRFolder);
    if (sub < 0) return;
    removeFolderContents(sub, depth + 1);
    ::close(sub);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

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

QRImageFolder QRImageFolder::fromEnvironment() {
    std::optional<std::filesystem::path> runtime;
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value && *value) runtime = value;
    return QRImageFolder(std::move(runtime), systemTemporaryFolder());
}

const std::optional<std::filesystem::path>& QRImageFolder::path() {
    if (m_resolved) return m_path;
    m_resolved = true;
    m_path = qrRuntimePlace(m_runtimeFolder);
    if (!m_path) {
        auto made = makeUniquePrivateFolder(m_temporaryFolder, std::string(kName) + "-");
        if (made.ok()) m_path = *made;
    }
    return m_path;
}

void sweepFolderExcept(const std::filesystem::path& folder, std::string_view keep) {
    const int opened = ::open(folder.c_str(), kOpenQRFolder);
    if (opened < 0) return;
    for (const std::string& name : folderEntryNames(opened))
        if (name != keep) removeFolderEntry(opened, name, 0);
    ::close(opened);
}

}  // namespace nimbril
