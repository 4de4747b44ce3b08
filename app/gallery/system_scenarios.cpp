#include "app/gallery/ambient_scenarios.h"
#include "app/sources/builtins/system/system_payloads.h"

namespace nimbril::AmbientScenarios {
namespace {

// The processor held busy for a while by one app.
Vesk busyCPU(const AmbientFixtures& fixtures) {
    SystemPayloads::CPUFigures figures;
    figures.usage = CPUUsage{0.81, 0.15};
    figures.series = {0.31, 0.42, 0.66, 0.88, 0.93, 0.95, 0.97, 0.94, 0.96, 0.98, 0.97, 0.96};
    figures.isAlerting = true;
    figures.leader = "Google Chrome";
    return fixtures.card(SystemPayloads::cpu(figures), AmbientFixtures::systemSource(), {.loud = true});
}

// Before the first sample: a stat with no number.
Vesk measuringCPU(const AmbientFixtures& fixtures) {
    return fixtures.card(SystemPayloads::cpu({}), AmbientFixtures::systemSource());
}

Vesk memoryAlert(const AmbientFixtures& fixtures) {
    return fixtures.card(
        SystemPayloads::memory(23'100'000'000, 25'769'803'776, MemoryPressure::Warning, std::string("Xcode")),
        AmbientFixtures::systemSource(), {.loud = true});
}

Vesk diskAlert(const AmbientFixtures& fixtures) {
    return fixtures.card(SystemPayloads::disk({7'400'000'000, 494'380'000'000, "/"}, true),
                         AmbientFixtures::systemSource(), {.loud = true});
}

}  // namespace

std::vector<Scenario> system(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    const std::string key = AmbientFixtures::systemSource().id;
    const std::string cpuKey = key + "/cpu";
    std::vector<PanelItem> systemTiles = {panel(cpuKey, PanelSize::Tile), panel(key + "/memory", PanelSize::Tile),
                                          panel(key + "/disk", PanelSize::Tile)};
    const NotchLayout tiles = layoutOf({}, {}, systemTiles);
    systemTiles.push_back(panel(AmbientFixtures::weatherSource().id, PanelSize::Tile));
    const NotchLayout withWeather = layoutOf({}, {}, systemTiles);
    const NotchLayout row = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    const NotchLayout cpuRow = layoutOf({}, {}, {panel(cpuKey, PanelSize::Row)});
    const NotchLayout systemEar = layoutOf({}, {ear(key, EarRule::Alerts)}, {});

    const Vesk cpu = calmCPU(fixtures);
    const Vesk memory = calmMemory(fixtures);
    const Vesk disk = calmDisk(fixtures);
    const Vesk busy = busyCPU(fixtures);
    const Vesk weather = dayWeather(fixtures);

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards, const NotchLayout& layout) {
        scenes.emplace_back(std::move(name), kind, std::move(cards)).layout = layout;
    };
    add("A50-system-tiles", Kind::expanded, {cpu, memory, disk, weather}, withWeather);
    add("A51-system-rows", Kind::expanded, {cpu, memory, disk}, row);
    add("A52-system-cpu-hero", Kind::expanded, {cpu}, cpuRow);
    add("A53-system-cpu-alert-peek", Kind::peek, {busy}, systemEar);
    add("A54-system-cpu-alert-ear", Kind::compact, {busy, memory, disk}, systemEar);
    add("A55-system-cpu-alert-rows", Kind::expanded, {busy, memory, disk}, row);
    add("A56-system-memory-alert-peek", Kind::peek, {memoryAlert(fixtures)}, systemEar);
    add("A57-system-disk-alert-peek", Kind::peek, {diskAlert(fixtures)}, systemEar);
    add("A58-system-disk-alert-tiles", Kind::expanded, {cpu, memory, diskAlert(fixtures)}, tiles);
    add("A59-system-measuring-tiles", Kind::expanded, {measuringCPU(fixtures), memory, disk}, tiles);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
