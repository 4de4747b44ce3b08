#include "app/gallery/scenario_catalogue.h"

#include <array>

#include "app/gallery/fixtures.h"
#include "app/gallery/scenario_builders.h"
#include "app/model/score_content.h"

namespace nimbril {
namespace {

using Kind = Scenario::Kind;

const VeskSource kAgents{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kDeploys{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};
const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};
const VeskSource kFootball{"dev.nimbril.football", "Football", "soccerball", std::nullopt};
const VeskSource kCalendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};

// Loud cards draw loud for four seconds from `now`.
constexpr double kLoudSeconds = 4;

struct Look {
    bool loud = false;
    bool stale = false;
};

Vesk card(VeskPayload payload, VeskSource source, double now, Look look = {}) {
    Vesk vesk;
    vesk.payload = std::move(payload);
    vesk.source = std::move(source);
    vesk.receivedAt = now;
    vesk.stateChangedAt = now;
    vesk.isStale = look.stale;
    if (look.loud) vesk.loudUntil = now + kLoudSeconds;
    return vesk;
}

Vesk agentCard(VeskState state, const std::string& key, double minutesAgo, double now, Look look = {}) {
    return card(Fixtures::agent(state, key, std::nullopt, minutesAgo, now), kAgents, now, look);
}

Vesk revenueCard(double now) { return card(Fixtures::revenue(1247, std::nullopt, now), kPayments, now); }

Vesk deployCard(std::optional<double> fraction, VeskState state, double now, Look look = {}) {
    return card(Fixtures::deploy(fraction, state, now), kDeploys, now, look);
}

std::vector<Vesk> everyLayoutCards(double now) {
    std::vector<Vesk> cards;
    for (auto& [payload, source] : Fixtures::everyLayout(now)) cards.push_back(card(payload, source, now));
    return cards;
}

Scenario make(std::string name, Kind kind, std::vector<Vesk> vesks) {
    return Scenario(std::move(name), kind, std::move(vesks));
}

Scenario external(Scenario scenario) {
    scenario.geometry = Scenario::externalDisplay();
    return scenario;
}

void appendLayoutFamily(std::vector<Scenario>& list, const std::string& prefix, Kind kind, double now) {
    for (Vesk& vesk : everyLayoutCards(now)) {
        const std::string layout(rawValue(vesk.payload.layout()));
        list.push_back(make(prefix + layout, kind, {std::move(vesk)}));
    }
}

Vesk finalScoreCard(double now) {
    VeskPayload payload = Fixtures::match(now);
    payload.state = VeskState::Success;
    payload.title = "ARS @ CHE";
    payload.subtitle = "Premier League";
    ScoreContent score;
    score.sides = {ScoreSide{"Arsenal", "ARS", "2", std::nullopt}, ScoreSide{"Chelsea", "CHE", "1", std::nullopt}};
    score.period = "FT";
    payload.content = std::move(score);
    return card(std::move(payload), kFootball, now, {.loud = true});
}

Vesk soonMeetingCard(double now) {
    VeskPayload payload = Fixtures::meeting(4, now);
    payload.state = VeskState::Attention;
    payload.subtitle = "Room 4";
    return card(std::move(payload), kCalendar, now, {.loud = true});
}

Vesk signupsCard(double now) {
    VeskPayload payload = Fixtures::revenue(1247, std::nullopt, now);
    payload.state = VeskState::Attention;
    payload.title = "Signups";
    payload.subtitle = "Above 1,000";
    return card(std::move(payload), kPayments, now, {.loud = true});
}

// One agent per card state, keyed by the state's name; the stale one is a running payload whose
// card has gone stale.
std::vector<Vesk> everyStateCards(double now) {
    std::vector<Vesk> cards;
    for (VeskState state : kAllVeskStates) {
        const std::string name(rawValue(state));
        const bool stale = state == VeskState::Stale;
        VeskPayload payload = Fixtures::agent(stale ? VeskState::Running : state, name, std::nullopt, 12, now);
        payload.id += "-" + name;
        cards.push_back(card(std::move(payload), kAgents, now, {.stale = stale}));
    }
    return cards;
}

std::vector<Vesk> rowTrio(double now) {
    return {agentCard(VeskState::Attention, "api-refactor", 12, now, {.loud = true}), revenueCard(now),
            deployCard(0.62, VeskState::Running, now)};
}

}  // namespace

