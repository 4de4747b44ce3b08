#include "app/gallery/usage_scenarios.h"

#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/usage_fixtures.h"
#include "app/sources/builtins/usage/spend_payloads.h"
#include "app/sources/builtins/usage/usage_payloads.h"

namespace nimbril::UsageScenarios {
namespace {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<Vesk> joined(std::vector<Vesk> first, const std::vector<Vesk>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

}  // namespace

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    using Provider = UsageProvider;
    const UsageFixtures fixtures(now);
    const std::string usageKey = UsageFixtures::source().id;
    const std::string claudeKey = usageKey + "/claude";
    const std::string codexKey = usageKey + "/codex";
    const std::string weatherKey = AmbientFixtures::weatherSource().id;
    const std::vector<Vesk> usageCards = {fixtures.claude(0.33, 0.24), fixtures.codex(0.12, 0.4)};
    const NotchLayout earLayout = layoutOf({}, {ear(usageKey, EarRule::Always)}, {});
    const NotchLayout labelledEar = layoutOf({},
                                             {ear(claudeKey, EarRule::Always, ChipStyle::LabelAndValue),
                                              ear(codexKey, EarRule::Always, ChipStyle::LabelAndValue)},
                                             {});
    const NotchLayout rows = layoutOf({}, {}, {panel(usageKey, PanelSize::Row), panel(weatherKey, PanelSize::Row)});
    const NotchLayout tiles = layoutOf({}, {}, {panel(claudeKey, PanelSize::Tile), panel(codexKey, PanelSize::Tile)});
    const NotchLayout alertsEar = layoutOf({}, {ear(usageKey, EarRule::Alerts)}, {});
    const auto hero = [](const std::string& key) { return layoutOf({}, {}, {panel(key, PanelSize::Row)}); };
    const AmbientFixtures ambient(now);

    std::vector<Scenario> scenes;
    scenes.reserve(33);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };

    // In the ears and as rows.
    add("U10-usage-ear", Kind::compact, {fixtures.claude(0.33, 0.24)}, earLayout);
    add("U11-usage-ear-labels", Kind::compact, usageCards, labelledEar);
    add("U12-usage-ear-warning", Kind::compact, {fixtures.claude(0.86, 0.24, false, false, true)}, earLayout);
    add("U13-usage-ear-stale", Kind::compact, {fixtures.claude(0.33, 0.24, false, true)}, earLayout);
    add("U14-usage-ear-both-week", Kind::compact, {fixtures.claude(0.2, 0.36), fixtures.codex(0.12, 0.4)}, earLayout);
    add("U20-usage-rows", Kind::expanded, joined(usageCards, {AmbientScenarios::dayWeather(ambient)}),
        layoutOf({}, {}, {panel(usageKey, PanelSize::Row), panel(weatherKey, PanelSize::Row)}));
    add("U21-usage-rows-warning", Kind::expanded,
        {fixtures.claude(1.0, 0.24, false, false, true), fixtures.codex(0.12, 0.91)}, rows);
    add("U22-usage-rows-stale", Kind::expanded, {fixtures.claude(0.33, 0.24, false, true), fixtures.codex(0.12, 0.4)},
        rows);
    add("U23-usage-rows-hover", Kind::expanded, usageCards, rows).hoveredVeskID =
        fixtures.claude(0.33, 0.24).payload.id;

