#include "app/onboarding/first_run/first_run_pick.h"

#include "app/layout/beside_pet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace nimbril {

namespace {

constexpr std::string_view kRawIDs[] = {"plan",   "agents",  "music",  "googleCalendar", "meeting", "timer",
                                        "github", "weather", "stripe", "vercel",         "linear",  "markets"};

std::string planDetail(const FirstRunPick::Findings& findings, double now) {
    if (findings.claudeUsage) {
        if (auto headline = usageHeadline(*findings.claudeUsage, now)) {
            // A reading outside any sensible percentage gives no number rather than an overflow.
            const double percent = *headline * 100;
            if (std::isfinite(percent) && std::fabs(percent) < 1e9)
                return "Claude · " + std::to_string(std::lround(percent)) + "% used";
        }
    }
    if (findings.hasClaudeCode) return "Read through Claude Code";
    if (findings.hasCodex) return "Read through Codex";
    return "Claude or ChatGPT plans";
}

std::string agentsDetail(const std::vector<Agent>& agents) {
    if (agents.empty()) return "Claude Code or Codex";
    if (agents.size() >= 3)
        return std::string(agentInfo(agents.front()).displayName) + " and " + std::to_string(agents.size() - 1) +
               " more";
    std::string text;
    for (const Agent agent : agents) {
        if (!text.empty()) text += ", ";
        text += agentInfo(agent).displayName;
    }
    return text;
}

using Need = FirstRunPick::Need;

bool comesFirst(const FirstRunPick& a, const FirstRunPick& b) {
    if (a.found != b.found) return a.found;
    if (!a.found) {
        const bool aNothing = a.need.kind == Need::Kind::nothing;
        const bool bNothing = b.need.kind == Need::Kind::nothing;
        if (aNothing != bNothing) return aNothing;
    }
    return false;  // the stable sort keeps the table's order
}

struct ExtensionPlacement {
    std::string_view key;
    std::optional<LayoutSide> ear;
    EarRule rule;
    PanelSize size;
};

// The default placements of the service extensions a pick can place. They do not ship with
// the application, so their manifests cannot be read; these are the placements they declare.
constexpr ExtensionPlacement kExtensionPlacements[] = {
    {"dev.nimbril.google-calendar", LayoutSide::Right, EarRule::WhenActive, PanelSize::Card},
    {"dev.nimbril.github", LayoutSide::Right, EarRule::Alerts, PanelSize::Row},
    {"dev.nimbril.vercel", LayoutSide::Right, EarRule::Alerts, PanelSize::Row},
    {"dev.nimbril.stripe", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.paddle", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.markets", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.lemon-squeezy", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.polar", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.gumroad", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.shopify", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.dodo", LayoutSide::Left, EarRule::Always, PanelSize::Tile},
    {"dev.nimbril.linear", std::nullopt, EarRule::Always, PanelSize::Row},
};

// The key is in no ear when this runs, so an insert never duplicates it.
void insertEar(NotchLayout& layout, const std::string& key, LayoutSide side, std::optional<std::size_t> index,
               EarRule rule) {
    auto& ear = layout.ear(side);
    const std::size_t at = std::min(index.value_or(ear.size()), ear.size());
    ear.insert(ear.begin() + static_cast<std::ptrdiff_t>(at), EarItem{key, rule, ChipStyle::IconAndValue});
}

}  // namespace

std::string_view rawValue(FirstRunPick::ID id) { return kRawIDs[static_cast<std::size_t>(id)]; }

std::optional<FirstRunPick::ID> firstRunPickIDNamed(std::string_view raw) {
    for (const auto id : allFirstRunPickIDs)
        if (rawValue(id) == raw) return id;
    return std::nullopt;
}

std::optional<double> usageHeadline(const UsageReading& reading, double now) {
    if (reading.meters.empty()) return std::nullopt;
    const Meter& first = reading.meters.front();
    if (first.resetsAt && *first.resetsAt < now) return 0.0;
    return first.fraction;
}

const std::vector<std::string_view>& FirstRunPick::setupActionIDs() {
    static const std::vector<std::string_view> ids{"allow",   "accounts",    "city",       "signin", "sign-in",
                                                   "connect", "open-device", "install",    "cli",    "token",
                                                   "get",     "code",        "open-stocks"};
    return ids;
}

const std::vector<std::string_view>& FirstRunPick::salesStores() {
    static const std::vector<std::string_view> ids{
        "dev.nimbril.stripe",  "dev.nimbril.paddle",  "dev.nimbril.lemon-squeezy", "dev.nimbril.polar",
        "dev.nimbril.gumroad", "dev.nimbril.shopify", "dev.nimbril.dodo"};
    return ids;
}

std::optional<std::string_view> FirstRunPick::salesStoreName(std::string_view id) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"dev.nimbril.stripe", "Stripe"},   {"dev.nimbril.paddle", "Paddle"},
        {"dev.nimbril.lemon-squeezy", "Lemon Squeezy"}, {"dev.nimbril.polar", "Polar"},
        {"dev.nimbril.gumroad", "Gumroad"}, {"dev.nimbril.shopify", "Shopify"},
        {"dev.nimbril.dodo", "Dodo Payments"}};
    for (const auto& [store, name] : kNames)
        if (store == id) return name;
    return std::nullopt;
}

