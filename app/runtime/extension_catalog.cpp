#include "app/runtime/extension_catalog.h"

#include "app/base/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "app/base/ascii.h"
#include "app/base/sha256.h"
#include "app/model/json_reader.h"
#include "app/model/vesk_date.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/json_value.h"
#include "app/runtime/title_order.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct SavedDirectory {
    double checkedAt = 0;
    std::vector<DirectoryListing> extensions;
};

SavedDirectory readSavedDirectory(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    SavedDirectory saved;
    saved.checkedAt = reader.required(value, "checkedAt", [](JsonReader& r, const Json& v) {
        const auto date = parseInternetDate(r.text(v));
        if (!date) r.failData("Not an ISO 8601 date.");
        return *date;
    });
    saved.extensions = reader.requiredList(value, "extensions", readDirectoryListing);
    return saved;
}

void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

CatalogError systemError(const std::string& what, int code) {
    return CatalogError{CatalogError::Kind::fileSystem,
                        what + ": " + std::error_code(code, std::generic_category()).message() + "."};
}

// The checks of a downloaded body, in the folder it came into; the body's file is removed after.
Result<fs::path, CatalogError> keepDownload(const FileDownloadAnswer& answer, const fs::path& body,
                                            const DirectoryListing& listing, const fs::path& temporaryFolder) {
    const bool success = answer.status >= 200 && answer.status <= 299;
    if (answer.error == HttpError::tooLarge)
        return answer.status != 0 && !success ? CatalogError::unavailable() : CatalogError::tooLarge();
    if (!answer.ok()) return CatalogError{CatalogError::Kind::transport, answer.errorText};
    if (!success) return CatalogError::unavailable();

    const std::optional<std::string> bytes = BoundedFileReader(ExtensionCatalog::kMaxDownloadBytes).read(body);
    if (!bytes) {
        std::error_code error;
        if (fs::file_size(body, error) > ExtensionCatalog::kMaxDownloadBytes && !error) return CatalogError::tooLarge();
        return CatalogError{CatalogError::Kind::fileSystem, "The downloaded file couldn’t be read."};
    }
    if (sha256Hex(*bytes) != asciiLowercased(listing.sha256)) return CatalogError::notTheReviewedFile();

    std::error_code error;
    fs::create_directories(temporaryFolder, error);
    const fs::path folder = temporaryFolder / ("nimbril-catalog-" + makeUUID());
    if (auto made = makePrivateFolder(folder); !made.ok())
        return systemError("The folder “" + folder.string() + "” couldn’t be made", made.error().value());
    const fs::path file = folder / downloadedPackageName(listing.id, listing.version);
    if (auto written = writeFileAtomically(file, *bytes, 0600); !written.ok()) {
        removeQuietly(folder);
        return CatalogError{CatalogError::Kind::fileSystem, written.error()};
    }
    return file;
}

}  // namespace

// One load under way: what the sources gave so far.
struct ExtensionCatalog::Load {
    LoadState before;
    std::vector<DirectoryListing> collected;
    std::size_t failedSources = 0;
    std::function<void()> done;
};

std::string downloadedPackageName(std::string_view id, std::string_view version) {
    std::string name = std::string(id) + "-" + std::string(version) + ".nimbril";
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    if (name.starts_with('.')) name.front() = '_';
    return name;
}

ExtensionCatalog::Settings ExtensionCatalog::publicSettings(std::optional<fs::path> cache) {
    return Settings{{std::string(kPublicCatalog)},
                    std::string(kCodeHostWebAddress),
                    std::nullopt,
                    std::move(cache),
                    systemTemporaryFolder()};
}

ExtensionCatalog::ExtensionCatalog(Settings settings, HttpClient& web, FileDownloader& files, const Clock& clock)
    : m_settings(std::move(settings)), m_web(web), m_files(files), m_clock(clock) {
    if (m_settings.entries) {
        m_entries = *m_settings.entries;
        m_state.kind = LoadState::Kind::loaded;
    } else if (m_settings.cache) {
        readCache();
    }
}

ExtensionCatalog::~ExtensionCatalog() {
    *m_alive = false;
    if (m_request) m_web.cancel(*m_request);
    // A download still under way when the application quits leaves no file behind.
    for (const fs::path& body : *m_downloading) removeQuietly(body);
}

void ExtensionCatalog::readCache() {
    // The cache holds what one download may: a larger file is none of ours and is not read.
    const auto read = readFileBytes(*m_settings.cache, 2 * kMaxCatalogBytes);
    if (!read.ok() || !jsonNestingWithinLimit(*read)) return;
    const std::string& bytes = *read;
    auto parsed = parseJson(bytes);
    if (!parsed.ok()) return;
    auto saved = decodeWith(*parsed, VeskDecoderSettings{}, readSavedDirectory);
    if (!saved.ok()) return;
    for (DirectoryListing& listing : saved->extensions)
        if (listing.isAcceptable(m_settings.webAddress)) m_entries.push_back(std::move(listing));
    m_checkedAt = saved->checkedAt;
    m_state.kind = LoadState::Kind::loaded;
}

