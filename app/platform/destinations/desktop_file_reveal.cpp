#include "app/platform/destinations/desktop_file_reveal.h"

#include "app/platform/destinations/file_manager_reveal.h"

namespace nimbril {

void DesktopFileReveal::reveal(const std::filesystem::path& file) { revealInFileManager(file); }

void DesktopFileReveal::revealAll(const std::vector<std::filesystem::path>& files) {
    if (!files.empty()) revealInFileManager(files);
}

}  // namespace nimbril
