#include "app/onboarding/first_run/first_run_findings.h"

#include "app/base/file_bytes.h"
#include "app/sources/builtins/usage/claude_usage.h"

#include <memory>

namespace nimbril {

namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file, kMaxDocumentFileBytes);
    if (!bytes.ok()) return std::nullopt;
    return std::move(bytes).value();
}

std::optional<std::filesystem::path> absoluteVariable(const std::map<std::string, std::string>& environment,
                                                      const std::string& name) {
    const auto found = environment.find(name);
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    std::filesystem::path folder(found->second);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

bool hasDesktopEntry(const std::vector<std::filesystem::path>& dataFolders, const std::string& id) {
    std::error_code error;
    for (const auto& folder : dataFolders)
        if (std::filesystem::is_regular_file(folder / "applications" / id, error)) return true;
    return false;
}

}  // namespace

std::filesystem::path ghHostsFile(const std::filesystem::path& home,
                                  const std::map<std::string, std::string>& environment) {
    if (auto folder = absoluteVariable(environment, "GH_CONFIG_DIR")) return *folder / "hosts.yml";
    if (auto config = absoluteVariable(environment, "XDG_CONFIG_HOME")) return *config / "gh" / "hosts.yml";
    return home / ".config" / "gh" / "hosts.yml";
}

bool ghSignedIn(const std::optional<std::filesystem::path>& gh, const std::filesystem::path& hostsFile) {
    if (!gh) return false;
    const auto text = readWhole(hostsFile);
    return text && text->find("github.com:") != std::string::npos;
}

std::optional<std::string> installedMusicApp(const std::vector<std::filesystem::path>& dataFolders) {
    if (hasDesktopEntry(dataFolders, "spotify.desktop") || hasDesktopEntry(dataFolders, "com.spotify.Client.desktop"))
        return "Spotify";
    if (hasDesktopEntry(dataFolders, "org.gnome.Rhythmbox3.desktop") ||
        hasDesktopEntry(dataFolders, "rhythmbox.desktop"))
        return "Rhythmbox";
    return std::nullopt;
}

FirstRunFileFindings readFirstRunFiles(const FirstRunPlaces& places) {
    FirstRunFileFindings findings;
    if (places.locateCLI) {
        findings.hasClaudeCode = places.locateCLI(UsageProvider::claude).has_value();
        findings.hasCodex = places.locateCLI(UsageProvider::codex).has_value();
    }
    if (const auto bytes = readWhole(places.home / ".claude.json")) findings.claudeUsage = ClaudeUsage::cached(*bytes);
    findings.ghSignedIn =
        ghSignedIn(places.gh ? places.gh() : std::nullopt, ghHostsFile(places.home, places.environment));
    findings.musicApp = installedMusicApp(places.dataFolders);
    return findings;
}

FirstRunPick::Findings firstRunFindings(FirstRunAgents& agents, FirstRunFileFindings files, CalendarAccess calendar) {
    FirstRunPick::Findings findings;
    agents.refresh();
    for (const Agent agent : kAllAgents)
        if (agents.status(agent).kind != IntegrationStatus::Kind::notInstalled) findings.agents.push_back(agent);
    findings.claudeUsage = std::move(files.claudeUsage);
    findings.hasClaudeCode = files.hasClaudeCode;
    findings.hasCodex = files.hasCodex;
    findings.ghSignedIn = files.ghSignedIn;
    findings.calendarAllowed = calendar == CalendarAccess::fullAccess;
    findings.musicApp = std::move(files.musicApp);
    return findings;
}

void gatherFirstRunFindings(BackgroundWork& work, FirstRunPlaces places, FirstRunAgents& agents,
                            std::function<CalendarAccess()> calendar, std::function<void(FirstRunPick::Findings)> done,
                            std::weak_ptr<const void> owner) {
    work.run([places = std::move(places), &agents, calendar = std::move(calendar), done = std::move(done),
              owner = std::move(owner)]() -> BackgroundWork::FollowUp {
        auto files = std::make_shared<FirstRunFileFindings>(readFirstRunFiles(places));
        return [files, &agents, calendar, done, owner] {
            if (owner.expired()) return;
            done(firstRunFindings(agents, std::move(*files), calendar()));
        };
    });
}

}  // namespace nimbril
