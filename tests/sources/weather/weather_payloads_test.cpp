#include <gtest/gtest.h>

#include "app/sources/builtins/weather/weather_payloads.h"

namespace nimbril::testing {
namespace weather_payloads_test {

using Reason = WeatherPayloads::Setup;

constexpr double kNoonUTC = 1'773'144'000;  // 12:00 UTC

std::vector<std::string> actionIDs(const VeskDraft& draft) {
    std::vector<std::string> ids;
    for (const auto& action : draft.actions) ids.push_back(action.id + ":" + action.label);
    return ids;
}

WeatherForecast sample() {
    WeatherForecast forecast;
    forecast.fetchedAt = kNoonUTC;
    forecast.temperature = 17.5;
    forecast.code = 2;
    forecast.high = 20.5;
    forecast.low = 13.6;
    forecast.recent = {15, 16.2, 17.5};
    forecast.timeZone = "UTC";
    for (int hour = 1; hour <= 6; ++hour) forecast.hours.push_back({kNoonUTC + hour * 3600.0, -0.5 - hour, 1, true});
    return forecast;
}

TEST(WeatherPayloads, SetupCardsSayWhyThereIsNoForecast) {
    struct Case {
        Reason reason;
        std::string subtitle;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {{Reason::Kind::noCity}, "No city set yet", {"city:Set City", "locate:My Location"}},
        {{Reason::Kind::lookingUp, "Portland, OR"}, "Looking up “Portland, OR”…", {}},
        {{Reason::Kind::notFound, "Prtland"},
         "Couldn’t find “Prtland”. Try another spelling.",
         {"city:Set City", "locate:My Location"}},
        {{Reason::Kind::lookupFailed, "Paris"},
         "Couldn’t look up “Paris”. Check your connection.",
         {"city:Set City", "locate:My Location"}},
        {{Reason::Kind::locating}, "Finding your location…", {}},
        {{Reason::Kind::locationOff}, "Location access is off", {"city:Set City", "settings:Open Settings"}},
        // No settings page to open: no button that would do nothing, and the words instead.
        {{Reason::Kind::locationOff, "", false},
         "Location access is off. Set a city, or turn on location services in your system settings.",
         {"city:Set City"}},
        {{Reason::Kind::noCity, "", false}, "No city set yet", {"city:Set City", "locate:My Location"}},
        {{Reason::Kind::locationFailed}, "Couldn’t find where this computer is", {"city:Set City", "locate:Try Again"}},
    };
    for (const auto& c : cases) {
        const VeskDraft draft = WeatherPayloads::setup(c.reason);
        EXPECT_EQ(draft.key, "current");
        EXPECT_EQ(draft.title, "Weather");
        EXPECT_EQ(draft.subtitle, c.subtitle);
        EXPECT_EQ(draft.icon, "cloud.sun.fill");
        EXPECT_EQ(draft.content, LayoutContent(messageStatContent()));
        EXPECT_EQ(actionIDs(draft), c.actions) << c.subtitle;
        EXPECT_FALSE(draft.staleAfter);
    }
    const VeskAction setCity = WeatherPayloads::setCity();
    EXPECT_EQ(setCity.role, VeskAction::Role::Primary);
    EXPECT_EQ(setCity.input, VeskAction::Input::Text);
    EXPECT_EQ(setCity.placeholder, "City (like Portland, OR)");
    EXPECT_EQ(setCity.icon, "magnifyingglass");
    EXPECT_EQ(WeatherPayloads::changeCity().role, VeskAction::Role::Default);
    EXPECT_EQ(WeatherPayloads::useLocation().icon, "location.fill");
}

TEST(WeatherPayloads, PlaceCardsCarryThePlaceName) {
    const WeatherPlace place{"Lyon", 45.76, 4.84, false, "lyon"};
    EXPECT_EQ(WeatherPayloads::loading(place).title, "Lyon");
    EXPECT_EQ(WeatherPayloads::loading(place).subtitle, "Getting the forecast…");
    EXPECT_TRUE(WeatherPayloads::loading(place).actions.empty());
    const VeskDraft unreachable = WeatherPayloads::unreachable(place);
    EXPECT_EQ(unreachable.subtitle, "Can’t reach the weather service");
    ASSERT_EQ(unreachable.actions.size(), 1u);
    EXPECT_EQ(unreachable.actions[0].id, "retry");
    EXPECT_EQ(unreachable.actions[0].role, VeskAction::Role::Primary);
}

TEST(WeatherPayloads, TheForecastCardShowsNowTodayAndTheNextFourHours) {
    const VeskDraft draft = WeatherPayloads::forecast(sample(), {"Lyon", 45.76, 4.84, false, "lyon"}, "en_US");
    EXPECT_EQ(draft.title, "Lyon");
    EXPECT_EQ(draft.subtitle, "Partly cloudy · H 21° L 14°");
    EXPECT_EQ(draft.icon, "cloud.sun.fill");
    const auto& stat = std::get<StatContent>(draft.content.storage);
    EXPECT_EQ(stat.value, TypedValue::number(18, "°", 0));  // halves away from zero
    EXPECT_EQ(stat.series, (std::vector<double>{15, 16.2, 17.5}));
    EXPECT_FALSE(stat.reference);
    ASSERT_EQ(draft.facts.size(), 4u);
    EXPECT_EQ(draft.facts[0].value, TypedValue::number(-2, "°", 0));  // -1.5
    EXPECT_EQ(draft.facts[3].value, TypedValue::number(-5, "°", 0));  // -4.5
    EXPECT_EQ(draft.facts[0].label, WeatherPayloads::hourLabel(kNoonUTC + 3600, "UTC", "en_US"));
    EXPECT_EQ(actionIDs(draft), std::vector<std::string>{"city:Change City"});
    EXPECT_EQ(draft.staleAfter, kNoonUTC + 7200);
}

TEST(WeatherPayloads, WithoutDailyDataOrAHistoryTheCardIsPlainer) {
    WeatherForecast forecast = sample();
    forecast.high.reset();
    forecast.recent = {17.5};
    forecast.hours.resize(2);
    const VeskDraft draft = WeatherPayloads::forecast(forecast, {"Lyon", 45.76, 4.84, false, std::nullopt});
    EXPECT_EQ(draft.subtitle, "Partly cloudy");
    EXPECT_FALSE(std::get<StatContent>(draft.content.storage).series);
    EXPECT_EQ(draft.facts.size(), 2u);
}

TEST(WeatherPayloads, HourLabelsFollowTheLocaleAndTheZone) {
    const std::string american = WeatherPayloads::hourLabel(kNoonUTC + 3 * 3600, "UTC", "en_US");
    EXPECT_EQ(american.rfind("3", 0), 0u) << american;
    EXPECT_EQ(american.substr(american.size() - 2), "PM") << american;
    EXPECT_EQ(WeatherPayloads::hourLabel(kNoonUTC + 3 * 3600, "UTC", "en_GB"), "15");
    EXPECT_EQ(WeatherPayloads::hourLabel(kNoonUTC + 3 * 3600, "Asia/Tokyo", "en_GB"), "00");
}

}  // namespace weather_payloads_test
}  // namespace nimbril::testing
