#include "nowplaying/player_state.h"

#include <nlohmann/json.hpp>

#include "app/base/sha256.h"
#include "app/platform/media/mpris_bus_name.h"

namespace nimbril::nowplaying {
namespace {

constexpr double kSecondsFrom1970To2001 = 978'307'200;

}  // namespace

const PlayerState* reportedPlayer(const std::map<std::string, PlayerState>& players) {
    const PlayerState* playing = nullptr;
    const PlayerState* paused = nullptr;
    for (const auto& [name, player] : players) {
        if (player.status == PlayerState::Status::playing && (!playing || player.playingSince > playing->playingSince))
            playing = &player;
        if (player.status == PlayerState::Status::paused && (!paused || player.activeAt > paused->activeAt))
            paused = &player;
    }
    return playing ? playing : paused;
}

std::optional<std::string> bundleID(const PlayerState& player) {
    if (player.desktopEntry && !player.desktopEntry->empty()) return player.desktopEntry;
    return mprisPlayerSuffix(player.busName);
}

std::string helperLine(const PlayerState* player) {
    if (!player || player->status == PlayerState::Status::stopped) return R"({"event":"none"})";
    nlohmann::json line = {{"event", "nowPlaying"}, {"state", player->status == PlayerState::Status::playing ? 1 : 2}};
    if (player->title) line["title"] = *player->title;
    if (!player->artists.empty()) {
        std::string joined;
        for (const std::string& artist : player->artists) joined += (joined.empty() ? "" : ", ") + artist;
        line["artist"] = joined;
    }
    if (player->album) line["album"] = *player->album;
    if (player->lengthMicroseconds && *player->lengthMicroseconds > 0)
        line["duration"] = static_cast<double>(*player->lengthMicroseconds) / 1e6;
    if (player->positionMicroseconds && player->positionReadAt) {
        line["elapsed"] = static_cast<double>(*player->positionMicroseconds) / 1e6;
        line["elapsedAt"] = *player->positionReadAt - kSecondsFrom1970To2001;
    }
    if (player->rate) line["rate"] = *player->rate;
    if (const auto id = bundleID(*player)) line["bundleID"] = *id;
    if (!player->owner.empty()) line["player"] = player->owner;
    if (player->identity) line["app"] = *player->identity;
    if (player->artworkPath) line["artwork"] = *player->artworkPath;
    // Replacement characters keep a player's broken UTF-8 from dropping the whole line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> artworkFileName(const std::optional<std::string>& trackID, const std::string& artURL) {
    if (!trackID) return std::nullopt;
    std::string name;
    for (const char c : *trackID)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
            c == '-')
            name.push_back(c);
    if (name.empty()) return std::nullopt;
    return name + "-" + sha256Hex(artURL).substr(0, 12) + ".img";
}

}  // namespace nimbril::nowplaying
