#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/model/vesk_state.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// The session layout: a span of work counting up from its start (an agent's session, a stopwatch).
struct SessionContent {
    double startedAt = 0;
    std::optional<double> endedAt;
    std::optional<std::string> agent;
    std::optional<bool> showsSeconds;

    // A stopwatch its producer stopped while the card still reads running.
    bool isPausedStopwatch(VeskState state) const;

    friend bool operator==(const SessionContent& a, const SessionContent& b);
};

// The countdown layout: time running down to a target, possibly paused.
struct CountdownContent {
    double target = 0;
    std::optional<double> startedAt;
    std::optional<double> pausedRemaining;
    std::optional<bool> showsSeconds;
    std::optional<bool> endsAtTarget;

    // The share of the countdown that has passed at `now`, from 0 to 1.
    std::optional<double> elapsedFraction(double now) const;

    friend bool operator==(const CountdownContent& a, const CountdownContent& b);
};

SessionContent readSessionContent(JsonReader& reader, const nlohmann::json& value);
void writeSessionContent(JsonWriter& writer, const SessionContent& content);
CountdownContent readCountdownContent(JsonReader& reader, const nlohmann::json& value);
void writeCountdownContent(JsonWriter& writer, const CountdownContent& content);

}  // namespace nimbril
