#include "app/gallery/pipeline_scenarios.h"

#include <algorithm>

#include "app/gallery/fixture_slots.h"
#include "app/gallery/scene_card.h"
#include "app/notch/notch_view_model.h"

namespace nimbril::PipelineScenarios {

using Kind = Scenario::Kind;
using Role = VeskAction::Role;

namespace {

const VeskSource kCodeHost{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
const std::string kCodeHostSite = "https://github.com";

Stage pipelineStage(const std::string& name, VeskState state, std::optional<std::string> detail,
                    std::optional<std::string> link) {
    Stage stage;
    stage.name = name;
    stage.state = state;
    stage.detail = std::move(detail);
    stage.url = std::move(link);
    return stage;
}

// The fraction is the share of stages that succeeded; loud for notable states.
Vesk pipelineCard(const std::string& key, const std::string& title, const std::string& subtitle, VeskState state,
                  std::vector<Stage> stages, std::optional<double> eta, std::vector<VeskAction> actions,
                  std::vector<Fact> facts, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = "dev.nimbril.github/" + key;
    payload.emittedAt = now;
    payload.staleAfter = now + 600;
    payload.state = state;
    payload.title = title;
    payload.subtitle = subtitle;
    payload.icon = "book.closed";
    ProgressContent progress;
    const auto done = std::count_if(stages.begin(), stages.end(),
                                    [](const Stage& stage) { return stage.state == VeskState::Success; });
    progress.fraction = stages.empty() ? 0.0 : static_cast<double>(done) / static_cast<double>(stages.size());
    progress.startedAt = now - 360;
    progress.eta = eta;
    progress.stages = std::move(stages);
    payload.content = std::move(progress);
    payload.facts = std::move(facts);
    payload.actions = std::move(actions);
    payload.url = kCodeHostSite + "/acme/web/actions";
    return sceneCard(std::move(payload), kCodeHost, now, {.loud = isNotable(state)});
}

VeskAction confirming(std::string id, std::string label, Role role, std::optional<std::string> icon) {
    VeskAction action = VeskAction::button(std::move(id), std::move(label), role, std::move(icon));
    action.confirm = true;
    return action;
}

}  // namespace

NotchLayout layoutOf(std::vector<EarItem> right, std::vector<PanelItem> panel) {
    NotchLayout layout;
    layout.right = std::move(right);
    layout.panel = std::move(panel);
    layout.tools = LayoutFixtures::trayIDs();
    return layout;
}

std::vector<PanelItem> panelOf(const std::vector<Vesk>& cards, PanelSize size) {
    std::vector<PanelItem> panel;
    for (const Vesk& card : cards) panel.push_back({card.id(), size, {}});
    return panel;
}

// A card's detail page: the step keeps its own copy of the card it opens.
Scenario openScene(std::string name, const Vesk& card) {
    Scenario scene(std::move(name), Kind::expanded, {card});
    scene.layout = layoutOf({}, panelOf({card}, PanelSize::Row));
    scene.configureModel = [card](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) { state.openVeskID = card.id(); });
    };
    return scene;
}

