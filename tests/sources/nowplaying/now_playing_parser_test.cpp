#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/nowplaying/now_playing_parser.h"

namespace nimbril::testing {
namespace now_playing_parser_test {

using Kind = NowPlayingEvent::Kind;
using Origin = NowPlayingTrack::Origin;

struct LineCase {
    const char* name;
    const char* line;
    std::optional<Kind> kind;  // none: the line tells nothing
};

TEST(NowPlayingParser, HelperLinesGiveTheirKindOfEvent) {
    const LineCase cases[] = {
        {"playing with a title", R"({"event":"nowPlaying","state":1,"title":"Song"})", Kind::track},
        {"paused with a title", R"({"event":"nowPlaying","state":2,"title":"Song"})", Kind::track},
        {"state 3 despite a title", R"({"event":"nowPlaying","state":3,"title":"Song","app":"Player"})", Kind::stopped},
        {"neither title nor app", R"({"event":"nowPlaying","state":2})", Kind::stopped},
        {"a blank title without an app", R"({"event":"nowPlaying","state":1,"title":"   "})", Kind::stopped},
        {"none", R"({"event":"none"})", Kind::stopped},
        {"unavailable", R"({"event":"unavailable","reason":"No session bus"})", Kind::unavailable},
        {"another event", R"({"event":"paused","title":"Song"})", std::nullopt},
        {"not JSON", R"(nowPlaying Song)", std::nullopt},
        {"an empty line", "", std::nullopt},
        {"not an object", R"(["event","none"])", std::nullopt},
        {"no event", R"({"state":1,"title":"Song"})", std::nullopt},
        {"a null event", R"({"event":null})", std::nullopt},
        {"a string state", R"({"event":"nowPlaying","state":"1","title":"Song"})", std::nullopt},
        {"a fractional state", R"({"event":"nowPlaying","state":1.5,"title":"Song"})", std::nullopt},
        {"a numeric title", R"({"event":"nowPlaying","state":1,"title":7})", std::nullopt},
        {"a string duration", R"({"event":"nowPlaying","state":1,"title":"Song","duration":"200"})", std::nullopt},
        {"a null title counts as absent", R"({"event":"nowPlaying","state":1,"title":null,"app":"Player"})",
         Kind::track},
        {"unknown keys are ignored", R"({"event":"nowPlaying","state":1,"title":"Song","extra":[1,2]})", Kind::track},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto event = NowPlayingParser::helperLine(c.line);
        ASSERT_EQ(event.has_value(), c.kind.has_value());
        if (event) {
            EXPECT_EQ(event->kind, *c.kind);
        }
    }
}

TEST(NowPlayingParser, AHelperTrackCarriesEveryField) {
    const auto event = NowPlayingParser::helperLine(
        R"({"event":"nowPlaying","state":1,"title":" Song ","artist":"Artist","album":"Album","rate":1,)"
        R"("duration":215.5,"elapsed":12,"elapsedAt":800000000,"bundleID":"vlc","app":"VLC media player",)"
        R"("artwork":"/tmp/art work/x.img"})");
    ASSERT_TRUE(event && event->track);
    const NowPlayingTrack& track = *event->track;
    EXPECT_EQ(track.title, "Song");
    EXPECT_EQ(track.artist, "Artist");
    EXPECT_EQ(track.album, "Album");
    EXPECT_TRUE(track.isPlaying);
    EXPECT_EQ(track.duration, 215.5);
    EXPECT_EQ(track.elapsed, 12);
    EXPECT_EQ(track.elapsedAt, 800000000 + NowPlayingParser::kSecondsFrom1970To2001);
    EXPECT_EQ(track.bundleID, "vlc");
    EXPECT_EQ(track.app, "VLC media player");
    EXPECT_EQ(track.artwork, "file:///tmp/art%20work/x.img");
    EXPECT_EQ(track.origin, Origin::mediaRemote);
}

TEST(NowPlayingParser, AnAppWithoutATitleNamesTheTrack) {
    const auto event = NowPlayingParser::helperLine(R"({"event":"nowPlaying","state":1,"app":"Firefox"})");
    ASSERT_TRUE(event && event->track);
    EXPECT_EQ(event->track->title, "Firefox");
    EXPECT_EQ(event->track->app, "Firefox");
    EXPECT_FALSE(event->track->artist);
    EXPECT_TRUE(event->track->isPlaying);
}

TEST(NowPlayingParser, OnlyStateOnePlays) {
    for (const char* state : {"0", "2", "4", "-1"}) {
        const auto event =
            NowPlayingParser::helperLine(std::string(R"({"event":"nowPlaying","title":"S","state":)") + state + "}");
        ASSERT_TRUE(event && event->track) << state;
        EXPECT_FALSE(event->track->isPlaying) << state;
    }
    const auto noState = NowPlayingParser::helperLine(R"({"event":"nowPlaying","title":"S"})");
    ASSERT_TRUE(noState && noState->track);
    EXPECT_FALSE(noState->track->isPlaying);
}

TEST(NowPlayingParser, DurationAndPositionKeepOnlySensibleValues) {
    struct Case {
        const char* keys;
        std::optional<double> duration, elapsed;
    };
    const Case cases[] = {
        {R"("duration":0,"elapsed":0)", std::nullopt, 0.0},
        {R"("duration":-5,"elapsed":-1)", std::nullopt, std::nullopt},
        {R"("duration":30,"elapsed":4.5)", 30.0, 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto event =
            NowPlayingParser::helperLine(std::string(R"({"event":"nowPlaying","title":"S",)") + c.keys + "}");
        ASSERT_TRUE(event && event->track);
        EXPECT_EQ(event->track->duration, c.duration);
        EXPECT_EQ(event->track->elapsed, c.elapsed);
    }
}

TEST(NowPlayingParser, UnavailableReasons) {
    EXPECT_EQ(NowPlayingParser::helperLine(R"({"event":"unavailable"})"), NowPlayingEvent::unavailable("Unknown"));
    EXPECT_EQ(NowPlayingParser::helperLine(R"({"event":"unavailable","reason":""})"), NowPlayingEvent::unavailable(""));
    EXPECT_EQ(NowPlayingParser::helperLine(R"({"event":"unavailable","reason":" as sent "})"),
              NowPlayingEvent::unavailable(" as sent "));
}

TEST(NowPlayingParser, MusicNotifications) {
    const nlohmann::json paused = {{"Player State", "Paused"}, {"Name", "Song"}, {"Total Time", 215000}};
    const auto event = NowPlayingParser::music(paused, 1000);
    ASSERT_TRUE(event && event->track);
    EXPECT_EQ(event->track->title, "Song");
    EXPECT_FALSE(event->track->isPlaying);
    EXPECT_EQ(event->track->duration, 215);
    EXPECT_FALSE(event->track->elapsed);
    EXPECT_FALSE(event->track->elapsedAt);
    EXPECT_EQ(event->track->app, "Music");
    EXPECT_EQ(event->track->bundleID, "com.apple.Music");
    EXPECT_EQ(event->track->origin, Origin::music);

    const auto stream = NowPlayingParser::music(
        {{"Player State", "Playing"}, {"Stream Title", "Radio"}, {"Album Artist", "Band"}}, 1000);
    ASSERT_TRUE(stream && stream->track);
    EXPECT_EQ(stream->track->title, "Radio");
    EXPECT_EQ(stream->track->artist, "Band");
    EXPECT_TRUE(stream->track->isPlaying);
}

TEST(NowPlayingParser, SpotifyNotifications) {
    const auto event = NowPlayingParser::spotify({{"Player State", "Playing"},
                                                  {"Name", "Song"},
                                                  {"Artist", "A"},
                                                  {"Duration", 200000},
                                                  {"Playback Position", 12.5}},
                                                 5000);
    ASSERT_TRUE(event && event->track);
    EXPECT_EQ(event->track->elapsed, 12.5);
    EXPECT_EQ(event->track->elapsedAt, 5000);
    EXPECT_EQ(event->track->duration, 200);
    EXPECT_EQ(event->track->app, "Spotify");
    EXPECT_EQ(event->track->bundleID, "com.spotify.client");
    EXPECT_EQ(event->track->origin, Origin::spotify);

    const auto withoutPosition = NowPlayingParser::spotify({{"Player State", "Paused"}, {"Name", "Song"}}, 5000);
    ASSERT_TRUE(withoutPosition && withoutPosition->track);
    EXPECT_FALSE(withoutPosition->track->elapsed);
    EXPECT_FALSE(withoutPosition->track->elapsedAt);
}

TEST(NowPlayingParser, NotificationsThatTellNothingOrStop) {
    struct Case {
        const char* name;
        nlohmann::json userInfo;
        bool spotify;
        std::optional<Kind> kind;
    };
    const Case cases[] = {
        {"Spotify without a name", {{"Player State", "Playing"}, {"Stream Title", "Radio"}}, true, std::nullopt},
        {"a state that is not text", {{"Player State", 1}, {"Name", "Song"}}, false, std::nullopt},
        {"no state", {{"Name", "Song"}}, true, std::nullopt},
        {"not a dictionary", nlohmann::json::array({"Player State"}), false, std::nullopt},
        {"Music stopped with a title", {{"Player State", "Stopped"}, {"Name", "Song"}}, false, Kind::stopped},
        {"Spotify stopped with a title", {{"Player State", "Stopped"}, {"Name", "Song"}}, true, Kind::stopped},
        {"Music with a blank name and nothing else", {{"Player State", "Playing"}, {"Name", " "}}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto event =
            c.spotify ? NowPlayingParser::spotify(c.userInfo, 0) : NowPlayingParser::music(c.userInfo, 0);
        ASSERT_EQ(event.has_value(), c.kind.has_value());
        if (event) {
            EXPECT_EQ(event->kind, *c.kind);
        }
    }
}

TEST(NowPlayingParser, ValueReaders) {
    const nlohmann::json values = {{"text", "  a\n"}, {"blank", " \t"}, {"int", 3}, {"negative", -1},
                                   {"real", 2.5},     {"string", "4"},  {"zero", 0}};
    EXPECT_EQ(NowPlayingParser::text(&values.at("text")), "a");
    EXPECT_FALSE(NowPlayingParser::text(&values.at("blank")));
    EXPECT_FALSE(NowPlayingParser::text(&values.at("int")));
    EXPECT_FALSE(NowPlayingParser::text(nullptr));
    EXPECT_EQ(NowPlayingParser::number(&values.at("int")), 3);
    EXPECT_EQ(NowPlayingParser::number(&values.at("real")), 2.5);
    EXPECT_EQ(NowPlayingParser::number(&values.at("zero")), 0);
    EXPECT_FALSE(NowPlayingParser::number(&values.at("negative")));
    EXPECT_FALSE(NowPlayingParser::number(&values.at("string")));
}

}  // namespace now_playing_parser_test
}  // namespace nimbril::testing
