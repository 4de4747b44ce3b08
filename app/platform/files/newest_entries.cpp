#include "app/platform/files/newest_entries.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/platform/files/file_status.h"

namespace nimbril {

void keepNewestEntries(const std::filesystem::path& folder, std::size_t keeping) {
    const auto names = folderEntryNames(folder);
    if (!names || names->size() <= keeping) return;
    struct Entry {
        std::filesystem::path path;
        std::optional<timespec> modified;
    };
    std::vector<Entry> entries;
    for (const std::string& name : *names) entries.push_back({folder / name, modificationTime(folder / name)});
    // Newest first; an entry without a date counts as the oldest.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (!a.modified || !b.modified) return a.modified.has_value() && !b.modified.has_value();
        if (a.modified->tv_sec != b.modified->tv_sec) return a.modified->tv_sec > b.modified->tv_sec;
        return a.modified->tv_nsec > b.modified->tv_nsec;
    });
    for (std::size_t index = keeping; index < entries.size(); ++index) {
        std::error_code ignored;
        std::filesystem::remove_all(entries[index].path, ignored);
    }
}

}  // namespace nimbril
