#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <nlohmann/json.hpp>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/location/fake_location_service.h"
#include "app/platform/location/fake_reverse_geocoder.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/network/fake_network_reachability.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/weather/open_meteo_geocoding.h"
#include "app/sources/builtins/weather/weather_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace weather_source_test {

using nlohmann::json;
using OpenMeteo::Unit;

constexpr double kStart = 1'773'144'000;
const WeatherPlace kLyon{"Lyon", 45.76, 4.84, false, "Lyon"};

class WeatherSourceTest : public ::testing::Test {
protected:
    WeatherSourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_GB"), status);  // Celsius, a 24-hour clock
    }

    void start() {
        const SourceDescriptor& descriptor = WeatherSource::descriptor();
        context = std::make_shared<SourceContext>(SourceContext::Setup{
            .source = {descriptor.id, descriptor.title, descriptor.icon, std::nullopt},
            .receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); },
            .preferenceDefinitions = descriptor.preferences,
            .preferences = preferences,
            .state = state,
            .clock = &clock,
        });
        SourceContext::Links links;
        links.makeWayForSystemPrompt = [this] { ++promptsMadeWayFor; };
        context->setLinks(std::move(links));
        source = std::make_unique<WeatherSource>(context, WeatherSource::Ports{.web = web,
                                                                               .settings = *settings,
                                                                               .location = location,
                                                                               .geocoder = geocoder,
                                                                               .network = network,
                                                                               .scheduler = scheduler,
                                                                               .destinations = destinations});
        source->start();
    }

    void setOption(const char* name, const std::string& value, bool tell = true) {
        for (const auto& definition : WeatherSource::descriptor().preferences)
            if (definition.name == name) preferences->setValue(value, name, "builtin.weather", &definition);
        if (tell) source->preferenceChanged(name);
    }

    static std::string lookupURL(const std::string& typed) {
        return *OpenMeteo::geocodingURL(typed, std::nullopt, "en");
    }
    static std::string forecastURL(const WeatherPlace& place, Unit unit = Unit::celsius) {
        return OpenMeteo::forecastURL(place.latitude, place.longitude, unit);
    }

    void answerLookup(const std::string& typed, const WeatherPlace& place) {
        const json results = {{"results",
                               {{{"name", place.name},
                                 {"latitude", place.latitude},
                                 {"longitude", place.longitude},
                                 {"country_code", "US"},
                                 {"admin1", "Oregon"}}}}};
        web.answer(lookupURL(typed), {200, results.dump()});
    }
    void answerForecast(const WeatherPlace& place, double temperature, Unit unit = Unit::celsius) {
        const json body = {{"current", {{"time", clock.now()}, {"temperature_2m", temperature}, {"weather_code", 0}}}};
        web.answer(forecastURL(place, unit), {200, body.dump()});
    }

    std::vector<std::string> subtitles() const {
        std::vector<std::string> list;
        for (const auto& card : sentCards(sent)) list.push_back(card.title + ": " + card.subtitle.value_or(""));
        return list;
    }
    VeskPayload last() const { return sentCards(sent).back(); }
    std::size_t requestsTo(const std::string& url) const {
        std::size_t count = 0;
        for (const auto& request : web.requests()) count += request.url == url;
        return count;
    }
    std::optional<WeatherPlace> saved() const { return context->load<WeatherPlace>("place"); }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeHttpClient web;
    FakeLocationService location;
    FakeReverseGeocoder geocoder;
    FakeNetworkReachability network;
    RecordingSystemDestinations destinations;
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<MemoryDefaultsStore> settings = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<WeatherSource> source;
    int promptsMadeWayFor = 0;
};

