#pragma once

#include <optional>

#include "app/model/calendar.h"
#include "app/system/preference_definition.h"

namespace nimbril::ChecklistClearing {

// When ticked items leave the checklist: the next morning at 04:00, an hour after ticking, or
// only when the person clears them.
enum class Rule { morning, hour, never };

// The "clearTicked" option: "morning", "hour" or "never"; anything else is morning.
Rule rule(const std::optional<PreferenceValue>& value);

// The moment before which ticked items are cleared at `now`: the latest 04:00 not after `now`
// (a 04:00 that a daylight-saving gap skips is the first time after it), or an hour ago; none
// for never.
std::optional<double> cutoff(Rule rule, double now, const Calendar& calendar);

// When an item ticked at `ticked` falls due: the first 04:00 strictly after it, or an hour
// later; none for never.
std::optional<double> due(Rule rule, double ticked, const Calendar& calendar);

}  // namespace nimbril::ChecklistClearing
