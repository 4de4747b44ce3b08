#include "app/platform/single_instance/private_socket_folder.h"

#include <cerrno>
#include <sys/stat.h>

namespace nimbril {

std::string SocketFolderError::description() const {
    return "The folder " + folder.string() + " can't hold Nimbril's socket: " + reason + ".";
}

Result<void, SocketFolderError> ensurePrivateSocketFolder(const std::filesystem::path& folder, unsigned userID) {
    const auto refused = [&folder](std::string reason) { return SocketFolderError{folder, std::move(reason)}; };
    // Made with no access for others from the start; an existing folder keeps its mode.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return refused("it could not be made");
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return refused("it could not be read");
    if (!S_ISDIR(status.st_mode)) return refused("it is not a folder");
    if (status.st_uid != userID) return refused("it belongs to another user");
    if ((status.st_mode & 077) != 0) return refused("other users may enter it");
    return {};
}

bool socketIsUsers(const std::filesystem::path& socket, unsigned userID) {
    struct stat status {};
    if (::lstat(socket.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && status.st_uid == userID;
}

}  // namespace nimbril