std::vector<FirstRunPick> FirstRunPick::all(const Findings& f, double now) {
    const bool planFound = f.hasClaudeCode || f.hasCodex;
    std::vector<FirstRunPick> picks{
        {ID::plan,
         "AI plan usage",
         "gauge.with.dots.needle.67percent",
         IconTint::Orange,
         planDetail(f, now),
         planFound,
         planFound ? Need::nothing() : Need::vesk(),
         {"builtin.usage"},
         std::nullopt},
        {ID::agents,
         "Agent sessions",
         "terminal.fill",
         IconTint::Orange,
         agentsDetail(f.agents),
         !f.agents.empty(),
         Need::agents(),
         {},
         std::nullopt},
        {ID::music,
         "Now playing",
         "music.note",
         IconTint::Pink,
         f.musicApp ? *f.musicApp + ", and the rest" : "Whatever\u2019s playing",
         f.musicApp.has_value(),
         Need::nothing(),
         {"builtin.nowplaying"},
         std::nullopt},
        {ID::googleCalendar,
         "Google Calendar",
         "calendar",
         IconTint::Blue,
         "Next meeting, with Meet",
         false,
         Need::preferences({"address"}),
         {"dev.nimbril.google-calendar"},
         std::nullopt},
        {ID::meeting,
         "Calendar",
         "calendar",
         IconTint::Red,
         f.calendarAllowed ? "Your next meeting" : "Asks to see Calendar",
         f.calendarAllowed,
         f.calendarAllowed ? Need::nothing() : Need::vesk(),
         {"builtin.calendar"},
         std::nullopt},
        {ID::timer,
         "Focus timer",
         "timer",
         IconTint::Teal,
         "Start one from the notch",
         false,
         Need::nothing(),
         {"builtin.timer"},
         std::nullopt},
        {ID::github,
         "Pull requests",
         "arrow.triangle.pull",
         IconTint::Purple,
         f.ghSignedIn ? "Signed in with gh" : "Sign in with GitHub",
         f.ghSignedIn,
         f.ghSignedIn ? Need::nothing() : Need::vesk(),
         {"dev.nimbril.github"},
         std::nullopt},
        {ID::weather,
         "Weather",
         "cloud.sun.fill",
         IconTint::Blue,
         "Pick a city",
         false,
         Need::vesk(),
         {"builtin.weather"},
         std::nullopt},
        {ID::stripe,
         "Sales",
         "creditcard.fill",
         IconTint::Indigo,
         "Stripe, Paddle and more",
         false,
         Need::preferences({"apiKey"}),
         {"dev.nimbril.stripe"},
         std::nullopt},
        {ID::vercel,
         "Deploys",
         "triangle.fill",
         IconTint::White,
         "Vercel",
         false,
         Need::preferences({"token"}),
         {"dev.nimbril.vercel"},
         std::nullopt},
        {ID::linear,
         "Issues",
         "checklist",
         IconTint::Blue,
         "Linear",
         false,
         Need::vesk(),
         {"dev.nimbril.linear"},
         std::nullopt},
        {ID::markets,
         "Markets",
         "chart.line.uptrend.xyaxis",
         IconTint::Green,
         "Stocks and crypto",
         false,
         Need::preferences({"symbols"}),
         {"dev.nimbril.markets"},
         Instead{"From This Computer",
                 "arrow.down.app",
                 {{"from", std::string("stocks")}},
                 {{"from", std::string("typed")}}}},
    };
    std::stable_sort(picks.begin(), picks.end(), comesFirst);
    return picks;
}

bool FirstRunPick::isWorking(std::string_view source, const std::vector<VeskPtr>& cards) {
    bool any = false;
    for (const auto& card : cards) {
        if (!card || card->source.id != source) continue;
        any = true;
        const VeskPayload& payload = card->payload;
        if (payload.state == VeskState::Failure) return false;
        for (const auto& action : payload.actions) {
            if (action.role != VeskAction::Role::Primary) continue;
            const auto& ids = setupActionIDs();
            if (std::find(ids.begin(), ids.end(), action.id) != ids.end()) return false;
        }
        if (payload.actions.empty()) {
            if (const auto* stat = std::get_if<StatContent>(&payload.content.storage)) {
                const auto* text = std::get_if<TypedValue::Text>(&stat->value.storage);
                if (text && text->value.empty()) return false;
            }
        }
    }
    return any;
}

void FirstRunPick::place(const std::string& key, NotchLayout& layout) {
    if (layout.placedKeys().contains(key)) return;
    if (key == "builtin.pip") {
        insertEar(layout, key, LayoutSide::Left, 0, EarRule::Always);
        layout.left.front().style = ChipStyle::Icon;
        return;
    }
    struct Builtin {
        std::string_view key;
        std::optional<LayoutSide> ear;
        EarRule rule;
        std::optional<PanelSize> panel;
    };
    static constexpr Builtin kBuiltins[] = {
        {"builtin.usage", LayoutSide::Right, EarRule::Always, PanelSize::Row},
        {"builtin.nowplaying", LayoutSide::Left, EarRule::WhenActive, PanelSize::Row},
        {"builtin.calendar", LayoutSide::Right, EarRule::WhenActive, PanelSize::Card},
        {"builtin.timer", LayoutSide::Right, EarRule::WhenActive, PanelSize::Tile},
        {"builtin.battery", LayoutSide::Right, EarRule::Alerts, std::nullopt},
        {"builtin.weather", std::nullopt, EarRule::Always, PanelSize::Tile},
    };
    for (const auto& builtin : kBuiltins) {
        if (builtin.key != key) continue;
        if (builtin.ear) insertEar(layout, key, *builtin.ear, std::nullopt, builtin.rule);
        if (builtin.panel) layout.addToPanel(key, std::nullopt, builtin.panel);
        return;
    }
    for (const auto& extension : kExtensionPlacements) {
        if (extension.key != key) continue;
        if (extension.ear) insertEar(layout, key, *extension.ear, std::nullopt, extension.rule);
        layout.addToPanel(key, std::nullopt, extension.size);
        return;
    }
    // Any other key, a coding agent's extension among them, goes just after the pet.
    placeBesidePet(key, layout);
}

}  // namespace nimbril
