#include "app/platform/process/process_environment.h"

#include <cstring>

extern char** environ;

namespace nimbril {

Environment currentProcessEnvironment() {
    std::map<std::string, std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* separator = std::strchr(*entry, '=');
        // An entry without "=" has no value to pass on; the first of two equal names wins, as getenv reads it.
        if (!separator) continue;
        environment.emplace(std::string(*entry, static_cast<std::size_t>(separator - *entry)),
                            std::string(separator + 1));
    }
    return environment;
}

}  // namespace nimbril
