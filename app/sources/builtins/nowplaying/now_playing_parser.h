#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/sources/builtins/nowplaying/now_playing_track.h"

namespace nimbril {

// Reads what the now-playing feeds say: the helper program's output lines and the two players'
// notifications. Nothing from a reader means the input tells nothing and the caller keeps what
// it had.
namespace NowPlayingParser {

inline constexpr const char* kMusicNotification = "com.apple.Music.playerInfo";
inline constexpr const char* kSpotifyNotification = "com.spotify.client.PlaybackStateChanged";

// Seconds between 1970 and 2001-01-01 00:00:00 UTC, the epoch of the helper's `elapsedAt`.
inline constexpr double kSecondsFrom1970To2001 = 978'307'200;

// One helper line, decoded: every key of the line format, each absent unless sent (null counts
// as absent).
struct HelperLine {
    std::string event;
    std::optional<std::int64_t> state;
    std::optional<std::string> title, artist, album;
    std::optional<double> rate, duration, elapsed, elapsedAt;
    std::optional<std::string> bundleID, app, artwork, reason;
    std::optional<std::string> player;  // the player instance's bus name

    // None for a line that is not a JSON object, lacks `event`, or has a key of the wrong type
    // (a fractional `state` among them).
    static std::optional<HelperLine> decode(std::string_view line);

    friend bool operator==(const HelperLine&, const HelperLine&) = default;
};

// One helper line without its line feed.
std::optional<NowPlayingEvent> helperLine(std::string_view line);
// One notification's user info (a JSON object; anything else tells nothing) and when it came.
std::optional<NowPlayingEvent> music(const nlohmann::json& userInfo, double receivedAt);
std::optional<NowPlayingEvent> spotify(const nlohmann::json& userInfo, double receivedAt);

// A text value trimmed of white space and line breaks; none when it is not text or is empty.
std::optional<std::string> text(const nlohmann::json* value);
// A number that is finite and 0 or more; none for anything else.
std::optional<double> number(const nlohmann::json* value);

}  // namespace NowPlayingParser
}  // namespace nimbril
