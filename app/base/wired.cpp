#include "app/base/wired.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nimbril {

void reportUnwiredCallback(const char* name) {
    const std::string line = std::string("nimbril: ") + name + " was called before it was connected\n";
    std::fputs(line.c_str(), stderr);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace nimbril
