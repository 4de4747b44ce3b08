#include <gtest/gtest.h>

#include "app/sources/builtins/nowplaying/now_playing_selection.h"
#include "app/sources/builtins/nowplaying/now_playing_track.h"

namespace nimbril::testing {
namespace now_playing_track_test {

using Origin = NowPlayingTrack::Origin;

NowPlayingTrack track(std::string title, std::optional<std::string> artist, bool playing, Origin origin) {
    NowPlayingTrack t;
    t.title = std::move(title);
    t.artist = std::move(artist);
    t.isPlaying = playing;
    t.origin = origin;
    return t;
}

TEST(NowPlayingTrack, IdentityIgnoresLetterCase) {
    EXPECT_EQ(track("Héllo", "ÄBBA", true, Origin::music).identity(),
              track("hÉllo", "äbba", false, Origin::mediaRemote).identity());
    EXPECT_EQ(track("Song", std::nullopt, true, Origin::music).identity(), std::string("song\x1f"));
    EXPECT_NE(track("Song", "A", true, Origin::music).identity(), track("Song", "B", true, Origin::music).identity());
}

TEST(NowPlayingTrack, TogglingCarriesThePositionForward) {
    constexpr double kNow = 1000;
    NowPlayingTrack playing = track("Song", "A", true, Origin::spotify);
    playing.elapsed = 10;
    playing.elapsedAt = kNow - 5;

    const NowPlayingTrack paused = playing.toggled(kNow);
    EXPECT_FALSE(paused.isPlaying);
    EXPECT_EQ(paused.elapsed, 15);
    EXPECT_EQ(paused.elapsedAt, kNow);

    playing.duration = 12;
    const NowPlayingTrack clamped = playing.toggled(kNow);
    EXPECT_EQ(clamped.elapsed, 12);

    const NowPlayingTrack resumed = clamped.toggled(kNow + 30);
    EXPECT_TRUE(resumed.isPlaying);
    EXPECT_EQ(resumed.elapsed, 12);
    EXPECT_EQ(resumed.elapsedAt, kNow + 30);
}

TEST(NowPlayingTrack, TogglingEdgeCases) {
    NowPlayingTrack noPosition = track("Song", "A", true, Origin::music);
    noPosition.elapsedAt = 5;
    const auto toggled = noPosition.toggled(100);
    EXPECT_FALSE(toggled.elapsed);
    EXPECT_FALSE(toggled.elapsedAt);

    // A measurement from the future adds nothing.
    NowPlayingTrack future = track("Song", "A", true, Origin::music);
    future.elapsed = 7;
    future.elapsedAt = 200;
    EXPECT_EQ(future.toggled(100).elapsed, 7);
}

TEST(NowPlayingSelection, PicksTheTrackToShow) {
    const auto helperPaused = track("Song", "Artist", false, Origin::mediaRemote);
    const auto helperPlaying = track("Song", "Artist", true, Origin::mediaRemote);
    const auto musicSameOtherCase = track("SONG", "artist", true, Origin::music);
    const auto musicOther = track("Other", "Artist", true, Origin::music);
    const auto musicPaused = track("Tune", "X", false, Origin::music);
    const auto spotifyOther = track("Else", "Y", true, Origin::spotify);
    const auto spotifyPaused = track("Else", "Y", false, Origin::spotify);

    struct Case {
        const char* name;
        std::optional<NowPlayingTrack> remote, music, spotify, expected;
    };
    const Case cases[] = {
        {"the helper's playing track wins", helperPlaying, musicOther, spotifyOther, helperPlaying},
        {"a paused helper track beats the same item playing elsewhere", helperPaused, musicSameOtherCase, std::nullopt,
         helperPaused},
        {"another item playing beats a paused helper track", helperPaused, std::nullopt, spotifyOther, spotifyOther},
        {"Music before Spotify when both play other items", helperPaused, musicOther, spotifyOther, musicOther},
        {"the paused helper track when no player plays", helperPaused, musicPaused, spotifyPaused, helperPaused},
        {"without the helper, a playing player", std::nullopt, musicPaused, spotifyOther, spotifyOther},
        {"without the helper, both paused: Music", std::nullopt, musicPaused, spotifyPaused, musicPaused},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NowPlayingSelection::current(c.remote, c.music, c.spotify), c.expected);
    }
}

}  // namespace now_playing_track_test
}  // namespace nimbril::testing
