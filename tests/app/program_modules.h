#pragma once

#include <fstream>
#include <string>

namespace nimbril::testing {

// Whether the test's process has mapped one of the program's modules (by file name), as it does
// once a lazily loaded port has been used.
inline bool mapsProgramModule(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/lib/nimbril/" + name)) return true;
    return false;
}

}  // namespace nimbril::testing
