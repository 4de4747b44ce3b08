#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/render/layouts/media/media_scrubber.h"
#include "app/render/layouts/media/media_texts.h"
#include "app/render/layouts/media/media_transport.h"

namespace nimbril {
namespace media_texts_test {

using Text = std::optional<std::string>;

MediaContent song(Text artist, Text album, Text app) {
    MediaContent content;
    content.title = "Song";
    content.artist = std::move(artist);
    content.album = std::move(album);
    content.app = std::move(app);
    return content;
}

TEST(MediaLines, RowKeepsAnEmptyArtistAndTheHeroDropsIt) {
    struct Case {
        MediaContent content;
        Text row;
        Text hero;
    };
    const Case cases[] = {
        {song({}, {}, {}), std::nullopt, std::nullopt},
        {song("Ann", {}, "Music"), "Ann", "Ann \u00B7 Music"},
        {song({}, {}, "Music"), "Music", "Music"},
        {song("", "Blue", "Music"), "", "Blue"},
        {song("Ann", "Blue", "Music"), "Ann", "Ann \u00B7 Blue"},
        {song("", "", "Music"), "", std::nullopt},  // an empty album still stands for the app
        {song("", {}, ""), "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaTexts::rowLine(c.content), c.row) << c.content.artist.value_or("-");
        EXPECT_EQ(MediaTexts::heroLine(c.content), c.hero) << c.content.artist.value_or("-");
    }
}

TEST(MediaLines, SpokenLabelAndGlanceFollowPlaying) {
    MediaContent paused = song({}, {}, {});
    EXPECT_EQ(MediaTexts::accessibilityLabel(paused), "Song, paused");
    EXPECT_EQ(MediaTexts::glance(paused).symbol, "pause.fill");
    EXPECT_EQ(MediaTexts::glance(paused).spoken, "Paused");
    MediaContent playing = song("Ann", {}, {});
    playing.isPlaying = true;
    EXPECT_EQ(MediaTexts::accessibilityLabel(playing), "Song, Ann, playing");
    EXPECT_EQ(MediaTexts::glance(playing).symbol, "waveform");
    EXPECT_EQ(MediaTexts::glance(playing).spoken, "Playing");
}

TEST(MediaArtworkPlaceholder, CardIconThenSourceIconThenCircle) {
    Vesk vesk;
    EXPECT_EQ(MediaTexts::placeholderSymbol(vesk), "circle.fill");
    vesk.source.icon = "music.note";
    EXPECT_EQ(MediaTexts::placeholderSymbol(vesk), "music.note");
    vesk.payload.icon = "radio";
    EXPECT_EQ(MediaTexts::placeholderSymbol(vesk), "radio");
}

TEST(MediaScrubber, ElapsedBarAndRemainingAtATick) {
    constexpr double kAt = 1781000000;
    struct Case {
        const char* name;
        std::optional<double> duration;
        std::optional<double> elapsed;
        bool playing;
        double now;  // seconds after the measurement
        ScrubberLine line;
    };
    const Case cases[] = {
        {"no length", 0.0, 5.0, false, 0, {"0:05", std::nullopt, "-0:00"}},
        {"no length while playing", 0.0, 5.0, true, 3, {"0:00", std::nullopt, "-0:00"}},
        {"missing duration", std::nullopt, 5.0, false, 0, {"0:05", std::nullopt, "-0:00"}},
        {"half a track", 200.0, 65.0, true, 35, {"1:40", 0.5, "-1:40"}},
        {"paused stays still", 200.0, 65.0, false, 35, {"1:05", 0.325, "-2:15"}},
        {"past the end", 200.0, 190.0, true, 60, {"3:20", 1.0, "-0:00"}},
        {"hours", 7200.0, 3723.0, false, 0, {"1:02:03", 3723.0 / 7200, "-57:57"}},
        {"an hour left", 3725.0, 125.0, false, 0, {"2:05", 125.0 / 3725, "-1:00:00"}},
        {"no position", 100.0, std::nullopt, true, 0, {"0:00", 0.0, "-1:40"}},
    };
    for (const Case& c : cases) {
        MediaContent content = song({}, {}, {});
        content.duration = c.duration;
        content.elapsed = c.elapsed;
        content.elapsedAt = kAt;
        content.isPlaying = c.playing;
        EXPECT_EQ(scrubberLine(content, kAt + c.now), c.line) << c.name;
        EXPECT_EQ(MediaTexts::showsScrubber(content), c.duration && c.elapsed) << c.name;
    }
}

TEST(MediaTransport, SizesFollowTheSymbolSize) {
    EXPECT_DOUBLE_EQ(MediaTransport::gap(11, std::nullopt), 14.3);
    EXPECT_DOUBLE_EQ(MediaTransport::gap(17, std::nullopt), 22.1);
    EXPECT_DOUBLE_EQ(MediaTransport::gap(11, 4.0), 4);

    VeskAction play = VeskAction::button("play", "Play", VeskAction::Role::Primary, "play.fill");
    VeskAction skip = VeskAction::button("skip", "Skip", VeskAction::Role::Destructive);
    VeskAction noIcon = VeskAction::button("next", "Next", VeskAction::Role::Default, "");
    struct Case {
        VeskAction action;
        double size;
        MediaTransport::Button button;
    };
    const Case cases[] = {
        {play, 17, {"play.fill", 21.25, 32.3, true}},
        {play, 11, {"play.fill", 13.75, 20.9, true}},
        {skip, 11, {"circle", 11, 20.9, false}},
        {noIcon, 11, {"circle", 11, 20.9, false}},
    };
    for (const Case& c : cases) {
        const auto button = MediaTransport::button(c.action, c.size);
        EXPECT_EQ(button.symbol, c.button.symbol) << c.action.id;
        EXPECT_DOUBLE_EQ(button.symbolSize, c.button.symbolSize) << c.action.id;
        EXPECT_DOUBLE_EQ(button.frame, c.button.frame) << c.action.id;
        EXPECT_EQ(button.isPrimary, c.button.isPrimary) << c.action.id;
    }
}

}  // namespace media_texts_test
}  // namespace nimbril
