#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/base/result.h"

namespace nimbril {

// Makes a folder only this user may enter (0700). It must not exist yet, so nobody else can
// have made it; fails with the system's error otherwise.
Result<void, std::error_code> makePrivateFolder(const std::filesystem::path& folder);

// Makes a fresh folder "<prefix>XXXXXX" with a unique ending in `parent`, only this user may
// enter it (0700).
Result<std::filesystem::path, std::error_code> makeUniquePrivateFolder(const std::filesystem::path& parent,
                                                                       std::string_view prefix);

// Makes the folder when it is missing, then checks that it is this user's own private folder:
// a real folder (not a link), owned by this user, 0700. Fails with a short phrase saying why it
// cannot be used ("it is a symbolic link", "another user owns it", ...).
Result<void, std::string> ensureOwnPrivateFolder(const std::filesystem::path& folder);

// Whether `folder` is itself a folder (a link to one is not) that this user owns.
bool isOwnFolder(const std::filesystem::path& folder);

// Makes `folder` and whatever is missing on the way to it only this user may enter (0700); a
// folder that was there before loses every permission of the group and others (`keepToOwner`),
// through a link the person made to it; a sticky folder, shared by design as /tmp is, stays as it
// is. Fails with the system's error when a folder cannot be made or something other than a folder
// stands at `folder`.
Result<void, std::error_code> ensureOwnerOnlyFolder(const std::filesystem::path& folder);

// Takes every permission of the group and others from a file or folder this user owns (0644
// becomes 0600, 0755 becomes 0700: what its owner may do stays), so that what was made before
// its folder became private is private too. A symbolic link, and what another user owns, stay
// as they are.
void keepToOwner(const std::filesystem::path& path);

}  // namespace nimbril
