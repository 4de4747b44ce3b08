#include <gtest/gtest.h>

#include "app/model/media_content.h"
#include "app/sources/builtins/nowplaying/now_playing_payloads.h"

namespace nimbril::testing {
namespace now_playing_payloads_test {

TEST(NowPlayingPayloads, IconsByPlayer) {
    struct Case {
        std::optional<std::string> bundleID;
        const char* icon;
    };
    const Case cases[] = {
        {std::nullopt, "music.note"},       {"com.apple.Safari", "play.rectangle.fill"},
        {"firefox", "play.rectangle.fill"}, {"org.gnome.Totem", "play.rectangle.fill"},
        {"vlc", "play.rectangle.fill"},     {"com.apple.podcasts", "mic.fill"},
        {"org.gnome.Podcasts", "mic.fill"}, {"org.gnome.Rhythmbox3", "music.note"},
        {"FIREFOX", "music.note"},
    };
    for (const auto& c : cases) EXPECT_STREQ(NowPlayingPayloads::icon(c.bundleID), c.icon) << c.bundleID.value_or("-");
}

TEST(NowPlayingPayloads, StateRule) {
    EXPECT_EQ(NowPlayingPayloads::state(true, 100, 1000), VeskState::Running);
    EXPECT_EQ(NowPlayingPayloads::state(false, std::nullopt, 1000), VeskState::Idle);
    EXPECT_EQ(NowPlayingPayloads::state(false, 1000, 1059.9), VeskState::Running);
    EXPECT_EQ(NowPlayingPayloads::state(false, 1000, 1060), VeskState::Idle);
}

TEST(NowPlayingPayloads, TheCard) {
    NowPlayingTrack track;
    track.title = "Song";
    track.album = "Album";
    track.isPlaying = true;
    track.duration = 200;
    track.elapsed = 5;
    track.elapsedAt = 1000;
    track.origin = NowPlayingTrack::Origin::spotify;
    track.artwork = "file:///a.img";

    const VeskDraft draft = NowPlayingPayloads::draft(track, VeskState::Running);
    EXPECT_EQ(draft.key, "current");
    EXPECT_EQ(draft.title, "Song");
    EXPECT_FALSE(draft.subtitle);
    EXPECT_TRUE(draft.facts.empty());
    EXPECT_FALSE(draft.url);
    EXPECT_FALSE(draft.staleAfter);
    const auto& media = std::get<MediaContent>(draft.content.storage);
    EXPECT_EQ(media.app, "Spotify");
    EXPECT_EQ(media.artwork, "file:///a.img");
    EXPECT_EQ(media.elapsedAt, 1000);
    ASSERT_EQ(draft.actions.size(), 3u);
    EXPECT_EQ(draft.actions[0], VeskAction::button("previous", "Previous", VeskAction::Role::Default, "backward.fill"));
    EXPECT_EQ(draft.actions[1], VeskAction::button("playpause", "Pause", VeskAction::Role::Primary, "pause.fill"));
    EXPECT_EQ(draft.actions[2], VeskAction::button("next", "Next", VeskAction::Role::Default, "forward.fill"));

    track.origin = NowPlayingTrack::Origin::mediaRemote;
    track.isPlaying = false;
    const VeskDraft paused = NowPlayingPayloads::draft(track, VeskState::Idle);
    EXPECT_FALSE(std::get<MediaContent>(paused.content.storage).app);
    EXPECT_EQ(paused.actions[1], VeskAction::button("playpause", "Play", VeskAction::Role::Primary, "play.fill"));
}

}  // namespace now_playing_payloads_test
}  // namespace nimbril::testing
