#pragma once

#include <optional>

#include "app/sources/builtins/nowplaying/now_playing_track.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::NowPlayingPayloads {

inline constexpr const char* kCardKey = "current";
// How long a paused card stays running after the pause.
inline constexpr double kPauseGraceSeconds = 60;

// The media card of a track with previous, play/pause and next buttons.
VeskDraft draft(const NowPlayingTrack& track, VeskState state);
// Running while playing and for the grace period after a pause; idle otherwise.
VeskState state(bool isPlaying, std::optional<double> pausedSince, double now);
// "play.rectangle.fill" for browsers and video players, "mic.fill" for podcast players, else
// "music.note".
const char* icon(const std::optional<std::string>& bundleID);

}  // namespace nimbril::NowPlayingPayloads