std::vector<Scenario> build(double now) {
    const auto stage = pipelineStage;
    const auto S = VeskState::Success;
    const std::string site = "https://acme.example";
    const Vesk deploying = pipelineCard(
        "repo.acme.web", "acme/web", "Fix login redirect (#512) · deploying to staging", VeskState::Running,
        {stage("Checks", S, "7 passed", std::nullopt), stage("develop", S, "Live · 4m", "https://develop.acme.example"),
         stage("staging", VeskState::Running, "3m left", std::nullopt),
         stage("production", VeskState::Idle, "3 commits behind", std::nullopt)},
        now + 180, {},
        {{"Commit", TypedValue::text("a1f9c2e · dana")},
         {"To staging", TypedValue::text("Fix login redirect and 1 more")},
         {"production", TypedValue::text("3 commits behind · 2 PRs")}},
        now);
    const Vesk waiting =
        pipelineCard("repo.acme.api", "acme/api", "Production waits for your approval", VeskState::Attention,
                     {stage("Checks", S, "12 passed", std::nullopt), stage("staging", S, "Live · 12m", std::nullopt),
                      stage("production", VeskState::Attention, "Waiting for you", std::nullopt)},
                     std::nullopt,
                     {confirming("approve", "Approve", Role::Primary, "checkmark"),
                      confirming("reject", "Reject", Role::Default, std::nullopt)},
                     {}, now);
    const Vesk countdown = pipelineCard(
        "repo.acme.shop", "acme/shop", "Add gift cards (#88) · deploying to production in 4m", VeskState::Running,
        {stage("Checks", S, "9 passed", std::nullopt), stage("staging", S, "Live · 6m", std::nullopt),
         stage("production", VeskState::Running, "Starts in 4m", std::nullopt)},
        now + 240, {}, {{"To production", TypedValue::text("Add gift cards")}}, now);
    VeskAction log = VeskAction::button("log", "View log");
    log.url = kCodeHostSite + "/acme/web/actions/runs/1";
    const Vesk failed = pipelineCard(
        "ship.acme.web.b2c", "Cache avatars", "Deploy to staging failed after your merge", VeskState::Failure,
        {stage("Checks", S, "7 passed", std::nullopt), stage("develop", S, "Live · 9m", std::nullopt),
         stage("staging", VeskState::Failure, "Failed · 2m", std::nullopt),
         stage("production", VeskState::Idle, std::nullopt, std::nullopt)},
        std::nullopt, {VeskAction::button("rerun", "Re-run failed", Role::Primary, "arrow.clockwise"), std::move(log)},
        {}, now);
    const Vesk cancelled =
        pipelineCard("ship.acme.web.d4e", "Tidy the settings page", "Merged · test was cancelled", VeskState::Idle,
                     {stage("Checks", VeskState::Empty, "Cancelled", std::nullopt),
                      stage("staging", VeskState::Idle, "1 commit behind", std::nullopt),
                      stage("production", VeskState::Idle, "4 commits behind", std::nullopt)},
                     std::nullopt, {VeskAction::button("rerun", "Re-run", Role::Default, "arrow.clockwise")}, {}, now);
    const Vesk stuck = pipelineCard("repo.acme.billing", "acme/billing",
                                    "Staging is taking longer than usual (usually 3m)", VeskState::Stalled,
                                    {stage("Checks", S, "5 passed", std::nullopt),
                                     stage("staging", VeskState::Stalled, "Deploying · 14m", std::nullopt),
                                     stage("production", VeskState::Idle, std::nullopt, std::nullopt)},
                                    std::nullopt, {}, {}, now);
    const Vesk live =
        pipelineCard("ship.acme.web.c3d", "Dark mode for settings", "Live on production", S,
                     {stage("Checks", S, "7 passed", std::nullopt), stage("develop", S, "Live", std::nullopt),
                      stage("staging", S, "Live", std::nullopt), stage("production", S, "Live · now", site)},
                     std::nullopt, {}, {}, now);
    const std::vector<Vesk> panelOrder = {waiting, failed, deploying, countdown, cancelled, stuck, live};

    std::vector<Scenario> scenes;
    Scenario ear("P1-pipeline-ear", Kind::compact, {deploying});
    ear.layout = layoutOf({EarItem{deploying.id(), EarRule::Always, ChipStyle::IconAndValue}},
                          panelOf({deploying}, PanelSize::Row));
    scenes.push_back(std::move(ear));
    Scenario rows("P2-pipeline-rows", Kind::expanded, panelOrder);
    rows.layout = layoutOf({}, panelOf(panelOrder, PanelSize::Row));
    scenes.push_back(rows);
    rows.name = "P2-pipeline-rows-hover";
    rows.hoveredVeskID = failed.id();
    scenes.push_back(std::move(rows));
    Scenario tiles("P4-pipeline-tiles", Kind::expanded, {deploying, waiting});
    tiles.layout = layoutOf({}, panelOf({deploying, waiting}, PanelSize::Tile));
    scenes.push_back(std::move(tiles));
    const std::pair<const char*, const Vesk*> opened[] = {{"deploying", &deploying},
                                                          {"waiting", &waiting},
                                                          {"countdown", &countdown},
                                                          {"failed", &failed},
                                                          {"cancelled", &cancelled},
                                                          {"stuck", &stuck},
                                                          {"live", &live}};
    for (const auto& [word, card] : opened) scenes.push_back(openScene(std::string("P3-pipeline-open-") + word, *card));
    scenes.emplace_back("P5-pipeline-peek", Kind::peek, std::vector{waiting});

    const PipelineStress::CardMaker maker =
        [now](const std::string& key, const std::string& title, const std::string& subtitle, VeskState state,
              std::vector<Stage> stages, std::vector<VeskAction> actions, std::vector<Fact> facts) {
            return pipelineCard(key, title, subtitle, state, std::move(stages), std::nullopt, std::move(actions),
                                std::move(facts), now);
        };
    for (Scenario& scene : PipelineStress::build(maker, pipelineStage, deploying, waiting))
        scenes.push_back(std::move(scene));
    return scenes;
}

}  // namespace nimbril::PipelineScenarios

