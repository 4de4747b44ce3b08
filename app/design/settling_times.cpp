#include "app/design/settling_times.h"

#include <bit>
#include <cstdint>

#include "app/design/motion.h"

namespace nimbril {

namespace {

// Bit for bit, so that a spring given as not-a-number is found again too.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

SettlingTimes::SettlingTimes(Walk walk) : m_walk(walk) {}

SettlingTimes& SettlingTimes::shared() {
    static SettlingTimes times(springSettlingTime);
    return times;
}

double SettlingTimes::of(double response, double damping) {
    const std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries) {
        if (same(entry.response, response) && same(entry.damping, damping)) return entry.seconds;
    }
    const double seconds = m_walk(response, damping);
    if (m_entries.size() < kMostKept) m_entries.push_back({response, damping, seconds});
    return seconds;
}

}  // namespace nimbril
