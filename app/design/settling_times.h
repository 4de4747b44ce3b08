#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace nimbril {

// The settling times of the springs a process uses, each worked out on its first read and
// kept: walking the oscillator takes thousands of steps, and views read their springs in
// every binding that names one. Safe from any thread.
class SettlingTimes {
public:
    // How a settling time is worked out (springSettlingTime, or a stand-in in tests).
    using Walk = double (*)(double response, double damping);

    // More distinct springs than this are worked out on every read instead of being kept, so a
    // caller inventing springs cannot grow the table without end.
    static constexpr std::size_t kMostKept = 64;

    explicit SettlingTimes(Walk walk);

    // The process's table, over springSettlingTime.
    static SettlingTimes& shared();

    double of(double response, double damping);

private:
    struct Entry {
        double response;
        double damping;
        double seconds;
    };

    Walk m_walk;
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace nimbril
