#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/scenario_builders.h"
#include "app/model/media_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace ambient_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;
using Phase = MeetingPlanner::Phase;

// A Thursday afternoon in June, at 14:25:20 in Berlin.
const double kNow = wallClock("Europe/Berlin", 2026, 6, 11, 14, 25, 20);

// The zone and locale pinned, and a check that they took.
class AmbientScenes : public ::testing::Test {
protected:
    AmbientScenes() : m_pinned("en_US", "Europe/Berlin") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "Europe/Berlin");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ambient-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { std::filesystem::remove_all(root); }
    AmbientFixtures fixtures(double now = kNow) {
        std::filesystem::create_directories(root);
        return AmbientFixtures(now, root.string());
    }

private:
    PinnedLocale m_pinned;
};

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
    if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
    return *found;
}

TEST_F(AmbientScenes, SixtyOneScenesInTheFamiliesOrder) {
    const std::vector<std::string> expected = {"A10-nowplaying-ear-playing",
                                               "A11-nowplaying-ear-paused",
                                               "A12-nowplaying-ear-long",
                                               "A13-nowplaying-hero",
                                               "A14-nowplaying-hero-video-paused",
                                               "A15-nowplaying-rows",
                                               "A16-nowplaying-tiles",
                                               "A17-nowplaying-row-no-artwork",
                                               "A20-calendar-permission",
                                               "A21-calendar-permission-hover",
                                               "A22-calendar-denied",
                                               "A22b-calendar-no-accounts",
                                               "A23-calendar-later-row",
                                               "A24-calendar-soon-ear",
                                               "A25-calendar-starting-peek",
                                               "A26-calendar-starting-row",
                                               "A27-calendar-in-progress-ear",
                                               "A28-calendar-in-progress-row",
                                               "A29-calendar-hero",
                                               "A2a-calendar-clear-row",
                                               "A2b-calendar-clear-empty-tomorrow",
                                               "A2c-calendar-long-title",
                                               "A2d-calendar-long-title-ear",
                                               "A2e-calendar-tiles",
                                               "A30-weather-setup",
                                               "A31-weather-setup-hover",
                                               "A32-weather-loading-tile",
                                               "A33-weather-tile",
                                               "A34-weather-row",
                                               "A35-weather-hero",
                                               "A36-weather-ear",
                                               "A37-weather-offline",
                                               "A38-weather-stale-tile",
                                               "A39-weather-not-found",
                                               "A3a-weather-long-city-tile",
                                               "A3b-weather-location-denied",
                                               "A3e-weather-location-failed",
                                               "A3c-weather-setup-tile",
                                               "A3d-weather-setup-lone-tile",
                                               "A40-battery-low-ear",
                                               "A41-battery-low-peek",
                                               "A42-battery-critical-peek",
                                               "A43-battery-charging-peek",
                                               "A44-battery-quiet-ear",
                                               "A45-battery-tiles",
                                               "A46-battery-rows",
                                               "A47-battery-desktop-no-battery",
                                               "A50-system-tiles",
                                               "A51-system-rows",
                                               "A52-system-cpu-hero",
                                               "A53-system-cpu-alert-peek",
                                               "A54-system-cpu-alert-ear",
                                               "A55-system-cpu-alert-rows",
                                               "A56-system-memory-alert-peek",
                                               "A57-system-disk-alert-peek",
                                               "A58-system-disk-alert-tiles",
                                               "A59-system-measuring-tiles",
                                               "A60-ambient-ears",
                                               "A61-ambient-ears-alerting",
                                               "A62-ambient-panel",
                                               "A63-update-waiting"};
    std::vector<std::string> names;
    for (const Scenario& scene : ScenarioBuilders::ambient(kNow)) {
        names.push_back(scene.name);
        EXPECT_TRUE(scene.layout) << scene.name;
        EXPECT_EQ(scene.geometry, Scenario::builtInDisplay()) << scene.name;
        // Every card of a scene has an id of its own.
        std::vector<std::string> ids;
        for (const Vesk& vesk : scene.vesks) ids.push_back(vesk.payload.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << scene.name;
    }
    EXPECT_EQ(names, expected);
}

TEST_F(AmbientScenes, TwoBuildsAtOneMomentAreAlike) {
    const std::vector<Scenario> first = ScenarioBuilders::ambient(kNow);
    const std::vector<Scenario> second = ScenarioBuilders::ambient(kNow);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].vesks, second[i].vesks) << first[i].name;
        EXPECT_EQ(first[i].layout, second[i].layout) << first[i].name;
        EXPECT_EQ(first[i].kind, second[i].kind) << first[i].name;
        EXPECT_EQ(first[i].hoveredVeskID, second[i].hoveredVeskID) << first[i].name;
    }
}

