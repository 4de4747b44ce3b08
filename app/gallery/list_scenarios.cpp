#include "app/gallery/list_scenarios.h"

#include "app/design/formatting.h"
#include "app/gallery/actionable_list_cards.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/list_content.h"
#include "app/notch/notch_view_model.h"

namespace nimbril::ListScenarios {
namespace {

using Kind = Scenario::Kind;
using Role = VeskAction::Role;

const VeskSource kCodeHost{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};
const VeskSource kCalendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
const VeskSource kAgent{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kTracker{"dev.nimbril.linear", "Linear", "checklist", std::nullopt};
const VeskSource kAnalytics{"dev.nimbril.posthog", "PostHog", "chart.bar.fill", std::nullopt};
const std::string kCodeHostSite = "https://github.com";
const std::string kExampleSite = "https://example.com";

VeskPayload listCard(std::string id, VeskState state, std::string title, std::string icon, ListContent list,
                     double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.state = state;
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    payload.content = std::move(list);
    return payload;
}

ListItem entry(std::string id, std::string title, std::optional<std::string> subtitle, std::optional<VeskState> state,
               std::optional<TypedValue> value, std::optional<std::string> url = std::nullopt) {
    ListItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.subtitle = std::move(subtitle);
    item.state = state;
    item.value = std::move(value);
    item.url = std::move(url);
    return item;
}

std::vector<ListItem> defaultChecks() {
    const std::string runs = kCodeHostSite + "/nimbril/ci/runs/";
    return {entry("1", "Build macOS app", "main · 2m 14s", VeskState::Success, TypedValue::duration(134), runs + "1"),
            entry("2", "Unit tests", "main · running", VeskState::Running, TypedValue::number(482, "tests")),
            entry("3", "Lint", "fix/notch-hover", VeskState::Failure, TypedValue::number(3, "errors"), runs + "3"),
            entry("4", "Notarize", "queued", VeskState::Idle, std::nullopt),
            entry("5", "Deploy staging", "waiting on notarize", VeskState::Stalled, std::nullopt),
            entry("6", "Deploy prod", "waiting on staging", VeskState::Idle, std::nullopt),
            entry("7", "Smoke test", "queued", VeskState::Idle, std::nullopt),
            entry("8", "Publish artifacts", "queued", VeskState::Idle, std::nullopt),
            entry("9", "Notify Slack", "queued", VeskState::Idle, std::nullopt)};
}

// Given items are used as they are; otherwise the first `itemCount` default checks. The total is
// counted after the cut unless given.
VeskPayload ci(std::optional<std::vector<ListItem>> items, std::size_t itemCount, std::optional<int64_t> total,
               VeskState state, double now) {
    ListContent list;
    if (items) {
        list.items = std::move(*items);
    } else {
        list.items = defaultChecks();
        list.items.resize(std::min(itemCount, list.items.size()));
    }
    list.total = total ? *total : static_cast<int64_t>(list.items.size());
    VeskPayload payload =
        listCard("dev.nimbril.github/nimbril-ci", state, "nimbril / CI", "checklist", std::move(list), now);
    payload.staleAfter = now + 600;
    return payload;
}

VeskPayload checks(VeskState state, double now) { return ci(std::nullopt, 4, std::nullopt, state, now); }
VeskPayload emptyChecks(double now) { return ci(std::vector<ListItem>{}, 0, 0, VeskState::Idle, now); }

VeskPayload holdings(std::optional<int64_t> total, double now) {
    ListContent list;
    list.items = {entry("aapl", "Apple", "AAPL · 42 shares", std::nullopt, TypedValue::currency(9812.4, "USD")),
                  entry("tsla", "Tesla", "TSLA · 8 shares", std::nullopt, TypedValue::currency(1940.16, "USD")),
                  entry("nvda", "NVIDIA", "NVDA · 15 shares", std::nullopt, TypedValue::currency(18204.75, "USD")),
                  entry("btc", "Bitcoin", "BTC · 0.42", std::nullopt, TypedValue::currency(27263.21, "USD"))};
    list.total = total ? *total : static_cast<int64_t>(list.items.size());
    return listCard("dev.nimbril.markets/portfolio", VeskState::Idle, "Portfolio", "chart.pie.fill", std::move(list),
                    now);
}

// Each subtitle shows the meeting's own date value, as the list draws dates.
ListItem meeting(std::string id, std::string title, double at, const std::string& service, VeskState state,
                 std::optional<std::string> url = std::nullopt) {
    const TypedValue when = TypedValue::date(at);
    return entry(std::move(id), std::move(title),
                 Formatting::string(when, Formatting::Density::regular) + " · " + service, state, when, std::move(url));
}

VeskPayload meetings(double now) {
    ListContent list;
    list.items = {meeting("1", "Design review", now + 1200, "Zoom", VeskState::Idle),
                  meeting("2", "1:1 with Ana", now + 6600, "Meet", VeskState::Idle),
                  meeting("3", "Board sync", now + 14400, "Zoom", VeskState::Attention, "https://zoom.us/board")};
    list.total = 3;
    return listCard("dev.nimbril.calendar/next", VeskState::Idle, "Next meetings", "calendar", std::move(list), now);
}

VeskPayload longStrings(double now) {
    ListContent list;
    list.items = {
        entry("1", "Refactor the authentication middleware to support rotating keys",
              "feature/auth-key-rotation-and-refresh-tokens-forever · running 14m", VeskState::Running,
              TypedValue::number(1284921, "ops")),
        entry("2", "End-to-end checkout regression suite", "a-very-long-branch-name-that-keeps-going/checkout-flow-v3",
              VeskState::Failure, TypedValue::currency(1204582.9, "USD"), kExampleSite + "/e2e"),
        entry("3", "docs", std::nullopt, VeskState::Success, std::nullopt)};
    list.total = 3;
    return listCard("dev.nimbril.github/long", VeskState::Running,
                    "A pipeline with an absurdly, unreasonably, extremely long descriptive name that", "checklist",
                    std::move(list), now);
}

VeskPayload sparseItems(double now) {
    ListContent list;
    list.items = {
        entry("1", "No subtitle, no value, no state", std::nullopt, std::nullopt, std::nullopt),
        entry("2", "Value only", std::nullopt, VeskState::Success, TypedValue::number(4)),
        entry("3", "Subtitle only", "just a note", std::nullopt, std::nullopt),
        entry("4", "Fully populated", "with a url", VeskState::Attention, TypedValue::percent(0.42), kExampleSite)};
    list.total = 4;
    return listCard("dev.nimbril.calendar/sparse", VeskState::Idle, "Sparse fields", "list.bullet", std::move(list),
                    now);
}

VeskPayload ciWithActions(double now) {
    VeskPayload payload = checks(VeskState::Attention, now);
    payload.subtitle = "Lint failed on fix/notch-hover";
    payload.actions = {VeskAction::button("rerun", "Re-run", Role::Primary, "arrow.clockwise"),
                       VeskAction::button("cancel", "Cancel", Role::Destructive, "xmark")};
    payload.facts = {{"Branch", TypedValue::text("fix/notch-hover")}, {"Commit", TypedValue::text("a1f9c2e")}};
    return payload;
}

VeskPayload breakdown(double now) {
    ListContent list;
    list.items = {
        entry("hn", "Hacker News", "64 in the last hour · usually 0", VeskState::Success, TypedValue::number(64)),
        entry("google", "Google", "8% of visitors", std::nullopt, TypedValue::number(6)),
        entry("x", "X", "1% of visitors", std::nullopt, TypedValue::number(1))};
    for (ListItem& item : list.items) item.icon = "link";
    list.value = TypedValue::number(64);
    VeskPayload payload = listCard("dev.nimbril.posthog/sources", VeskState::Idle, "Sources today",
                                   "arrow.down.right.circle", std::move(list), now);
    payload.subtitle = "Hacker News · 90%";
    return payload;
}

// Opens `card`'s detail page, choosing `selection` from the keyboard when given; the step keeps
// its own copy of the card.
std::function<void(NotchViewModel&)> opening(Vesk card, std::optional<int> selection) {
    return [card = std::move(card), selection](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) {
            state.openVeskID = card.id();
            if (selection) state.entrySelection = *selection;
        });
    };
}

Scenario scene(std::string name, Kind kind, std::vector<Vesk> cards) {
    return Scenario(std::move(name), kind, std::move(cards));
}

}  // namespace

