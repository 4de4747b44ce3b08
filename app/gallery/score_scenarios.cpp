#include "app/gallery/score_scenarios.h"

#include "app/gallery/scene_card.h"
#include "app/model/score_content.h"

namespace nimbril::ScoreScenarios {
namespace {

using Kind = Scenario::Kind;
using Role = VeskAction::Role;

const VeskSource kFootball{"dev.nimbril.football", "Football", "soccerball", std::nullopt};
const VeskSource kCricket{"dev.nimbril.cricket", "Cricket", "figure.cricket", std::nullopt};
const VeskSource kFormula{"dev.nimbril.f1", "Formula 1", "flag.checkered", std::nullopt};
const VeskSource kCompare{"dev.nimbril.compare", "Compare", "arrow.left.arrow.right", std::nullopt};
const std::string kGoal = "Goal · Odom 64'";

ScoreSide side(std::string name, std::optional<std::string> shortName, std::string score,
               std::optional<bool> active = std::nullopt) {
    return ScoreSide{std::move(name), std::move(shortName), std::move(score), active};
}

VeskPayload scoreCard(std::string id, VeskState state, std::string title, std::string icon,
                      std::optional<double> staleAfter, ScoreContent score, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.staleAfter = staleAfter;
    payload.state = state;
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    payload.content = std::move(score);
    return payload;
}

ScoreContent score(std::vector<ScoreSide> sides, std::optional<std::string> period, std::optional<std::string> clock,
                   std::optional<std::string> event) {
    return ScoreContent{std::move(sides), std::move(period), std::move(clock), std::move(event)};
}

VeskPayload derby(double now) {
    return scoreCard("dev.nimbril.football/mci-mnu", VeskState::Running, "Premier League · Derby day", "soccerball",
                     now + 600,
                     score({side("Manchester City", "MCI", "1"), side("Manchester United", "MUN", "1")}, "1st half",
                           "38'", "Goal · Fernandes 29'"),
                     now);
}

VeskPayload preMatch(double now) {
    return scoreCard("dev.nimbril.football/liv-tot", VeskState::Idle, "Premier League", "soccerball", std::nullopt,
                     score({side("Liverpool", "LIV", "0"), side("Tottenham", "TOT", "0")}, "Kickoff 15:00",
                           std::nullopt, std::nullopt),
                     now);
}

VeskPayload cricket(double now) {
    return scoreCard("dev.nimbril.cricket/ind-aus", VeskState::Running, "3rd Test · Day 4", "figure.cricket", now + 600,
                     score({side("India", "IND", "245/6", true), side("Australia", "AUS", "198")}, "Innings 2",
                           "Over 63.4", "Wicket · Carter b Shah 42 (51)"),
                     now);
}

VeskPayload f1(double now) {
    return scoreCard("dev.nimbril.f1/sgp-gp", VeskState::Running, "Singapore GP", "flag.checkered", now + 120,
                     score({side("Lucas Marchand", "MAR", "P1", true), side("Noah Brennan", "BRE", "P2")}, "Lap 41/57",
                           std::nullopt, "Pit · Brennan box for softs"),
                     now);
}

VeskPayload comparison(double now) {
    return scoreCard("dev.nimbril.compare/rating", VeskState::Running, "App Store rating", "star.fill", std::nullopt,
                     score({side("This week", std::nullopt, "4.8"), side("Last week", std::nullopt, "4.3")},
                           "Rolling 7 days", std::nullopt, std::nullopt),
                     now);
}

// A producer's mistake drawn as sent: one side, nothing added.
VeskPayload malformed(double now) {
    return scoreCard("dev.nimbril.football/incomplete", VeskState::Running, "Premier League", "soccerball",
                     std::nullopt, score({side("Arsenal", "ARS", "2")}, std::nullopt, std::nullopt, std::nullopt), now);
}

VeskPayload match(VeskState state, double now) {
    const bool live = state == VeskState::Running || state == VeskState::Attention;
    std::optional<std::string> subtitle;
    std::optional<std::string> period = "2nd half";
    std::optional<std::string> clock = "67'";
    std::optional<std::string> event = kGoal;
    switch (state) {
        case VeskState::Attention:
            subtitle = "VAR review — possible penalty, Arsenal";
            break;
        case VeskState::Stalled:
            subtitle = "No update for 9 minutes — check the feed";
            break;
        case VeskState::Success:
            subtitle = "Full-time";
            period = "Full-time";
            clock.reset();
            event = "Full-time whistle";
            break;
        case VeskState::Failure:
            subtitle = "Feed lost contact with the stadium";
            event.reset();
            break;
        case VeskState::Offline:
            subtitle = "No connection to the data provider";
            break;
        case VeskState::Idle:
        case VeskState::Running:
        case VeskState::Stale:
        case VeskState::Empty:
            break;
    }
    VeskPayload payload = scoreCard("dev.nimbril.football/ars-che", state, "Premier League", "soccerball", now + 600,
                                    score({side("Arsenal", "ARS", "2", live), side("Chelsea", "CHE", "1")},
                                          std::move(period), std::move(clock), std::move(event)),
                                    now);
    payload.subtitle = std::move(subtitle);
    payload.facts = {{"Venue", TypedValue::text("Emirates Stadium")}, {"Attendance", TypedValue::number(60260)}};
    return payload;
}

VeskPayload withActions(double now) {
    VeskPayload payload = match(VeskState::Attention, now);
    payload.id = "dev.nimbril.football/ars-che-alert";
    payload.actions = {VeskAction::button("watch", "Watch", Role::Primary, "play.fill"),
                       VeskAction::button("stop", "Stop tracking", Role::Destructive, "xmark.circle")};
    return payload;
}

}  // namespace

std::vector<Scenario> build(double now) {
    const auto football = [now](VeskPayload payload, SceneCardMarks marks = {}) {
        return sceneCard(std::move(payload), kFootball, now, marks);
    };
    const SceneCardMarks loud{.loud = true};
    const auto staleMatch = [&] { return football(match(VeskState::Running, now - 2400), {.stale = true}); };
    const auto rowCard = [&](VeskState state) {
        VeskPayload payload = match(state, now);
        payload.id += "-" + std::string(rawValue(state));
        return football(std::move(payload), {.loud = state == VeskState::Attention || state == VeskState::Failure});
    };

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards) {
        scenes.emplace_back(std::move(name), kind, std::move(cards));
    };
    add("60-compact-score-derby", Kind::compact, {football(derby(now))});
    add("61-compact-score-no-clock", Kind::compact, {football(preMatch(now))});
    add("62-compact-score-cricket", Kind::compact, {sceneCard(cricket(now), kCricket, now)});
    add("63-compact-score-stale", Kind::compact, {staleMatch()});
    add("70-list-scores", Kind::expanded,
        {football(match(VeskState::Running, now)), football(derby(now)), sceneCard(f1(now), kFormula, now)});
    add("71-row-score-states", Kind::expanded,
        {rowCard(VeskState::Attention), rowCard(VeskState::Stalled), rowCard(VeskState::Success),
         rowCard(VeskState::Failure)});
    add("80-hero-score-attention", Kind::expanded, {football(match(VeskState::Attention, now), loud)});
    add("81-hero-score-stalled", Kind::expanded, {football(match(VeskState::Stalled, now))});
    add("82-hero-score-success", Kind::expanded, {football(match(VeskState::Success, now), loud)});
    add("83-hero-score-failure", Kind::expanded, {football(match(VeskState::Failure, now), loud)});
    add("84-hero-score-stale", Kind::expanded, {staleMatch()});
    add("85-hero-score-offline", Kind::expanded, {football(match(VeskState::Offline, now - 3600))});
    add("86-hero-score-f1", Kind::expanded, {sceneCard(f1(now), kFormula, now)});
    add("87-hero-score-comparison", Kind::expanded, {sceneCard(comparison(now), kCompare, now)});
    add("88-hero-score-actions", Kind::expanded, {football(withActions(now), loud)});
    add("89-hero-score-actions-command", Kind::expanded, {football(withActions(now), loud)});
    scenes.back().commandHeld = true;
    add("90-hero-score-derby-long-names", Kind::expanded, {football(derby(now))});
    add("91-hero-score-cricket", Kind::expanded, {sceneCard(cricket(now), kCricket, now)});
    add("92-hero-score-malformed", Kind::expanded, {football(malformed(now))});
    return scenes;
}

}  // namespace nimbril::ScoreScenarios