TEST_F(AmbientScenes, TheMeetingsTimesFollowThePhase) {
    const AmbientFixtures made = fixtures();
    const MeetingEvent meeting = made.meeting();
    EXPECT_EQ(meeting.start, kNow + 720);
    EXPECT_EQ(meeting.end, kNow + 2520);
    ASSERT_TRUE(meeting.join);
    EXPECT_EQ(meeting.join->service, JoinLink::Service::zoom);
    EXPECT_TRUE(meeting.join->isWeb());
    EXPECT_TRUE(meeting.join->url.ends_with("/j/81234567890")) << meeting.join->url;
    struct Case {
        Phase phase;
        double start;  // from now
        double end;
        VeskState state;
    };
    const Case cases[] = {{Phase::later, 8400, 10200, VeskState::Idle},
                          {Phase::soon, 720, 2520, VeskState::Running},
                          {Phase::starting, -40, 1760, VeskState::Attention},
                          {Phase::inProgress, -1080, 1620, VeskState::Running}};
    for (const Case& c : cases) {
        const Vesk card = made.calendarCard(c.phase);
        const auto* countdown = card.payload.content.as<CountdownContent>();
        ASSERT_TRUE(countdown);
        EXPECT_EQ(card.payload.id, "builtin.calendar/next");
        EXPECT_EQ(card.payload.state, c.state);
        if (c.phase == Phase::inProgress) {
            EXPECT_EQ(countdown->startedAt, kNow + c.start);
            EXPECT_EQ(countdown->target, kNow + c.end);
        } else {
            EXPECT_EQ(countdown->target, kNow + c.start);
            EXPECT_EQ(card.payload.facts.front().value, TypedValue::date(kNow + c.end));
        }
        EXPECT_FALSE(card.loudUntil);
    }
    EXPECT_EQ(made.calendarCard(Phase::starting, std::nullopt, true).loudUntil, kNow + 4);
}

TEST_F(AmbientScenes, TheClearCardNamesTomorrowsStandupAtHalfPastNineAcrossAClockChange) {
    struct Case {
        double now;
        double standup;
    };
    // The evening before the clocks go forward and before they go back.
    const Case cases[] = {
        {kNow, wallClock("Europe/Berlin", 2026, 6, 12, 9, 30)},
        {wallClock("Europe/Berlin", 2026, 3, 28, 18, 0), wallClock("Europe/Berlin", 2026, 3, 29, 9, 30)},
        {wallClock("Europe/Berlin", 2026, 10, 24, 18, 0), wallClock("Europe/Berlin", 2026, 10, 25, 9, 30)},
    };
    for (const Case& c : cases) {
        const AmbientFixtures made = fixtures(c.now);
        const Vesk clear = made.calendarClear(true);
        EXPECT_EQ(clear.payload.subtitle, "Tomorrow: Standup");
        const auto* stat = clear.payload.content.as<StatContent>();
        ASSERT_TRUE(stat);
        EXPECT_EQ(stat->value, TypedValue::date(c.standup));
        EXPECT_FALSE(made.calendarClear(false).payload.subtitle);
    }
}

TEST_F(AmbientScenes, TheForecastsHoursStartAtTheNextWholeHour) {
    const AmbientFixtures made = fixtures();
    const double nextHour = wallClock("Europe/Berlin", 2026, 6, 11, 15, 0);
    for (const bool night : {false, true}) {
        const WeatherForecast forecast = made.forecast(1, night);
        ASSERT_EQ(forecast.hours.size(), 12u);
        EXPECT_EQ(forecast.hours.front().time, nextHour);
        EXPECT_EQ(forecast.hours.back().time, nextHour + 11 * 3600);
        EXPECT_EQ(forecast.temperature, night ? 14.4 : 18.3);
        EXPECT_EQ(forecast.recent.back(), forecast.temperature);
        EXPECT_EQ(forecast.isDay, !night);
        for (const auto& hour : forecast.hours) EXPECT_EQ(hour.isDay, !night);
        EXPECT_EQ(forecast.fetchedAt, kNow);
    }
    EXPECT_EQ(made.forecast(1, false, kNow - 10800).fetchedAt, kNow - 10800);
    // Around the night the clocks go back, the hour 02:00 comes twice.
    const double firstTwo = wallClock("Europe/Berlin", 2026, 10, 25, 2, 0);
    struct Case {
        double now;
        double firstHour;
    };
    const Case cases[] = {
        {firstTwo + 1800, firstTwo + 3600},
        {firstTwo + 3600 + 1800, firstTwo + 7200},
        {wallClock("Europe/Berlin", 2026, 3, 29, 1, 30), wallClock("Europe/Berlin", 2026, 3, 29, 3, 0)}};
    for (const Case& c : cases) EXPECT_EQ(fixtures(c.now).forecast(1, false).hours.front().time, c.firstHour) << c.now;
    EXPECT_EQ(made.longPlace.name.size(), 40u);
}

