#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/model/media_content.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/media/media_players.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/sources/builtins/nowplaying/artwork_lookup.h"
#include "app/sources/builtins/nowplaying/now_playing_parser.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace now_playing_source_test {

constexpr double kStart = 1'700'000'000;
constexpr const char* kCardID = "builtin.nowplaying/current";

nlohmann::json musicInfo(const std::string& state, const std::string& name, const std::string& album = "Album") {
    return {{"Player State", state}, {"Name", name}, {"Artist", "Band"}, {"Album", album}};
}

class NowPlayingSourceTest : public ::testing::Test {
protected:
    NowPlayingSourceTest() {
        const auto program = folder.write("bin/nimbril-nowplaying", "#!/bin/sh\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        source =
            std::make_unique<NowPlayingSource>(context, NowPlayingSource::Ports{.media = players,
                                                                                .processes = processes,
                                                                                .scheduler = scheduler,
                                                                                .web = web,
                                                                                .supportFolder = folder / "support",
                                                                                .helperFolder = folder / "bin"});
        source->start();
    }

    void helperSays(const std::string& line) { processes.last().output(line + "\n"); }
    void music(const nlohmann::json& info) { players.post(NowPlayingParser::kMusicNotification, info); }

    std::vector<VeskPayload> cards() const { return sentCards(sent, kCardID); }
    VeskPayload last() const { return cards().back(); }
    const MediaContent& media(const VeskPayload& card) const { return std::get<MediaContent>(card.content.storage); }
    bool removed() const { return !sent.empty() && std::holds_alternative<VeskRemove>(sent.back()); }

    TempFolder folder;
    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher processes;
    FakeHttpClient web;
    FakeMediaPlayers players;
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<NowPlayingSource> source;
};

TEST_F(NowPlayingSourceTest, StartsTheHelperInTheArtworkFolderAndShowsNothingYet) {
    ASSERT_EQ(processes.childCount(), 1u);
    EXPECT_EQ(processes.last().request().program, folder / "bin/nimbril-nowplaying");
    EXPECT_EQ(source->artworkDirectory(), folder / "support/Data/builtin.nowplaying/Artwork");
    EXPECT_EQ(processes.last().request().arguments.front(), source->artworkDirectory().string());
    EXPECT_TRUE(sent.empty());
}

TEST_F(NowPlayingSourceTest, ATrackFirstSeenPausedIsIdleAtOnce) {
    helperSays(R"({"event":"nowPlaying","state":2,"title":"Song","artist":"Band"})");
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_EQ(last().title, "Song");
    EXPECT_EQ(last().subtitle, "Band");
}

TEST_F(NowPlayingSourceTest, APauseKeepsTheCardRunningForAMinute) {
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    clock.advance(10);
    helperSays(R"({"event":"nowPlaying","state":2,"title":"Song"})");
    EXPECT_EQ(last().state, VeskState::Running);
    EXPECT_FALSE(media(last()).isPlaying);

    scheduler.advance(60);
    EXPECT_EQ(last().state, VeskState::Running);
    scheduler.advance(0.05);
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_EQ(cards().size(), 3u);
    EXPECT_FALSE(removed());
}

TEST_F(NowPlayingSourceTest, ResumingWithinTheGraceClearsThePause) {
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    helperSays(R"({"event":"nowPlaying","state":2,"title":"Song"})");
    scheduler.advance(30);
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    scheduler.advance(120);
    EXPECT_EQ(last().state, VeskState::Running);
    EXPECT_TRUE(media(last()).isPlaying);
}

TEST_F(NowPlayingSourceTest, TheCardGoesShortlyAfterEveryFeedEmpties) {
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    helperSays(R"({"event":"none"})");
    scheduler.advance(1.4);
    EXPECT_FALSE(removed());
    scheduler.advance(0.1);
    EXPECT_TRUE(removed());

    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    helperSays(R"({"event":"none"})");
    scheduler.advance(1);
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Next"})");
    scheduler.advance(5);
    EXPECT_FALSE(removed());
    EXPECT_EQ(last().title, "Next");
}

TEST_F(NowPlayingSourceTest, TheSameDraftIsSentOnce) {
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song","rate":1})");
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song","rate":2})");
    EXPECT_EQ(cards().size(), 1u);
}

TEST_F(NowPlayingSourceTest, TheSameTrackKeepsItsArtworkWhenAFeedDropsIt) {
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song","artwork":"/covers/a.img"})");
    helperSays(R"({"event":"nowPlaying","state":2,"title":"Song"})");
    EXPECT_EQ(media(last()).artwork, "file:///covers/a.img");
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Other"})");
    EXPECT_FALSE(media(last()).artwork);
}

TEST_F(NowPlayingSourceTest, AHelperTrackGetsItsPlayersName) {
    players.names["org.gnome.Lollypop"] = "Lollypop";
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song","bundleID":"org.gnome.Lollypop"})");
    EXPECT_EQ(media(last()).app, "Lollypop");
    EXPECT_EQ(last().subtitle, "Lollypop");
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Tune","bundleID":"unknown.player"})");
    EXPECT_FALSE(media(last()).app);
    EXPECT_FALSE(last().subtitle);
}

