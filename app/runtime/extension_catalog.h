#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/platform/clock.h"
#include "app/platform/network/file_downloader.h"
#include "app/platform/network/http_client.h"
#include "app/runtime/catalog_error.h"
#include "app/runtime/directory_listing_json.h"

namespace nimbril {

// The public extension directory for the whole application: shows the listings kept in its
// cache file at once, reloads them from the catalog files when they are stale or when asked, and
// downloads a listing's package with its size and digest checked, for the install review. Runs
// on the owner's thread; answers arrive there through the ports.
class ExtensionCatalog {
public:
    struct LoadState {
        enum class Kind { idle, loading, loaded, failed };
        Kind kind = Kind::idle;
        std::string message;  // only for failed

        static LoadState failed(std::string message) { return {Kind::failed, std::move(message)}; }
        friend bool operator==(const LoadState&, const LoadState&) = default;
    };

    struct Settings {
        // The catalog files, read in this order.
        std::vector<std::string> sources;
        // The code host's web address (scheme, host, a closing "/"), against which a listing's
        // file must be a release download of its repository.
        std::string webAddress;
        // Shown as they are, without loading or reading the cache.
        std::optional<std::vector<DirectoryListing>> entries;
        std::optional<std::filesystem::path> cache;
        // Where downloads go, each into a folder of its own.
        std::filesystem::path temporaryFolder;
    };

    // The public code host and the directory's catalog file on its raw-file server.
    static constexpr std::string_view kCodeHostWebAddress = "https://github.com/";
    static constexpr std::string_view kPublicCatalog =
        "https://raw.githubusercontent.com/nimbril/extensions/main/catalog.json";

    static constexpr double kRequestTimeoutSeconds = 20;
    static constexpr double kDownloadTimeoutSeconds = 60;
    static constexpr std::uint64_t kMaxDownloadBytes = 20'971'520;
    // A catalog file is far smaller; this only bounds what a server may make us hold.
    static constexpr std::size_t kMaxCatalogBytes = 10 << 20;
    static constexpr double kRetrySeconds = 3600;
    static constexpr double kNotchMaxAgeSeconds = 86'400;
    static constexpr double kBrowserMaxAgeSeconds = 600;
    static constexpr std::string_view kUnreachable = "The directory couldn’t be reached.";
    static constexpr std::string_view kCacheFileName = "directory.json";

    // The application's catalog: the public catalog file on the public code host, cached in
    // `cache`, downloading into the system's temporary folder.
    static Settings publicSettings(std::optional<std::filesystem::path> cache);

    ExtensionCatalog(Settings settings, HttpClient& web, FileDownloader& files, const Clock& clock);
    ~ExtensionCatalog();
    ExtensionCatalog(const ExtensionCatalog&) = delete;
    ExtensionCatalog& operator=(const ExtensionCatalog&) = delete;

    // The acceptable listings, sorted by title after a load.
    const std::vector<DirectoryListing>& entries() const { return m_entries; }
    const LoadState& state() const { return m_state; }
    // When the listings were last loaded (seconds since 1970).
    std::optional<double> checkedAt() const { return m_checkedAt; }
    // Runs after `entries`, `state` or `checkedAt` took a different value.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // Loads when the listings are older than `maxAge` seconds and no load started within the
    // last hour. `done` runs when there is nothing (more) to do.
    void refreshIfStale(double maxAge, double now, std::function<void()> done = {});
    // Loads every source in turn and keeps what came; never fails to its caller. A call while a
    // load runs returns at once. `done` runs when the load (or the call) is over.
    void load(std::function<void()> done = {});
    // Downloads the listing's package and checks it; the file is the caller's to remove.
    void download(const DirectoryListing& listing,
                  std::function<void(Result<std::filesystem::path, CatalogError>)> done);

private:
    struct Load;

    void readCache();
    void fetch(std::shared_ptr<Load> load, std::size_t source);
    void take(Load& load, const HttpAnswer& answer);
    void finish(Load& load);
    void save() const;
    void setEntries(std::vector<DirectoryListing> entries);
    void setState(LoadState state);
    void setCheckedAt(std::optional<double> checkedAt);
    void changed() const;

    Settings m_settings;
    HttpClient& m_web;
    FileDownloader& m_files;
    const Clock& m_clock;
    std::vector<DirectoryListing> m_entries;
    LoadState m_state;
    std::optional<double> m_checkedAt;
    std::optional<double> m_triedAt;
    std::function<void()> m_onChanged;
    std::optional<HttpClient::RequestID> m_request;
    // The bodies of downloads under way, removed with the catalog when it goes first.
    std::shared_ptr<std::set<std::filesystem::path>> m_downloading =
        std::make_shared<std::set<std::filesystem::path>>();
    // Cleared when the catalog goes, so that late answers find nobody.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The downloaded package's file name: "<id>-<version>.nimbril" with "/", "\", NUL and a leading
// "." replaced by "_", so that it is one name inside its folder.
std::string downloadedPackageName(std::string_view id, std::string_view version);

}  // namespace nimbril
