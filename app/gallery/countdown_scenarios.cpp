#include "app/gallery/countdown_scenarios.h"

#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/session_content.h"

namespace nimbril::CountdownScenarios {
namespace {

using Kind = Scenario::Kind;

const VeskSource kCalendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};

VeskAction join() { return VeskAction::button("join", "Join", VeskAction::Role::Primary, "video.fill"); }

VeskPayload countdownCard(std::string id, VeskState state, std::string title, std::optional<std::string> subtitle,
                          std::string icon, double target, std::optional<double> startedAt, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.state = state;
    payload.title = std::move(title);
    payload.subtitle = std::move(subtitle);
    payload.icon = std::move(icon);
    CountdownContent countdown;
    countdown.target = target;
    countdown.startedAt = startedAt;
    payload.content = countdown;
    return payload;
}

VeskPayload marketClose(double minutes, double now) {
    return countdownCard("dev.nimbril.markets/close", VeskState::Idle, "Market close", std::nullopt, "clock.fill",
                         now + minutes * 60, std::nullopt, now);
}

VeskPayload productLaunch(double days, double now) {
    VeskPayload payload = countdownCard("dev.nimbril.calendar/launch", VeskState::Idle,
                                        "Quarterly Product Launch Readiness Review and Go/No-Go",
                                        "Atlas Room, 4th floor · Priya Raman, Jonas Berg, Mei Tanaka, Omar Haddad and "
                                        "the whole extended leadership team",
                                        "flag.checkered", now + days * 86400, now - 172800, now);
    payload.facts = {{"Owner", TypedValue::text("Priya Raman")}, {"Attendees", TypedValue::number(14)}};
    payload.actions = {join()};
    return payload;
}

VeskPayload startingNow(double seconds, double now) {
    VeskPayload payload = countdownCard("dev.nimbril.calendar/imminent", VeskState::Attention, "1:1 with Jana", "Zoom",
                                        "calendar", now + seconds, now - 1500, now);
    payload.actions = {join()};
    return payload;
}

VeskPayload inProgress(double minutesAgo, double now) {
    VeskPayload payload =
        countdownCard("dev.nimbril.calendar/standup", VeskState::Running, "Daily standup", "Zoom · with the team",
                      "calendar", now - minutesAgo * 60, now - (minutesAgo + 15) * 60, now);
    payload.actions = {join()};
    return payload;
}

VeskPayload deadlineMissed(double now) {
    return countdownCard("dev.nimbril.calendar/deadline", VeskState::Failure, "Grant application",
                         "Submission portal closed", "doc.badge.clock", now - 660, now - 10800, now);
}

VeskPayload stalledMeeting(double now) {
    VeskPayload payload = countdownCard("dev.nimbril.calendar/no-show", VeskState::Stalled, "Design review",
                                        "Nobody’s joined yet", "calendar", now - 240, now - 1800, now);
    payload.actions = {join()};
    return payload;
}

VeskPayload imminentNeutralState(double seconds, double now) {
    return countdownCard("dev.nimbril.calendar/imminent-neutral", VeskState::Running, "Stand-up", "Zoom", "calendar",
                         now + seconds, now - 900, now);
}

VeskPayload launchComplete(double now) {
    return countdownCard("dev.nimbril.calendar/launched", VeskState::Success, "v2.0 launch", "Shipped to all users",
                         "flag.checkered", now - 90, now - 259200, now);
}

// A calendar address that turned out to be a web page: the countdown has nothing but its target.
VeskPayload badLink(double now) {
    return countdownCard("dev.nimbril.google-calendar/next", VeskState::Failure, "Check your calendar link",
                         "That address is a web page, not a calendar", "calendar", now, std::nullopt, now);
}

}  // namespace

std::vector<Scenario> build(double now) {
    const SceneCardMarks loud{.loud = true};
    const auto calendar = [now](VeskPayload payload, SceneCardMarks marks = {}) {
        return sceneCard(std::move(payload), kCalendar, now, marks);
    };
    // A meeting card heard from `age` seconds ago and marked stale.
    const auto oldMeeting = [&](double age, std::optional<VeskState> state) {
        VeskPayload payload = Fixtures::meeting(12, now - age);
        if (state) payload.state = *state;
        Vesk vesk = calendar(std::move(payload), {.stale = true});
        vesk.receivedAt = now - age;
        return vesk;
    };

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards) {
        scenes.emplace_back(std::move(name), kind, std::move(cards));
    };
    add("60-compact-countdown-imminent", Kind::compact, {calendar(startingNow(40, now), loud)});
    add("61-compact-countdown-now", Kind::compact, {calendar(startingNow(-20, now), loud)});
    add("62-compact-countdown-days", Kind::compact, {calendar(productLaunch(3, now))});
    add("62-hero-countdown-imminent-neutral-state", Kind::expanded, {calendar(imminentNeutralState(40, now))});
    add("70-hero-countdown-missing-fields", Kind::expanded, {sceneCard(marketClose(47, now), kMarkets, now)});
    add("71-hero-countdown-long-strings", Kind::expanded, {calendar(productLaunch(3, now))});
    add("72-hero-countdown-imminent", Kind::expanded, {calendar(startingNow(40, now), loud)});
    add("73-hero-countdown-in-progress", Kind::expanded, {calendar(inProgress(3, now))});
    add("74-hero-countdown-failure", Kind::expanded, {calendar(deadlineMissed(now), loud)});
    add("75-hero-countdown-stalled", Kind::expanded, {calendar(stalledMeeting(now), loud)});
    add("76-hero-countdown-success", Kind::expanded, {calendar(launchComplete(now), loud)});
    add("77-hero-countdown-stale", Kind::expanded, {oldMeeting(600, std::nullopt)});
    add("78-hero-countdown-offline", Kind::expanded, {oldMeeting(900, VeskState::Offline)});
    add("79-hero-countdown-command", Kind::expanded, {calendar(Fixtures::meeting(12, now))});
    scenes.back().commandHeld = true;
    add("79b-hero-countdown-bad-link", Kind::expanded, {calendar(badLink(now), loud)});
    add("80-list-countdown-states", Kind::expanded,
        {calendar(startingNow(40, now), loud), calendar(inProgress(3, now)), calendar(deadlineMissed(now)),
         calendar(stalledMeeting(now)), calendar(launchComplete(now)), sceneCard(marketClose(47, now), kMarkets, now)});
    add("81-list-countdown-and-stat", Kind::expanded,
        {calendar(Fixtures::meeting(12, now)), sceneCard(Fixtures::revenue(1247, std::nullopt, now), kPayments, now),
         calendar(productLaunch(3, now))});
    scenes.back().optionHeld = true;
    return scenes;
}

}  // namespace nimbril::CountdownScenarios