std::vector<Scenario> ownScenarios(double now) {
    std::vector<Scenario> list;
    list.push_back(make("00-hidden", Kind::hidden, {}));
    appendLayoutFamily(list, "10-compact-", Kind::compact, now);
    list.push_back(make("11-compact-attention", Kind::compact,
                        {agentCard(VeskState::Attention, "api-refactor", 12, now, {.loud = true})}));
    list.push_back(make("12-compact-two", Kind::compact,
                        {agentCard(VeskState::Running, "api-refactor", 12, now), revenueCard(now)}));
    list.push_back(make("12-compact-two-attention", Kind::compact,
                        {agentCard(VeskState::Attention, "primary-needs-input", 12, now, {.loud = true}),
                         agentCard(VeskState::Attention, "also-needs-input", 12, now, {.loud = true})}));
    list.push_back(make("13-compact-stat-down", Kind::compact, {card(Fixtures::btc(now), kMarkets, now)}));

    for (VeskState state : {VeskState::Attention, VeskState::Success, VeskState::Failure, VeskState::Stalled}) {
        list.push_back(make("20-peek-" + std::string(rawValue(state)), Kind::peek,
                            {agentCard(state, "api-refactor", 12, now, {.loud = true})}));
    }
    list.push_back(
        make("21-peek-deploy-success", Kind::peek, {deployCard(0.62, VeskState::Success, now, {.loud = true})}));
    list.push_back(make("22-peek-score-final", Kind::peek, {finalScoreCard(now)}));
    list.push_back(make("23-peek-countdown-soon", Kind::peek, {soonMeetingCard(now)}));
    list.push_back(make("24-peek-stat-alert", Kind::peek, {signupsCard(now)}));

    appendLayoutFamily(list, "30-hero-", Kind::expanded, now);
    list.push_back(make("31-hero-stat-latency", Kind::expanded, {card(Fixtures::latency(now), kMarkets, now)}));
    // Staged a quarter of an hour ago: its ten-minute freshness has run out.
    const double earlier = now - 900;
    list.push_back(make("32-hero-stat-stale", Kind::expanded,
                        {card(Fixtures::revenue(1247, std::nullopt, earlier), kPayments, earlier, {.stale = true})}));
    list.push_back(
        make("33-hero-progress-indeterminate", Kind::expanded, {deployCard(std::nullopt, VeskState::Running, now)}));
    list.push_back(make("34-hero-session-attention", Kind::expanded,
                        {agentCard(VeskState::Attention, "api-refactor", 12, now, {.loud = true})}));
    Scenario optionDetails =
        make("35-list-option-details", Kind::expanded, {revenueCard(now), deployCard(0.62, VeskState::Running, now)});
    optionDetails.optionHeld = true;
    list.push_back(std::move(optionDetails));
    list.push_back(
        make("36-hero-stat-actions", Kind::expanded, {card(Fixtures::priceAlert(now), kMarkets, now, {.loud = true})}));
    // No selection of its own: holding Command selects the first card.
    Scenario command = make("37-hero-stat-actions-command", Kind::expanded,
                            {card(Fixtures::priceAlert(now), kMarkets, now, {.loud = true})});
    command.commandHeld = true;
    list.push_back(std::move(command));
    list.push_back(make("62-row-action-just-fired", Kind::expanded,
                        {agentCard(VeskState::Attention, "just-fired", 12, now, {.loud = true}),
                         agentCard(VeskState::Running, "second-row", 4, now)}));

    list.push_back(make("40-list-mixed", Kind::expanded, everyLayoutCards(now)));
    list.push_back(
        make("41-list-agents", Kind::expanded,
             {agentCard(VeskState::Attention, "api-refactor", 12, now, {.loud = true}),
              agentCard(VeskState::Running, "notch-hover", 4, now), agentCard(VeskState::Stalled, "docs-site", 31, now),
              agentCard(VeskState::Success, "billing-migration", 48, now),
              agentCard(VeskState::Failure, "flaky-tests", 9, now)}));
    list.push_back(make("42-list-states", Kind::expanded, everyStateCards(now)));
    list.push_back(
        make("42-list-states-dense", Kind::expanded,
             {agentCard(VeskState::Attention, "dense-1", 12, now, {.loud = true}), revenueCard(now),
              deployCard(0.62, VeskState::Stalled, now), card(Fixtures::match(now), kFootball, now),
              card(Fixtures::meeting(12, now), kCalendar, now), agentCard(VeskState::Success, "dense-6", 40, now)}));
    list.push_back(make("43-expanded-empty", Kind::expanded, {}));
    std::vector<Vesk> overflow;
    for (int n = 0; n < 12; ++n)
        overflow.push_back(agentCard(VeskState::Running, "session-" + std::to_string(n), n, now));
    list.push_back(make("44-list-overflow", Kind::expanded, std::move(overflow)));
    std::vector<Vesk> buried;
    for (int n = 0; n < 7; ++n) buried.push_back(agentCard(VeskState::Running, "buried-" + std::to_string(n), n, now));
    buried.push_back(agentCard(VeskState::Failure, "buried-failure", 2, now));
    list.push_back(make("44-list-buried-failure", Kind::expanded, std::move(buried)));

    Scenario hover = make("45-row-hover", Kind::expanded, rowTrio(now));
    hover.hoveredVeskID = hover.vesks[1].id();
    list.push_back(std::move(hover));
    Scenario selected = make("46-row-selected", Kind::expanded, rowTrio(now));
    selected.selectedVeskID = selected.vesks[1].id();
    list.push_back(std::move(selected));
    Scenario both = make("47-row-selected-and-hovered", Kind::expanded, rowTrio(now));
    both.hoveredVeskID = both.vesks[2].id();
    both.selectedVeskID = both.vesks[0].id();
    list.push_back(std::move(both));
    // Every running agent carries "stop": the first press arms it.
    Scenario pressAgain = make("63-row-action-press-again", Kind::expanded,
                               {agentCard(VeskState::Running, "press-again-demo", 6, now),
                                agentCard(VeskState::Running, "quiet-neighbor", 2, now)});
    pressAgain.selectedVeskID = pressAgain.vesks[0].id();
    pressAgain.armedConfirmKey = pressAgain.vesks[0].id() + "#stop";
    list.push_back(std::move(pressAgain));

    list.push_back(external(make("50-external-compact", Kind::compact, {revenueCard(now)})));
    list.push_back(external(make("50-external-compact-two", Kind::compact,
                                 {agentCard(VeskState::Running, "api-refactor", 12, now), revenueCard(now)})));
    std::vector<Vesk> firstThree = everyLayoutCards(now);
    if (firstThree.size() > 3) firstThree.resize(3);
    list.push_back(external(make("51-external-expanded", Kind::expanded, std::move(firstThree))));
    list.push_back(external(make("52-external-peek", Kind::peek,
                                 {agentCard(VeskState::Attention, "api-refactor", 12, now, {.loud = true})})));
    list.push_back(external(make("53-external-hidden", Kind::hidden, {})));
    return list;
}

