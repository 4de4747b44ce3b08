#include "app/integrations/agent_cli.h"

#include "app/integrations/usage_places.h"
#include "app/platform/files/file_status.h"
#include "app/platform/process/process_environment.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace nimbril::AgentCLI {
namespace fs = std::filesystem;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The next digit run of `text` from `pos` as a number without its leading zeros.
std::string_view digitRun(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    std::string_view run = text.substr(start, pos - start);
    while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
    return run;
}

// Negative, zero or positive as `a` ranks below, alike or above `b`.
int compareVersions(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (x != y) return x < y ? -1 : 1;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::vector<std::string> nodeVersions(const fs::path& home) {
    std::vector<std::string> names = folderEntryNames(home / ".nvm/versions/node").value_or(std::vector<std::string>{});
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return ranksAbove(a, b); });
    return names;
}

}  // namespace

bool ranksAbove(std::string_view a, std::string_view b) { return compareVersions(a, b) > 0; }

std::vector<fs::path> candidates(UsageProvider provider, const fs::path& home) {
    std::vector<fs::path> places;
    if (!readsThroughCLI(provider)) return places;
    const std::string name(rawValue(provider));
    if (provider == UsageProvider::claude) {
        places.push_back(home / ".local/bin/claude");
        places.push_back(home / ".claude/local/claude");
    } else {
        places.push_back(home / ".local/bin/codex");
    }
    places.push_back(fs::path("/usr/local/bin") / name);
    for (const char* folder : {".npm-global/bin", ".bun/bin", ".volta/bin", ".yarn/bin"})
        places.push_back(home / folder / name);
    for (const std::string& version : nodeVersions(home))
        places.push_back(home / ".nvm/versions/node" / version / "bin" / name);
    places.push_back(home / ".local/share/pnpm" / name);
    for (const char* folder : {"/home/linuxbrew/.linuxbrew/bin", "/usr/bin", "/snap/bin"})
        places.push_back(fs::path(folder) / name);
    return places;
}

std::optional<fs::path> locate(UsageProvider provider, const fs::path& home, const Environment& environment) {
    if (!readsThroughCLI(provider)) return RemoteUsage::locate(provider, home, environment);
    for (const fs::path& place : candidates(provider, home))
        if (isExecutableFile(place)) return place;
    return std::nullopt;
}

std::optional<fs::path> locate(UsageProvider provider, const fs::path& home) {
    return locate(provider, home, currentProcessEnvironment());
}

std::vector<std::string> arguments(UsageProvider provider) {
    if (provider == UsageProvider::codex) return {"app-server"};
    return {"-p",
            "--safe-mode",
            "--no-session-persistence",
            "--strict-mcp-config",
            "--input-format",
            "stream-json",
            "--output-format",
            "stream-json",
            "--verbose"};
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
