#include "app/platform/files/run_holds.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/platform/files/folder_names.h"
#include "app/platform/files/folder_sweep.h"
#include "app/platform/files/private_folder.h"

namespace nimbril {
namespace fs = std::filesystem;
namespace {

// Naming holds a folder for a moment, and a sweep holds it while it looks through one folder:
// a maker waits for that up to about this long, then goes on without the folder held.
constexpr int kNamingTries = 50;
constexpr auto kNamingPause = std::chrono::milliseconds(1);
constexpr std::size_t kUniqueEnding = 6;

bool lockWithoutWaiting(int descriptor, int how) {
    while (::flock(descriptor, how | LOCK_NB) != 0)
        if (errno != EINTR) return false;
    return true;
}

// `folder` held whole for a sweep, or nothing held when a maker is naming in it or it cannot be
// locked. The top folder of a sweep may be a link the person made; the folders below it may not.
HeldLock holdForSweep(const fs::path& folder, bool throughLink) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (throughLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0) return {};
    HeldLock hold(descriptor);
    if (!lockWithoutWaiting(descriptor, LOCK_EX)) return {};
    return hold;
}

// An entry of a swept folder that no live process holds, held now by the sweep.
struct UnheldEntry {
    HeldLock hold;
    FolderIdentity identity;
};

// The entry `name` of the open folder, when it is of `type` (S_IFREG or S_IFDIR), this user's,
// and held by no live process; it is held by the sweep from then on.
std::optional<UnheldEntry> takeUnheld(int folder, const std::string& name, mode_t type) {
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (type == S_IFDIR ? O_DIRECTORY : 0);
    const int descriptor = ::openat(folder, name.c_str(), flags);
    if (descriptor < 0) return std::nullopt;
    HeldLock hold(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || (status.st_mode & S_IFMT) != type || status.st_uid != ::geteuid())
        return std::nullopt;
    if (!lockWithoutWaiting(descriptor, LOCK_EX)) return std::nullopt;
    return UnheldEntry{std::move(hold), {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)}};
}

// Whether `name` in the open folder is still the item `identity` names.
bool stillNames(int folder, const std::string& name, FolderIdentity identity) {
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           FolderIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)} == identity;
}

std::size_t sweepFilesBelow(const fs::path& folder, bool throughLink, int depth,
                            const std::function<bool(std::string_view)>& isLeftover, std::size_t& budget) {
    std::size_t removed = 0;
    std::vector<fs::path> below;
    {
        const HeldLock hold = holdForSweep(folder, throughLink);
        if (!hold.held()) return 0;
        for (const std::string& name : namesInOpenFolder(hold.descriptor())) {
            if (budget == 0) break;
            --budget;
            struct stat status {};
            if (::fstatat(hold.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(status.st_mode)) {
                if (depth > 0) below.push_back(folder / name);
                continue;
            }
            if (!S_ISREG(status.st_mode) || !isLeftover(name)) continue;
            const std::optional<UnheldEntry> unheld = takeUnheld(hold.descriptor(), name, S_IFREG);
            if (unheld && stillNames(hold.descriptor(), name, unheld->identity) &&
                ::unlinkat(hold.descriptor(), name.c_str(), 0) == 0)
                ++removed;
        }
    }
    // One folder is held at a time.
    for (const fs::path& sub : below) removed += sweepFilesBelow(sub, false, depth - 1, isLeftover, budget);
    return removed;
}

}  // namespace

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        release();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

void HeldLock::release() {
    if (m_descriptor < 0) return;
    // Letting go comes between a failed call and the sentence about it.
    const int kept = errno;
    ::close(m_descriptor);
    m_descriptor = -1;
    errno = kept;
}

HeldLock holdWhileNaming(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return {};
    HeldLock hold(descriptor);
    for (int tries = 0; tries < kNamingTries; ++tries) {
        if (lockWithoutWaiting(descriptor, LOCK_SH)) return hold;
        if (errno != EWOULDBLOCK) return {};
        std::this_thread::sleep_for(kNamingPause);
    }
    return {};
}

HeldLock holdAsOwn(int descriptor) {
    // A descriptor of its own keeps the lock when the maker closes the one it writes through.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return {};
    HeldLock hold(copy);
    if (!lockWithoutWaiting(copy, LOCK_EX)) return {};
    return hold;
}

Result<OwnFolder, std::error_code> makeOwnUniqueFolder(const fs::path& parent, std::string_view prefix) {
    HeldLock naming = holdWhileNaming(parent);
    auto made = makeUniquePrivateFolder(parent, prefix);
    if (!made.ok()) return made.error();
    OwnFolder own{made.value(), {}};
    const int descriptor = ::open(own.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
        own.hold = HeldLock(descriptor);
        if (!lockWithoutWaiting(descriptor, LOCK_EX)) own.hold.release();
    }
    return own;
}

bool isUniqueName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kUniqueEnding || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::size_t sweepUnheldFolders(const fs::path& parent, std::span<const std::string_view> prefixes) {
    std::vector<std::pair<fs::path, UnheldEntry>> dead;
    {
        const HeldLock hold = holdForSweep(parent, true);
        if (!hold.held()) return 0;
        for (const std::string& name : namesInOpenFolder(hold.descriptor())) {
            bool named = false;
            for (const std::string_view prefix : prefixes) named = named || isUniqueName(name, prefix);
            if (!named) continue;
            if (auto unheld = takeUnheld(hold.descriptor(), name, S_IFDIR))
                dead.emplace_back(parent / name, *std::move(unheld));
        }
    }
    // Held by this sweep now, so no other takes them, and emptied after `parent` is let go, so
    // that a maker naming there waits for nothing that takes long.
    std::size_t removed = 0;
    for (auto& [folder, unheld] : dead)
        if (removeFolderTree(folder, unheld.identity)) ++removed;
    return removed;
}

std::size_t sweepUnheldFiles(const fs::path& folder, int depth,
                             const std::function<bool(std::string_view name)>& isLeftover) {
    std::size_t budget = kMostSweptEntries;
    return sweepFilesBelow(folder, true, depth, isLeftover, budget);
}

}  // namespace nimbril
