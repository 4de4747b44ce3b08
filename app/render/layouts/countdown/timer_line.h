#pragma once

#include "app/model/session_content.h"

namespace nimbril {

// The thin progress line under a timer: never indeterminate, faded when the card is dimmed or
// the timer is not running.
namespace TimerLine {

// The share of the timer that has passed at `now`; 0 when it cannot be told.
double fraction(const CountdownContent& content, double now);
double opacity(const CountdownContent& content, bool dimmed);
// Whether the line follows the clock: only a running timer that knows its start moves.
bool ticks(const CountdownContent& content);

}  // namespace TimerLine
}  // namespace nimbril
