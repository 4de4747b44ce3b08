#include "app/platform/folder_access/asking_folder_access.h"

namespace nimbril {
namespace {

std::filesystem::path standardised(const std::filesystem::path& folder) {
    std::filesystem::path path = folder.lexically_normal();
    // "/a/b/" and "/a/b" name one folder.
    if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
    return path;
}

}  // namespace

AskingFolderAccess::AskingFolderAccess(std::filesystem::path home, Chooser chooser,
                                       std::function<bool(const std::filesystem::path&)> canRead)
    : m_home(std::move(home)), m_chooser(std::move(chooser)), m_canRead(std::move(canRead)) {}

void AskingFolderAccess::request(const std::filesystem::path& folder, const std::string& message,
                                 std::function<void(bool granted)> done) {
    if (m_canRead(folder)) {
        done(true);
        return;
    }
    onAsking();
    m_chooser(folder, message,
              [folder, canRead = m_canRead, done = std::move(done)](std::optional<std::filesystem::path> chosen) {
                  done(chosen && standardised(*chosen) == standardised(folder) && canRead(folder));
              });
}

}  // namespace nimbril
