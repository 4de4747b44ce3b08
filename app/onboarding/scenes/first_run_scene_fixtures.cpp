#include "app/onboarding/scenes/first_run_scene_fixtures.h"

#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/usage_fixtures.h"
#include "app/model/stat_content.h"

namespace nimbril::FirstRunSceneFixtures {
namespace {

using Role = VeskAction::Role;

// A stat card with a text value and nothing else, as every made-up card of the scenes is.
Vesk statCard(const VeskSource& source, std::string id, VeskState state, std::string title, std::string subtitle,
              std::string icon, std::string text, std::vector<VeskAction> actions, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.emittedAt = now;
    payload.id = std::move(id);
    payload.state = state;
    payload.title = std::move(title);
    payload.subtitle = std::move(subtitle);
    payload.icon = std::move(icon);
    StatContent stat;
    stat.value = TypedValue::text(std::move(text));
    payload.content = std::move(stat);
    payload.actions = std::move(actions);
    return sceneCard(std::move(payload), source, now);
}

Meter sessionMeter(double now) {
    Meter meter;
    meter.label = "Session";
    meter.fraction = 0.42;
    meter.resetsAt = now + 7200;
    return meter;
}

}  // namespace

FirstRunPick::Findings findings(double now) {
    FirstRunPick::Findings found;
    found.agents = {Agent::claudeCode, Agent::codex};
    found.claudeUsage = UsageReading{UsageProvider::claude, "Max 5x", {sessionMeter(now)}, std::nullopt, true, now};
    found.hasClaudeCode = true;
    found.hasCodex = false;
    found.ghSignedIn = false;
    found.calendarAllowed = false;
    found.musicApp = "Spotify";
    return found;
}

std::vector<Vesk> vesks(double now, bool longFacts) {
    const VeskSource pip{"builtin.pip", "Pip", "face.smiling", std::nullopt};
    const VeskSource linear{"dev.nimbril.linear", "Linear", "checklist", IconTint::Indigo};
    const VeskSource markets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", IconTint::Green};
    const VeskSource nowPlaying{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
    const VeskSource github{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
    const VeskSource weather{"builtin.weather", "Weather", "cloud.sun.fill", std::nullopt};

    std::vector<Vesk> cards;
    cards.push_back(
        statCard(pip, "builtin.pip/pip", VeskState::Idle, "Pip", "Happy to see you", "pixel:pip.love", "", {}, now));
    cards.push_back(statCard(linear, "dev.nimbril.linear/issues", VeskState::Idle, "Linear",
                             "Connect your Linear account", "checklist", "\u2014",
                             {VeskAction::button("connect", "Connect", Role::Primary, "link")}, now));

    Vesk watchlist = statCard(
        markets, "dev.nimbril.markets/watchlist", VeskState::Idle, "Stocks Watchlist", "Allow Nimbril to read it, once",
        "chart.line.uptrend.xyaxis", "",
        {VeskAction::button("allow", "Allow Access", Role::Primary), VeskAction::button("use-typed", "Type Symbols")},
        now);
    if (longFacts)
        watchlist.payload.facts = {
            {"Why", TypedValue::text("The system keeps one app\u2019s data from another until you say otherwise")},
            {"Reads", TypedValue::text("Your watchlist, and nothing else on this computer")}};
    else
        watchlist.payload.facts = {{"Reads", TypedValue::text("Only your watchlist")},
                                   {"Asks", TypedValue::text("Once, in a system dialog")}};
    cards.push_back(std::move(watchlist));

    // The usage source's own card: Session 42 %, Week 31 % and a small third meter.
    cards.push_back(UsageFixtures(now).claude(0.42, 0.31));

    cards.push_back(sceneCard(LayoutFixtures::song(now), nowPlaying, now));

    VeskAction openPage = VeskAction::button("open-device", "Open GitHub", Role::Primary, "safari");
    openPage.url = kGitHubDevicePage;
    cards.push_back(statCard(github, "dev.nimbril.github/account", VeskState::Attention, "GitHub",
                             std::string("Enter this code at ") + kGitHubDevicePage, "arrow.triangle.pull",
                             kSampleDeviceCode, {openPage, VeskAction::button("cancel-sign-in", "Cancel")}, now));

    VeskAction city = VeskAction::button("city", "Set City", Role::Primary, "magnifyingglass");
    city.input = VeskAction::Input::Text;
    city.placeholder = "City (like Portland, OR)";
    cards.push_back(statCard(weather, "builtin.weather/current", VeskState::Idle, "Weather", "No city set yet",
                             "cloud.sun.fill", "\u2014",
                             {city, VeskAction::button("locate", "My Location", Role::Default, "location.fill")}, now));
    return cards;
}

NotchLayout startingLayout() {
    NotchLayout layout;
    layout.version = 1;
    layout.tools = {"tool.image", "tool.pdf", "tool.color", "tool.qr", "tool.json"};
    return layout;
}

}  // namespace nimbril::FirstRunSceneFixtures
