#include "app/gallery/fixtures.h"

#include "app/model/list_content.h"
#include "app/model/progress_content.h"
#include "app/model/score_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril::Fixtures {
namespace {

using Role = VeskAction::Role;

VeskPayload sample(std::string id, VeskState state, std::string title, std::string icon, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.emittedAt = now;
    payload.id = std::move(id);
    payload.state = state;
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    return payload;
}

VeskAction opening(std::string id, std::string label, Role role, std::string icon, std::string url) {
    VeskAction action = VeskAction::button(std::move(id), std::move(label), role, std::move(icon));
    action.url = std::move(url);
    return action;
}

std::string agentSubtitle(VeskState state) {
    switch (state) {
        case VeskState::Idle:
            return "Waiting for your next prompt";
        case VeskState::Attention:
            return "Clean and rebuild? `rm -rf build/ && npm run build`";
        case VeskState::Stalled:
            return "No progress for 6 minutes";
        case VeskState::Success:
            return "Done · 14 files changed, all tests passing";
        case VeskState::Failure:
            return "Exited with an error after 3 retries";
        case VeskState::Running:
        case VeskState::Stale:
        case VeskState::Offline:
        case VeskState::Empty:
            break;
    }
    return "Running test suite";
}

std::vector<VeskAction> agentActions(VeskState state) {
    if (state == VeskState::Attention) {
        return {VeskAction::button("approve", "Approve", Role::Primary),
                VeskAction::button("deny", "Deny", Role::Destructive)};
    }
    if (state == VeskState::Running || state == VeskState::Stalled) {
        return {VeskAction::button("focus", "Open", Role::Default, "terminal"),
                VeskAction::button("stop", "Stop", Role::Destructive, "stop.fill")};
    }
    VeskAction reply = VeskAction::button("reply", "Next task", Role::Default, "arrowshape.turn.up.left.fill");
    reply.input = VeskAction::Input::Text;
    reply.placeholder = "What’s next?";
    return {VeskAction::button("focus", "Open", Role::Default, "terminal"), std::move(reply)};
}

StatContent bitcoinStat() {
    StatContent stat;
    stat.value = TypedValue::currency(64912.4, "USD");
    stat.reference = TypedValue::currency(66120, "USD");
    stat.series = std::vector<double>{66120, 65980, 66210, 65740, 65420, 65510, 65090, 64912};
    stat.period = "24h";
    return stat;
}

ListItem workflow(std::string id, std::string title, std::string subtitle, VeskState state) {
    ListItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.subtitle = std::move(subtitle);
    item.state = state;
    return item;
}

}  // namespace

VeskPayload revenue(double value, std::optional<std::vector<double>> series, double now) {
    VeskPayload payload =
        sample("dev.nimbril.stripe/revenue-today", VeskState::Running, "Revenue today", "creditcard.fill", now);
    payload.staleAfter = now + 600;
    StatContent stat;
    stat.value = TypedValue::currency(value, "USD");
    stat.reference = TypedValue::currency(1190, "USD");
    stat.series = series ? std::move(*series)
                         : std::vector<double>{1190, 1203, 1188, 1221, 1209, 1232, 1228, 1240, 1236, 1251, 1244, value};
    stat.period = "today";
    payload.content = std::move(stat);
    payload.facts = {{"Charges", TypedValue::number(38)}, {"Avg. order", TypedValue::currency(32.82, "USD")}};
    payload.actions = {opening("open", "Dashboard", Role::Default, "arrow.up.right", "https://dashboard.stripe.com/")};
    return payload;
}

VeskPayload agent(VeskState state, const std::string& key, std::optional<std::string> subtitle, double minutesAgo,
                  double now) {
    VeskPayload payload = sample("dev.nimbril.claude-code/" + key, state, key, "terminal.fill", now);
    payload.subtitle = subtitle ? std::move(*subtitle) : agentSubtitle(state);
    SessionContent session;
    session.startedAt = now - minutesAgo * 60;
    if (state == VeskState::Success || state == VeskState::Failure) session.endedAt = now;
    session.agent = "Claude Code";
    payload.content = session;
    payload.facts = {{"Model", TypedValue::text("Opus")},
                     {"Tokens", TypedValue::number(182400)},
                     {"Cost", TypedValue::currency(2.84, "USD")}};
    payload.actions = agentActions(state);
    return payload;
}

