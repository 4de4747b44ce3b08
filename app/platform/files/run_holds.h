#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>

#include "app/base/result.h"

// What a process is still making is told from what a process that ended left by an advisory
// lock (flock) that the maker holds on its file or folder for as long as it works on it. The
// lock goes with its process however that ends (SIGKILL included) and, unlike a process id, is
// never taken over by a process started later. A maker holds the folder it names its item in,
// shared, from naming the item until it holds it; a sweep holds the folder whole while it looks,
// so it never meets an item that is named but not yet held. On a file system without these
// locks nothing is held, and a sweep removes nothing there.
namespace nimbril {

// One advisory lock, held until this goes.
class HeldLock {
public:
    HeldLock() = default;
    explicit HeldLock(int descriptor) : m_descriptor(descriptor) {}
    HeldLock(HeldLock&& other) noexcept : m_descriptor(other.m_descriptor) { other.m_descriptor = -1; }
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { release(); }

    bool held() const { return m_descriptor >= 0; }
    // The open item the lock is held on.
    int descriptor() const { return m_descriptor; }
    void release();

private:
    int m_descriptor = -1;
};

// Held while an item is named in `folder` and taken; waits a little for a sweep of the folder
// to end, then goes on without (none: the folder cannot be locked, or a sweep took too long).
HeldLock holdWhileNaming(const std::filesystem::path& folder);

// Holds the open item `descriptor` as this process's own for as long as the lock lives, also
// after `descriptor` itself is closed. None when it cannot be locked.
HeldLock holdAsOwn(int descriptor);

// A folder this process made and holds: its path, and the lock that says its maker is alive.
struct OwnFolder {
    std::filesystem::path path;
    HeldLock hold;
};

// Makes a fresh folder "<prefix>XXXXXX" in `parent` that only this user may enter (0700), held
// by this process until its `hold` goes.
Result<OwnFolder, std::error_code> makeOwnUniqueFolder(const std::filesystem::path& parent, std::string_view prefix);

// Whether `name` is `prefix` followed by the six letters or digits of a unique name's ending.
bool isUniqueName(std::string_view name, std::string_view prefix);

// Removes from `parent` each folder named by one of `prefixes` and a unique ending that no live
// process holds: this user's real folders (never through a link), with everything in them. A
// sweep that meets a maker naming in `parent` leaves it for the next one. How many went.
std::size_t sweepUnheldFolders(const std::filesystem::path& parent, std::span<const std::string_view> prefixes);

// Removes from `folder`, and from the real folders below it down to `depth` levels, each regular
// file of this user that `isLeftover` names and no live process holds. Links are never followed,
// and at most `kMostSweptEntries` entries are looked at in all. How many went.
inline constexpr std::size_t kMostSweptEntries = 20'000;
std::size_t sweepUnheldFiles(const std::filesystem::path& folder, int depth,
                             const std::function<bool(std::string_view name)>& isLeftover);

}  // namespace nimbril
