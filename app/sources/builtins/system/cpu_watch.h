#pragma once

#include <optional>

namespace nimbril {

// The sustained-busy alert: it starts once the load has stayed above the busy threshold for
// `sustained` seconds, counted from the start of the first busy interval, and ends only when a
// sample falls below the calm threshold.
struct CPUWatch {
    enum class Change { Began, Ended };

    double busyThreshold = 0.85;  // a load strictly above it is busy
    double calmThreshold = 0.70;  // while alerting, a load strictly below it ends the alert
    double sustained = 60;        // seconds
    std::optional<double> busySince;
    bool isAlerting = false;

    // Feeds the load measured between `from` (the previous sample) and `to` (now).
    std::optional<Change> record(double load, double from, double to);
};

}  // namespace nimbril