namespace nimbril::PipelineStress {

std::vector<Scenario> build(const CardMaker& pipeline, const StageMaker& stage, const Vesk& deploying,
                            const Vesk& waiting) {
    using PipelineScenarios::layoutOf;
    using PipelineScenarios::openScene;
    using PipelineScenarios::panelOf;
    const auto S = VeskState::Success;
    const auto plain = [&](const std::string& name, VeskState state, std::optional<std::string> detail) {
        return stage(name, state, std::move(detail), std::nullopt);
    };
    const auto alike = [&](std::vector<std::string> names, VeskState state, const std::string& detail) {
        std::vector<Stage> stages;
        for (const std::string& name : names) stages.push_back(plain(name, state, detail));
        return stages;
    };

    const Vesk longNames = pipeline(
        "s.long", "acme/payments-platform-monorepo-with-a-very-long-name",
        "Refactor the ledger reconciliation job to stream from Kafka instead of polling Postgres every minute · "
        "deploying to production-eu-west-1-blue",
        VeskState::Running,
        {plain("Checks", S, "1,204 passed"), plain("integration-tests-long-name", S, "Live · 2h"),
         plain("staging-us-east-1", S, "Live · 1h 12m"), plain("canary-eu-west-1", S, "Live · 40m"),
         plain("production-eu-west-1-blue", VeskState::Running, "Deploying · 1h 12m (usually 3m)"),
         plain("production-eu-west-1-green", VeskState::Idle, "On 3e1f2a0 since last Tuesday")},
        {}, {});
    std::vector<Stage> environments;
    for (int i = 0; i < 8; ++i) {
        const VeskState state = i < 4 ? S : i == 4 ? VeskState::Running : VeskState::Idle;
        environments.push_back(
            plain("env-" + std::to_string(i), state, i < 4 ? std::optional<std::string>("Live") : std::nullopt));
    }
    const Vesk eight =
        pipeline("s.eight", "acme/web", "Eight environments, six shown", VeskState::Running, environments, {}, {});
    const Vesk single = pipeline("s.single", "acme/cli", "One stage is a bar, not a pipeline", VeskState::Running,
                                 {plain("Build", VeskState::Running, "Building")}, {}, {});
    const Vesk emoji =
        pipeline("s.emoji", "🚀 Launch 🎉 the new ✨ pricing page 💸", "🚢 Shipping to 🌍 everyone", VeskState::Running,
                 {plain("✅ Checks", S, "👍"), plain("🧪 staging", VeskState::Running, "🔄 Deploying"),
                  plain("🌍 prod", VeskState::Idle, std::nullopt)},
                 {}, {});
    const Vesk failed =
        pipeline("s.failed", "acme/infra", "Everything failed at once", VeskState::Failure,
                 alike({"Checks", "develop", "staging", "production"}, VeskState::Failure, "Failed"), {}, {});
    const Vesk skipped = pipeline("s.skipped", "acme/docs", "Nothing to deploy: every stage skipped", VeskState::Idle,
                                  alike({"Checks", "preview", "production"}, VeskState::Empty, "Skipped"), {}, {});
    std::vector<Stage> waitingStages = {plain("Checks", S, "12 passed")};
    for (Stage& each : alike({"staging", "canary", "production"}, VeskState::Attention, "Waiting for you"))
        waitingStages.push_back(std::move(each));
    const Vesk approvals = pipeline("s.waiting", "acme/api", "Waiting on three approvals", VeskState::Attention,
                                    std::move(waitingStages), {}, {});
    Vesk stale = pipeline("s.stale", "acme/web", "Deploying to staging", VeskState::Running,
                          {plain("Checks", S, "7 passed"), plain("staging", VeskState::Running, "Deploying · 3m"),
                           plain("production", VeskState::Idle, std::nullopt)},
                          {}, {});
    stale.isStale = true;

    std::vector<Scenario> scenes;
    const std::vector<Vesk> crowded = {longNames, eight, emoji, failed, skipped, approvals, stale, deploying, waiting};
    Scenario panel("P9-stress-crowded-panel", Scenario::Kind::expanded, crowded);
    panel.layout = layoutOf({}, panelOf(crowded, PanelSize::Row));
    scenes.push_back(std::move(panel));
    Scenario ears("P9-stress-busy-ears", Scenario::Kind::compact, {longNames, eight, approvals, emoji, failed});
    NotchLayout earLayout = layoutOf({}, {});
    for (const Vesk* card : {&longNames, &eight})
        earLayout.left.push_back({card->id(), EarRule::Always, ChipStyle::IconAndValue});
    for (const Vesk* card : {&approvals, &emoji, &failed})
        earLayout.right.push_back({card->id(), EarRule::Always, ChipStyle::IconAndValue});
    ears.layout = std::move(earLayout);
    scenes.push_back(std::move(ears));
    const std::vector<Vesk> tiled = {longNames, eight, emoji, failed};
    Scenario tiles("P9-stress-tiles", Scenario::Kind::expanded, tiled);
    tiles.layout = layoutOf({}, panelOf(tiled, PanelSize::Tile));
    scenes.push_back(std::move(tiles));
    const std::pair<const char*, const Vesk*> opened[] = {
        {"long-names", &longNames}, {"eight", &eight},         {"single", &single},         {"emoji", &emoji},
        {"all-failed", &failed},    {"all-skipped", &skipped}, {"all-waiting", &approvals}, {"stale", &stale}};
    for (const auto& [word, card] : opened) scenes.push_back(openScene(std::string("P9-stress-open-") + word, *card));
    return scenes;
}

}  // namespace nimbril::PipelineStress
