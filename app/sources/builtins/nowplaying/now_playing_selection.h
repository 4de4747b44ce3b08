#pragma once

#include <optional>

#include "app/sources/builtins/nowplaying/now_playing_track.h"

namespace nimbril::NowPlayingSelection {

// The one track to show of the feeds' latest: the helper's when it plays; when it is paused, a
// player's other item that plays; else the helper's paused one. Without the helper's, the first
// player track that plays, else the first one at all (Music before Spotify).
std::optional<NowPlayingTrack> current(const std::optional<NowPlayingTrack>& remote,
                                       const std::optional<NowPlayingTrack>& music,
                                       const std::optional<NowPlayingTrack>& spotify);

}  // namespace nimbril::NowPlayingSelection