    // Tiles, heroes, many plans and a peek.
    const std::string systemKey = AmbientFixtures::systemSource().id;
    add("U24-usage-rows-dense", Kind::expanded,
        joined(usageCards, {AmbientScenarios::dayWeather(ambient), ambient.nowPlayingCard(ambient.song()),
                            AmbientScenarios::calmCPU(ambient), AmbientScenarios::calmMemory(ambient),
                            AmbientScenarios::calmDisk(ambient)}),
        layoutOf({}, {},
                 {panel(usageKey, PanelSize::Row), panel(AmbientFixtures::nowPlayingSource().id, PanelSize::Row),
                  panel(weatherKey, PanelSize::Row), panel(systemKey, PanelSize::Row)}));
    add("U30-usage-tiles", Kind::expanded, usageCards, tiles);
    add("U31-usage-tiles-warning", Kind::expanded,
        {fixtures.claude(0.97, 0.24, false, false, true), fixtures.codexFree()}, tiles);
    add("U32-usage-tile-beside-weather", Kind::expanded,
        {fixtures.claude(0.33, 0.24), AmbientScenarios::dayWeather(ambient)},
        layoutOf({}, {}, {panel(claudeKey, PanelSize::Tile), panel(weatherKey, PanelSize::Tile)}));
    add("U40-usage-hero-claude", Kind::expanded, {fixtures.claude(0.33, 0.24)}, hero(claudeKey));
    add("U41-usage-hero-extra-usage", Kind::expanded, {fixtures.claude(0.33, 0.24, true)}, hero(claudeKey));
    add("U42-usage-hero-codex-credits", Kind::expanded, {fixtures.codex(0.12, 0.4, 120)}, hero(codexKey));
    add("U43-usage-hero-week-warning", Kind::expanded, {fixtures.claude(0.33, 0.91)}, hero(claudeKey));
    add("U25-usage-rows-five", Kind::expanded, joined(usageCards, fixtures.others()), rows);
    const UsageReading grokFree{Provider::grok, "Free", {}, std::nullopt, false, now};
    add("U27-usage-grok-free", Kind::expanded,
        joined(usageCards, {fixtures.card(UsagePayloads::reading(grokFree, now))}), rows);
    add("U15-usage-ear-five", Kind::compact, joined(usageCards, fixtures.others()), earLayout);
    add("U26-usage-signed-out-others", Kind::expanded,
        {fixtures.card(UsagePayloads::signedOut(Provider::cursor)),
         fixtures.card(UsagePayloads::signedOut(Provider::copilot)),
         fixtures.card(UsagePayloads::signedOut(Provider::grok))},
        rows);
    add("U50-usage-peek-limit", Kind::peek, {fixtures.claude(1.0, 0.24, false, false, true)}, alertsEar);

    // Setup, sign-in and spend.
    const auto draft = [&fixtures](const VeskDraft& made) { return fixtures.card(made); };
    const auto signingIn = [&](Provider provider, SignInPhase phase) {
        return draft(UsagePayloads::signingIn(provider, phase));
    };
    add("U60-usage-setup-rows", Kind::expanded,
        {draft(UsagePayloads::missingTool(Provider::claude)), draft(UsagePayloads::signedOut(Provider::codex))}, rows);
    add("U61-usage-setup-states", Kind::expanded,
        {draft(UsagePayloads::loading(Provider::claude)),
         draft(UsagePayloads::noPlanLimits(Provider::codex, std::nullopt))},
        rows);
    add("U62-usage-setup-tiles", Kind::expanded,
        {draft(UsagePayloads::unreadable(Provider::claude)), fixtures.codexFree()}, tiles);
    add("U63-usage-sign-in", Kind::expanded,
        {draft(UsagePayloads::signInToClaude()), draft(UsagePayloads::signedOut(Provider::codex))}, rows);
    add("U64-usage-signing-in", Kind::expanded,
        {signingIn(Provider::claude, {SignInPhase::WaitingForBrowser{true}}),
         signingIn(Provider::codex, {SignInPhase::WaitingForBrowser{false}})},
        rows);
    add("U65-usage-installing", Kind::expanded,
        {signingIn(Provider::claude, {SignInPhase::Installing{}}),
         signingIn(Provider::codex, {SignInPhase::Failed{"Sign-in didn’t finish"}})},
        rows);
    add("U70-usage-api-spend-rows", Kind::expanded,
        {fixtures.spend(SpendProvider::anthropic), fixtures.spend(SpendProvider::openai, 100)}, rows);
    add("U71-usage-api-spend-tiles", Kind::expanded,
        {fixtures.spend(SpendProvider::anthropic), fixtures.spend(SpendProvider::openai, 100)},
        layoutOf(
            {}, {},
            {panel(usageKey + "/anthropic-api", PanelSize::Tile), panel(usageKey + "/openai-api", PanelSize::Tile)}));
    add("U72-usage-api-over-budget", Kind::expanded,
        {fixtures.spend(SpendProvider::anthropic, 40, true), fixtures.claude(0.33, 0.24)}, rows);
    add("U73-usage-api-ear", Kind::compact, {fixtures.spend(SpendProvider::anthropic)},
        layoutOf({}, {ear(usageKey + "/anthropic-api", EarRule::Always)}, {}));
    add("U74-usage-api-setup", Kind::expanded,
        {draft(UsagePayloads::noPlanLimits(Provider::claude, std::nullopt)),
         draft(UsagePayloads::spendUnauthorized(SpendProvider::openai))},
        rows);
    return scenes;
}

}  // namespace nimbril::UsageScenarios