TEST_F(AmbientScenes, NowPlayingCardsKeepTheirStatesAndArtwork) {
    const std::vector<Scenario> scenes = AmbientScenarios::nowPlaying(fixtures());
    struct Case {
        std::string scene;
        VeskState state;
        bool playing;
        bool artwork;
        std::string icon;
    };
    const Case cases[] = {{"A10-nowplaying-ear-playing", VeskState::Running, true, true, "music.note"},
                          {"A11-nowplaying-ear-paused", VeskState::Running, false, true, "music.note"},
                          {"A12-nowplaying-ear-long", VeskState::Running, true, true, "music.note"},
                          {"A14-nowplaying-hero-video-paused", VeskState::Idle, false, false, "play.rectangle.fill"}};
    for (const Case& c : cases) {
        const VeskPayload& card = named(scenes, c.scene).vesks.front().payload;
        const auto* media = card.content.as<MediaContent>();
        ASSERT_TRUE(media) << c.scene;
        EXPECT_EQ(card.state, c.state) << c.scene;
        EXPECT_EQ(media->isPlaying, c.playing) << c.scene;
        EXPECT_EQ(media->artwork.has_value(), c.artwork) << c.scene;
        EXPECT_EQ(card.icon, c.icon) << c.scene;
        EXPECT_EQ(card.actions.at(1).label, c.playing ? "Pause" : "Play") << c.scene;
    }
    const VeskPayload& longCard = named(scenes, "A12-nowplaying-ear-long").vesks[0].payload;
    EXPECT_EQ(longCard.title.size(), 63u);
    EXPECT_EQ(longCard.subtitle->size(), 62u);
}

TEST_F(AmbientScenes, CalendarFacts) {
    const std::vector<Scenario> scenes = AmbientScenarios::calendar(fixtures());
    for (const Scenario& scene : scenes) {
        const bool starting = scene.name.find("-starting-") != std::string::npos;
        EXPECT_EQ(scene.vesks.front().loudUntil.has_value(), starting) << scene.name;
        for (std::size_t i = 1; i < scene.vesks.size(); ++i) EXPECT_FALSE(scene.vesks[i].loudUntil) << scene.name;
    }
    const Scenario& plain = named(scenes, "A20-calendar-permission");
    const Scenario& hover = named(scenes, "A21-calendar-permission-hover");
    EXPECT_EQ(plain.vesks, hover.vesks);
    EXPECT_EQ(plain.layout, hover.layout);
    EXPECT_FALSE(plain.hoveredVeskID);
    EXPECT_EQ(hover.hoveredVeskID, "builtin.calendar/next");
    const VeskPayload& longTitle = named(scenes, "A2c-calendar-long-title").vesks[0].payload;
    EXPECT_EQ(longTitle.title.size(), 78u);
    for (const VeskAction& action : longTitle.actions) EXPECT_NE(action.label, "Join");
    EXPECT_EQ(longTitle.actions.size(), 1u);
}

TEST_F(AmbientScenes, WeatherFacts) {
    const std::vector<Scenario> scenes = AmbientScenarios::weather(fixtures());
    EXPECT_EQ(named(scenes, "A39-weather-not-found").vesks[0].payload.subtitle,
              "Couldn’t find “Atlantis”. Try another spelling.");
    const Vesk& stale = named(scenes, "A38-weather-stale-tile").vesks[0];
    EXPECT_TRUE(stale.isStale);
    EXPECT_EQ(stale.receivedAt, kNow - 10800);
    EXPECT_EQ(stale.payload.staleAfter, kNow - 3600);
    for (const Scenario& scene : scenes) {
        const bool ear = scene.name == "A36-weather-ear";
        EXPECT_EQ(scene.kind == Scenario::Kind::compact, ear) << scene.name;
        EXPECT_EQ(scene.vesks[0].payload.icon == "moon.stars.fill", ear) << scene.name;
        if (!scene.vesks[0].isStale) {
            EXPECT_EQ(scene.vesks[0].receivedAt, kNow) << scene.name;
        }
    }
}

