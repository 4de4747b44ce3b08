#pragma once

#include <string>
#include <variant>

namespace nimbril {

// What a press asks of the timer; only the timer machine turns it into a new state.
struct TimerCommand {
    struct StartTimer {
        double seconds = 0;
        friend bool operator==(const StartTimer&, const StartTimer&) = default;
    };
    struct Extend {
        double seconds = 0;
        friend bool operator==(const Extend&, const Extend&) = default;
    };
    struct Notice {
        std::string text;
        friend bool operator==(const Notice&, const Notice&) = default;
    };
    // The commands without a payload.
    enum class Plain {
        startFocus,
        startStopwatch,
        pause,
        resume,
        stop,
        startBreak,
        restart,
        skip,
        undo,
        again,
        dismiss,
        reset
    };

    std::variant<StartTimer, Extend, Notice, Plain> kind;

    static TimerCommand startTimer(double seconds) { return {StartTimer{seconds}}; }
    static TimerCommand extend(double seconds) { return {Extend{seconds}}; }
    static TimerCommand notice(std::string text) { return {Notice{std::move(text)}}; }
    static TimerCommand plain(Plain command) { return {command}; }

    bool is(Plain command) const {
        const auto* p = std::get_if<Plain>(&kind);
        return p && *p == command;
    }

    friend bool operator==(const TimerCommand&, const TimerCommand&) = default;
};

}  // namespace nimbril
