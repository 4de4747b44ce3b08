#include "app/gallery/ambient_scenarios.h"

namespace nimbril::AmbientScenarios {
namespace {

// A talk paused in a browser: no album, no artwork.
NowPlayingTrack video(double now) {
    NowPlayingTrack track;
    track.title = "Designing for the notch: a quiet status bar";
    track.artist = "WWDC Talks";
    track.isPlaying = false;
    track.duration = 1738;
    track.elapsed = 588;
    track.elapsedAt = now;
    track.app = "Google Chrome";
    track.bundleID = "com.google.Chrome";
    return track;
}

}  // namespace

std::vector<Scenario> nowPlaying(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    using Phase = MeetingPlanner::Phase;
    const Vesk playing = fixtures.nowPlayingCard(fixtures.song());
    NowPlayingTrack pausedTrack = fixtures.song();
    pausedTrack.isPlaying = false;
    // Paused a moment ago: the source keeps the card running through its grace period.
    const Vesk paused = fixtures.nowPlayingCard(pausedTrack, VeskState::Running);
    const Vesk longCard = fixtures.nowPlayingCard(fixtures.longSong());
    const Vesk videoCard = fixtures.nowPlayingCard(video(fixtures.now), VeskState::Idle);

    const std::string key = AmbientFixtures::nowPlayingSource().id;
    const NotchLayout earLayout = layoutOf({ear(key, EarRule::WhenActive)}, {}, {});
    const NotchLayout labelledEar = layoutOf({ear(key, EarRule::WhenActive, ChipStyle::LabelAndValue)}, {}, {});
    const NotchLayout oneRow = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    const NotchLayout withCalendar =
        layoutOf({}, {}, {panel(key, PanelSize::Row), panel(AmbientFixtures::calendarSource().id, PanelSize::Row)});
    const NotchLayout withWeather =
        layoutOf({}, {}, {panel(key, PanelSize::Tile), panel(AmbientFixtures::weatherSource().id, PanelSize::Tile)});

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards, const NotchLayout& layout) {
        scenes.emplace_back(std::move(name), kind, std::move(cards)).layout = layout;
    };
    add("A10-nowplaying-ear-playing", Kind::compact, {playing}, earLayout);
    add("A11-nowplaying-ear-paused", Kind::compact, {paused}, earLayout);
    add("A12-nowplaying-ear-long", Kind::compact, {longCard}, labelledEar);
    add("A13-nowplaying-hero", Kind::expanded, {playing}, oneRow);
    add("A14-nowplaying-hero-video-paused", Kind::expanded, {videoCard}, oneRow);
    add("A15-nowplaying-rows", Kind::expanded, {longCard, fixtures.calendarCard(Phase::soon)}, withCalendar);
    add("A16-nowplaying-tiles", Kind::expanded, {paused, dayWeather(fixtures)}, withWeather);
    add("A17-nowplaying-row-no-artwork", Kind::expanded, {videoCard, fixtures.calendarCard(Phase::later)},
        withCalendar);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
