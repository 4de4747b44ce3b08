#include "app/integrations/agent_cli.h"

#include "app/platform/files/file_status.h"

#include <utility>
#include <vector>

namespace nimbril::AgentCLI {
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> candidates(UsageProvider provider, const fs::path& home) {
    std::vector<fs::path> places;
    if (!readsThroughCLI(provider)) return places;
    const std::string name(rawValue(provider));
    if (provider == UsageProvider::claude) places.push_back(home / ".claude/local/claude");
    for (const char* folder : {".local/bin", ".npm-global/bin", ".bun/bin", ".volta/bin"})
        places.push_back(home / folder / name);
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin", "/snap/bin"})
        places.push_back(fs::path(folder) / name);
    return places;
}

}  // namespace

std::optional<fs::path> locate(UsageProvider provider, const fs::path& home) {
    for (const fs::path& place : candidates(provider, home))
        if (isExecutableFile(place)) return place;
    return std::nullopt;
}

Environment environment(const fs::path& executable, const fs::path& workingFolder, Environment own) {
    const auto path = own.find("PATH");
    const std::string rest =
        path != own.end() && !path->second.empty() ? path->second : "/usr/bin:/bin:/usr/sbin:/sbin";
    own["PWD"] = workingFolder.string();
    // Strings are built in place here: GCC 12 misreports literal assignment and operator+
    // chains in this function under -Wrestrict.
    std::string searchPath = executable.parent_path().string();
    searchPath.append(":/usr/local/bin:").append(rest);
    own["PATH"] = std::move(searchPath);
    own["DISABLE_AUTOUPDATER"].assign(1, '1');
    return own;
}

}  // namespace nimbril::AgentCLI
