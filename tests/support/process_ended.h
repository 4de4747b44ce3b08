#pragma once
// Whether a process is gone, for tests that check a child did not outlive what it should.

#include <fstream>
#include <string>

namespace nimbril::testing {

// No such process, or one that only waits to be reaped.
inline bool processEnded(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

}  // namespace nimbril::testing
