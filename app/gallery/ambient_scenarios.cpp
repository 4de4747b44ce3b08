#include "app/gallery/ambient_scenarios.h"

#include "app/sources/builtins/battery/battery_monitor.h"
#include "app/sources/builtins/system/system_payloads.h"
#include "app/sources/builtins/weather/weather_payloads.h"

namespace nimbril::AmbientScenarios {

std::vector<Scenario> build(double now) {
    const AmbientFixtures fixtures(now);
    std::vector<Scenario> scenes;
    for (auto family : {nowPlaying, calendar, weather, battery, system, combined}) {
        std::vector<Scenario> part = family(fixtures);
        scenes.insert(scenes.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return scenes;
}

EarItem ear(std::string key, EarRule rule, ChipStyle style) { return {std::move(key), rule, style}; }

PanelItem panel(std::string key, PanelSize size) { return {std::move(key), size, {}}; }

NotchLayout layoutOf(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> items) {
    NotchLayout layout;
    layout.left = std::move(left);
    layout.right = std::move(right);
    layout.panel = std::move(items);
    return layout;
}

Vesk dayWeather(const AmbientFixtures& fixtures) {
    return fixtures.card(WeatherPayloads::forecast(fixtures.forecast(1, false), fixtures.sanFrancisco),
                         AmbientFixtures::weatherSource());
}

BatteryReading onBattery(double level, std::int64_t minutesToEmpty) {
    BatteryReading reading;
    reading.level = level;
    reading.minutesToEmpty = minutesToEmpty;
    return reading;
}

BatteryReading charging(double level, std::int64_t minutesToFull) {
    BatteryReading reading;
    reading.level = level;
    reading.isPluggedIn = true;
    reading.isCharging = true;
    reading.minutesToFull = minutesToFull;
    return reading;
}

Vesk batteryCard(const AmbientFixtures& fixtures, const std::vector<BatteryReading>& readings, bool loud) {
    BatteryMonitor monitor;
    monitor.lowThreshold = 0.2;
    monitor.criticalThreshold = 0.1;
    VeskDraft draft;
    for (const BatteryReading& reading : readings) draft = monitor.ingest(reading, fixtures.now).draft;
    return fixtures.card(draft, AmbientFixtures::batterySource(), {.loud = loud});
}

Vesk calmCPU(const AmbientFixtures& fixtures) {
    SystemPayloads::CPUFigures figures;
    figures.usage = CPUUsage{0.1794, 0.0506};
    figures.series = {0.12, 0.18, 0.09, 0.22, 0.31, 0.19, 0.14, 0.26, 0.17, 0.11, 0.21, 0.23};
    return fixtures.card(SystemPayloads::cpu(figures), AmbientFixtures::systemSource());
}

Vesk calmMemory(const AmbientFixtures& fixtures) {
    return fixtures.card(SystemPayloads::memory(15'300'000'000, 25'769'803'776, MemoryPressure::Normal, std::nullopt),
                         AmbientFixtures::systemSource());
}

// The root file system as the system source names an unlabelled one.
Vesk calmDisk(const AmbientFixtures& fixtures) {
    return fixtures.card(SystemPayloads::disk({212'400'000'000, 494'380'000'000, "/"}, false),
                         AmbientFixtures::systemSource());
}

}  // namespace nimbril::AmbientScenarios
