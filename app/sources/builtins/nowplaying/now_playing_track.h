#pragma once

#include <optional>
#include <string>

namespace nimbril {

// What one now-playing feed reports a player to be playing, playing or paused. Times are seconds
// since 1970.
struct NowPlayingTrack {
    // Which feed reported the track.
    enum class Origin { mediaRemote, music, spotify };

    std::string title;  // never empty
    std::optional<std::string> artist;
    std::optional<std::string> album;
    bool isPlaying = false;
    std::optional<double> duration;   // seconds, greater than 0
    std::optional<double> elapsed;    // seconds at `elapsedAt`, 0 or more
    std::optional<double> elapsedAt;  // when `elapsed` was measured
    std::optional<std::string> app;
    std::optional<std::string> bundleID;
    std::optional<std::string> artwork;  // the cover's address; a file address for the helper's tracks
    Origin origin = Origin::mediaRemote;
    std::optional<std::string> player;  // the bus name of the player instance that plays it

    // The lower-cased title and artist joined by U+001F: two tracks with one identity are the same
    // item, whichever feed reported them.
    std::string identity() const;
    // The track as it is right after a press of play/pause at `now`, before any feed confirms: a
    // playing track's position is carried forward to `now` (never past its duration), then the
    // playing flag flips.
    NowPlayingTrack toggled(double now) const;

    friend bool operator==(const NowPlayingTrack&, const NowPlayingTrack&) = default;
};

// What a now-playing feed delivers: a track, nothing playing, or that it cannot report at all.
struct NowPlayingEvent {
    enum class Kind { track, stopped, unavailable };

    Kind kind = Kind::stopped;
    std::optional<NowPlayingTrack> track;  // with `track` only
    std::string reason;                    // with `unavailable` only

    static NowPlayingEvent playing(NowPlayingTrack track) { return {Kind::track, std::move(track), {}}; }
    static NowPlayingEvent stopped() { return {}; }
    static NowPlayingEvent unavailable(std::string reason) {
        return {Kind::unavailable, std::nullopt, std::move(reason)};
    }

    friend bool operator==(const NowPlayingEvent&, const NowPlayingEvent&) = default;
};

}  // namespace nimbril
