#include "app/sources/builtins/shelf/shelf_keeper.h"

#include <algorithm>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "app/base/enum_names.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/files/file_clone.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/log.h"
#include "app/platform/random/secure_random.h"
#include "app/sources/builtins/shelf/shelf_path.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

constexpr double kSecondsFrom1970To2001 = 978'307'200;
constexpr std::string_view kRecord = "kept.json";
constexpr std::string_view kLogCategory = "app.nimbril.mac.shelf";

// Whether `outer` is `inner` or one of the folders above it, by their real places (a link among
// the parents is followed; the item itself is not, since a link is copied as a link).
bool isOrHolds(const fs::path& outer, const fs::path& inner) {
    std::error_code error;
    const fs::path realOuter = fs::weakly_canonical(outer.parent_path(), error) / outer.filename();
    if (error) return false;
    const fs::path realInner = fs::weakly_canonical(inner, error);
    if (error) return false;
    const fs::path a = realOuter.lexically_normal();
    const fs::path b = realInner.lexically_normal();
    auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return left == a.end() || (std::next(left) == a.end() && left->empty());
}

// The record and any unreadable one set aside beside it ("kept.unreadable.json", "-2", ...).
bool isRecord(std::string_view name) { return name == kRecord || name.starts_with("kept.unreadable"); }

// A copy's folder name: a UUID in its canonical upper-case form, as `copy` makes them.
bool isCopyFolderName(std::string_view name) {
    if (name.size() != 36) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

constexpr std::array<std::string_view, 5> kRetentionNames = {"quit", "1", "7", "30", "always"};

}  // namespace

std::optional<Retention> retentionFrom(std::string_view raw) { return enumFromName<Retention>(kRetentionNames, raw); }

std::string_view rawValue(Retention retention) { return enumName(kRetentionNames, retention); }

std::optional<double> lifetime(Retention retention) {
    switch (retention) {
        case Retention::day:
            return 86'400;
        case Retention::week:
            return 604'800;
        case Retention::month:
            return 2'592'000;
        default:
            return std::nullopt;
    }
}

ShelfKeeper::ShelfKeeper(fs::path folder) : m_folder(standardShelfPath(folder.string())) {}

bool ShelfKeeper::holds(std::string_view path) const { return isInsideFolder(path, m_folder); }

std::optional<std::string> ShelfKeeper::copy(std::string_view path) const {
    const fs::path source = standardShelfPath(path);
    const fs::path box = fs::path(m_folder) / makeUUID();
    const fs::path target = box / source.filename();
    if (source.filename().empty() || source.is_relative()) return std::nullopt;
    // Copying the shelf's own folder, or one holding it, into itself would never end.
    if (isOrHolds(source, m_folder)) return std::nullopt;
    std::error_code error;
    if (const auto made = ensureOwnerOnlyFolder(box); !made.ok()) error = made.error();
    if (!error) {
        const auto status = fs::symlink_status(source, error);
        if (!error) {
            if (!(fs::is_regular_file(status) && cloneFile(source, target)))
                fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        }
    }
    if (error) {
        std::error_code ignored;
        fs::remove_all(box, ignored);
        return std::nullopt;
    }
    return target.string();
}

