#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nimbril {

// How often a live view may wake: normal, or the low-frequency mode in which a countdown keeps
// to its minute marks and a timer to steps of at most a minute.
enum class TimelineMode { normal, lowFrequency };

// The wakes of a schedule from `start` on, at most `limit`, where `next` gives the wake after
// one (or none when the schedule ends).
template <typename Next>
std::vector<double> timelineEntries(double start, std::size_t limit, Next next) {
    std::vector<double> dates;
    std::optional<double> date = start;
    while (date && dates.size() < limit) {
        dates.push_back(*date);
        date = next(*date);
    }
    return dates;
}

}  // namespace nimbril
