#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// How long kept copies live, by the "keep" option's values.
enum class Retention { quit, day, week, month, always };

std::optional<Retention> retentionFrom(std::string_view raw);
std::string_view rawValue(Retention retention);
// Seconds; none for "quit" and "always".
std::optional<double> lifetime(Retention retention);

// One kept copy: its path and when it was first recorded as held (seconds since 1970).
struct Kept {
    std::string path;
    double addedAt = 0;
    friend bool operator==(const Kept&, const Kept&) = default;
};

// What reading `kept.json` found. Only a record that was read says which copies the sweep may
// delete; otherwise the copies that stand in the folder are all the shelf can go by.
struct KeptRecord {
    enum class State {
        read,         // `entries` is the record (none when there is no record yet)
        setAside,     // it could not be read and was set aside ("kept.unreadable.json", "-2", ...)
        leftInPlace,  // it could neither be read nor moved: nothing may write over it this run
    };
    State state = State::read;
    std::vector<Kept> entries;
    // Where nothing says which copies are held (the record unread, or missing): the copies found
    // in the folder, oldest first.
    std::vector<std::string> found;
};

// The shelf's own folder: one sub-folder per copy, named by an upper-case UUID and holding the
// copy under the dropped item's name, and `kept.json`, the record of the copies held and since
// when (seconds since 2001). Its operations touch only the file system; any thread.
class ShelfKeeper {
public:
    explicit ShelfKeeper(std::filesystem::path folder);

    const std::string& folder() const { return m_folder; }
    bool holds(std::string_view path) const;

    // Copies a file or a folder into a new sub-folder: a clone where the file system makes one,
    // symbolic links copied as links. The copy's path, or none (and no sub-folder) on failure.
    std::optional<std::string> copy(std::string_view path) const;
    // Writes `kept.json`; a failure leaves the old record and says why.
    Result<void, std::string> save(const std::vector<Kept>& kept) const;
    // The record, only entries inside this folder; a missing one holds none. One that cannot be
    // read is set aside whole, or left as it is where it cannot move, with one line saying so.
    KeptRecord load() const;
    // The copies that stand in the folder, by its own layout (a folder named by an upper-case
    // UUID holding exactly one item), oldest first; links are never followed.
    std::vector<std::string> copiesOnDisk() const;

    // The entries not expired at `at` whose copy still exists.
    static std::vector<Kept> current(const std::vector<Kept>& kept, Retention retention, double at);
    // Deletes from the folder everything but `kept.json` and the sub-folders of the paths given
    // that lie inside it. Never follows a link out of the folder.
    void sweep(const std::vector<std::string>& keeping) const;
    // When the first entry expires; none without a lifetime or entries.
    static std::optional<double> nextExpiry(const std::vector<Kept>& kept, Retention retention);

    static std::string encode(const std::vector<Kept>& kept);
    static std::optional<std::vector<Kept>> decode(std::string_view json);

private:
    std::string m_folder;
};

}  // namespace nimbril