TEST_F(WeatherSourceTest, AFirstStartWithoutACityAsksForOne) {
    start();
    EXPECT_EQ(subtitles(), std::vector<std::string>{"Weather: No city set yet"});
    ASSERT_EQ(last().actions.size(), 2u);
    EXPECT_EQ(last().actions[0].label, "Set City");
    EXPECT_EQ(last().actions[1].label, "My Location");
    EXPECT_EQ(last().id, "builtin.weather/current");
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WeatherSourceTest, TheCityOptionIsLookedUpForecastAndSaved) {
    const WeatherPlace portland{"Portland", 45.52, -122.68, false, "Portland, OR"};
    setOption("city", "  Portland, OR ", false);
    answerLookup("Portland, OR", portland);
    answerForecast(portland, 12.6);
    start();
    EXPECT_EQ(subtitles(), (std::vector<std::string>{"Weather: Looking up “Portland, OR”…",
                                                     "Portland: Getting the forecast…", "Portland: Sunny"}));
    EXPECT_EQ(saved(), portland);
    EXPECT_EQ(std::get<StatContent>(last().content.storage).value, TypedValue::number(13, "°", 0));
    // Saved, the place needs no lookup on the next start.
    source->stop();
    sent.clear();
    start();
    EXPECT_EQ(subtitles(), (std::vector<std::string>{"Portland: Getting the forecast…", "Portland: Sunny"}));
    EXPECT_EQ(requestsTo(lookupURL("Portland, OR")), 1u);
}

TEST_F(WeatherSourceTest, ACityOfCommasAndSpacesLooksNothingUp) {
    setOption("city", " , , ", false);
    start();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WeatherSourceTest, LookupsThatFindNothingOrFailSaySo) {
    web.answer(lookupURL("Atlantis"), {200, R"({"generationtime_ms": 0.1})"});
    web.answer(lookupURL("Garbled"), {500, "<html>oops</html>"});
    start();
    source->perform("city", "builtin.weather/current", std::string("Atlantis"));
    source->perform("city", "builtin.weather/current", std::string("Garbled"));
    EXPECT_FALSE(network.isWatched());
    source->perform("city", "builtin.weather/current", std::string("Offline"));  // no answer recorded
    EXPECT_EQ(subtitles(),
              (std::vector<std::string>{
                  "Weather: No city set yet", "Weather: Looking up “Atlantis”…",
                  "Weather: Couldn’t find “Atlantis”. Try another spelling.", "Weather: Looking up “Garbled”…",
                  "Weather: Couldn’t find “Garbled”. Try another spelling.", "Weather: Looking up “Offline”…",
                  "Weather: Couldn’t look up “Offline”. Check your connection."}));
    EXPECT_TRUE(network.isWatched());
    EXPECT_FALSE(saved());
    // An input of spaces and tabs does nothing.
    source->perform("city", "builtin.weather/current", std::string(" \t "));
    EXPECT_EQ(web.requests().size(), 3u);
}

TEST_F(WeatherSourceTest, TheAutomaticUnitFollowsTheLocaleAndAChangeFetchesOnlyWhenItDiffers) {
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    answerForecast(kLyon, 20);
    answerForecast(kLyon, 68, Unit::fahrenheit);
    start();
    EXPECT_EQ(requestsTo(forecastURL(kLyon)), 1u);
    setOption("unit", "celsius");
    EXPECT_EQ(web.requests().size(), 1u);
    setOption("unit", "fahrenheit");
    EXPECT_EQ(requestsTo(forecastURL(kLyon, Unit::fahrenheit)), 1u);
    EXPECT_EQ(std::get<StatContent>(last().content.storage).value, TypedValue::number(68, "°", 0));
    EXPECT_EQ(WeatherSource::unit(std::nullopt, "en_US"), Unit::fahrenheit);
    EXPECT_EQ(WeatherSource::unit(PreferenceValue(std::string("auto")), "en_US"), Unit::fahrenheit);
    EXPECT_EQ(WeatherSource::unit(PreferenceValue(std::string("celsius")), "en_US"), Unit::celsius);
    EXPECT_EQ(WeatherSource::unit(std::nullopt, "de_DE"), Unit::celsius);
}

TEST_F(WeatherSourceTest, TheSameCityInAnotherCaseIsNotLookedUpAgain) {
    const WeatherPlace paris{"Paris", 48.85, 2.35, false, "Paris"};
    setOption("city", "Paris", false);
    answerLookup("Paris", paris);
    answerForecast(paris, 10);
    start();
    setOption("city", "paris");
    EXPECT_EQ(web.requests().size(), 2u);
    setOption("city", "Lyon");
    EXPECT_EQ(requestsTo(lookupURL("Lyon")), 1u);
}

