#include "app/gallery/session_scenarios.h"

#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/session_content.h"

namespace nimbril::SessionScenarios {
namespace {

using Kind = Scenario::Kind;
using Role = VeskAction::Role;

const VeskSource kAgent{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
// A stale card was last heard from this long before the render.
constexpr double kStaleReceipt = 1320;

const char* const kRowQuestion =
    "I want to drop the legacy `orders_v1` table and rewrite 40M rows in place — should I go ahead?";
const char* const kHeroQuestion =
    "I need to drop the legacy `orders_v1` table and rewrite 40M rows in place to finish the migration. This locks "
    "the orders table for a few minutes and can’t be undone without restoring a backup. Should I proceed, or do a "
    "dry run first?";

VeskAction textReply(std::string label, std::string placeholder) {
    VeskAction reply = VeskAction::button("reply", std::move(label), Role::Default, "arrowshape.turn.up.left.fill");
    reply.input = VeskAction::Input::Text;
    reply.placeholder = std::move(placeholder);
    return reply;
}

VeskAction open() { return VeskAction::button("focus", "Open", Role::Default, "terminal"); }
VeskAction stop() { return VeskAction::button("stop", "Stop", Role::Destructive, "stop.fill"); }

std::vector<Fact> facts(std::string model, double tokens, double cost) {
    return {{"Model", TypedValue::text(std::move(model))},
            {"Tokens", TypedValue::number(tokens)},
            {"Cost", TypedValue::currency(cost, "USD")}};
}

struct Session {
    std::string key;
    VeskState state;
    std::optional<std::string> subtitle;
    double startedAgo;
    std::optional<double> endedAgo;
    bool namesAgent = true;
    std::vector<Fact> facts;
    std::vector<VeskAction> buttons;
};

VeskPayload inlineCard(Session session, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = "dev.nimbril.claude-code/" + session.key;
    payload.emittedAt = now;
    payload.state = session.state;
    payload.title = session.key;
    payload.subtitle = std::move(session.subtitle);
    payload.icon = "terminal.fill";
    SessionContent content;
    content.startedAt = now - session.startedAgo;
    if (session.endedAgo) content.endedAt = now - *session.endedAgo;
    if (session.namesAgent) content.agent = "Claude Code";
    payload.content = content;
    payload.facts = std::move(session.facts);
    payload.actions = std::move(session.buttons);
    return payload;
}

Vesk card(VeskPayload payload, double now, SceneCardMarks marks = {}) {
    return sceneCard(std::move(payload), kAgent, now, marks);
}

Vesk fixture(VeskState state, const std::string& key, double minutesAgo, double now) {
    return card(Fixtures::agent(state, key, std::nullopt, minutesAgo, now), now);
}

// Still running and with its buttons: only the flag and the old receipt mark it.
Vesk staleCard(double now) {
    Vesk vesk =
        card(Fixtures::agent(VeskState::Running, "background-watch", std::nullopt, 22, now), now, {.stale = true});
    vesk.receivedAt = now - kStaleReceipt;
    return vesk;
}

}  // namespace

std::vector<Scenario> build(double now) {
    const Vesk secondRow = fixture(VeskState::Running, "second-row", 2, now);
    const Vesk longHaul =
        card(inlineCard({"long-haul", VeskState::Running, "Refactoring the billing module", 273600, std::nullopt}, now),
             now);
    const Vesk longPath = card(
        inlineCard({"very-long-monorepo-path/packages/api-gateway/refactor", VeskState::Running,
                    "Rewriting the auth middleware to use the new session token format end to end", 2460, std::nullopt},
                   now),
        now);
    const Vesk quietWebhook =
        card(inlineCard({"quiet-webhook", VeskState::Idle, std::nullopt, 90, std::nullopt, false}, now), now);
    const Vesk rowQuestion =
        card(inlineCard({"prod-migration", VeskState::Attention, kRowQuestion, 1320, std::nullopt}, now), now,
             {.loud = true});
    const Vesk endedSuccess = card(inlineCard({"billing-migration",
                                               VeskState::Success,
                                               "Done · 14 files changed, all tests passing",
                                               2880,
                                               30,
                                               true,
                                               facts("Opus", 412800, 6.11),
                                               {open(), textReply("Next task", "What’s next?")}},
                                              now),
                                   now);
    const Vesk heroLongHaul = card(inlineCard({"long-haul",
                                               VeskState::Running,
                                               "Watching for flaky CI failures",
                                               190800,
                                               std::nullopt,
                                               true,
                                               facts("Sonnet", 2140000, 31.40),
                                               {open(), stop()}},
                                              now),
                                   now);
    const Vesk heroQuestion = card(inlineCard({"prod-migration",
                                               VeskState::Attention,
                                               kHeroQuestion,
                                               1320,
                                               std::nullopt,
                                               true,
                                               facts("Opus", 88200, 1.42),
                                               {textReply("Reply", "Reply to Claude…"), stop()}},
                                              now),
                                   now, {.loud = true});
    const Vesk minimal =
        card(inlineCard({"quiet-webhook", VeskState::Idle, std::nullopt, 40, std::nullopt, false}, now), now);
    const Vesk hovered = fixture(VeskState::Running, "notch-hover", 4, now);

    std::vector<Scenario> scenes;
    scenes.emplace_back("60-compact-session-idle", Kind::compact,
                        std::vector{fixture(VeskState::Idle, "api-refactor", 12, now)});
    scenes.emplace_back("61-compact-session-multiday", Kind::compact, std::vector{longHaul});
    scenes.emplace_back("62-row-session-long-title", Kind::expanded, std::vector{longPath, secondRow});
    scenes.emplace_back("63-row-session-missing-fields", Kind::expanded, std::vector{quietWebhook, secondRow});
    scenes.emplace_back("63b-row-session-stale", Kind::expanded, std::vector{staleCard(now), secondRow});
    scenes.emplace_back("63c-row-session-attention-long-question", Kind::expanded, std::vector{rowQuestion, secondRow});
    Scenario hover("64-row-session-hover-actions", Kind::expanded,
                   {hovered, fixture(VeskState::Idle, "waiting-session", 1, now)});
    hover.hoveredVeskID = hovered.id();
    scenes.push_back(std::move(hover));
    scenes.emplace_back("65-hero-session-ended-success", Kind::expanded, std::vector{endedSuccess});
    scenes.emplace_back("66-hero-session-multiday", Kind::expanded, std::vector{heroLongHaul});
    scenes.emplace_back("67-hero-session-attention-long-question", Kind::expanded, std::vector{heroQuestion});
    scenes.emplace_back("68-hero-session-stale", Kind::expanded, std::vector{staleCard(now)});
    scenes.emplace_back("69-hero-session-minimal", Kind::expanded, std::vector{minimal});
    return scenes;
}

}  // namespace nimbril::SessionScenarios
