#include "app/runtime/child_environment.h"

#include <algorithm>
#include <vector>

namespace nimbril {

std::string extendedPath(const std::optional<std::string>& existing, std::string_view nodeDirectory) {
    std::vector<std::string> entries;
    if (existing) {
        std::size_t start = 0;
        while (start <= existing->size()) {
            std::size_t end = existing->find(':', start);
            if (end == std::string::npos) end = existing->size();
            if (end > start) entries.push_back(existing->substr(start, end - start));
            start = end + 1;
        }
    }
    for (std::string_view wanted :
         {std::string_view("/opt/homebrew/bin"), std::string_view("/usr/local/bin"), nodeDirectory}) {
        // An empty entry would put the working folder on the PATH.
        if (wanted.empty()) continue;
        if (std::find(entries.begin(), entries.end(), wanted) == entries.end()) entries.emplace_back(wanted);
    }
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += ':';
        joined += entry;
    }
    return joined;
}

Environment runtimeChildEnvironment(const Environment& application, std::string_view nodeDirectory,
                                    const Environment& extra) {
    Environment environment = application;
    auto path = application.find("PATH");
    environment["PATH"] =
        extendedPath(path == application.end() ? std::nullopt : std::optional(path->second), nodeDirectory);
    for (const auto& [name, value] : extra) environment[name] = value;
    return environment;
}

}  // namespace nimbril