TEST_F(WeatherSourceTest, DeniedLocationAccessMakesNoLocator) {
    location.accessNow = LocationAccess::denied;
    start();
    source->perform("locate", "builtin.weather/current", std::nullopt);
    EXPECT_EQ(last().subtitle, "Location access is off");
    EXPECT_EQ(location.pendingChecks(), 0u);
    source->perform("settings", "builtin.weather/current", std::nullopt);
    EXPECT_EQ(destinations.opened, std::vector<std::string>{std::string(SettingsPlaces::kLocation)});
    EXPECT_EQ(promptsMadeWayFor, 0);
}

// Where the desktop has no settings page for location, "Open Settings" would do nothing: the card
// says in words what to do instead. Services that are off never make way for a prompt.
TEST_F(WeatherSourceTest, LocationOffSaysWhatToDoWhereNoSettingsPageOpens) {
    struct Case {
        bool pageOpens;
        const char* subtitle;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {true, "Location access is off", {"city", "settings"}},
        {false, "Location access is off. Set a city, or turn on location services in your system settings.", {"city"}},
    };
    for (const Case& c : cases) {
        destinations.unopenable.clear();
        if (!c.pageOpens) destinations.unopenable.push_back(std::string(SettingsPlaces::kLocation));
        location.accessNow = LocationAccess::undetermined;
        location.enabled = false;
        start();
        source->perform("locate", "builtin.weather/current", std::nullopt);
        EXPECT_EQ(last().subtitle, "Finding your location…");
        location.answerChecks();
        EXPECT_EQ(last().subtitle, c.subtitle);
        std::vector<std::string> actions;
        for (const auto& action : last().actions) actions.push_back(action.id);
        EXPECT_EQ(actions, c.actions) << c.subtitle;
        EXPECT_EQ(promptsMadeWayFor, 0) << "no prompt came, so nothing made way for one";
        source->stop();
    }
}

TEST_F(WeatherSourceTest, AFixIsTitledWithItsTownOrMyLocationWithoutOne) {
    // What the geocoder names, and the card's title.
    const std::pair<std::optional<std::string>, std::string> cases[] = {{"London", "London"},
                                                                        {std::nullopt, "My Location"}};
    for (const auto& [town, title] : cases) {
        location.accessNow = LocationAccess::undetermined;
        const WeatherPlace here{title, 51.5, -0.12, true, std::nullopt};
        answerForecast(here, 14);
        start();
        source->perform("locate", "builtin.weather/current", std::nullopt);
        source->perform("locate", "builtin.weather/current", std::nullopt);  // one locator at a time
        EXPECT_EQ(location.pendingChecks(), 1u);
        EXPECT_EQ(last().subtitle, "Finding your location…");
        const int madeWay = promptsMadeWayFor;
        location.answerChecks();
        EXPECT_EQ(promptsMadeWayFor, madeWay) << "asked, but no prompt shown yet";
        location.prompt();
        EXPECT_EQ(promptsMadeWayFor, madeWay + 1);
        location.changeAccess(LocationAccess::allowed);
        location.locate({51.5, -0.12});
        EXPECT_EQ(last().subtitle, "Finding your location…") << "while the town is named";
        ASSERT_TRUE(geocoder.answer(town));
        EXPECT_EQ(saved(), here) << title;
        EXPECT_EQ(last().title, title);
        EXPECT_EQ(last().subtitle, "Sunny");
        source->stop();
    }
    EXPECT_EQ(promptsMadeWayFor, 2);
}

TEST_F(WeatherSourceTest, AFailedFixFallsBackToThePlaceOrSaysSo) {
    start();
    source->perform("locate", "builtin.weather/current", std::nullopt);
    location.answerChecks();
    scheduler.advance(20);
    EXPECT_EQ(last().subtitle, "Couldn’t find where this computer is");

    answerForecast(kLyon, 20);
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    source->stop();
    start();
    source->perform("locate", "builtin.weather/current", std::nullopt);
    location.answerChecks();
    location.fail(false);
    EXPECT_EQ(subtitles().back(), "Lyon: Sunny");
    EXPECT_EQ(requestsTo(forecastURL(kLyon)), 2u);
}

