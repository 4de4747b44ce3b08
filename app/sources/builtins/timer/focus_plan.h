#pragma once

#include <cstdint>

namespace nimbril {

// The lengths of a focus round. No defaults of its own: the source fills it from its options
// every time it builds a machine.
struct FocusPlan {
    double focus = 0;  // seconds, like the two breaks
    double shortBreak = 0;
    double longBreak = 0;
    std::int64_t sessionsPerCycle = 1;

    friend bool operator==(const FocusPlan&, const FocusPlan&) = default;
};

}  // namespace nimbril
