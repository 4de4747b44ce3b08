#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/model/calendar.h"
#include "app/model/store/vesk.h"
#include "app/sources/builtins/pip/pip_persona.h"

// How the pet's mood follows the other cards and the clock.
namespace nimbril::PipMoodRules {

inline constexpr double kOopsFor = 900;
inline constexpr double kCheerFor = 180;
inline constexpr double kLoveFor = 6;
inline constexpr int kBedtimeHour = 23;
inline constexpr int kWakeHour = 6;

struct Outcome {
    PipMood mood = PipMood::Calm;
    // When the mood must be worked out again, with no card changing; none when only a card
    // change can end it.
    std::optional<double> next;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The first mood whose rule holds: love after a pet, a card waiting for an answer, a recent
// failure, a recent success or finished list, work, music, the night, else calm.
Outcome mood(const std::vector<VeskPtr>& cards, double now, std::optional<double> lovedUntil,
             std::optional<double> finishedListAt, const Calendar& calendar);

// Running work: a progress card, a session without an end, or the built-in timer's running
// countdown.
bool isWork(const Vesk& card);

// Open items per checklist card id, from the last look.
using OpenItems = std::map<std::string, std::size_t>;
// Whether a checklist that had open items at the last look has none now; `open` becomes this
// look's counts, so a list already complete at the first look is not celebrated.
bool finishesList(const std::vector<VeskPtr>& cards, OpenItems& open);

// The first moment after `now` when the clock shows hour:00 in the calendar's zone; a time a
// daylight-saving gap skips gives the first time after the gap, a repeated one its first.
std::optional<double> nextTimeOfDay(double now, int hour, const Calendar& calendar);

}  // namespace nimbril::PipMoodRules