TEST_F(WeatherSourceTest, AFailedFetchShowsTheServiceUnreachableOnlyWithoutAForecast) {
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    web.answer(forecastURL(kLyon), {503, "busy"});
    start();
    EXPECT_EQ(last().subtitle, "Can’t reach the weather service");
    EXPECT_TRUE(network.isWatched());
    answerForecast(kLyon, 20);
    source->perform("retry", "builtin.weather/current", std::nullopt);
    EXPECT_EQ(last().subtitle, "Sunny");
    EXPECT_FALSE(network.isWatched());
    const std::size_t cards = sentCards(sent).size();
    // The forecast stays when a later fetch fails, and turns stale two hours after its fetch.
    web.answer(forecastURL(kLyon), {200, "{}"});
    source->perform("retry", "builtin.weather/current", std::nullopt);
    EXPECT_EQ(sentCards(sent).size(), cards);
    EXPECT_EQ(last().staleAfter, kStart + 7200);
}

TEST_F(WeatherSourceTest, TheNetworkComingBackAfterADropFetchesAtOnce) {
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    start();  // no answer recorded: the fetch fails
    ASSERT_TRUE(network.isWatched());
    network.report(true);  // up all along: nothing
    EXPECT_EQ(web.requests().size(), 1u);
    network.report(false);
    answerForecast(kLyon, 20);
    network.report(true);
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(last().subtitle, "Sunny");
    EXPECT_FALSE(network.isWatched());
}

TEST_F(WeatherSourceTest, TheRefreshLoopRunsOnlyWhileTheCardCanBeSeen) {
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    answerForecast(kLyon, 20);
    start();
    scheduler.advance(600);
    source->demandChanged(SourceDemand::Glanceable);
    EXPECT_EQ(web.requests().size(), 1u);  // ten minutes old: no request now
    scheduler.advance(1199);
    EXPECT_EQ(web.requests().size(), 1u);
    scheduler.advance(1);  // twenty minutes later
    EXPECT_EQ(web.requests().size(), 2u);
    scheduler.advance(1800);
    EXPECT_EQ(web.requests().size(), 3u);
    source->demandChanged(SourceDemand::Background);
    scheduler.advance(7200);
    EXPECT_EQ(web.requests().size(), 3u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    source->demandChanged(SourceDemand::Focused);  // two hours since: at once
    EXPECT_EQ(web.requests().size(), 4u);
}

TEST_F(WeatherSourceTest, ANewRequestReplacesTheOneInFlight) {
    const WeatherPlace portland{"Portland", 45.52, -122.68, false, "Portland"};
    start();
    web.holdAnswers();
    answerLookup("Portland", portland);
    source->perform("city", "builtin.weather/current", std::string("Portland"));
    source->perform("city", "builtin.weather/current", std::string("Atlantis"));
    EXPECT_EQ(web.heldCount(), 1u);  // the first was cancelled
    web.release();
    EXPECT_EQ(last().subtitle, "Couldn’t look up “Atlantis”. Check your connection.");
    EXPECT_FALSE(saved());
}

TEST_F(WeatherSourceTest, AnAnswerAfterStopShowsNothing) {
    state->set("builtin.weather.place", DefaultsData{json(kLyon).dump()});
    answerForecast(kLyon, 20);
    web.holdAnswers();
    start();
    const std::size_t cards = sentCards(sent).size();
    source->stop();
    web.release();
    EXPECT_EQ(sentCards(sent).size(), cards);
    EXPECT_EQ(web.heldCount(), 0u);
}

TEST_F(WeatherSourceTest, TheServiceAddressesAreSettings) {
    settings->set(WeatherSource::kForecastBaseKey, DefaultsValue(std::string("https://forecast.example")));
    EXPECT_EQ(WeatherSource::forecastBase(settings.get()), "https://forecast.example");
    settings->set(WeatherSource::kForecastBaseKey, DefaultsValue(std::string("http://forecast.example")));
    EXPECT_EQ(WeatherSource::forecastBase(settings.get()), OpenMeteo::kDefaultForecastBase);
    EXPECT_EQ(WeatherSource::forecastBase(nullptr), OpenMeteo::kDefaultForecastBase);
}

}  // namespace weather_source_test
}  // namespace nimbril::testing
