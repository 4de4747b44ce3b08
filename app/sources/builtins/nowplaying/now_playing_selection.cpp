#include "app/sources/builtins/nowplaying/now_playing_selection.h"

#include <vector>

namespace nimbril::NowPlayingSelection {

std::optional<NowPlayingTrack> current(const std::optional<NowPlayingTrack>& remote,
                                       const std::optional<NowPlayingTrack>& music,
                                       const std::optional<NowPlayingTrack>& spotify) {
    std::vector<const NowPlayingTrack*> players;
    if (music) players.push_back(&*music);
    if (spotify) players.push_back(&*spotify);

    if (remote) {
        if (remote->isPlaying) return remote;
        const std::string identity = remote->identity();
        for (const NowPlayingTrack* player : players)
            if (player->isPlaying && player->identity() != identity) return *player;
        return remote;
    }
    for (const NowPlayingTrack* player : players)
        if (player->isPlaying) return *player;
    if (!players.empty()) return *players.front();
    return std::nullopt;
}

}  // namespace nimbril::NowPlayingSelection
