#include "app/gallery/ambient_scenarios.h"
#include "app/sources/builtins/weather/weather_payloads.h"

namespace nimbril::AmbientScenarios {

std::vector<Scenario> weather(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    using Setup = WeatherPayloads::Setup;
    const VeskSource& source = AmbientFixtures::weatherSource();
    const std::string key = source.id;
    const std::string calendarKey = AmbientFixtures::calendarSource().id;
    const NotchLayout tiles =
        layoutOf({}, {}, {panel(key, PanelSize::Tile), panel(AmbientFixtures::batterySource().id, PanelSize::Tile)});
    const NotchLayout rows = layoutOf({}, {}, {panel(key, PanelSize::Row), panel(calendarKey, PanelSize::Row)});
    const NotchLayout hero = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    const NotchLayout earLayout = layoutOf({}, {ear(key, EarRule::Always)}, {});
    const NotchLayout loneTile = layoutOf({}, {}, {panel(calendarKey, PanelSize::Row), panel(key, PanelSize::Tile)});
    const Vesk battery = batteryCard(fixtures, {onBattery(0.82, 312)}, false);
    const Vesk meeting = fixtures.calendarCard(MeetingPlanner::Phase::later);
    const Vesk setup = fixtures.card(WeatherPayloads::setup({}), source);

    // A forecast card is received when its forecast was fetched.
    const auto forecastCard = [&](const WeatherForecast& forecast, const WeatherPlace& place, bool stale = false) {
        Vesk card = fixtures.card(WeatherPayloads::forecast(forecast, place), source, {.stale = stale});
        card.receivedAt = forecast.fetchedAt;
        return card;
    };
    const auto setupCard = [&](Setup::Kind kind, std::string text = {}) {
        return fixtures.card(WeatherPayloads::setup({kind, std::move(text)}), source);
    };
    const WeatherPlace& city = fixtures.sanFrancisco;

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };
    add("A30-weather-setup", Kind::expanded, {setup, meeting}, rows);
    add("A31-weather-setup-hover", Kind::expanded, {setup, meeting}, rows).hoveredVeskID =
        cardID(key, WeatherPayloads::kKey);
    add("A32-weather-loading-tile", Kind::expanded, {fixtures.card(WeatherPayloads::loading(city), source), battery},
        tiles);
    add("A33-weather-tile", Kind::expanded, {forecastCard(fixtures.forecast(1, false), city), battery}, tiles);
    add("A34-weather-row", Kind::expanded, {forecastCard(fixtures.forecast(1, false), city), meeting}, rows);
    add("A35-weather-hero", Kind::expanded, {forecastCard(fixtures.forecast(1, false), city)}, hero);
    add("A36-weather-ear", Kind::compact, {forecastCard(fixtures.forecast(1, true), city)}, earLayout);
    add("A37-weather-offline", Kind::expanded, {fixtures.card(WeatherPayloads::unreachable(city), source), meeting},
        rows);
    add("A38-weather-stale-tile", Kind::expanded,
        {forecastCard(fixtures.forecast(1, false, fixtures.now - 10800), city, true), battery}, tiles);
    add("A39-weather-not-found", Kind::expanded, {setupCard(Setup::Kind::notFound, "Atlantis"), meeting}, rows);
    add("A3a-weather-long-city-tile", Kind::expanded,
        {forecastCard(fixtures.forecast(95, false), fixtures.longPlace), battery}, tiles);
    add("A3b-weather-location-denied", Kind::expanded, {setupCard(Setup::Kind::locationOff), meeting}, rows);
    add("A3e-weather-location-failed", Kind::expanded, {setupCard(Setup::Kind::locationFailed), meeting}, rows);
    add("A3c-weather-setup-tile", Kind::expanded, {setup, battery}, tiles);
    add("A3d-weather-setup-lone-tile", Kind::expanded, {setup, meeting}, loneTile);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
