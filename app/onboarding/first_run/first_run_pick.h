#pragma once

#include "app/integrations/agent.h"
#include "app/layout/notch_layout.h"
#include "app/model/icon_tint.h"
#include "app/model/store/vesk_store.h"
#include "app/sources/builtins/usage/usage_reading.h"
#include "app/system/preference_definition.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// One thing the notch can keep an eye on, offered at the pick beat.
struct FirstRunPick {
    enum class ID {
        plan,
        agents,
        music,
        googleCalendar,
        meeting,
        timer,
        github,
        weather,
        stripe,
        vercel,
        linear,
        markets
    };

    // What the connect beat must get before the pick works.
    struct Need {
        enum class Kind { preferences, nothing, agents, vesk };
        Kind kind = Kind::nothing;
        std::vector<std::string> keys;  // only with `preferences`

        static Need preferences(std::vector<std::string> keys) { return {Kind::preferences, std::move(keys)}; }
        static Need nothing() { return {Kind::nothing, {}}; }
        static Need agents() { return {Kind::agents, {}}; }
        static Need vesk() { return {Kind::vesk, {}}; }

        friend bool operator==(const Need&, const Need&) = default;
    };

    // A second way to set the pick up, offered by its connect card.
    struct Instead {
        std::string title;
        std::string icon;
        std::map<std::string, PreferenceValue> values;
        std::map<std::string, PreferenceValue> typed;

        friend bool operator==(const Instead&, const Instead&) = default;
    };

    // What was found on this computer, gathered once when the onboarding starts.
    struct Findings {
        std::vector<Agent> agents;  // present agents, in the order Claude Code, Codex, Cursor
        std::optional<UsageReading> claudeUsage;
        bool hasClaudeCode = false;
        bool hasCodex = false;
        bool ghSignedIn = false;
        bool calendarAllowed = false;
        std::optional<std::string> musicApp;  // "Spotify" or "Music"

        friend bool operator==(const Findings&, const Findings&) = default;
    };

    ID id = ID::plan;
    std::string title;
    std::string icon;
    IconTint tint = IconTint::Blue;
    std::string detail;
    bool found = false;
    Need need;
    std::vector<std::string> sources;
    std::optional<Instead> instead;

    friend bool operator==(const FirstRunPick&, const FirstRunPick&) = default;

    // The twelve picks, ordered for display: found first, then need-nothing picks, then the
    // table's order.
    static std::vector<FirstRunPick> all(const Findings& findings, double now);
    // Whether the cards of `source` show that it works: it has cards, none failed, none still
    // asks to be set up through its primary action, none is an empty text stat without actions.
    static bool isWorking(std::string_view source, const std::vector<VeskPtr>& cards);
    // Places `key` into `layout` unless it is already placed; the caller saves.
    static void place(const std::string& key, NotchLayout& layout);

    // Card action ids that, on a primary action, mean the card still asks to be set up.
    static const std::vector<std::string_view>& setupActionIDs();
    // The sales-store extensions the sales pick can stand for, in the chooser's order.
    static const std::vector<std::string_view>& salesStores();
    // The name of one of those stores as people know it ("Stripe"); none for another id.
    static std::optional<std::string_view> salesStoreName(std::string_view id);
};

inline constexpr std::array allFirstRunPickIDs{
    FirstRunPick::ID::plan,    FirstRunPick::ID::agents, FirstRunPick::ID::music,  FirstRunPick::ID::googleCalendar,
    FirstRunPick::ID::meeting, FirstRunPick::ID::timer,  FirstRunPick::ID::github, FirstRunPick::ID::weather,
    FirstRunPick::ID::stripe,  FirstRunPick::ID::vercel, FirstRunPick::ID::linear, FirstRunPick::ID::markets};

std::string_view rawValue(FirstRunPick::ID id);
std::optional<FirstRunPick::ID> firstRunPickIDNamed(std::string_view raw);

// The plan headline of a reading: none without meters, else the first meter's fraction, 0 once
// its reset lies before `now`.
std::optional<double> usageHeadline(const UsageReading& reading, double now);

}  // namespace nimbril
