#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/sources/vesk_draft.h"

namespace nimbril {

// The shelf's three cards.
namespace ShelfPresenter {

inline constexpr std::string_view kCardKey = "shelf";

// The held files: their count (or the one file's name) and total size, with Clear Shelf, and
// AirDrop where files can be sent nearby.
ShownVesk vesk(const std::vector<std::string>& files, bool canShare);
ShownVesk cleared(std::int64_t count);
const ShownVesk& firstUse();

}  // namespace ShelfPresenter

}  // namespace nimbril
