#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace nimbril {

// One change to keep-awake, asked by a button or by typed text.
struct KeepAwakeCommand {
    enum class Kind { lasting, until, extend, on, off, noLimit };
    Kind kind = Kind::on;
    double value = 0;  // seconds for lasting and extend; the date for until

    static KeepAwakeCommand lasting(double seconds) { return {Kind::lasting, seconds}; }
    static KeepAwakeCommand until(double date) { return {Kind::until, date}; }
    static KeepAwakeCommand extend(double seconds) { return {Kind::extend, seconds}; }
    static KeepAwakeCommand plain(Kind kind) { return {kind, 0}; }

    friend bool operator==(const KeepAwakeCommand&, const KeepAwakeCommand&) = default;
};

// Since when the computer is kept awake and until when; no state means keep-awake is off.
// Dates are seconds since 1970.
struct KeepAwakeState {
    double since = 0;                 // kept through later changes while it stays on
    std::optional<double> until;      // absent: no limit
    std::optional<double> limitedAt;  // when the current limit was set, the countdown's start

    // The state at a time: one whose limit has come is off.
    static std::optional<KeepAwakeState> current(const std::optional<KeepAwakeState>& state, double at);
    // The state after a command at a time.
    static std::optional<KeepAwakeState> apply(const KeepAwakeCommand& command,
                                               const std::optional<KeepAwakeState>& state, double now);

    friend bool operator==(const KeepAwakeState&, const KeepAwakeState&) = default;
};

// The saved form: "since", and "until" and "limitedAt" when present, as seconds since
// 2001-01-01 UTC. Reading needs "since"; other keys are ignored.
void to_json(nlohmann::json& out, const KeepAwakeState& state);
void from_json(const nlohmann::json& in, KeepAwakeState& state);

}  // namespace nimbril
