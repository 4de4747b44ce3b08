#include "app/sources/builtins/shortcuts/shortcuts_presenter.h"

#include <algorithm>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/design/formatting.h"
#include "app/sources/builtins/clock/clock_places.h"
#include "app/sources/builtins/shortcuts/shortcut_symbols.h"
#include "app/model/folded_text.h"

namespace nimbril {
namespace {

constexpr std::size_t kMostCards = 8;
constexpr std::string_view kNoticeKey = "shortcuts";

StatContent emptyStat() { return StatContent{TypedValue::text(""), {}, {}, {}, {}}; }

VeskAction runButton(std::string label) {
    return VeskAction::button("run", std::move(label), VeskAction::Role::Default, "play.fill");
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += "“" + name + "”";
    }
    return text;
}

// The comparison form of a name: case and diacritics folded, surrounding space trimmed.
std::string comparable(std::string_view name) { return foldedText(trimmedHorizontalSpace(name)); }

}  // namespace

ShownVesk ShortcutsPresenter::notice(std::string text, std::vector<VeskAction> actions) {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Shortcuts";
    card.subtitle = std::move(text);
    card.icon = std::string(ShortcutSymbols::kDefault);
    card.content = emptyStat();
    card.actions = std::move(actions);
    return card;
}

VeskAction ShortcutsPresenter::openFolder() {
    return VeskAction::button("open-shortcuts", "Open Shortcuts", VeskAction::Role::Default, "arrow.up.forward.app");
}

std::string ShortcutsPresenter::key(const ShortcutInfo& shortcut) {
    if (shortcut.identifier) {
        return "sc-" + asciiLowercased(*shortcut.identifier);
    }
    return "sc-" + ClockPlaces::slug(shortcut.name);
}

std::vector<std::pair<std::string, ShownVesk>> ShortcutsPresenter::vesks(const ShortcutsState& state,
                                                                         double now) const {
    std::vector<std::pair<std::string, ShownVesk>> cards;
    const auto notice = [&cards](std::string text, std::vector<VeskAction> actions = {}) {
        cards.emplace_back(std::string(kNoticeKey), ShortcutsPresenter::notice(std::move(text), std::move(actions)));
    };
    if (std::holds_alternative<ShortcutsState::Loading>(state.listing)) {
        notice("Loading your shortcuts…");
        return cards;
    }
    if (const auto* failed = std::get_if<ShortcutsState::Failed>(&state.listing)) {
        notice("Couldn’t list your shortcuts. " + failed->message,
               {VeskAction::button("retry", "Try again", VeskAction::Role::Default, "arrow.clockwise")});
        return cards;
    }
    const auto& shortcuts = std::get<ShortcutsState::Loaded>(state.listing).shortcuts;
    if (shortcuts.empty()) {
        notice(state.folder ? "No shortcuts in “" + *state.folder + "” yet." : "Make one in Shortcuts to run it here.",
               {openFolder()});
        return cards;
    }
    for (std::size_t at = 0; at < shortcuts.size() && at < kMostCards; ++at)
        cards.emplace_back(key(shortcuts[at]), vesk(shortcuts[at], state, now));
    if (!state.missing.empty()) notice("Couldn’t find " + quotedList(state.missing) + ".", {openFolder()});
    return cards;
}

ShownVesk ShortcutsPresenter::vesk(const ShortcutInfo& shortcut, const ShortcutsState& state, double now) const {
    ShownVesk card;
    card.title = shortcut.name;
    card.content = emptyStat();
    card.state = VeskState::Idle;
    if (state.running.contains(shortcut.name)) {
        card.subtitle = "Running…";
        card.icon = "hourglass";
        return card;
    }
    card.icon = ShortcutSymbols::symbol(shortcut.name);
    const auto outcome = state.outcomes.find(shortcut.name);
    if (outcome == state.outcomes.end() || !(now - outcome->second.at < kOutcomeShown)) {
        card.actions = {runButton("Run")};
        return card;
    }
    const ShortcutsState::Outcome& ended = outcome->second;
    const std::string time =
        Formatting::withSkeleton(ended.at, "jmm", timeZone.empty() ? std::nullopt : std::optional(timeZone), locale);
    if (ended.failure) {
        card.state = VeskState::Failure;
        card.subtitle = "Didn’t finish: " + *ended.failure;
        card.actions = {runButton("Try again")};
    } else if (ended.duration >= kLongRun) {
        card.state = VeskState::Success;
        card.subtitle = "Finished at " + time;
        card.actions = {runButton("Run")};
    } else {
        card.subtitle = "Ran at " + time;
        card.actions = {runButton("Run")};
    }
    return card;
}

std::vector<std::string> ShortcutsPresenter::names(std::string_view text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != ',' && text[at] != '\n') continue;
        const std::string_view piece = trimmedHorizontalSpace(text.substr(start, at - start));
        if (!piece.empty()) found.emplace_back(piece);
        start = at + 1;
    }
    return found;
}

ShortcutsPresenter::Selection ShortcutsPresenter::select(const std::vector<ShortcutInfo>& list,
                                                         const std::vector<std::string>& names, std::size_t limit) {
    Selection selection;
    if (names.empty()) {
        selection.chosen.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(limit, list.size())));
        return selection;
    }
    for (const std::string& name : names) {
        const std::string wanted = comparable(name);
        const auto match = std::find_if(list.begin(), list.end(), [&wanted](const ShortcutInfo& shortcut) {
            return comparable(shortcut.name) == wanted;
        });
        if (match == list.end()) {
            selection.missing.push_back(name);
            continue;
        }
        if (std::find(selection.chosen.begin(), selection.chosen.end(), *match) == selection.chosen.end())
            selection.chosen.push_back(*match);
    }
    if (selection.chosen.size() > limit) selection.chosen.resize(limit);
    return selection;
}

}  // namespace nimbril
