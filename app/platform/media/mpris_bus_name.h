#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

inline constexpr std::string_view kMprisBusPrefix = "org.mpris.MediaPlayer2.";

// The player's own part of an MPRIS bus name, without the ".instance…" that players running
// more than once add: "vlc" for "org.mpris.MediaPlayer2.vlc.instance4711". None for a name that
// is not an MPRIS player's.
std::optional<std::string> mprisPlayerSuffix(std::string_view busName);

}  // namespace nimbril
