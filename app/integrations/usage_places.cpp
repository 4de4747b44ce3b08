#include "app/integrations/usage_places.h"

#include "app/platform/files/file_status.h"

#include <system_error>

namespace nimbril::RemoteUsage {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> nonEmpty(const Environment& environment, const char* name) {
    const auto found = environment.find(name);
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

std::optional<fs::path> firstExecutable(const std::vector<fs::path>& places) {
    for (const fs::path& place : places)
        if (isExecutableFile(place)) return place;
    return std::nullopt;
}

std::optional<fs::path> ifFile(fs::path file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace

fs::path cursorDatabase(const fs::path& home, const Environment& environment) {
    const auto configured = nonEmpty(environment, "XDG_CONFIG_HOME");
    const fs::path config =
        configured && fs::path(*configured).is_absolute() ? fs::path(*configured) : home / ".config";
    return config / "Cursor/User/globalStorage/state.vscdb";
}

fs::path grokAuth(const fs::path& home, const Environment& environment) {
    if (const auto folder = nonEmpty(environment, "GROK_HOME")) return fs::path(*folder) / "auth.json";
    return home / ".grok/auth.json";
}

std::vector<fs::path> ghCandidates(const fs::path& home) {
    return {"/usr/local/bin/gh", home / ".local/bin/gh", "/usr/bin/gh"};
}

std::vector<fs::path> grokCLICandidates(const fs::path& home) {
    return {home / ".grok/bin/grok", "/usr/local/bin/grok", home / ".local/bin/grok"};
}

std::optional<fs::path> gh(const fs::path& home) { return firstExecutable(ghCandidates(home)); }

std::optional<fs::path> grokCLI(const fs::path& home) { return firstExecutable(grokCLICandidates(home)); }

std::optional<fs::path> locate(UsageProvider provider, const fs::path& home, const Environment& environment) {
    switch (provider) {
        case UsageProvider::claude:
        case UsageProvider::codex:
            return std::nullopt;
        case UsageProvider::cursor:
            return ifFile(cursorDatabase(home, environment));
        case UsageProvider::copilot:
            return gh(home);
        case UsageProvider::grok:
            return ifFile(grokAuth(home, environment));
    }
    return std::nullopt;
}

}  // namespace nimbril::RemoteUsage
