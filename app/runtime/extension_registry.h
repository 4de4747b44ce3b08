#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/file_bytes.h"
#include "app/base/result.h"
#include "app/platform/file_watch/folder_watcher.h"
#include "app/platform/scheduler.h"
#include "app/runtime/extension_manifest.h"
#include "app/runtime/installed_extension.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril {

// Finds the extension packages in the application's own extensions folder and in the person's,
// and, while watching, finds them again 0.3 s after the last change on disk. The application's
// own id space ("dev.nimbril.") and its own extensions cannot be overridden by an installed
// package, only by a development link. Runs on the owner's thread; rescans wait on the injected
// scheduler. Logs to "app.nimbril.mac.extensions".
class ExtensionRegistry {
public:
    // One package found on disk.
    struct DiscoveredExtension {
        ExtensionManifest manifest;
        std::filesystem::path directory;  // the entry as listed: a development link's own path
        InstalledExtension::Origin origin = InstalledExtension::Origin::user;
        bool isDevelopment = false;  // the entry is a symbolic link
        std::filesystem::path mainPath;
        std::optional<double> mainPathModifiedAt;  // seconds since 1970
        std::vector<ToolDescriptor> tools;

        friend bool operator==(const DiscoveredExtension&, const DiscoveredExtension&) = default;
    };
    using ChangeHandler = std::function<void(const std::vector<DiscoveredExtension>& extensions)>;

    static constexpr double kRescanDelaySeconds = 0.3;
    static constexpr double kWatchLatencySeconds = 0.3;
    static constexpr std::string_view kDefaultMain = "dist/index.js";
    // The id space of the application's own extensions, compared in lower case.
    static constexpr std::string_view kOwnIdPrefix = "dev.nimbril.";

    // `bundledDirectory` is absent when the application has no resources. Starts nothing.
    ExtensionRegistry(std::optional<std::filesystem::path> bundledDirectory, std::filesystem::path userDirectory,
                      Scheduler& scheduler, FolderWatcherFactory& watchers);
    ~ExtensionRegistry();
    ExtensionRegistry(const ExtensionRegistry&) = delete;
    ExtensionRegistry& operator=(const ExtensionRegistry&) = delete;

    // Lists both folders: one entry per id, sorted by id (by code points). Never fails:
    // unreadable folders and broken packages drop out.
    std::vector<DiscoveredExtension> scan();
    const std::vector<DiscoveredExtension>& lastDiscovered() const { return m_lastDiscovered; }

    // (Re)starts watching both folders and the targets of development links; the person's
    // folder is created when missing.
    void startWatching();
    // Stops every watcher and drops a pending rescan.
    void stopWatching();
    bool isWatching() const { return m_watching; }

    // Receives the full list after each rescan that a change on disk caused.
    void setOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    // Package readers; they touch no state.
    // The bytes of one of a package's files (package.json, tools.json): a regular file within the
    // one bound of data files (`kMaxDataFileBytes`), read without waiting on a FIFO.
    static Result<std::string, FileReadError> readPackageFile(const std::filesystem::path& file);
    // A valid manifest from package.json bytes: its id passes the id rules.
    static std::optional<ExtensionManifest> parseManifest(std::string_view packageJson);
    // The tools tools.json declares; an invalid or repeated tool is skipped (the first of an id wins).
    static std::vector<ToolDescriptor> parseTools(std::string_view toolsJson, std::string_view extensionID);
    // package.json's "main" when it is a text (even an empty one).
    static std::optional<std::string> mainEntry(std::string_view packageJson);

    // Why the folder cannot be installed, as a sentence naming it by `name` (else by its last
    // component); none when it can.
    static std::optional<std::string> installProblem(const std::filesystem::path& folder,
                                                     const std::optional<std::string>& name = std::nullopt);

    // The name a package goes by in messages, also when written with a final "/".
    static std::string lastComponent(const std::filesystem::path& folder);

private:
    // A package file's JSON; discarded when it is not JSON or nests too deeply.
    static nlohmann::json parsePackageFile(std::string_view bytes);
    // package.json's top-level object; null when the file holds none.
    static nlohmann::json packageObject(std::string_view packageJson);
    // The manifest without the id rules; none when package.json does not hold one.
    static std::optional<ExtensionManifest> decodeManifest(std::string_view packageJson);
    // A path inside the package; a leading "/" in `relative` does not leave it.
    static std::filesystem::path packagePath(const std::filesystem::path& folder, std::string_view relative);

    std::vector<DiscoveredExtension> scanDirectory(const std::filesystem::path& folder,
                                                   InstalledExtension::Origin origin) const;
    static std::optional<DiscoveredExtension> parseExtension(const std::filesystem::path& entry,
                                                             InstalledExtension::Origin origin);
    std::unique_ptr<FolderWatcher> watch(const std::filesystem::path& folder);
    void refreshDevWatchers();
    void scheduleRescan();
    void rescan();
    static bool ensureDirectoryExists(const std::filesystem::path& folder);

    std::optional<std::filesystem::path> m_bundledDirectory;
    std::filesystem::path m_userDirectory;
    FolderWatcherFactory& m_watchers;
    std::unique_ptr<FolderWatcher> m_bundledWatcher;
    std::unique_ptr<FolderWatcher> m_userWatcher;
    std::map<std::string, std::unique_ptr<FolderWatcher>> m_devWatchers;  // by extension id
    bool m_watching = false;
    std::vector<DiscoveredExtension> m_lastDiscovered;
    ScheduledTask m_rescan;
    ChangeHandler m_onChange;
};

}  // namespace nimbril
