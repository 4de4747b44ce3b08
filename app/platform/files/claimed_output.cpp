#include "app/platform/files/claimed_output.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbril::ClaimedOutput {
namespace fs = std::filesystem;

namespace {

// A temporary file beside `path`, open for writing, with the mode the claim got from the umask.
struct Temporary {
    int fd = -1;
    fs::path path;
};

Result<Temporary, SystemError> makeTemporaryBeside(const fs::path& path) {
    struct stat claimed {};
    if (::lstat(path.c_str(), &claimed) != 0) return SystemError::posix(errno);
    if (!S_ISREG(claimed.st_mode)) return SystemError::posix(EEXIST);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return SystemError::posix(errno);
    if (::fchmod(fd, claimed.st_mode & 07777) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return SystemError::posix(saved);
    }
    return Temporary{fd, fs::path(pattern)};
}

Result<void, SystemError> writeAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return SystemError::posix(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// Flushes and closes the temporary file and renames it over the claim; on any failure the
// temporary file is gone.
Result<void, SystemError> renameOverClaim(const Temporary& temporary, const fs::path& path, bool closed) {
    auto abandon = [&](int code) {
        if (!closed) ::close(temporary.fd);
        ::unlink(temporary.path.c_str());
        return SystemError::posix(code);
    };
    if (!closed) {
        if (::fsync(temporary.fd) != 0) return abandon(errno);
        closed = true;
        if (::close(temporary.fd) != 0) return abandon(errno);
    }
    if (::rename(temporary.path.c_str(), path.c_str()) != 0) return abandon(errno);
    return {};
}

// A new, empty temporary file beside `path`, opened with 0666 so the umask gives it the mode any
// file the person makes gets; its random name is retried while taken.
Result<fs::path, SystemError> makeOpenTemporaryBeside(const fs::path& path) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 draw{std::random_device{}()};
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, ' ');
        for (char& letter : suffix) letter = kLetters[draw() % (sizeof kLetters - 1)];
        fs::path temporary = folder / ("." + path.filename().string() + "." + suffix);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            ::close(fd);
            return temporary;
        }
        if (errno != EEXIST) return SystemError::posix(errno);
    }
    return SystemError::posix(EEXIST);
}

// Gives `temporary` the name `path` only when nothing is there; a file system without
// RENAME_NOREPLACE gets a hard link, which is just as exclusive, and the temporary name goes.
int moveWithoutReplacing(const fs::path& temporary, const fs::path& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

Result<void, SystemError> create(const fs::path& path, const TemporaryWriter& write) {
    Result<fs::path, SystemError> temporary = makeOpenTemporaryBeside(path);
    if (!temporary.ok()) return temporary.error();
    Result<void, SystemError> written = write(*temporary);
    if (written.ok()) {
        if (const int failure = moveWithoutReplacing(*temporary, path); failure != 0)
            written = SystemError::posix(failure);
    }
    if (!written.ok()) ::unlink(temporary->c_str());
    return written;
}

Result<void, SystemError> claim(const fs::path& path) {
    // O_EXCL fails on any item at the name, a dangling link included, and never follows one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return SystemError::posix(errno);
    ::close(fd);
    return {};
}

Result<void, SystemError> fill(const fs::path& path, std::string_view contents) {
    Result<Temporary, SystemError> temporary = makeTemporaryBeside(path);
    if (!temporary.ok()) return temporary.error();
    if (Result<void, SystemError> written = writeAll(temporary->fd, contents); !written.ok()) {
        ::close(temporary->fd);
        ::unlink(temporary->path.c_str());
        return written.error();
    }
    return renameOverClaim(*temporary, path, false);
}

Result<void, SystemError> fillFrom(const fs::path& path, const TemporaryWriter& write) {
    Result<Temporary, SystemError> temporary = makeTemporaryBeside(path);
    if (!temporary.ok()) return temporary.error();
    ::close(temporary->fd);
    Result<void, SystemError> written = write(temporary->path);
    if (!written.ok()) {
        ::unlink(temporary->path.c_str());
        return written.error();
    }
    return renameOverClaim(*temporary, path, true);
}

Result<Pending, SystemError> claimWithTemporary(const fs::path& path) {
    if (Result<void, SystemError> claimed = claim(path); !claimed.ok()) return claimed.error();
    Result<Temporary, SystemError> temporary = makeTemporaryBeside(path);
    if (!temporary.ok()) {
        discard(path);
        return temporary.error();
    }
    ::close(temporary->fd);
    return Pending{path, temporary->path};
}

Result<void, SystemError> settle(const Pending& pending) {
    if (::rename(pending.temporary.c_str(), pending.output.c_str()) != 0) return SystemError::posix(errno);
    return {};
}

void abandon(const Pending& pending) {
    ::unlink(pending.temporary.c_str());
    discard(pending.output);
}

Result<void, SystemError> claimFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0) return SystemError::posix(errno);
    return {};
}

void discard(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace nimbril::ClaimedOutput