TEST_F(NowPlayingSourceTest, PlayPauseFlipsTheCardAtOnceAndCommandsThePlayer) {
    clock.set(kStart);
    music({{"Player State", "Playing"}, {"Name", "Song"}});
    source->perform("playpause", kCardID, std::nullopt);
    ASSERT_EQ(players.sent.size(), 1u);
    EXPECT_EQ(players.sent[0], std::make_pair(MediaCommand::pause, std::string("com.apple.Music")));
    EXPECT_EQ(last().actions[1].label, "Play");
    EXPECT_EQ(last().actions[1].icon, "play.fill");
    EXPECT_EQ(last().state, VeskState::Running);

    const std::size_t before = cards().size();
    source->perform("next", kCardID, std::nullopt);
    source->perform("previous", kCardID, std::nullopt);
    EXPECT_EQ(cards().size(), before);
    EXPECT_EQ(players.sent.size(), 3u);
    EXPECT_EQ(players.sent[1].first, MediaCommand::next);
    EXPECT_EQ(players.sent[2].first, MediaCommand::previous);

    source->perform("playpause", kCardID, std::nullopt);
    EXPECT_EQ(players.sent.back().first, MediaCommand::play);
    EXPECT_EQ(last().actions[1].label, "Pause");
}

TEST_F(NowPlayingSourceTest, CommandsGoToTheInstanceShown) {
    struct Case {
        const char* line;
        std::vector<std::string> instances;  // what sendTo named
    };
    const Case cases[] = {
        {R"({"event":"nowPlaying","state":1,"title":"Song","bundleID":"vlc","player":":1.42"})", {":1.42"}},
        {R"({"event":"nowPlaying","state":1,"title":"Song","bundleID":"vlc","player":" "})", {}},
        {R"({"event":"nowPlaying","state":1,"title":"Song","bundleID":"vlc"})", {}},
    };
    for (const Case& c : cases) {
        players.sent.clear();
        players.sentTo.clear();
        helperSays(c.line);
        source->perform("next", kCardID, std::nullopt);
        ASSERT_EQ(players.sent.size(), 1u) << c.line;
        EXPECT_EQ(players.sent[0], std::make_pair(MediaCommand::next, std::string("vlc"))) << c.line;
        EXPECT_EQ(players.sentTo, c.instances) << c.line;
    }
}

TEST_F(NowPlayingSourceTest, PressesThatDoNothing) {
    source->perform("playpause", kCardID, std::nullopt);
    EXPECT_TRUE(players.sent.empty());
    EXPECT_TRUE(sent.empty());

    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song","bundleID":"vlc"})");
    source->perform("stop", kCardID, std::nullopt);
    EXPECT_TRUE(players.sent.empty());
    EXPECT_EQ(cards().size(), 1u);

    // Without a player id there is nobody to send to, but the card still flips.
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Other"})");
    source->perform("playpause", kCardID, std::nullopt);
    EXPECT_TRUE(players.sent.empty());
    EXPECT_EQ(last().actions[1].label, "Play");
}

TEST_F(NowPlayingSourceTest, APlayerTrackWithoutArtworkIsLookedUpOnce) {
    const std::string search = *ArtworkLookup::searchURL(NowPlayingSource::kCatalogueHost, "Band", "Album", "Song");
    web.answer(search, {200, R"({"results":[{"artworkUrl100":"https://covers.test/100x100bb.jpg"}]})"});
    web.answer("https://covers.test/600x600bb.jpg", {200, "cover"});

    helperSays(R"({"event":"nowPlaying","state":1,"title":"Helper","artist":"Band","album":"Album"})");
    EXPECT_TRUE(web.requests().empty());

    helperSays(R"({"event":"none"})");
    music(musicInfo("Playing", "Song"));
    const auto file = ArtworkLookup::cacheFile("Band", "Album", "Song", source->artworkDirectory());
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(media(last()).artwork, "file://" + file.string());

    music(musicInfo("Playing", "Other", "Second"));
    music(musicInfo("Paused", "Song"));
    EXPECT_EQ(media(last()).artwork, "file://" + file.string());
    // "Other" found nothing (no answer recorded) and is not asked again.
    music(musicInfo("Playing", "Other", "Second"));
    EXPECT_EQ(web.requests().size(), 3u);
}

TEST_F(NowPlayingSourceTest, QuitsDropThatPlayersTrack) {
    music(musicInfo("Playing", "Song"));
    players.quit(std::string("org.other.App"));
    EXPECT_FALSE(removed());
    players.quit(std::string("com.apple.Music"));
    scheduler.advance(1.5);
    EXPECT_TRUE(removed());
}

TEST_F(NowPlayingSourceTest, AHelperThatGivesUpLeavesThePlayersFeeds) {
    music(musicInfo("Paused", "Tune"));
    helperSays(R"({"event":"nowPlaying","state":1,"title":"Song"})");
    EXPECT_EQ(last().title, "Song");
    helperSays(R"({"event":"unavailable","reason":"No session bus"})");
    EXPECT_EQ(last().title, "Tune");
}

TEST_F(NowPlayingSourceTest, StopEndsTheFeeds) {
    source->stop();
    EXPECT_TRUE(processes.last().wasTerminated());
    EXPECT_FALSE(players.isObserved());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace now_playing_source_test
}  // namespace nimbril::testing
