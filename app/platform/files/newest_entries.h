#pragma once

#include <cstddef>
#include <filesystem>

namespace nimbril {

// Removes all but the `keeping` most recently modified entries of a folder (an entry without a
// date counts as the oldest). A folder that cannot be listed is left alone.
void keepNewestEntries(const std::filesystem::path& folder, std::size_t keeping);

}  // namespace nimbril
