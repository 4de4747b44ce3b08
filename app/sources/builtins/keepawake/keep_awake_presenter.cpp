#include "app/sources/builtins/keepawake/keep_awake_presenter.h"

#include <limits>

#include "app/base/whole_number.h"
#include "app/design/formatting.h"
#include "app/sources/builtins/timer/timer_presenter.h"

namespace nimbril {
namespace {

using Role = VeskAction::Role;

VeskAction power(bool isOn) {
    VeskAction action = VeskAction::button(isOn ? "off" : "on", isOn ? "Off" : "On", Role::Primary, "power");
    action.on = isOn;
    return action;
}

VeskAction custom() {
    VeskAction action = VeskAction::button("custom", "Custom…", Role::Default, "keyboard");
    action.input = VeskAction::Input::Text;
    action.placeholder = "2h, 90m or until 6pm";
    return action;
}

VeskAction chip(std::string id, std::string label) {
    VeskAction action = VeskAction::button(std::move(id), std::move(label));
    action.quick = true;
    return action;
}

std::string minutesWords(int minutes) { return TimerPresenter::words(minutes * 60.0); }

void addPresets(std::vector<VeskAction>& actions) {
    for (const int minutes : KeepAwakePresenter::presets)
        actions.push_back(chip("for." + std::to_string(minutes), minutesWords(minutes)));
}

// "for.30" → 30; nothing unless a whole number of 1 or more follows the verb.
std::optional<double> minutesAfter(std::string_view id, std::string_view verb) {
    if (id.substr(0, verb.size()) != verb) return std::nullopt;
    const auto minutes = naturalNumber<std::int64_t>(id.substr(verb.size()));
    if (!minutes || *minutes < 1) return std::nullopt;
    return static_cast<double>(*minutes) * 60;
}

}  // namespace

std::optional<KeepAwakeCommand> KeepAwakePresenter::command(std::string_view actionID) {
    using Kind = KeepAwakeCommand::Kind;
    if (const auto seconds = minutesAfter(actionID, "for.")) return KeepAwakeCommand::lasting(*seconds);
    if (const auto seconds = minutesAfter(actionID, "add.")) return KeepAwakeCommand::extend(*seconds);
    if (actionID == "on") return KeepAwakeCommand::plain(Kind::on);
    if (actionID == "off") return KeepAwakeCommand::plain(Kind::off);
    if (actionID == "nolimit") return KeepAwakeCommand::plain(Kind::noLimit);
    return std::nullopt;
}

ShownVesk KeepAwakePresenter::vesk(const std::optional<KeepAwakeState>& state, const std::optional<std::string>& notice,
                                   double now) const {
    const auto cur = KeepAwakeState::current(state, now);
    ShownVesk card;
    card.title = "Keep Awake";
    if (!cur) {
        card.state = VeskState::Idle;
        card.subtitle = notice.value_or("Sleeps as usual");
        card.icon = "cup.and.saucer";
        card.content = StatContent{TypedValue::text("Off"), {}, {}, {}, {}};
        card.actions = {power(false), custom()};
        addPresets(card.actions);
        return card;
    }
    card.state = VeskState::Running;
    card.icon = "cup.and.heat.waves.fill";
    card.facts = {Fact{"On since", TypedValue::date(cur->since)},
                  Fact{"Lid closed", TypedValue::text("Sleeps as usual")}};
    if (!cur->until) {
        card.subtitle = notice.value_or("Until you turn it off");
        card.content = StatContent{TypedValue::text("On"), {}, {}, {}, {}};
        card.actions = {power(true), custom()};
        addPresets(card.actions);
        return card;
    }
    card.subtitle = notice.value_or("Until " + time(*cur->until, now));
    CountdownContent countdown;
    countdown.target = *cur->until;
    countdown.startedAt = cur->limitedAt.value_or(cur->since);
    countdown.endsAtTarget = true;
    card.content = countdown;
    card.actions = {power(true), VeskAction::button("add.60", "+1 hr"), custom()};
    for (const int minutes : quickAdds)
        card.actions.push_back(chip("add." + std::to_string(minutes), "+" + minutesWords(minutes)));
    card.actions.push_back(chip("nolimit", "No limit"));
    return card;
}

std::string KeepAwakePresenter::time(double date, double now) const {
    const std::string zone = calendar.timeZoneId();
    return Formatting::withSkeleton(date, calendar.isSameDay(date, now) ? "jmm" : "EEE jmm", zone, locale);
}

}  // namespace nimbril
