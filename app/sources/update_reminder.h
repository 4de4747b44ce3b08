#pragma once

#include <cstdint>
#include <string>

#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"

namespace nimbril::UpdateReminder {

inline constexpr const char* kSourceID = "nimbril";
inline constexpr const char* kIcon = "arrow.down.circle";

// The card "nimbril/update" that says `version` is out while `current` runs; the updater posts
// it and the gallery draws it.
VeskPayload payload(const std::string& version, const std::string& current, std::int64_t seq, double now);
// The application's own source, which posts it.
const VeskSource& source();

}  // namespace nimbril::UpdateReminder
