#include "app/sources/builtin_descriptors.h"

#include <initializer_list>
#include <utility>

namespace nimbril::BuiltinDescriptors {
namespace {

using Kind = PreferenceDefinition::Kind;
using Choices = std::initializer_list<std::pair<const char*, const char*>>;  // value, title

PreferenceDefinition option(const char* name, const char* title, Kind kind, std::optional<PreferenceValue> fallback,
                            std::optional<std::string> description) {
    PreferenceDefinition definition;
    definition.name = name;
    definition.title = title;
    definition.type = kind;
    definition.defaultValue = std::move(fallback);
    definition.description = std::move(description);
    return definition;
}

PreferenceDefinition text(const char* name, const char* title, std::optional<std::string> placeholder,
                          std::optional<std::string> fallback, std::optional<std::string> description) {
    auto definition =
        option(name, title, Kind::textfield, fallback ? std::optional<PreferenceValue>(*fallback) : std::nullopt,
               std::move(description));
    definition.placeholder = std::move(placeholder);
    return definition;
}

PreferenceDefinition checkbox(const char* name, const char* title, bool fallback, const char* description) {
    return option(name, title, Kind::checkbox, PreferenceValue(fallback), std::string(description));
}

PreferenceDefinition number(const char* name, const char* title, std::optional<double> fallback,
                            const char* description) {
    return option(name, title, Kind::number, fallback ? std::optional<PreferenceValue>(*fallback) : std::nullopt,
                  std::string(description));
}

PreferenceDefinition dropdown(const char* name, const char* title, const char* fallback, Choices choices,
                              std::optional<std::string> description) {
    auto definition =
        option(name, title, Kind::dropdown, PreferenceValue(std::string(fallback)), std::move(description));
    std::vector<PreferenceDefinition::Choice> list;
    for (const auto& [value, choiceTitle] : choices) list.push_back({choiceTitle, value});
    definition.data = std::move(list);
    return definition;
}

SourceDescriptor make(const char* id, const char* title, const char* icon, SourceCategory category,
                      std::optional<LayoutSide> ear, EarRule rule, PanelSize size, std::optional<IconTint> color,
                      const char* summary, std::vector<PreferenceDefinition> preferences = {}) {
    SourceDescriptor descriptor;
    descriptor.id = id;
    descriptor.title = title;
    descriptor.icon = icon;
    descriptor.summary = summary;
    descriptor.category = category;
    descriptor.defaultPlacement = DefaultPlacement{ear, rule, size};
    descriptor.color = color;
    descriptor.preferences = std::move(preferences);
    return descriptor;
}

constexpr auto kLeft = LayoutSide::Left;
constexpr auto kRight = LayoutSide::Right;
constexpr std::optional<LayoutSide> kNoEar;

}  // namespace

const SourceDescriptor& custom() {
    static const SourceDescriptor descriptor =
        make("builtin.custom", "Custom", "curlybraces.square", SourceCategory::Other, kNoEar, EarRule::Always,
             PanelSize::Tile, std::nullopt, "Any number from any URL, in your notch. No code.");
    return descriptor;
}

const SourceDescriptor& timer() {
    static const SourceDescriptor descriptor =
        make("builtin.timer", "Timer", "timer", SourceCategory::Time, kRight, EarRule::WhenActive, PanelSize::Tile,
             IconTint::Orange, "Countdowns, focus sessions and a stopwatch.",
             {number("focusMinutes", "Focus length", 25, "Minutes per focus session."),
              number("shortBreakMinutes", "Short break", 5, "Minutes, after each focus session."),
              number("longBreakMinutes", "Long break", 15, "Minutes, after the last session of a round."),
              number("sessionsPerCycle", "Sessions per round", 4, "Focus sessions before the long break.")});
    return descriptor;
}

const SourceDescriptor& clock() {
    static const SourceDescriptor descriptor =
        make("builtin.clock", "World Clock", "globe", SourceCategory::Time, kNoEar, EarRule::Always, PanelSize::Tile,
             std::nullopt, "The time in up to four places.",
             {text("places", "Places", "London, Tokyo, America/Chicago", "",
                   "Up to four cities or time zones. Empty shows this computer’s own time.")});
    return descriptor;
}

const SourceDescriptor& shortcuts() {
    static const SourceDescriptor descriptor = make(
        "builtin.shortcuts", "Shortcuts", "square.2.layers.3d.fill", SourceCategory::Productivity, kNoEar,
        EarRule::WhenActive, PanelSize::Row, IconTint::Blue, "Run your shortcuts: Focus, Home scenes, any workflow.",
        {text("names", "Shortcuts", "Focus on, Lights off", "",
              "Names, separated by commas. Leave empty for the first four in your Shortcuts folder."),
         text("folder", "Folder", "Home", "", "Or show the shortcuts in one folder.")});
    return descriptor;
}

const SourceDescriptor& nowPlaying() {
    static const SourceDescriptor descriptor =
        make("builtin.nowplaying", "Now Playing", "music.note", SourceCategory::Media, kLeft, EarRule::WhenActive,
             PanelSize::Row, std::nullopt, "What’s playing in Music, Spotify or your browser, with controls.");
    return descriptor;
}

const SourceDescriptor& calendar() {
    static const SourceDescriptor descriptor = [] {
        auto descriptor = make(
            "builtin.calendar", "Calendar", "calendar", SourceCategory::Productivity, kRight, EarRule::WhenActive,
            PanelSize::Card, IconTint::Red,
            "Your next meeting from the Calendar app, with a Join button for Zoom, Meet and Teams, and the month at "
            "a glance.",
            {dropdown("events", "Events from", "calendar",
                      {{"calendar", "The Calendar app"}, {"none", "None, just the dates"}},
                      "The Calendar app has the Google, iCloud and Exchange accounts added to this computer. With "
                      "none, the month shows just the dates."),
             dropdown(
                 "lead", "Show a meeting", "15",
                 {{"5", "5 min before"}, {"10", "10 min before"}, {"15", "15 min before"}, {"30", "30 min before"}},
                 "How long before it starts the meeting counts as active."),
             checkbox("month", "Show the month", true,
                      "A month beside your next meeting, with a dot on each day that has something on. Placed as a "
                      "card, it shows in the panel; otherwise it opens from its row.")});
        descriptor.permission = "Calendar";
        descriptor.access = ServiceAccess{
            "Events in the Calendar app on this computer: their titles, times, calendars and meeting links. Only to "
            "show your next meeting and the month.",
            std::nullopt,
            {{"Calendar on this computer", "you",
              "Nobody is asked. Nimbril reads what the system already keeps on this computer and sends it nowhere, "
              "so the account your calendar comes from sees no new app.",
              std::nullopt, std::nullopt}},
            std::nullopt};
        return descriptor;
    }();
    return descriptor;
}

const SourceDescriptor& weather() {
    static const SourceDescriptor descriptor =
        make("builtin.weather", "Weather", "cloud.sun.fill", SourceCategory::Other, kNoEar, EarRule::Always,
             PanelSize::Tile, std::nullopt, "The temperature now, today’s high and low, and the next few hours.",
             {text("city", "City", "San Francisco", std::nullopt,
                   "Type a few letters and pick the one you mean. A state or country after a comma tells towns "
                   "apart (Portland, OR)."),
              dropdown("unit", "Temperature", "auto", {{"auto", "Automatic"}, {"celsius", "°C"}, {"fahrenheit", "°F"}},
                       "Automatic follows Region & Language in Settings.")});
    return descriptor;
}

const SourceDescriptor& battery() {
    static const SourceDescriptor descriptor =
        make("builtin.battery", "Battery", "battery.75percent", SourceCategory::Mac, kRight, EarRule::Alerts,
             PanelSize::Tile, std::nullopt, "Tells you when the battery runs low, and when it starts charging.",
             {dropdown("lowLevel", "Low battery alert", "20",
                       {{"30", "At 30%"}, {"20", "At 20%"}, {"15", "At 15%"}, {"10", "At 10% only"}},
                       "Nimbril alerts again at 10%.")});
    return descriptor;
}

const SourceDescriptor& keepAwake() {
    static const SourceDescriptor descriptor = make(
        "builtin.keepawake", "Keep Awake", "cup.and.heat.waves.fill", SourceCategory::Mac, kRight, EarRule::WhenActive,
        PanelSize::Tile, std::nullopt, "Stops your computer sleeping, for a while or until you say.",
        {checkbox("screen", "Keep the screen on", true,
                  "Off lets the screen sleep while the computer stays awake, for a download or a long job."),
         dropdown("battery", "On battery, turn off", "10",
                  {{"10", "At 10%"}, {"20", "At 20%"}, {"30", "At 30%"}, {"50", "At 50%"}, {"0", "Never"}},
                  "Lets the computer sleep again before the battery runs down.")});
    return descriptor;
}

const SourceDescriptor& sound() {
    static const SourceDescriptor descriptor =
        make("builtin.sound", "Sound", "speaker.wave.2.fill", SourceCategory::Mac, kRight, EarRule::WhenActive,
             PanelSize::Tile, std::nullopt, "Switch where sound plays, and mute your mic in any app.");
    return descriptor;
}

const SourceDescriptor& shelf() {
    static const SourceDescriptor descriptor =
        make("builtin.shelf", "Shelf", "tray.full.fill", SourceCategory::Mac, kLeft, EarRule::WhenActive,
             PanelSize::Row, std::nullopt, "Drop files on the notch to hold them, then drag them out later.",
             {dropdown("keep", "Keep files", "quit",
                       {{"quit", "Until Nimbril quits"},
                        {"1", "For a day"},
                        {"7", "For a week"},
                        {"30", "For a month"},
                        {"always", "Until taken off"}},
                       "Past a quit, the Shelf holds copies in Nimbril’s own folder, so the originals can move or "
                       "go. On a file system that clones files, such as Btrfs or XFS, a copy takes no extra space "
                       "until one of them changes."),
              checkbox("letGo", "Take files off once dragged out", false,
                       "Off keeps them for another drop. Either way a drag out copies, so the originals stay where "
                       "they are.")});
    return descriptor;
}

const SourceDescriptor& clipboardHistory() {
    static const SourceDescriptor descriptor =
        make("builtin.clipboardhistory", "Clipboard History", "list.clipboard", SourceCategory::Productivity, kNoEar,
             EarRule::WhenActive, PanelSize::Row, std::nullopt,
             "What you copied lately, one click from copying it again, and the tool for it.",
             {checkbox("paste", "Paste what you pick", false,
                       "Picking a copy pastes it where you were, not only copies it. Needs Nimbril allowed in "
                       "Accessibility."),
              checkbox("clearOnLock", "Forget it all when the computer locks", false,
                       "Nothing you copied is there for whoever unlocks it next.")});
    return descriptor;
}

const SourceDescriptor& checklist() {
    static const SourceDescriptor descriptor = make(
        "builtin.checklist", "Checklist", "checklist", SourceCategory::Productivity, kNoEar, EarRule::WhenActive,
        PanelSize::Card, std::nullopt, "Things to do, ticked off from the notch, on this computer or in a task list.",
        {dropdown("clearTicked", "Clear ticked items", "morning",
                  {{"morning", "The next morning"}, {"hour", "After an hour"}, {"never", "When I clear them"}},
                  "Ticked items stay struck through until then, so the day's progress shows."),
         checkbox("reminders", "Keep it in Tasks", false,
                  "The Checklist shows a list from Tasks and changes it there, so it’s the same list on your "
                  "phone. The items kept on this computer stay for when it’s off."),
         text("remindersList", "Task list", "Personal", std::nullopt,
              "The list’s name in Tasks. Left blank, it’s the list new tasks go to.")});
    return descriptor;
}

const SourceDescriptor& notes() {
    static const SourceDescriptor descriptor =
        make("builtin.notes", "Notes", "note.text", SourceCategory::Productivity, kNoEar, EarRule::WhenActive,
             PanelSize::Card, std::nullopt, "A page in the notch to jot things down.");
    return descriptor;
}

const SourceDescriptor& system() {
    static const SourceDescriptor descriptor = make(
        "builtin.system", "System", "cpu", SourceCategory::Mac, kNoEar, EarRule::Alerts, PanelSize::Tile, std::nullopt,
        "CPU, memory and disk, with the app to blame when one runs hot.",
        {dropdown("cpuThreshold", "CPU alert", "85", {{"70", "Above 70%"}, {"85", "Above 85%"}, {"95", "Above 95%"}},
                  "Alert when the CPU stays this busy for a minute."),
         dropdown("diskThreshold", "Disk alert", "10",
                  {{"5", "Below 5 GB"}, {"10", "Below 10 GB"}, {"20", "Below 20 GB"}, {"50", "Below 50 GB"}},
                  "Alert when free space on the startup disk falls below this.")});
    return descriptor;
}

const SourceDescriptor& usage() {
    static const SourceDescriptor descriptor = [] {
        auto adminKey = [](const char* name, const char* title, const char* placeholder, const char* address,
                           const char* description) {
            auto definition = option(name, title, Kind::password, std::nullopt, std::string(description));
            definition.placeholder = placeholder;
            definition.link = PreferenceDefinition::Link{"Create an Admin key", address};
            return definition;
        };
        auto budget = [](const char* name, const char* title) {
            auto definition =
                number(name, title, std::nullopt, "Dollars a month. Shows spend as a share of it, and alerts near it.");
            definition.placeholder = "100";
            return definition;
        };
        auto descriptor = make(
            "builtin.usage", "AI Usage", "gauge.with.dots.needle.67percent", SourceCategory::Developer, kRight,
            EarRule::Always, PanelSize::Tile, IconTint::Orange,
            "How much of your Claude, ChatGPT, Cursor, Copilot and Grok plan limits you’ve used and when they reset, "
            "or what your API use has cost.",
            {checkbox("claude", "Claude", true,
                      "Your Claude plan, read through Claude Code. Signing in installs it if it isn’t here."),
             checkbox("codex", "Codex", true, "Your ChatGPT plan’s Codex limits, read through Codex."),
             checkbox("cursor", "Cursor", true,
                      "Your Cursor plan’s usage this month, with the sign-in Cursor keeps. Shows when Cursor is on "
                      "this computer."),
             checkbox("copilot", "Copilot", true,
                      "GitHub Copilot’s monthly allowances, with the GitHub CLI’s sign-in (gh). Shows when gh is on "
                      "this computer."),
             checkbox("grok", "Grok", true,
                      "Your Grok plan’s credits, with the Grok CLI’s sign-in (grok login). Shows when it’s on this "
                      "computer."),
             adminKey("anthropicAdminKey", "Anthropic Admin key", "sk-ant-admin…",
                      "https://console.anthropic.com/settings/admin-keys",
                      "Only for API use billed to an organization, not a Claude plan (Sign In covers that). Shows "
                      "what your use has cost. An admin of the organization creates one in the Claude Console, "
                      "under Settings › Admin keys."),
             budget("anthropicBudget", "Anthropic budget"),
             adminKey("openaiAdminKey", "OpenAI Admin key", "sk-admin-…",
                      "https://platform.openai.com/settings/organization/admin-keys",
                      "Only for API use billed to an organization, not a ChatGPT plan (Sign In covers that). Shows "
                      "what your use has cost. The organization’s owner creates one in the OpenAI platform, under "
                      "Settings › Admin keys."),
             budget("openaiBudget", "OpenAI budget")});
        descriptor.access = ServiceAccess{
            "How much of your Claude, ChatGPT, Cursor, Copilot and Grok plan limits you’ve used, and when they "
            "reset. With an Admin key, the organization’s API costs this month.",
            std::nullopt,
            {{"Claude Code and Codex", "you",
              "Nobody is asked. Nimbril asks Claude Code and Codex, already signed in as you, for your limits, and "
              "creates no key or app of its own.",
              std::nullopt, std::nullopt},
             {"Cursor, the GitHub CLI and the Grok CLI", "you",
              "Nobody is asked. Nimbril reads the sign-in Cursor, the GitHub CLI and the Grok CLI keep on this "
              "computer, uses it for one request to the service’s own usage page, and doesn’t keep it. To the "
              "service it looks like that app checking your usage.",
              std::nullopt, std::nullopt},
             {"Anthropic Admin key", "account",
              "It belongs to the organization, under Settings › Admin keys, and can manage all of it, not only read "
              "costs. Nimbril uses it only for the cost report.",
              "Only an admin of the Claude Console organization can create one.", "anthropicAdminKey"},
             {"OpenAI Admin key", "account",
              "It belongs to the organization, under Settings › Admin keys. Nimbril uses it only for the cost "
              "report.",
              "Only an owner of the OpenAI organization can create one.", "openaiAdminKey"}},
            std::nullopt};
        return descriptor;
    }();
    return descriptor;
}

const SourceDescriptor& sales() {
    static const SourceDescriptor descriptor =
        make("builtin.sales", "All Sales", "dollarsign.circle", SourceCategory::Finance, kRight, EarRule::WhenActive,
             PanelSize::Tile, IconTint::Green,
             "Revenue today from every store you’ve connected, added up, against yesterday by this time.",
             {dropdown("currency", "Show in", "auto",
                       {{"auto", "The stores’ currency"},
                        {"USD", "USD"},
                        {"EUR", "EUR"},
                        {"GBP", "GBP"},
                        {"JPY", "JPY"},
                        {"CNY", "CNY"},
                        {"INR", "INR"},
                        {"CAD", "CAD"},
                        {"AUD", "AUD"},
                        {"CHF", "CHF"}},
                       "Stores in other currencies are converted at the European Central Bank’s rates for the "
                       "day.")});
    return descriptor;
}

const SourceDescriptor& pip() {
    static const SourceDescriptor descriptor =
        make("builtin.pip", "Pip", "face.smiling", SourceCategory::Other, kLeft, EarRule::Always, PanelSize::Row,
             std::nullopt, "A tiny pixel friend who reacts to what’s going on.",
             {text("name", "Name", "Pip", std::nullopt, std::nullopt),
              dropdown("form", "Look", "blob",
                       {{"blob", "Blob"}, {"cat", "Cat"}, {"bear", "Bear"}, {"ghost", "Ghost"}, {"robot", "Robot"}},
                       std::nullopt),
              dropdown("hat", "Hat", "nothing",
                       {{"nothing", "Nothing"},
                        {"crown", "Crown"},
                        {"tophat", "Top Hat"},
                        {"partyhat", "Party Hat"},
                        {"wizard", "Wizard"},
                        {"cap", "Cap"},
                        {"beanie", "Beanie"},
                        {"bow", "Bow"},
                        {"flower", "Flower"},
                        {"headphones", "Headphones"}},
                       std::nullopt),
              dropdown("eyes", "Eyes", "nothing",
                       {{"nothing", "Nothing"},
                        {"glasses", "Glasses"},
                        {"shades", "Shades"},
                        {"hearts", "Heart Shades"},
                        {"threeD", "3D"},
                        {"monocle", "Monocle"}},
                       std::nullopt),
              dropdown("neck", "Neck", "nothing",
                       {{"nothing", "Nothing"}, {"bowtie", "Bow Tie"}, {"scarf", "Scarf"}, {"bling", "Bling"}},
                       std::nullopt),
              dropdown("pattern", "Pattern", "plain",
                       {{"plain", "Plain"}, {"spots", "Spots"}, {"stripes", "Stripes"}, {"rainbow", "Rainbow"}},
                       std::nullopt),
              dropdown("voice", "Voice", "gentle", {{"gentle", "Gentle"}, {"upbeat", "Upbeat"}, {"deadpan", "Deadpan"}},
                       std::nullopt)});
    return descriptor;
}

}  // namespace nimbril::BuiltinDescriptors
