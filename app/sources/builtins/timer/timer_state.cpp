#include "app/sources/builtins/timer/timer_state.h"

#include <limits>

#include "app/model/calendar.h"

namespace nimbril {

void DayTally::add(double seconds, double at, const Calendar& calendar) {
    if (!day || !calendar.isSameDay(*day, at)) *this = DayTally{};
    day = calendar.startOfDay(at);
    // A stored tally read back at the integer's limit must not overflow.
    if (sessions < std::numeric_limits<std::int64_t>::max()) sessions += 1;
    focused += seconds;
}

bool isBreak(TimerState::Mode mode) {
    return mode == TimerState::Mode::shortBreak || mode == TimerState::Mode::longBreak;
}

}  // namespace nimbril
