#include "app/platform/files/atomic_file.h"

#include <limits>
#include <optional>

#include "app/base/file_bytes.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/run_holds.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbril {
namespace fs = std::filesystem;

namespace {

std::string failure(const fs::path& path, const char* what) {
    return std::string("Could not ") + what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

Result<void, std::string> writeFileAtomically(const fs::path& path, std::string_view contents, unsigned mode) {
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        fs::path linked = fs::read_symlink(path, ec);
        if (ec) return "Could not follow the link " + path.string() + ": " + ec.message();
        target = linked.is_absolute() ? linked : path.parent_path() / linked;
    }
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern =
        (folder / ("." + target.filename().string() + std::string(kUnfinishedSaveMark) + "XXXXXX")).string();
    HeldLock naming = holdWhileNaming(folder);
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return failure(target, "create a temporary file beside");
    // Held until the rename: a start that sweeps the folder meanwhile knows this save is alive.
    const HeldLock saving = holdAsOwn(fd);
    naming.release();
    const fs::path temporary = pattern;
    auto abandon = [&](const char* what) {
        std::string message = failure(target, what);
        ::close(fd);
        ::unlink(temporary.c_str());
        return message;
    };
    if (::fchmod(fd, mode) != 0) return abandon("set the mode of");
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return abandon("write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) return abandon("flush");
    if (::close(fd) != 0) {
        std::string message = failure(target, "close");
        ::unlink(temporary.c_str());
        return message;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string message = failure(target, "replace");
        ::unlink(temporary.c_str());
        return message;
    }
    return {};
}

bool isUnfinishedSaveName(std::string_view name) {
    constexpr std::size_t kEnding = kUnfinishedSaveMark.size() + 6;
    // A dot, the saved file's name (never empty), then the mark and the unique ending.
    if (name.size() < 2 + kEnding || name.front() != '.') return false;
    return isUniqueName(name.substr(name.size() - kEnding), kUnfinishedSaveMark);
}

std::size_t sweepUnfinishedSaves(const fs::path& folder, int depth) {
    return sweepUnheldFiles(folder, depth, isUnfinishedSaveName);
}

bool readWholeFile(const fs::path& path, std::string& contents) {
    auto bytes = readFileBytes(path, std::numeric_limits<std::size_t>::max());
    if (!bytes.ok()) return false;
    contents = std::move(bytes).value();
    return true;
}

namespace {

// Renames without replacing: false with EEXIST when `to` is taken.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) != 0) {
        const int kept = errno;
        ::unlink(to.c_str());
        errno = kept;
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Moves `path` to the first free name of `names` (1, 2, ...): where it went, none when it was
// already gone, or why it could not move.
template <typename Names>
Result<std::optional<fs::path>, std::string> moveToFreeName(const fs::path& path, Names names) {
    // Every unreadable file the person had is kept: an earlier one is never written over.
    constexpr int kMostTries = 1000;
    for (int n = 1; n <= kMostTries; ++n) {
        const fs::path aside = names(n);
        if (renameWithoutReplacing(path, aside)) {
            // Whatever the file let others do before, what the application keeps is the person's.
            keepToOwner(aside);
            return std::optional<fs::path>(aside);
        }
        if (errno == EEXIST || errno == ENOTEMPTY) continue;
        if (errno == ENOENT) return std::optional<fs::path>();  // already gone
        return std::string(std::strerror(errno));
    }
    return std::string("every name for keeping it aside is taken");
}

}  // namespace

Result<void, std::string> keepUnreadableAside(const fs::path& path) {
    auto moved = moveToFreeName(path, [&](int n) {
        fs::path aside = path;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        return aside;
    });
    if (!moved.ok()) return moved.error();
    return {};
}

Result<fs::path, std::string> setAsideWhole(const fs::path& file, const fs::path& aside) {
    auto moved = moveToFreeName(file, [&](int n) {
        if (n == 1) return aside;
        fs::path numbered = aside.parent_path() / aside.stem();
        numbered += "-" + std::to_string(n);
        numbered += aside.extension();
        return numbered;
    });
    if (!moved.ok()) return moved.error();
    if (!*moved) return std::string("it is gone");
    return **moved;
}

fs::path unreadableName(const fs::path& file) {
    fs::path aside = file.parent_path() / file.stem();
    aside += ".unreadable";
    aside += file.extension();
    return aside;
}

}  // namespace nimbril