std::string ShelfKeeper::encode(const std::vector<Kept>& kept) {
    nlohmann::json list = nlohmann::json::array();
    for (const Kept& entry : kept)
        list.push_back({{"path", entry.path}, {"addedAt", entry.addedAt - kSecondsFrom1970To2001}});
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<Kept>> ShelfKeeper::decode(std::string_view json) {
    const auto parsed = parseStoredJSON(json);
    if (!parsed.ok() || !parsed->is_array()) return std::nullopt;
    const nlohmann::json& list = *parsed;
    std::vector<Kept> kept;
    for (const auto& entry : list) {
        if (!entry.is_object()) return std::nullopt;
        const auto path = entry.find("path");
        const auto added = entry.find("addedAt");
        if (path == entry.end() || !path->is_string() || added == entry.end() || !added->is_number())
            return std::nullopt;
        kept.push_back({path->get<std::string>(), added->get<double>() + kSecondsFrom1970To2001});
    }
    return kept;
}

Result<void, std::string> ShelfKeeper::save(const std::vector<Kept>& kept) const {
    // The copies are the person's own files: the folder is theirs alone.
    if (const auto made = ensureOwnerOnlyFolder(m_folder); !made.ok())
        return "Could not make the folder " + m_folder + ": " + made.error().message();
    return writeFileAtomically(fs::path(m_folder) / kRecord, encode(kept));
}

KeptRecord ShelfKeeper::load() const {
    const fs::path record = fs::path(m_folder) / kRecord;
    const auto contents = readStoredFile(record);
    if (contents.ok() && !*contents) {
        // No record yet, or one a failed write never made (after the set-aside of an unreadable
        // one, or a run ended between a copy and its record): the copies that stand are held.
        KeptRecord none{.found = copiesOnDisk()};
        if (!none.found.empty())
            logError(kLogCategory,
                     "Shelf/kept.json is missing; no copy is deleted, and the copies found in the "
                     "folder (" +
                         std::to_string(none.found.size()) + ") are held again");
        return none;
    }
    std::optional<std::vector<Kept>> decoded;
    if (contents.ok()) decoded = decode(**contents);
    if (decoded) {
        // A stale or edited record must not put other files on the shelf, or have them swept.
        std::erase_if(*decoded, [this](const Kept& entry) { return !holds(entry.path); });
        return {.state = KeptRecord::State::read, .entries = std::move(*decoded)};
    }
    // Without the record nothing says which copies are held: every copy stays, and those that
    // can be found go back on the shelf. The record itself is kept whole beside them (the sweep
    // leaves it) or, where it cannot move, left where it is and never written over.
    const std::string why = contents.ok() ? "it holds no record of copies" : contents.error().reason;
    const auto moved = setUnreadableAside(record);
    const bool setAside = moved.ok() && *moved;
    KeptRecord unread{.state = setAside ? KeptRecord::State::setAside : KeptRecord::State::leftInPlace,
                      .found = copiesOnDisk()};
    logError(kLogCategory,
             "Shelf/kept.json unreadable (" + why + "); " +
                 (setAside ? "kept as " + (*moved)->filename().string()
                           : "it could not be moved aside (" + (moved.ok() ? "it is gone" : moved.error()) +
                                 "), so it stays as it is and is not written this run") +
                 "; no copy is deleted, and the copies found in the folder (" + std::to_string(unread.found.size()) +
                 ") are held again");
    return unread;
}

std::vector<std::string> ShelfKeeper::copiesOnDisk() const {
    std::vector<std::pair<fs::file_time_type, std::string>> copies;
    std::error_code error;
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path box = entry->path();
        std::error_code boxError;
        if (!isCopyFolderName(box.filename().string())) continue;
        if (!fs::is_directory(fs::symlink_status(box, boxError)) || boxError) continue;
        // Exactly one item: the copy.
        std::vector<fs::path> items;
        for (fs::directory_iterator item(box, boxError); !boxError && item != end && items.size() < 2;
             item.increment(boxError))
            items.push_back(item->path());
        if (boxError || items.size() != 1) continue;
        // When the copy went in, as near as its folder tells.
        const auto madeAt = fs::last_write_time(box, boxError);
        copies.emplace_back(boxError ? fs::file_time_type::min() : madeAt, items.front().string());
    }
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> paths;
    paths.reserve(copies.size());
    for (auto& [madeAt, path] : copies) paths.push_back(std::move(path));
    return paths;
}

std::vector<Kept> ShelfKeeper::current(const std::vector<Kept>& kept, Retention retention, double at) {
    const auto life = lifetime(retention);
    std::vector<Kept> held;
    for (const Kept& entry : kept) {
        std::error_code error;
        const bool exists = fs::exists(fs::symlink_status(entry.path, error));
        if ((!life || at - entry.addedAt < *life) && exists) held.push_back(entry);
    }
    return held;
}

void ShelfKeeper::sweep(const std::vector<std::string>& keeping) const {
    std::set<std::string> needed;
    for (const std::string& path : keeping)
        if (holds(path)) needed.insert(fs::path(standardShelfPath(path)).parent_path().string());
    std::error_code error;
    fs::directory_iterator entries(m_folder, error);
    if (error) return;
    std::vector<fs::path> doomed;
    for (const auto& entry : entries) {
        const std::string path = standardShelfPath(entry.path().string());
        if (isRecord(entry.path().filename().string()) || needed.contains(path)) continue;
        doomed.push_back(entry.path());
    }
    // remove_all removes a link itself, never what it points to.
    for (const fs::path& path : doomed) fs::remove_all(path, error);
}

std::optional<double> ShelfKeeper::nextExpiry(const std::vector<Kept>& kept, Retention retention) {
    const auto life = lifetime(retention);
    if (!life || kept.empty()) return std::nullopt;
    double earliest = kept.front().addedAt;
    for (const Kept& entry : kept) earliest = std::min(earliest, entry.addedAt);
    return earliest + *life;
}

}  // namespace nimbril
