#pragma once

#include <optional>
#include <string>

#include "app/model/vesk_payload.h"

namespace nimbril {

class DefaultsStore;

// Noticing that the application was updated, and the card that says so.
namespace WhatsNew {

inline constexpr const char* kLastLaunchedKey = "lastLaunchedVersion";
inline constexpr const char* kSourceID = "nimbril";
inline constexpr const char* kIcon = "sparkles";

// Records `current` as the last launched version, always; answers the version launched before
// only when `current` is newer than it.
std::optional<std::string> updatedFrom(const std::string& current, DefaultsStore& defaults);

// The card naming the new version with a button to the changelog; none without a changelog.
std::optional<VeskPayload> vesk(const std::string& version, const std::optional<std::string>& changelog, double now);

}  // namespace WhatsNew
}  // namespace nimbril
