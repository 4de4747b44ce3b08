#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sources/vesk_draft.h"

namespace nimbril {

// The shelf's three cards.
namespace ShelfPresenter {

inline constexpr std::string_view kCardKey = "shelf";

// The held files: their count (or the one file's name) and total size, with Clear Shelf, and
// AirDrop where files can be sent nearby. Without a size (not measured yet) the count stands alone.
ShownVesk vesk(const std::vector<std::string>& files, bool canShare, std::optional<std::int64_t> size);
// The same, measured here: for offline renders, never on the running application's main thread.
ShownVesk vesk(const std::vector<std::string>& files, bool canShare);
// Bytes the files hold, folders counted to the bottom: slow for a large folder.
std::int64_t measure(const std::vector<std::string>& files);
ShownVesk cleared(std::int64_t count);
const ShownVesk& firstUse();

}  // namespace ShelfPresenter

}  // namespace nimbril