std::vector<Scenario> build(double now) {
    const auto host = [now](VeskPayload payload, SceneCardMarks marks = {}) {
        return sceneCard(std::move(payload), kCodeHost, now, marks);
    };
    const SceneCardMarks loud{.loud = true};
    const Vesk inbox = host(ActionableListCards::inbox(now), loud);
    const Vesk board = host(ActionableListCards::board(now));
    const Vesk issues = sceneCard(ActionableListCards::myIssues(now), kTracker, now);
    const Vesk sources = sceneCard(breakdown(now), kAnalytics, now);
    const auto revenue = [now] { return sceneCard(Fixtures::revenue(1247, std::nullopt, now), kPayments, now); };

    std::vector<Scenario> scenes;
    scenes.push_back(scene("60-compact-list-mixed", Kind::compact, {host(checks(VeskState::Running, now))}));
    scenes.push_back(scene("61-compact-list-empty", Kind::compact, {host(emptyChecks(now))}));
    scenes.push_back(
        scene("62-compact-list-big-count", Kind::compact, {sceneCard(holdings(12400, now), kMarkets, now)}));
    scenes.push_back(
        scene("63-compact-list-attention", Kind::compact, {host(checks(VeskState::Attention, now), loud)}));
    scenes.push_back(scene("70-hero-list-ci", Kind::expanded, {host(checks(VeskState::Running, now))}));
    scenes.push_back(
        scene("71-hero-list-holdings", Kind::expanded, {sceneCard(holdings(std::nullopt, now), kMarkets, now)}));
    scenes.push_back(scene("72-hero-list-meetings", Kind::expanded, {sceneCard(meetings(now), kCalendar, now)}));
    scenes.push_back(scene("73-hero-list-attention", Kind::expanded, {host(checks(VeskState::Attention, now), loud)}));
    scenes.push_back(
        scene("74-hero-list-stale", Kind::expanded, {host(checks(VeskState::Running, now - 900), {.stale = true})}));
    scenes.push_back(
        scene("75-hero-list-overflow", Kind::expanded, {host(ci(std::nullopt, 9, 9, VeskState::Running, now))}));
    scenes.push_back(scene("76-hero-list-long-strings", Kind::expanded, {host(longStrings(now))}));
    scenes.push_back(scene("77-hero-list-empty-items", Kind::expanded, {host(emptyChecks(now))}));
    VeskPayload ownWords = emptyChecks(now);
    ownWords.subtitle = "Nothing assigned to you";
    scenes.push_back(scene("77-hero-list-empty-own-words", Kind::expanded, {host(std::move(ownWords))}));
    scenes.push_back(
        scene("78-hero-list-missing-fields", Kind::expanded, {sceneCard(sparseItems(now), kCalendar, now)}));
    scenes.push_back(scene("79-hero-list-actions", Kind::expanded, {host(ciWithActions(now), loud)}));
    Scenario command = scene("80-hero-list-command", Kind::expanded, {host(ciWithActions(now), loud)});
    command.commandHeld = true;
    scenes.push_back(std::move(command));
    scenes.push_back(scene(
        "81-row-list-in-mixed", Kind::expanded,
        {sceneCard(Fixtures::agent(VeskState::Attention, "api-refactor", std::nullopt, 12, now), kAgent, now, loud),
         host(checks(VeskState::Running, now)), revenue()}));
    Scenario option =
        scene("82-row-list-option-held", Kind::expanded, {host(checks(VeskState::Running, now)), revenue()});
    option.optionHeld = true;
    scenes.push_back(std::move(option));
    scenes.push_back(scene("83-row-list-items-summary", Kind::expanded, {inbox, board}));
    Scenario hover = scene("84-row-list-items-hover", Kind::expanded, {inbox, board});
    hover.hoveredVeskID = inbox.id();
    scenes.push_back(std::move(hover));
    scenes.push_back(scene("85-hero-list-items", Kind::expanded, {inbox}));
    Scenario keyboard = scene("86-open-list-items-keyboard", Kind::expanded, {inbox, board});
    keyboard.configureModel = opening(inbox, 1);
    scenes.push_back(std::move(keyboard));
    Scenario boardPage = scene("87-open-list-items-board", Kind::expanded, {board, inbox});
    boardPage.configureModel = opening(board, std::nullopt);
    scenes.push_back(std::move(boardPage));
    Scenario itemPeek = scene("88-peek-list-item", Kind::peek, {inbox});
    itemPeek.peekItemID = "PR_review";
    scenes.push_back(std::move(itemPeek));
    Vesk pressedInbox = inbox;
    pressedInbox.pressed = {"rerun@PR_mine"};
    Scenario pressed = scene("89-open-list-item-pressed", Kind::expanded, {pressedInbox});
    pressed.configureModel = opening(pressedInbox, 0);
    scenes.push_back(std::move(pressed));
    Scenario marks = scene("90-open-list-marks-aligned", Kind::expanded, {issues});
    marks.configureModel = opening(issues, 0);
    scenes.push_back(std::move(marks));
    scenes.push_back(scene("91-row-list-breakdown", Kind::expanded, {sources, host(checks(VeskState::Running, now))}));
    scenes.push_back(scene("92-compact-list-breakdown", Kind::compact, {sources}));
    scenes.push_back(scene("93-hero-list-breakdown", Kind::expanded, {sources}));
    return scenes;
}

}  // namespace nimbril::ListScenarios
