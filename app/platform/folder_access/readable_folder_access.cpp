#include "app/platform/folder_access/readable_folder_access.h"

#include <dirent.h>

namespace nimbril {

bool ReadableFolderAccess::canRead(const std::filesystem::path& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return false;
    ::closedir(directory);
    return true;
}

void ReadableFolderAccess::request(const std::filesystem::path& folder, const std::string&,
                                   std::function<void(bool granted)> done) {
    done(canRead(folder));
}

}  // namespace nimbril