VeskPayload meeting(double minutes, double now) {
    VeskPayload payload = sample("dev.nimbril.calendar/next", minutes <= 1 ? VeskState::Attention : VeskState::Idle,
                                 "Design review", "calendar", now);
    payload.subtitle = "Zoom · with Priya, Jonas";
    CountdownContent countdown;
    countdown.target = now + minutes * 60;
    countdown.startedAt = now - 1800;
    payload.content = countdown;
    payload.actions = {opening("join", "Join", Role::Primary, "video.fill", "https://zoom.us/j/4155550100")};
    return payload;
}

VeskPayload deploy(std::optional<double> fraction, VeskState state, double now) {
    VeskPayload payload = sample("dev.nimbril.vercel/deploy-web", state, "nimbril.app", "triangle.fill", now);
    const bool success = state == VeskState::Success;
    payload.subtitle = state == VeskState::Failure ? "Build failed: Type error in app/page.tsx"
                       : success                   ? "Deployed to production"
                                                   : "Building";
    ProgressContent progress;
    progress.fraction = success ? std::optional<double>(1.0) : fraction;
    progress.step = success ? "Ready" : "Building";
    progress.stepIndex = 3;
    progress.stepCount = 5;
    progress.startedAt = now - 94;
    if (state == VeskState::Running) progress.eta = now + 48;
    payload.content = std::move(progress);
    payload.facts = {{"Branch", TypedValue::text("main")}, {"Commit", TypedValue::text("a1f9c2e")}};
    payload.actions = {opening("open", "Logs", Role::Default, "doc.text", "https://vercel.com/dashboard")};
    return payload;
}

VeskPayload latency(double now) {
    VeskPayload payload =
        sample("dev.nimbril.markets/api-p95", VeskState::Running, "API p95", "gauge.with.dots.needle.67percent", now);
    StatContent stat;
    stat.value = TypedValue::number(212, "ms");
    stat.reference = TypedValue::number(180, "ms");
    stat.series = std::vector<double>{180, 176, 182, 190, 188, 199, 204, 212};
    stat.period = "1h";
    stat.upIsGood = false;
    payload.content = std::move(stat);
    return payload;
}

VeskPayload priceAlert(double now) {
    VeskPayload payload =
        sample("dev.nimbril.markets/btc-alert", VeskState::Attention, "Bitcoin alert", "bitcoinsign.circle.fill", now);
    payload.subtitle = "Dropped below your $65,000 threshold";
    payload.content = bitcoinStat();
    payload.actions = {VeskAction::button("view", "View chart", Role::Primary, "chart.xyaxis.line"),
                       VeskAction::button("delete", "Delete alert", Role::Destructive, "trash")};
    return payload;
}

VeskPayload btc(double now) {
    VeskPayload payload =
        sample("dev.nimbril.markets/btc", VeskState::Running, "Bitcoin", "bitcoinsign.circle.fill", now);
    payload.content = bitcoinStat();
    return payload;
}

VeskPayload workflows(double now) {
    VeskPayload payload = sample("dev.nimbril.github/nimbril-ci", VeskState::Running, "nimbril / CI", "checklist", now);
    ListContent list;
    list.total = 4;
    list.items = {workflow("1", "Build macOS app", "main · 2m 14s", VeskState::Success),
                  workflow("2", "Unit tests", "main · running 48s", VeskState::Running),
                  workflow("3", "Lint", "fix/notch-hover", VeskState::Failure),
                  workflow("4", "Notarize", "queued", VeskState::Idle)};
    payload.content = std::move(list);
    return payload;
}

VeskPayload match(double now) {
    VeskPayload payload =
        sample("dev.nimbril.football/ars-che", VeskState::Running, "Premier League", "soccerball", now);
    ScoreContent score;
    score.sides = {ScoreSide{"Arsenal", "ARS", "2", true}, ScoreSide{"Chelsea", "CHE", "1", std::nullopt}};
    score.period = "2nd half";
    score.clock = "67'";
    score.event = "Goal · Saka 64'";
    payload.content = std::move(score);
    return payload;
}

std::vector<std::pair<VeskPayload, VeskSource>> everyLayout(double now) {
    return {
        {agent(VeskState::Running, "api-refactor", std::nullopt, 12, now),
         {"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange}},
        {revenue(1247, std::nullopt, now), {"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo}},
        {deploy(0.62, VeskState::Running, now), {"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White}},
        {workflows(now), {"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green}},
        {match(now), {"dev.nimbril.football", "Football", "soccerball", std::nullopt}},
        {meeting(12, now), {"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red}},
    };
}

}  // namespace nimbril::Fixtures
