#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/store/vesk.h"

#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"
#include "app/sources/builtins/keepawake/keep_awake_state.h"
#include "app/sources/builtins/shortcuts/shortcuts_state.h"
#include "app/sources/builtins/timer/focus_plan.h"
#include "app/sources/builtins/timer/timer_machine.h"
#include "app/sources/builtins/timer/timer_state.h"

namespace nimbril::TimeFixtures {

// The focus round of every gallery timer card: 25 minutes of focus, breaks of 5 and 15
// minutes, four sessions a round. The options are never read.
inline constexpr FocusPlan kFocusPlan{1500, 300, 900, 4};

// A machine with that round and the current calendar.
TimerMachine timerMachine();

// The timer's state of a scene, by its variant word: "idle", "idle-mid-cycle", "running",
// "paused", "countdown", "long" (a two-hour countdown with 4350 s left), "break", "focus-done",
// "cycle-done", "break-done", "timer-done", "stopwatch", "stopwatch-paused", "error", and
// "just-stopped" and "just-restarted", which the machine makes from "running" at `now`.
// Throws std::invalid_argument for any other word.
TimerState timerState(std::string_view word, double now);

// The timer's card for `state` at `now`, by the timer's own presenter in the current locale,
// under "builtin.timer/timer". Equal arguments give equal payloads.
VeskPayload timer(const TimerState& state, double now);

// The timer's source as its descriptor names it.
const VeskSource& timerSource();

// The world clock's cards for a places text as the clock source reads it, with `local` (an ICU
// zone id) as this computer's zone: one per entry in order, an entry that names no place
// included, the local zone's place for a text naming none. The card at position i is received
// at now + i ms with arrival i + 1.
std::vector<Vesk> clocks(std::string_view places, const std::string& local, double now);

// The keep-awake source's state and notice of a scene, by its variant word: "off", "on" (for
// 2 h 14 min, no limit), "timed" (limit set 20 min ago, ending in 1 h 39 min), "error" and
// "low-battery" (off, with a notice). Throws std::invalid_argument for any other word.
struct KeepAwakeShown {
    std::optional<KeepAwakeState> state;
    std::optional<std::string> notice;
};
KeepAwakeShown keepAwake(std::string_view word, double now);

// The keep-awake card of `shown` at `now`, by the source's own presenter in the current locale
// and calendar, under "builtin.keepawake/awake".
VeskPayload keepAwakeCard(const KeepAwakeShown& shown, double now);

// The keep-awake source as its descriptor names it.
const VeskSource& keepAwakeSource();

// A shortcut per name, in order, none with an identifier.
std::vector<ShortcutInfo> shortcutList(const std::vector<std::string>& names);

// The shortcuts source's state of a scene by its name: "idle", "running", "ran", "finished",
// "failed", "missing", "folder", "long-name", "empty", "empty-folder", "list-failed",
// "roomy-running", "roomy-failed", "one". Throws std::invalid_argument for any other name.
ShortcutsState shortcutsState(std::string_view name, double now);

// The shortcut cards of `state` at `now` by the source's own presenter, in its order: the card
// at position i received at now + i ms with arrival i + 1, loud for four seconds when `loud`
// and its state is notable.
std::vector<Vesk> shortcuts(const ShortcutsState& state, double now, bool loud);

// The shortcuts source as its descriptor names it.
const VeskSource& shortcutsSource();

// The world clock's source as its descriptor names it.
const VeskSource& clockSource();

}  // namespace nimbril::TimeFixtures
