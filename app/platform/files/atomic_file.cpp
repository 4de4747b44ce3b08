#include "app/platform/files/atomic_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "app/base/file_bytes.h"
#include "app/platform/files/file_status.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/run_holds.h"
#include "app/platform/files/same_bytes.h"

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

namespace {

// A save's temporary file, written whole and closed, held until this goes.
struct WrittenTemporary {
    fs::path path;
    HeldLock hold;
};

// Writes `contents` to a fresh temporary file beside `target`, named as the sweep of unfinished
// saves knows it. On a failure nothing is left behind.
Result<WrittenTemporary, std::string> writeTemporaryBeside(const fs::path& target, std::string_view contents,
                                                           unsigned mode) {
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + std::string(kUnfinishedSaveMark) + "XXXXXX" +
                                     std::string(kUnfinishedSaveTail)))
                              .string();
    HeldLock naming = holdWhileNaming(folder);
    int fd = ::mkostemps(pattern.data(), int(kUnfinishedSaveTail.size()), O_CLOEXEC);
    if (fd < 0) return failure(target, "create a temporary file beside");
    // Held until the rename: a start that sweeps the folder meanwhile knows this save is alive.
    HeldLock saving = holdAsOwn(fd);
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
    return WrittenTemporary{temporary, std::move(saving)};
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
    auto temporary = writeTemporaryBeside(target, contents, mode);
    if (!temporary.ok()) return temporary.error();
    if (::rename(temporary->path.c_str(), target.c_str()) != 0) {
        std::string message = failure(target, "replace");
        ::unlink(temporary->path.c_str());
        return message;
    }
    return {};
}

bool isUnfinishedSaveName(std::string_view name) {
    constexpr std::size_t kEnding = kUnfinishedSaveMark.size() + 6;
    // A dot, the saved file's name (never empty), then the mark, the unique ending and the tail.
    if (!name.ends_with(kUnfinishedSaveTail)) return false;
    name.remove_suffix(kUnfinishedSaveTail.size());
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

// Every unreadable file the person had is kept, each under a name of its own, up to so many.
constexpr int kMostAsideNames = 1000;

// Moves `path` to the first free name of `names` (1, 2, ...), never over an earlier one: where it went, none when it
// was already gone, or why it could not move.
template <typename Names>
Result<std::optional<fs::path>, std::string> moveToFreeName(const fs::path& path, Names names) {
    for (int n = 1; n <= kMostAsideNames; ++n) {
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

// The names `file` is set aside under: 1 is "<stem>.unreadable<extension>", n
// "<stem>.unreadable-<n><extension>".
fs::path asideName(const fs::path& file, int n) {
    if (n == 1) return unreadableName(file);
    fs::path numbered = file.parent_path() / file.stem();
    numbered += ".unreadable-" + std::to_string(n);
    numbered += file.extension();
    return numbered;
}

// The number of the name among those names, none for any other name: a number from 2 up is
// written without leading zeros.
std::optional<int> asideNumber(std::string_view name, const fs::path& file) {
    const std::string stem = file.stem().string() + ".unreadable";
    const std::string extension = file.extension().string();
    if (name.size() < stem.size() + extension.size() || !name.starts_with(stem) || !name.ends_with(extension))
        return std::nullopt;
    std::string_view number = name.substr(stem.size(), name.size() - stem.size() - extension.size());
    if (number.empty()) return 1;
    if (!number.starts_with('-')) return std::nullopt;
    number.remove_prefix(1);
    if (number.empty() || number.size() > 4 || number.front() == '0' ||
        number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int n = std::stoi(std::string(number));
    if (n < 2 || n > kMostAsideNames) return std::nullopt;
    return n;
}

// The copy set aside for `file` before, other than `besides`, whose bytes `holds` says match (the
// lowest numbered of them); none when no earlier copy holds them. Every copy the folder lists is
// looked at, also past a number the person has removed. Only regular files count: a link is
// never followed.
template <typename Holds>
std::optional<fs::path> earlierCopyHolding(const fs::path& file, const fs::path& besides, Holds holds) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const auto names = folderEntryNames(folder);
    if (!names) return std::nullopt;
    const std::string skipped = besides.filename().string();
    std::vector<std::pair<int, std::string>> copies;
    for (const std::string& name : *names)
        if (const auto n = asideNumber(name, file); n && name != skipped) copies.emplace_back(*n, name);
    std::sort(copies.begin(), copies.end());
    for (const auto& [n, name] : copies) {
        const fs::path earlier = file.parent_path() / name;
        if (holds(earlier)) return earlier;
    }
    return std::nullopt;
}

}  // namespace

Result<std::optional<fs::path>, std::string> setUnreadableAside(const fs::path& file,
                                                                std::optional<std::string_view> bytes) {
    const auto names = [&](int n) { return asideName(file, n); };
    if (!bytes) {
        auto moved = moveToFreeName(file, names);
        if (!moved.ok() || !*moved) return moved;
        // The same damage found again is kept once: the copy just made goes when an earlier one
        // holds its bytes. What goes is only ever the name just taken, after its own bytes were
        // compared; where it cannot go, both stay.
        const fs::path made = **moved;
        const auto earlier =
            earlierCopyHolding(file, made, [&](const fs::path& copy) { return holdSameBytes(copy, made); });
        if (earlier && ::unlink(made.c_str()) == 0) return std::optional<fs::path>(*earlier);
        return moved;
    }
    // A file still unreadable at the next start is not copied again beside its copy.
    if (const auto earlier =
            earlierCopyHolding(file, fs::path(), [&](const fs::path& copy) { return holdsBytes(copy, *bytes); }))
        return std::optional<fs::path>(*earlier);
    // The copy is whole before it takes a name, so a copy cut short is never taken for the file.
    auto temporary = writeTemporaryBeside(unreadableName(file), *bytes, 0600);
    if (!temporary.ok()) return temporary.error();
    auto moved = moveToFreeName(temporary->path, names);
    if (!moved.ok() || !*moved) {
        ::unlink(temporary->path.c_str());
        if (moved.ok()) return std::string("its copy was gone before it took a name");
    }
    return moved;
}

fs::path unreadableName(const fs::path& file) {
    fs::path aside = file.parent_path() / file.stem();
    aside += ".unreadable";
    aside += file.extension();
    return aside;
}

}  // namespace nimbril
