#pragma once

#include <filesystem>
#include <string>

#include "app/base/result.h"

namespace nimbril {

// Why the folder of the instance socket cannot be trusted.
struct SocketFolderError {
    std::filesystem::path folder;
    std::string reason;  // a short phrase: "it belongs to another user"

    std::string description() const;
    friend bool operator==(const SocketFolderError&, const SocketFolderError&) = default;
};

// Where the instance socket lives when the session gives no runtime folder: a folder of the
// user's own in the shared temporary folder. It is made with mode 0700 when missing; an
// existing one is used only when it is a real folder (not a link) of `userID` that nobody
// else may enter, so no other user can plant a socket there or read which one is used.
Result<void, SocketFolderError> ensurePrivateSocketFolder(const std::filesystem::path& folder, unsigned userID);

// Whether a later launch may hand its requests to `socket`, or a first launch replace it: true
// when nothing is there, or a socket of `userID` is. A socket of another user, or anything that
// is not a socket, is never connected to or removed.
bool socketIsUsers(const std::filesystem::path& socket, unsigned userID);

}  // namespace nimbril
