#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "nowplaying/player_state.h"

namespace nimbril::nowplaying {
namespace player_state_test {

using Status = PlayerState::Status;

PlayerState player(const std::string& suffix, Status status, std::uint64_t playingSince, std::uint64_t activeAt) {
    PlayerState state;
    state.busName = "org.mpris.MediaPlayer2." + suffix;
    state.status = status;
    state.playingSince = playingSince;
    state.activeAt = activeAt;
    return state;
}

TEST(PlayerState, TheReportedPlayer) {
    struct Case {
        const char* name;
        std::vector<PlayerState> players;
        std::optional<std::string> expected;  // the bus name's own part
    };
    const Case cases[] = {
        {"no players", {}, std::nullopt},
        {"only stopped players", {player("a", Status::stopped, 5, 9)}, std::nullopt},
        {"the one that most recently became Playing",
         {player("a", Status::playing, 3, 9), player("b", Status::playing, 4, 5)},
         "b"},
        {"a playing one over a more recently active paused one",
         {player("a", Status::playing, 1, 2), player("b", Status::paused, 0, 9)},
         "a"},
        {"else the most recently active paused one",
         {player("a", Status::paused, 8, 3), player("b", Status::paused, 0, 7), player("c", Status::stopped, 9, 9)},
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, PlayerState> players;
        for (const auto& p : c.players) players[p.busName] = p;
        const PlayerState* chosen = reportedPlayer(players);
        ASSERT_EQ(chosen != nullptr, c.expected.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->busName, "org.mpris.MediaPlayer2." + *c.expected);
        }
    }
}

TEST(PlayerState, LinesInTheHelperFormat) {
    EXPECT_EQ(helperLine(nullptr), R"({"event":"none"})");
    PlayerState stopped = player("vlc", Status::stopped, 0, 0);
    stopped.title = "Song";
    EXPECT_EQ(helperLine(&stopped), R"({"event":"none"})");

    PlayerState state = player("vlc.instance4711", Status::paused, 0, 0);
    state.identity = "VLC media player";
    state.title = "Song";
    state.artists = {"A", "B"};
    state.album = "Album";
    state.lengthMicroseconds = 215'500'000;
    state.positionMicroseconds = 12'000'000;
    state.positionReadAt = 978'307'200 + 100.5;
    state.rate = 1;
    state.artworkPath = "/covers/x.img";
    const auto line = nlohmann::json::parse(helperLine(&state));
    const nlohmann::json expected = {
        {"event", "nowPlaying"}, {"state", 2},        {"title", "Song"},           {"artist", "A, B"},
        {"album", "Album"},      {"duration", 215.5}, {"elapsed", 12.0},           {"elapsedAt", 100.5},
        {"rate", 1.0},           {"bundleID", "vlc"}, {"app", "VLC media player"}, {"artwork", "/covers/x.img"}};
    EXPECT_EQ(line, expected);
    EXPECT_TRUE(line.at("state").is_number_integer());

    state.desktopEntry = "org.videolan.VLC";
    state.status = Status::playing;
    state.lengthMicroseconds = 0;
    state.positionReadAt.reset();
    const auto playing = nlohmann::json::parse(helperLine(&state));
    EXPECT_EQ(playing.at("state"), 1);
    EXPECT_EQ(playing.at("bundleID"), "org.videolan.VLC");
    EXPECT_FALSE(playing.contains("duration"));
    EXPECT_FALSE(playing.contains("elapsed"));
    EXPECT_FALSE(playing.contains("player"));

    // The instance's unique connection name, once the helper knows it.
    state.owner = ":1.42";
    EXPECT_EQ(nlohmann::json::parse(helperLine(&state)).at("player"), ":1.42");
}

TEST(PlayerState, BrokenTextStillGivesALine) {
    PlayerState state = player("x", Status::playing, 1, 1);
    state.title = std::string("Bad \xff byte");
    const auto line = nlohmann::json::parse(helperLine(&state), nullptr, false);
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line.at("title"), "Bad \xef\xbf\xbd byte");
}

TEST(PlayerState, CoverFileNames) {
    const auto name = artworkFileName("/org/mpris/MediaPlayer2/Track/7", "https://covers.test/a.jpg");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->starts_with("orgmprisMediaPlayer2Track7-")) << *name;
    EXPECT_TRUE(name->ends_with(".img"));
    EXPECT_EQ(name->find('/'), std::string::npos);
    EXPECT_NE(name, artworkFileName("/org/mpris/MediaPlayer2/Track/7", "https://covers.test/b.jpg"));
    EXPECT_EQ(name, artworkFileName("/org/mpris/MediaPlayer2/Track/7", "https://covers.test/a.jpg"));
    EXPECT_EQ(artworkFileName("spotify:track:1a", "u")->substr(0, 14), "spotifytrack1a");
    EXPECT_FALSE(artworkFileName("/://", "u"));
    EXPECT_FALSE(artworkFileName(std::nullopt, "u"));
}

}  // namespace player_state_test
}  // namespace nimbril::nowplaying
