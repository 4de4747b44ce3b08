#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "app/base/result.h"

namespace nimbril {

// What a person typed as a time: a length ('10m', '1h30', '5:00', '25', '1 hour and 30 minutes'),
// or a word asking for the stopwatch or a focus session. Nothing is guessed: a text that fits
// no form is unreadable.
struct TimerInput {
    struct Duration {
        double seconds = 0;  // whole, from 1 to 86400
        friend bool operator==(const Duration&, const Duration&) = default;
    };
    struct Stopwatch {
        friend bool operator==(const Stopwatch&, const Stopwatch&) = default;
    };
    struct Focus {
        friend bool operator==(const Focus&, const Focus&) = default;
    };

    enum class Failure { unreadable, zero, tooLong };

    std::variant<Duration, Stopwatch, Focus> request;

    static Result<TimerInput, Failure> parse(std::string_view text);

    friend bool operator==(const TimerInput&, const TimerInput&) = default;

private:
    static std::optional<double> clockSeconds(std::string_view text);
    static std::optional<double> unitSeconds(std::string_view text);
};

}  // namespace nimbril
