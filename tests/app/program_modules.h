#pragma once

#include <fstream>
#include <string>

namespace nimbril::testing {

// Whether the test's process has mapped a module whose path ends in `tail` ("/tests/modules/x.so").
inline bool mapsModuleAt(const std::string& tail) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with(tail)) return true;
    return false;
}

// Whether the test's process has mapped one of the program's modules (by file name), as it does
// once a lazily loaded port has been used.
inline bool mapsProgramModule(const std::string& name) { return mapsModuleAt("/lib/nimbril/" + name); }

}  // namespace nimbril::testing
