#include "app/sources/builtins/nowplaying/now_playing_payloads.h"

#include <array>
#include <string_view>

#include "app/model/media_content.h"

namespace nimbril::NowPlayingPayloads {
namespace {

// Browsers and video players: their own ids and those of their Linux desktop entries.
constexpr std::array<std::string_view, 20> kVideoPlayers = {
    "com.apple.Safari",
    "com.google.Chrome",
    "org.mozilla.firefox",
    "company.thebrowser.Browser",
    "com.microsoft.edgemac",
    "com.brave.Browser",
    "com.apple.TV",
    "com.apple.QuickTimePlayerX",
    "org.videolan.vlc",
    "com.colliderli.iina",
    "firefox",
    "firefox-esr",
    "chromium",
    "google-chrome",
    "brave-browser",
    "microsoft-edge",
    "vlc",
    "mpv",
    "org.gnome.Totem",
    "io.github.celluloid_player.Celluloid",
};
constexpr std::array<std::string_view, 2> kPodcastPlayers = {"com.apple.podcasts", "org.gnome.Podcasts"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& ids, const std::string& id) {
    for (const std::string_view member : ids)
        if (member == id) return true;
    return false;
}

std::optional<std::string> contentApp(const NowPlayingTrack& track) {
    if (track.app) return track.app;
    switch (track.origin) {
        case NowPlayingTrack::Origin::music:
            return "Music";
        case NowPlayingTrack::Origin::spotify:
            return "Spotify";
        case NowPlayingTrack::Origin::mediaRemote:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

const char* icon(const std::optional<std::string>& bundleID) {
    if (!bundleID) return "music.note";
    if (contains(kVideoPlayers, *bundleID)) return "play.rectangle.fill";
    if (contains(kPodcastPlayers, *bundleID)) return "mic.fill";
    return "music.note";
}

VeskState state(bool isPlaying, std::optional<double> pausedSince, double now) {
    if (isPlaying) return VeskState::Running;
    if (!pausedSince) return VeskState::Idle;
    return now - *pausedSince < kPauseGraceSeconds ? VeskState::Running : VeskState::Idle;
}

VeskDraft draft(const NowPlayingTrack& track, VeskState state) {
    MediaContent media;
    media.title = track.title;
    media.artist = track.artist;
    media.album = track.album;
    media.artwork = track.artwork;
    media.isPlaying = track.isPlaying;
    media.duration = track.duration;
    media.elapsed = track.elapsed;
    media.elapsedAt = track.elapsedAt;
    media.app = contentApp(track);

    VeskDraft draft;
    draft.key = kCardKey;
    draft.state = state;
    draft.title = track.title;
    draft.subtitle = track.artist ? track.artist : track.app;
    draft.icon = icon(track.bundleID);
    draft.content = std::move(media);
    using Role = VeskAction::Role;
    draft.actions = {
        VeskAction::button("previous", "Previous", Role::Default, "backward.fill"),
        VeskAction::button("playpause", track.isPlaying ? "Pause" : "Play", Role::Primary,
                           track.isPlaying ? "pause.fill" : "play.fill"),
        VeskAction::button("next", "Next", Role::Default, "forward.fill"),
    };
    return draft;
}

}  // namespace nimbril::NowPlayingPayloads
