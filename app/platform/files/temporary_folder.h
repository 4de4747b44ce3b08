#pragma once

#include <filesystem>

namespace nimbril {

// The system's temporary folder: $TMPDIR when it names a folder, else /tmp.
std::filesystem::path systemTemporaryFolder();

}  // namespace nimbril
