#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design/tone.h"
#include "app/model/session_content.h"
#include "app/model/store/vesk.h"

namespace nimbril {

// What the countdown layout decides before it draws. A countdown card is either a timer
// (ticking digits) or a countdown (a phrase of the time left, the target's time of day and a
// ring). Times are seconds since 1970.
namespace CountdownRules {

// A timer shows digits: it ticks seconds or holds a paused time.
bool isTimer(const CountdownContent& content);

// None while the countdown or timer runs; for a timer holding a time, true when it rests at
// its preset (idle) and false when it was paused mid-run.
std::optional<bool> isFrozenTimer(const CountdownContent& content, VeskState state);

// A countdown that is over and says so: empty, or a failure or offline card sent within two
// seconds of its target. It shows no time left, ring, target line or footer. Never a timer.
bool isClosed(const Vesk& vesk, const CountdownContent& content);

// The time of day split into its clock and its day period: "3:30 PM" gives ("3:30", "PM"),
// "15:30" gives ("15:30", none). Only a short tail without digits after the last plain space
// counts as a day period.
struct DateParts {
    std::string clock;
    std::optional<std::string> meridiem;
    friend bool operator==(const DateParts&, const DateParts&) = default;
};
DateParts dateParts(std::string_view timeOfDay);
// The target's time of day in the current locale, split.
DateParts dateParts(double date);

// The ring's progress at `now`: none (indeterminate) without a start, full when the start is at
// or after the target.
std::optional<double> ringFraction(double target, std::optional<double> startedAt, double now);
// The ring's tone: a neutral ring of a card that is not dimmed warns in the last minute.
Tone ringTone(Tone tone, bool dimmed, double target, double now);

// The facts of a timer's hero: its subtitle cut at " · ", empty pieces dropped.
std::vector<std::string> timerFacts(const std::optional<std::string>& subtitle);

// The one sentence read out for the card: title, subtitle, the time and the state word.
std::string spokenLabel(const Vesk& vesk, const CountdownContent& content, double now);

}  // namespace CountdownRules
}  // namespace nimbril
