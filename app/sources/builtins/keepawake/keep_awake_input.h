#pragma once

#include <optional>
#include <string_view>

#include "app/base/result.h"
#include "app/model/calendar.h"
#include "app/sources/builtins/keepawake/keep_awake_state.h"

namespace nimbril {

// What a person types into the keep-awake card: a while ("2h", "90m", "1.5"), a clock time
// ("6pm", "until 18:30", "noon"), or words for no limit ("forever").
struct KeepAwakeInput {
    enum class Failure { unreadable, zero, tooLong };

    // A clock time as typed; `pm` is absent when neither am nor pm was typed.
    struct ClockTime {
        int hour = 0;
        int minute = 0;
        std::optional<bool> pm;

        // The first instant after `after` at which the clock shows this time.
        std::optional<double> next(double after, const Calendar& calendar) const;

        friend bool operator==(const ClockTime&, const ClockTime&) = default;
    };

    static Result<KeepAwakeCommand, Failure> parse(std::string_view text, double now, const Calendar& calendar);

    // A clock time read from text; a bare number counts only when `bareNumber` is set.
    static std::optional<ClockTime> clockTime(std::string_view text, bool bareNumber);
    // A while of at most a day, in whole seconds.
    static Result<KeepAwakeCommand, Failure> lasting(double seconds);
};

}  // namespace nimbril
