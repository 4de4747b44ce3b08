#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::nowplaying {

// What the helper knows of one MPRIS player on the session bus.
struct PlayerState {
    enum class Status { stopped, playing, paused };

    std::string busName;  // "org.mpris.MediaPlayer2.vlc.instance42"
    std::optional<std::string> desktopEntry;
    std::optional<std::string> identity;
    Status status = Status::stopped;
    std::optional<std::string> trackID;
    std::optional<std::string> title;
    std::vector<std::string> artists;
    std::optional<std::string> album;
    std::optional<std::int64_t> lengthMicroseconds;
    std::optional<std::string> artURL;
    std::optional<double> rate;
    // The position and when it was read, seconds since 1970.
    std::optional<std::int64_t> positionMicroseconds;
    std::optional<double> positionReadAt;
    // The cover as a local file, once known.
    std::optional<std::string> artworkPath;
    // Orders of events among all players: when it last became Playing, and when it last changed.
    std::uint64_t playingSince = 0;
    std::uint64_t activeAt = 0;
    // The player's unique connection name (":1.42"): commands go to this instance, not to
    // another window of the same application.
    std::string owner;
};

// The player to report: the one that most recently became Playing, else the most recently
// active paused one; none when every player is stopped or there is none.
const PlayerState* reportedPlayer(const std::map<std::string, PlayerState>& players);

// The line for a player (or {"event":"none"} for none): compact JSON without a line feed.
std::string helperLine(const PlayerState* player);

// The desktop id a player goes by: its DesktopEntry, else its bus name's own part.
std::optional<std::string> bundleID(const PlayerState& player);

// The name of a downloaded cover: the track id with every character other than A-Z a-z 0-9 . _ -
// removed, a dash and a short digest of the address, and ".img"; none without a track id or
// with nothing left of it. The digest keeps players that reuse track ids apart.
std::optional<std::string> artworkFileName(const std::optional<std::string>& trackID, const std::string& artURL);

}  // namespace nimbril::nowplaying
