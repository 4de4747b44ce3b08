#include "app/runtime/node_locator.h"

#include "app/base/support_folder.h"
#include "app/platform/files/file_status.h"
#include "app/base/utf8.h"

#include <algorithm>
#include <utility>

namespace nimbril::NodeLocator {
namespace fs = std::filesystem;

std::string LocatorError::description() const {
    const std::string minimum = std::to_string(kMinimumMajorVersion);
    switch (m_kind) {
        case Kind::tooOld:
            return m_text + " is Node " + std::to_string(m_major) + "; Nimbril needs " + minimum + " or later.";
        case Kind::notFound:
            return "No Node.js " + minimum + "+ runtime was found. Set NIMBRIL_NODE or install Node 22+.";
        case Kind::probeFailed:
            return m_text;
    }
    return {};
}

LocatorFiles systemFiles() {
    return LocatorFiles{isExecutableFile, folderEntryNames,
                        [] { return SupportFolder::accountHome().value_or(std::filesystem::path()); }};
}

std::vector<fs::path> pathCandidates(const Environment& environment) {
    std::vector<fs::path> candidates;
    auto path = environment.find("PATH");
    if (path == environment.end()) return candidates;
    const std::string& value = path->second;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(':', start);
        if (end == std::string::npos) end = value.size();
        if (end > start) candidates.push_back(fs::path(value.substr(start, end - start)) / "node");
        start = end + 1;
    }
    return candidates;
}

std::vector<fs::path> nvmCandidates(const Environment& environment, const LocatorFiles& files) {
    auto home = environment.find("HOME");
    // An empty HOME would make the folder relative to wherever the application was started.
    const fs::path homeFolder =
        home != environment.end() && !home->second.empty() ? fs::path(home->second) : files.homeFolder();
    if (homeFolder.empty()) return {};
    const fs::path versions = homeFolder / ".nvm" / "versions" / "node";
    auto names = files.entryNames(versions);
    if (!names) return {};
    std::vector<std::pair<std::vector<long long>, std::string>> entries;
    for (std::string& name : *names) entries.emplace_back(semanticVersion(name), std::move(name));
    // Newest first; equal versions keep the listing's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return isNewer(a.first, b.first); });
    std::vector<fs::path> candidates;
    for (const auto& entry : entries) candidates.push_back(versions / entry.second / "bin" / "node");
    return candidates;
}

std::vector<fs::path> installedCandidates(const Environment& environment, const LocatorFiles& files) {
    std::vector<fs::path> candidates = pathCandidates(environment);
    for (fs::path& candidate : nvmCandidates(environment, files)) candidates.push_back(std::move(candidate));
    candidates.emplace_back("/opt/homebrew/bin/node");
    candidates.emplace_back("/usr/local/bin/node");
    return candidates;
}

Result<fs::path, LocatorError> locate(const std::optional<fs::path>& resources, const Environment& environment,
                                      const LocatorFiles& files, const VersionProbe& probe) {
    // The copy the application carries is trusted as it is: no process is started for it.
    if (resources) {
        const fs::path bundled = *resources / "runtime" / "node";
        if (files.isExecutableFile(bundled)) return bundled;
    }

    // An override decides alone; a bad one is reported rather than quietly passed over.
    auto named = environment.find("NIMBRIL_NODE");
    if (named != environment.end() && !named->second.empty()) {
        const fs::path chosen(named->second);
        if (!files.isExecutableFile(chosen)) return LocatorError::notFound();
        Result<int, LocatorError> major = probe(chosen);
        if (!major) return major.error();
        if (*major >= kMinimumMajorVersion) return chosen;
        return LocatorError::tooOld(chosen.string(), *major);
    }

    // The highest major version wins; among equals, the first in the list.
    std::optional<std::pair<fs::path, int>> best;
    for (const fs::path& candidate : installedCandidates(environment, files)) {
        if (!files.isExecutableFile(candidate)) continue;
        Result<int, LocatorError> major = probe(candidate);
        if (!major || *major < kMinimumMajorVersion) continue;
        if (!best || *major > best->second) best = std::make_pair(candidate, *major);
    }
    if (best) return best->first;
    return LocatorError::notFound();
}

VersionProbe liveVersionProbe(ProgramOutputReader reader) {
    return [reader = std::move(reader)](const fs::path& executable) -> Result<int, LocatorError> {
        ProgramOutput answer = reader(executable, {"--version"}, kProbeTimeLimitSeconds);
        if (!answer.output) return LocatorError::probeFailed(answer.failure);
        if (!isValidUtf8(*answer.output)) return LocatorError::notFound();
        std::optional<int> major = parseMajorVersion(*answer.output);
        if (!major) return LocatorError::notFound();
        return *major;
    };
}

}  // namespace nimbril::NodeLocator
