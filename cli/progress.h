#pragma once
// Progress read from a command's output line: percentages and counts such as [3/10].

#include <optional>
#include <string_view>

namespace nimbril::vesk {

// The reading of one line, from 0 to 1, when it shows one.
std::optional<double> progressOf(std::string_view line);

// The percentage rule alone: one unambiguous "NN%" from 0 to 100.
std::optional<double> percentOf(std::string_view line);

// Turns progress display on only after a reading greater than the one before, so a fixed
// "100%" or a line that never changes does not show a bar; once on it stays on.
class ProgressState {
public:
    // Whether the line carried a reading.
    bool observe(std::string_view line);

    bool on() const { return m_on; }
    double fraction() const { return m_fraction; }

private:
    double m_baseline = 0;
    bool m_seen = false;
    bool m_on = false;
    double m_fraction = 0;
};

}  // namespace nimbril::vesk