TEST_F(AmbientScenes, BatteryAndSystemFacts) {
    const AmbientFixtures made = fixtures();
    const std::vector<Scenario> battery = AmbientScenarios::battery(made);
    const Vesk& low = named(battery, "A40-battery-low-ear").vesks[0];
    EXPECT_EQ(low.payload.title, "Battery low");
    EXPECT_EQ(low.payload.state, VeskState::Attention);
    EXPECT_EQ(low.loudUntil, kNow + 4);
    EXPECT_EQ(named(battery, "A41-battery-low-peek").vesks[0], low);
    EXPECT_EQ(named(battery, "A46-battery-rows").vesks[0], low);
    struct Case {
        std::string scene;
        std::string title;
        VeskState state;
        bool loud;
    };
    const Case cases[] = {{"A42-battery-critical-peek", "Battery very low", VeskState::Attention, true},
                          {"A43-battery-charging-peek", "Charging", VeskState::Success, true},
                          {"A44-battery-quiet-ear", "Battery", VeskState::Idle, false},
                          {"A45-battery-tiles", "Battery", VeskState::Idle, false}};
    for (const Case& c : cases) {
        const Vesk& card = named(battery, c.scene).vesks[0];
        EXPECT_EQ(card.payload.title, c.title) << c.scene;
        EXPECT_EQ(card.payload.state, c.state) << c.scene;
        EXPECT_EQ(card.loudUntil.has_value(), c.loud) << c.scene;
    }
    for (const Vesk& card : named(battery, "A47-battery-desktop-no-battery").vesks)
        EXPECT_NE(card.source.id, "builtin.battery");

    const std::vector<Scenario> system = AmbientScenarios::system(made);
    const VeskPayload& busy = named(system, "A53-system-cpu-alert-peek").vesks[0].payload;
    const auto* stat = busy.content.as<StatContent>();
    ASSERT_TRUE(stat && stat->series);
    EXPECT_EQ(stat->series->size(), 12u);
    EXPECT_EQ(stat->series->back(), 0.96);
    EXPECT_EQ(busy.subtitle, "Mostly Google Chrome");
    const VeskPayload& disk = named(system, "A57-system-disk-alert-peek").vesks[0].payload;
    EXPECT_EQ(disk.subtitle, "7.4 GB left on /");
    EXPECT_EQ(named(system, "A51-system-rows").vesks[2].payload.subtitle, "Free of 494 GB · /");
}

TEST_F(AmbientScenes, TheAlertingSceneEndsWithTheLoudBatteryAndTheUpdateComesLast) {
    const std::vector<Scenario> scenes = AmbientScenarios::combined(fixtures());
    const auto ids = [](const Scenario& scene) {
        std::vector<std::string> made;
        for (const Vesk& vesk : scene.vesks) made.push_back(vesk.payload.id);
        return made;
    };
    EXPECT_EQ(ids(named(scenes, "A61-ambient-ears-alerting")),
              (std::vector<std::string>{"builtin.nowplaying/current", "builtin.calendar/next",
                                        "builtin.weather/current", "builtin.system/cpu", "builtin.system/memory",
                                        "builtin.system/disk", "builtin.battery/internal"}));
    EXPECT_TRUE(named(scenes, "A61-ambient-ears-alerting").vesks.back().loudUntil);
    const Scenario& update = named(scenes, "A63-update-waiting");
    EXPECT_EQ(update.vesks.back().payload.id, "nimbril/update");
    for (const auto& item : update.layout->panel) EXPECT_NE(item.key.rfind("nimbril", 0), 0u);
    for (const Vesk& vesk : named(scenes, "A60-ambient-ears").vesks) EXPECT_FALSE(vesk.loudUntil);
}

// The cover is written whole, kept when it reads back, and drawn again over a broken file.
TEST_F(AmbientScenes, TheCoverIsRedrawnWhenItDoesNotReadBack) {
    const AmbientFixtures made = fixtures();
    const std::string url = made.song().artwork.value();
    ASSERT_EQ(url.rfind("file://", 0), 0u);
    const std::filesystem::path file = url.substr(7);
    EXPECT_EQ(file.filename(), "ambient-artwork-a.png");
    const QImage cover(QString::fromStdString(file.string()));
    ASSERT_EQ(cover.size(), QSize(600, 600));
    // The upper left corner is colour set A's deep blue.
    const QColor corner = cover.pixelColor(2, 2);
    EXPECT_NEAR(corner.redF(), 0.10, 0.05);
    EXPECT_NEAR(corner.blueF(), 0.34, 0.05);
    // Kept, whatever colours are asked for later.
    const auto written = std::filesystem::last_write_time(file);
    AmbientFixtures::artwork("ambient-artwork-a", AmbientFixtures::coloursB(), root.string());
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    // Cut short: drawn again.
    std::filesystem::resize_file(file, 100);
    fixtures();
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(600, 600));
}

}  // namespace ambient_scenarios_test
}  // namespace nimbril