std::vector<ScenarioFamily> galleryFamilies(double now) {
    namespace B = ScenarioBuilders;
    using Files = B::SampleFiles;
    std::vector<ScenarioFamily> families;
    const auto plain = [&families](std::function<std::vector<Scenario>()> build) {
        families.push_back({[build = std::move(build)](Files) { return build(); }, false});
    };
    const auto overFiles = [&families, now](std::vector<Scenario> (*build)(double, Files)) {
        families.push_back({[build, now](Files files) { return build(now, files); }, true});
    };
    plain([now] { return ownScenarios(now); });
    for (auto* build : {&B::peek, &B::progress, &B::session, &B::list, &B::pipeline, &B::score, &B::countdown,
                        &B::layout, &B::search, &B::extensionTools, &B::devTools})
        plain([build, now] { return build(now); });
    plain([] { return B::callTools(); });
    // The four time builders go in as one list.
    plain([now] {
        std::vector<Scenario> time = B::timer(now);
        for (auto* more : {&B::clock, &B::shortcuts, &B::keepAwake}) {
            for (Scenario& scenario : (*more)(now)) time.push_back(std::move(scenario));
        }
        return time;
    });
    for (auto* build : {&B::files, &B::designTools, &B::ambient, &B::usage, &B::sound})
        plain([build, now] { return build(now); });
    overFiles(&B::shelf);
    overFiles(&B::clipboardHistory);
    for (auto* build : {&B::writing, &B::month, &B::salesTotal}) plain([build, now] { return build(now); });
    overFiles(&B::otherCards);
    overFiles(&B::promo);
    overFiles(&B::storyboard);
    return families;
}

std::vector<Scenario> galleryScenarios(double now) {
    std::vector<Scenario> list;
    for (const ScenarioFamily& family : galleryFamilies(now)) {
        for (Scenario& scenario : family.build(ScenarioBuilders::SampleFiles::made))
            list.push_back(std::move(scenario));
    }
    return list;
}

}  // namespace nimbril
