#include "app/sources/builtins/clock/clock_presenter.h"

#include <gtest/gtest.h>

#include "tests/support/wall_clock.h"

namespace nimbril {
namespace clock_presenter_test {

using namespace testing;
using ClockPlaces::Place;

const std::string kMinus = "\u2212";

class ClockPresenterTest : public ::testing::Test {
protected:
    PinnedLocale pinned{"en_US", "America/Los_Angeles"};
};

TEST_F(ClockPresenterTest, UtcText) {
    struct Case {
        double seconds;
        std::string text;
    };
    const Case cases[] = {
        {0, "UTC"}, {19800, "UTC+5:30"}, {-10800, "UTC" + kMinus + "3"}, {32400, "UTC+9"}, {20700, "UTC+5:45"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockPresenter::utcText(c.seconds), c.text) << c.seconds;
}

TEST_F(ClockPresenterTest, DayTexts) {
    // 2026-06-09 23:30 in Los Angeles is 06:30 UTC on the 10th.
    const double evening = wallClock("America/Los_Angeles", 2026, 6, 9, 23, 30);
    struct Case {
        const char* zone;
        const char* local;
        std::string text;
    };
    const Case cases[] = {
        {"Asia/Tokyo", "America/Los_Angeles", "Tomorrow"},       {"America/Denver", "America/Los_Angeles", "Tomorrow"},
        {"America/Los_Angeles", "America/Los_Angeles", "Today"}, {"Pacific/Honolulu", "America/Los_Angeles", "Today"},
        {"Pacific/Pago_Pago", "Pacific/Kiritimati", "-2 days"},  {"Pacific/Kiritimati", "Pacific/Pago_Pago", "+2 days"},
        {"America/Los_Angeles", "Asia/Tokyo", "Today"},
    };
    // Otherwise 2026-06-10 10:30 UTC: 03:30 in Los Angeles and 19:30 in Tokyo on the 10th, 23:30 on the 9th in Pago
    // Pago (−11), 00:30 on the 11th in Kiritimati (+14).
    const double late = wallClock("UTC", 2026, 6, 10, 10, 30);
    for (const Case& c : cases) {
        const double at = std::string(c.local) == "America/Los_Angeles" ? evening : late;
        EXPECT_EQ((ClockPresenter{c.local, "en_US"}.dayText(c.zone, at)), c.text) << c.zone << " from " << c.local;
    }
    EXPECT_EQ(ClockPresenter::dayOffset("Pacific/Kiritimati", "Pacific/Pago_Pago", late), 2);
    EXPECT_EQ((ClockPresenter{"Asia/Tokyo", "en_US"}.dayText("America/Los_Angeles", evening)), "Yesterday");
}

TEST_F(ClockPresenterTest, DaytimeIsSixToSeventeenFiftyNine) {
    struct Case {
        int hour;
        int minute;
        bool day;
    };
    const Case cases[] = {{6, 0, true}, {17, 59, true}, {5, 59, false}, {18, 0, false}, {0, 0, false}, {12, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ClockPresenter::isDaytime("Europe/Paris", wallClock("Europe/Paris", 2026, 6, 9, c.hour, c.minute)),
                  c.day)
            << c.hour << ":" << c.minute;
}

TEST_F(ClockPresenterTest, PlaceCards) {
    const double juneEvening = wallClock("America/Los_Angeles", 2026, 6, 9, 19, 0);
    const ClockPresenter presenter{"America/Los_Angeles", "en_US"};

    const ShownVesk tokyo = presenter.vesk(Place{"Tokyo", "Asia/Tokyo", "TYO"}, juneEvening);
    EXPECT_EQ(tokyo.state, VeskState::Idle);
    EXPECT_EQ(tokyo.title, "Tokyo");
    EXPECT_EQ(tokyo.subtitle, "+16h \u00B7 Tomorrow");
    EXPECT_EQ(tokyo.icon, "sun.max.fill");  // 11:00 there
    EXPECT_EQ(tokyo.content, LayoutContent(StatContent{TypedValue::clock("Asia/Tokyo"), {}, {}, {}, {}}));
    EXPECT_EQ(tokyo.facts, (std::vector<Fact>{{"Time zone", TypedValue::text("Japan Standard Time")},
                                              {"UTC offset", TypedValue::text("UTC+9")}}));
    EXPECT_EQ(tokyo.short_, "TYO");
    EXPECT_TRUE(tokyo.actions.empty());

    const ShownVesk home = presenter.vesk(Place{"Los Angeles", "America/Los_Angeles", "LA"}, juneEvening);
    EXPECT_EQ(home.subtitle, "Local time");
    EXPECT_EQ(home.icon, "moon.fill");
    EXPECT_EQ(home.facts, (std::vector<Fact>{{"Time zone", TypedValue::text("Pacific Daylight Time")},
                                             {"UTC offset", TypedValue::text("UTC" + kMinus + "7")}}));

    // Another identifier with the same offset is not local time.
    const ShownVesk vancouver = presenter.vesk(Place{"Vancouver", "America/Vancouver", "YVR"}, juneEvening);
    EXPECT_EQ(vancouver.subtitle, "Same time \u00B7 Today");

    // A zone the system cannot load is drawn in the local one.
    const ShownVesk nowhere = presenter.vesk(Place{"Nowhere", "Mars/Olympus", "NOW"}, juneEvening);
    EXPECT_EQ(nowhere.subtitle, "Local time");

    // A fixed offset has no zone name.
    const ShownVesk offset = presenter.vesk(Place{"UTC+5:30", "GMT+05:30", "UTC+5:30"}, juneEvening);
    EXPECT_EQ(offset.facts, (std::vector<Fact>{{"UTC offset", TypedValue::text("UTC+5:30")}}));
    EXPECT_EQ(offset.subtitle, "+12h 30m \u00B7 Tomorrow");
}

TEST_F(ClockPresenterTest, UnknownCard) {
    const ShownVesk card = ClockPresenter{"UTC", "en_US"}.unknown("Atlantis");
    EXPECT_EQ(card.title, "Can\u2019t find \u201CAtlantis\u201D");
    EXPECT_EQ(card.subtitle, "Try a city, or a zone like Europe/Paris.");
    EXPECT_EQ(card.icon, "globe");
    EXPECT_EQ(card.content, LayoutContent(StatContent{TypedValue::text("\u2014"), {}, {}, {}, {}}));
    EXPECT_TRUE(card.facts.empty());
    EXPECT_TRUE(card.actions.empty());
    EXPECT_FALSE(card.short_);
}

TEST_F(ClockPresenterTest, NextChange) {
    const Place paris{"Paris", "Europe/Paris", "PAR"};
    const Place berlin{"Berlin", "Europe/Berlin", "BER"};
    const Place tokyo{"Tokyo", "Asia/Tokyo", "TYO"};
    struct Case {
        const char* name;
        const char* local;
        std::vector<Place> places;
        double after;
        std::optional<double> next;
    };
    const auto at = [](const char* zone, int month, int day, int hour, int minute) {
        return wallClock(zone, 2026, month, day, hour, minute);
    };
    const Case cases[] = {
        {"17:30 in Paris: the moon at 18:00",
         "Europe/Paris",
         {paris},
         at("Europe/Paris", 6, 9, 17, 30),
         at("Europe/Paris", 6, 9, 18, 0)},
        {"exactly 18:00: the next is midnight",
         "Europe/Paris",
         {paris},
         at("Europe/Paris", 6, 9, 18, 0),
         at("Europe/Paris", 6, 10, 0, 0)},
        {"05:00: the sun at 06:00",
         "Europe/Paris",
         {paris},
         at("Europe/Paris", 6, 9, 5, 0),
         at("Europe/Paris", 6, 9, 6, 0)},
        {"the local midnight comes first",
         "America/Los_Angeles",
         {paris},
         at("America/Los_Angeles", 6, 9, 23, 30),
         at("America/Los_Angeles", 6, 10, 0, 0)},
        {"Tokyo's evening",
         "Europe/Paris",
         {paris, tokyo},
         at("Asia/Tokyo", 6, 9, 17, 50),
         at("Asia/Tokyo", 6, 9, 18, 0)},
        {"before the spring change: midnight",
         "Europe/Berlin",
         {berlin},
         at("Europe/Berlin", 3, 28, 23, 30),
         at("Europe/Berlin", 3, 29, 0, 0)},
        {"after midnight: the change itself",
         "Europe/Berlin",
         {berlin},
         at("Europe/Berlin", 3, 29, 0, 30),
         at("Europe/Berlin", 3, 29, 3, 0)},
        {"Havana's midnight comes twice: the day turns at the first",
         "America/Havana",
         {},
         at("UTC", 11, 1, 3, 30),
         at("UTC", 11, 1, 4, 0)},
        {"the Azores' midnight comes twice: the first",
         "UTC",
         {{"Ponta Delgada", "Atlantic/Azores", "PDL"}},
         at("UTC", 10, 24, 23, 30),
         at("UTC", 10, 25, 0, 0)},
        {"no places: the local midnight",
         "Europe/Berlin",
         {},
         at("Europe/Berlin", 6, 9, 12, 0),
         at("Europe/Berlin", 6, 10, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ((ClockPresenter{c.local, "en_US"}.nextChange(c.places, c.after)), c.next) << c.name;
    EXPECT_EQ((ClockPresenter{"UTC", "en_US"}.nextChange({paris}, std::numeric_limits<double>::quiet_NaN())),
              std::nullopt);
}

}  // namespace clock_presenter_test
}  // namespace nimbril
