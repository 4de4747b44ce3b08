#include "app/shell/fixtures.h"

#include "app/model/progress_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril::Fixtures {
namespace {

VeskPayload sample(std::string id, VeskState state, std::string title, std::string icon, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.id = std::move(id);
    payload.seq = 1;
    payload.emittedAt = now;
    payload.relay = VeskPayload::Relay::Allow;
    payload.state = state;
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    return payload;
}

VeskAction linkButton(std::string id, std::string label, VeskAction::Role role, std::string icon, std::string url) {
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
        default:
            return "Running test suite";
    }
}

std::vector<VeskAction> agentActions(VeskState state) {
    using Role = VeskAction::Role;
    if (state == VeskState::Attention)
        return {VeskAction::button("approve", "Approve", Role::Primary),
                VeskAction::button("deny", "Deny", Role::Destructive)};
    if (state == VeskState::Running || state == VeskState::Stalled)
        return {VeskAction::button("focus", "Open", Role::Default, "terminal"),
                VeskAction::button("stop", "Stop", Role::Destructive, "stop.fill")};
    VeskAction reply = VeskAction::button("reply", "Next task", Role::Default, "arrowshape.turn.up.left.fill");
    reply.input = VeskAction::Input::Text;
    reply.placeholder = "What’s next?";
    return {VeskAction::button("focus", "Open", Role::Default, "terminal"), reply};
}

}  // namespace

VeskPayload revenue(double value, const std::optional<std::vector<double>>& series, double now) {
    VeskPayload payload =
        sample("dev.nimbril.stripe/revenue-today", VeskState::Running, "Revenue today", "creditcard.fill", now);
    payload.staleAfter = now + 600;
    std::vector<double> points =
        series.value_or(std::vector<double>{1190, 1203, 1188, 1221, 1209, 1232, 1228, 1240, 1236, 1251, 1244, value});
    payload.content = StatContent{TypedValue::currency(value, "USD"), TypedValue::currency(1190, "USD"),
                                  std::move(points), std::string("today"), std::nullopt};
    payload.facts = {{"Charges", TypedValue::number(38)}, {"Avg. order", TypedValue::currency(32.82, "USD")}};
    payload.actions = {
        linkButton("open", "Dashboard", VeskAction::Role::Default, "arrow.up.right", "https://dashboard.stripe.com/")};
    return payload;
}

VeskPayload agent(VeskState state, const std::string& key, const std::optional<std::string>& subtitle,
                  double minutesAgo, double now) {
    VeskPayload payload = sample("dev.nimbril.claude-code/" + key, state, key, "terminal.fill", now);
    payload.subtitle = subtitle.value_or(agentSubtitle(state));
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
    payload.subtitle = "Zoom · with Maya, Jonas";
    CountdownContent countdown;
    countdown.target = now + minutes * 60;
    countdown.startedAt = now - 1800;
    payload.content = countdown;
    payload.actions = {
        linkButton("join", "Join", VeskAction::Role::Primary, "video.fill", "https://zoom.us/j/5550100")};
    return payload;
}

VeskPayload deploy(std::optional<double> fraction, VeskState state, double now) {
    VeskPayload payload = sample("dev.nimbril.vercel/deploy-web", state, "nimbril.app", "triangle.fill", now);
    payload.subtitle = state == VeskState::Failure   ? "Build failed: Type error in app/page.tsx"
                       : state == VeskState::Success ? "Deployed to production"
                                                     : "Building";
    ProgressContent progress;
    progress.fraction = state == VeskState::Success ? std::optional<double>(1) : fraction;
    progress.step = state == VeskState::Success ? "Ready" : "Building";
    progress.stepIndex = 3;
    progress.stepCount = 5;
    progress.startedAt = now - 94;
    if (state == VeskState::Running) progress.eta = now + 48;
    payload.content = progress;
    payload.facts = {{"Branch", TypedValue::text("main")}, {"Commit", TypedValue::text("a1f9c2e")}};
    payload.actions = {
        linkButton("open", "Logs", VeskAction::Role::Default, "doc.text", "https://vercel.com/dashboard")};
    return payload;
}

}  // namespace nimbril::Fixtures
