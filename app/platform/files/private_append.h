#pragma once

#include <filesystem>
#include <string_view>

#include "app/base/result.h"
#include "app/platform/files/system_error.h"

namespace nimbril {

// Appends `bytes` to the end of `file`, which is made when missing, for this user alone (0600);
// an older file that others may read is made so too, since what is appended may be private. A
// link at the name is not followed: the append fails instead.
Result<void, SystemError> appendPrivately(const std::filesystem::path& file, std::string_view bytes);

}  // namespace nimbril
