#include <stdexcept>

#include "app/gallery/time_fixtures.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/shortcuts/shortcuts_output.h"
#include "app/sources/builtins/shortcuts/shortcuts_presenter.h"

// The shortcuts members of the time fixtures.
namespace nimbril::TimeFixtures {
namespace {

using Outcome = ShortcutsState::Outcome;

const std::vector<std::string> kFour = {"Focus on", "Lights off", "Morning routine", "Back up notes"};
const std::vector<std::string> kSix = {"Good morning", "Leave home",           "Movie night",
                                       "Goodnight",    "Open the garage door", "Thermostat to 20°"};

ShortcutsState loaded(std::vector<std::string> names) {
    ShortcutsState state;
    state.listing = ShortcutsState::Loaded{shortcutList(names)};
    return state;
}

std::vector<std::string> firstOf(std::size_t count) { return {kFour.begin(), kFour.begin() + long(count)}; }

}  // namespace

std::vector<ShortcutInfo> shortcutList(const std::vector<std::string>& names) {
    std::vector<ShortcutInfo> list;
    for (const std::string& name : names) list.push_back({name, std::nullopt});
    return list;
}

ShortcutsState shortcutsState(std::string_view name, double now) {
    const Outcome ran{now - 40, 1.2, std::nullopt};
    const Outcome failed{
        now - 2, 2.0,
        ShortcutsOutput::errorMessage("Error: The Home hub isn’t responding. (WFHomeErrorDomain error 3.)")};
    ShortcutsState state;
    if (name == "idle" || name == "running" || name == "ran" || name == "finished" || name == "failed")
        state = loaded(kFour);
    if (name == "idle") return state;
    if (name == "running") {
        state.running = {"Morning routine"};
        return state;
    }
    if (name == "ran") {
        state.outcomes = {{"Lights off", ran}};
        return state;
    }
    if (name == "finished") {
        state.outcomes = {{"Morning routine", Outcome{now - 2, 14.0, std::nullopt}}};
        return state;
    }
    if (name == "failed") {
        state.outcomes = {{"Lights off", failed}};
        return state;
    }
    if (name == "missing") {
        state = loaded(firstOf(2));
        state.missing = {"Deploy site"};
        return state;
    }
    if (name == "folder" || name == "empty-folder") {
        state = loaded(name == "folder" ? kSix : std::vector<std::string>{});
        state.folder = name == "folder" ? "Home" : "Work";
        return state;
    }
    if (name == "long-name")
        return loaded({"Summarise all of today’s clipboard into my new journal entry", "Lights off"});
    if (name == "empty") return loaded({});
    if (name == "list-failed") {
        state.listing = ShortcutsState::Failed{"The Shortcuts service isn’t available."};
        return state;
    }
    if (name == "roomy-running") {
        state = loaded(firstOf(3));
        state.running = {"Morning routine"};
        state.outcomes = {{"Lights off", ran}};
        return state;
    }
    if (name == "roomy-failed") {
        state = loaded(firstOf(3));
        state.outcomes = {{"Lights off", failed}, {"Focus on", Outcome{now - 300, 0.8, std::nullopt}}};
        return state;
    }
    if (name == "one") return loaded(firstOf(1));
    throw std::invalid_argument("no shortcuts state " + std::string(name));
}

std::vector<Vesk> shortcuts(const ShortcutsState& state, double now, bool loud) {
    const ShortcutsPresenter presenter{{}, {}};
    std::vector<Vesk> cards;
    std::int64_t position = 0;
    for (const auto& [key, shown] : presenter.vesks(state, now)) {
        Vesk card;
        card.payload = shown.payload(cardID(shortcutsSource().id, key), now);
        card.source = shortcutsSource();
        // A millisecond apart, so later cards of the list are newer.
        card.receivedAt = now + 0.001 * double(position);
        card.stateChangedAt = card.receivedAt;
        if (loud && isNotable(card.payload.state)) card.loudUntil = now + 4;
        card.arrival = ++position;
        cards.push_back(std::move(card));
    }
    return cards;
}

const VeskSource& shortcutsSource() {
    static const VeskSource source = [] {
        const SourceDescriptor& descriptor = BuiltinDescriptors::shortcuts();
        return VeskSource{descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
    }();
    return source;
}

}  // namespace nimbril::TimeFixtures