void ExtensionCatalog::refreshIfStale(double maxAge, double now, std::function<void()> done) {
    const bool fresh = m_checkedAt && now - *m_checkedAt < maxAge;
    const bool triedLately = m_triedAt && now - *m_triedAt < kRetrySeconds;
    if (fresh || triedLately) {
        if (done) done();
        return;
    }
    load(std::move(done));
}

void ExtensionCatalog::load(std::function<void()> done) {
    if (m_state.kind == LoadState::Kind::loading) {
        if (done) done();
        return;
    }
    auto running = std::make_shared<Load>();
    running->before = m_state;
    running->done = std::move(done);
    m_triedAt = m_clock.now();
    setState(LoadState{LoadState::Kind::loading, {}});
    fetch(std::move(running), 0);
}

void ExtensionCatalog::fetch(std::shared_ptr<Load> running, std::size_t source) {
    if (source == m_settings.sources.size()) {
        finish(*running);
        return;
    }
    HttpRequest request;
    request.url = m_settings.sources[source];
    // Whatever lies in a cache on the way is asked again of the server.
    request.headers = {{"Cache-Control", "no-cache"}};
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.bodyCap = kMaxCatalogBytes;
    std::weak_ptr<bool> alive = m_alive;
    m_request = m_web.get(std::move(request), [this, alive, running, source](HttpAnswer answer) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        m_request.reset();
        take(*running, answer);
        fetch(running, source + 1);
    });
}

void ExtensionCatalog::take(Load& running, const HttpAnswer& answer) {
    if (!answer.ok() || answer.status != 200) {
        ++running.failedSources;
        return;
    }
    auto listings = decodeDirectoryCatalog(answer.body);
    if (!listings.ok()) {
        ++running.failedSources;
        return;
    }
    std::set<std::string> earlier;
    for (const DirectoryListing& listing : running.collected) earlier.insert(listing.id);
    for (DirectoryListing& listing : *listings) {
        if (earlier.count(listing.id) || !listing.isAcceptable(m_settings.webAddress)) continue;
        running.collected.push_back(std::move(listing));
    }
}

void ExtensionCatalog::finish(Load& running) {
    if (running.failedSources == 0 || !running.collected.empty()) {
        const TitleOrder order(TitleOrder::Digits::asText);
        std::stable_sort(running.collected.begin(), running.collected.end(),
                         [&](const DirectoryListing& a, const DirectoryListing& b) { return order(a.title, b.title); });
        setEntries(std::move(running.collected));
        setCheckedAt(m_clock.now());
        setState(LoadState{LoadState::Kind::loaded, {}});
        save();
    } else if (!m_entries.empty() && running.before.kind == LoadState::Kind::loaded) {
        setState(LoadState{LoadState::Kind::loaded, {}});
    } else {
        setState(LoadState::failed(std::string(kUnreachable)));
    }
    if (running.done) running.done();
}

void ExtensionCatalog::save() const {
    if (!m_settings.cache || !m_checkedAt) return;
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    saved["checkedAt"] = formatInternetDate(*m_checkedAt);
    auto& listings = saved["extensions"] = nlohmann::ordered_json::array();
    for (const DirectoryListing& listing : m_entries) listings.push_back(toJson(listing));
    std::error_code ignored;
    fs::create_directories(m_settings.cache->parent_path(), ignored);
    // Best effort: the directory keeps working from memory when the file can't be written.
    (void)writeFileAtomically(*m_settings.cache, saved.dump(2, ' ', false, Json::error_handler_t::replace));
}

void ExtensionCatalog::download(const DirectoryListing& listing,
                                std::function<void(Result<fs::path, CatalogError>)> done) {
    const fs::path temporaryFolder = m_settings.temporaryFolder;
    std::error_code ignored;
    fs::create_directories(temporaryFolder, ignored);
    const fs::path body = temporaryFolder / ("nimbril-download-" + makeUUID());
    FileDownload request{listing.file, body, kDownloadTimeoutSeconds, kMaxDownloadBytes};
    m_downloading->insert(body);
    std::weak_ptr<std::set<fs::path>> downloading = m_downloading;
    m_files.download(std::move(request),
                     [downloading, body, listing, temporaryFolder, done = std::move(done)](FileDownloadAnswer answer) {
                         auto bodies = downloading.lock();
                         // The catalog went meanwhile and took the body with it: nothing is kept, nobody is told.
                         if (!bodies) return removeQuietly(body);
                         bodies->erase(body);
                         auto kept = keepDownload(answer, body, listing, temporaryFolder);
                         removeQuietly(body);
                         if (done) done(std::move(kept));
                     });
}

void ExtensionCatalog::setEntries(std::vector<DirectoryListing> entries) {
    if (entries == m_entries) return;
    m_entries = std::move(entries);
    changed();
}

void ExtensionCatalog::setState(LoadState state) {
    if (state == m_state) return;
    m_state = std::move(state);
    changed();
}

void ExtensionCatalog::setCheckedAt(std::optional<double> checkedAt) {
    if (checkedAt == m_checkedAt) return;
    m_checkedAt = checkedAt;
    changed();
}

void ExtensionCatalog::changed() const {
    if (m_onChanged) m_onChanged();
}

}  // namespace nimbril
