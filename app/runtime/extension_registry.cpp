#include "app/runtime/extension_registry.h"

#include <algorithm>
#include <set>

#include "app/base/ascii.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_status.h"
#include "app/platform/log.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;
using Origin = InstalledExtension::Origin;

constexpr std::string_view kCategory = "app.nimbril.mac.extensions";

std::optional<double> secondsSince1970(const fs::path& file) {
    const auto time = modificationTime(file);
    if (!time) return std::nullopt;
    return static_cast<double>(time->tv_sec) + static_cast<double>(time->tv_nsec) / 1e9;
}

bool isLink(const fs::path& entry) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(entry, error));
}

}  // namespace

ExtensionRegistry::ExtensionRegistry(std::optional<fs::path> bundledDirectory, fs::path userDirectory,
                                     Scheduler& scheduler, FolderWatcherFactory& watchers)
    : m_bundledDirectory(std::move(bundledDirectory)),
      m_userDirectory(std::move(userDirectory)),
      m_watchers(watchers),
      m_rescan(scheduler) {}

ExtensionRegistry::~ExtensionRegistry() { stopWatching(); }

std::vector<ExtensionRegistry::DiscoveredExtension> ExtensionRegistry::scan() {
    std::map<std::string, DiscoveredExtension> byId;
    if (m_bundledDirectory) {
        for (auto& found : scanDirectory(*m_bundledDirectory, Origin::bundled))
            byId.insert_or_assign(found.manifest.id, std::move(found));
    }
    std::set<std::string> ownIds;
    for (const auto& [id, found] : byId) ownIds.insert(id);

    for (auto& found : scanDirectory(m_userDirectory, Origin::user)) {
        const std::string& id = found.manifest.id;
        if (!found.isDevelopment && (asciiLowercased(id).starts_with(kOwnIdPrefix) || ownIds.contains(id))) {
            logError(kCategory, "Skipping " + lastComponent(found.directory) + ": “" + id +
                                    "” is Nimbril’s own; an installed extension needs an id of its own");
            continue;
        }
        byId.insert_or_assign(id, std::move(found));
    }

    // The map's order is the byte order of the UTF-8 ids, which is their code-point order.
    std::vector<DiscoveredExtension> list;
    list.reserve(byId.size());
    for (auto& [id, found] : byId) list.push_back(std::move(found));
    m_lastDiscovered = list;
    return list;
}

std::vector<ExtensionRegistry::DiscoveredExtension> ExtensionRegistry::scanDirectory(const fs::path& folder,
                                                                                     Origin origin) const {
    std::vector<DiscoveredExtension> found;
    auto names = folderEntryNames(folder);
    if (!names) return found;
    // Sorted, so that of two packages with one id the later name always wins.
    std::sort(names->begin(), names->end());
    for (const std::string& name : *names) {
        if (name.starts_with('.')) continue;
        if (auto extension = parseExtension(folder / name, origin)) found.push_back(std::move(*extension));
    }
    return found;
}

std::optional<ExtensionRegistry::DiscoveredExtension> ExtensionRegistry::parseExtension(const fs::path& entry,
                                                                                        Origin origin) {
    std::error_code error;
    if (!fs::is_directory(entry, error)) return std::nullopt;
    auto read = readPackageFile(entry / "package.json");
    if (!read.ok()) {
        // Missing or unreadable: no package, silently. Past the bound: no package of ours either,
        // but a developer is told why it is not listed.
        if (read.error().kind == FileReadError::Kind::tooLarge)
            logError(kCategory, "Skipping " + lastComponent(entry) + ": package.json " + read.error().reason());
        return std::nullopt;
    }
    const std::string packageJson = std::move(read).value();
    auto manifest = parseManifest(packageJson);
    if (!manifest) {
        logError(kCategory, "Skipping " + lastComponent(entry) + ": invalid package.json");
        return std::nullopt;
    }
    DiscoveredExtension found;
    found.directory = entry;
    found.origin = origin;
    found.isDevelopment = isLink(entry);
    found.mainPath = packagePath(entry, mainEntry(packageJson).value_or(std::string(kDefaultMain)));
    found.mainPathModifiedAt = secondsSince1970(found.mainPath);
    // Without a readable tools.json the package has no tools; past the bound it says so.
    if (const auto toolsJson = readPackageFile(found.mainPath.parent_path() / "tools.json"); toolsJson.ok())
        found.tools = parseTools(toolsJson.value(), manifest->id);
    else if (toolsJson.error().kind == FileReadError::Kind::tooLarge)
        logError(kCategory, manifest->id + ": tools.json " + toolsJson.error().reason());
    found.manifest = std::move(*manifest);
    return found;
}

std::string ExtensionRegistry::lastComponent(const fs::path& folder) {
    return (folder.has_filename() ? folder : folder.parent_path()).filename().string();
}

fs::path ExtensionRegistry::packagePath(const fs::path& folder, std::string_view relative) {
    while (relative.starts_with('/')) relative.remove_prefix(1);
    return folder / relative;
}

void ExtensionRegistry::startWatching() {
    stopWatching();
    m_watching = true;
    std::error_code error;
    if (m_bundledDirectory && fs::is_directory(*m_bundledDirectory, error))
        m_bundledWatcher = watch(*m_bundledDirectory);
    if (ensureDirectoryExists(m_userDirectory)) m_userWatcher = watch(m_userDirectory);
    refreshDevWatchers();
}

void ExtensionRegistry::stopWatching() {
    m_bundledWatcher.reset();
    m_userWatcher.reset();
    m_devWatchers.clear();
    m_watching = false;
    m_rescan.cancel();
}

std::unique_ptr<FolderWatcher> ExtensionRegistry::watch(const fs::path& folder) {
    // What changed does not matter: any change means the folders are listed again.
    return m_watchers.watch({folder}, kWatchLatencySeconds, [this](const std::vector<std::string>&) {
        if (m_watching) scheduleRescan();
    });
}

void ExtensionRegistry::refreshDevWatchers() {
    if (!m_watching) return;
    m_devWatchers.clear();
    // Watchers of the person's folder do not enter links, so each link's target is watched here.
    for (const DiscoveredExtension& found : m_lastDiscovered) {
        if (!found.isDevelopment) continue;
        std::error_code error;
        const fs::path target = fs::canonical(found.directory, error);
        if (error) continue;
        m_devWatchers[found.manifest.id] = watch(target);
    }
}

void ExtensionRegistry::scheduleRescan() {
    m_rescan.schedule(kRescanDelaySeconds, [this] { rescan(); });
}

void ExtensionRegistry::rescan() {
    auto list = scan();
    refreshDevWatchers();
    if (!m_onChange) return;
    // A copy: the owner may replace the handler or drop the registry while it runs.
    const ChangeHandler handler = m_onChange;
    handler(list);
}

bool ExtensionRegistry::ensureDirectoryExists(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    fs::create_directories(folder, error);
    return !error && fs::is_directory(folder, error);
}

}  // namespace nimbril
