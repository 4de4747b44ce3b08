#include "cli/output_sink.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nimbril::vesk {

OutputSink OutputSink::open(int stream) {
    struct stat info {};
    if (::fstat(stream, &info) != 0) return OutputSink(stream, false);  // writes fail as the stream's would
    const bool mayBlock = S_ISFIFO(info.st_mode) || (S_ISCHR(info.st_mode) && ::isatty(stream) == 1);
    if (!mayBlock) return OutputSink(stream, false);
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", stream);
    const int own = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0) return OutputSink(stream, false);
    struct stat ownInfo {};
    if (::fstat(own, &ownInfo) != 0 || ownInfo.st_dev != info.st_dev || ownInfo.st_ino != info.st_ino ||
        ownInfo.st_rdev != info.st_rdev) {
        ::close(own);
        return OutputSink(stream, false);
    }
    return OutputSink(own, true);
}

OutputSink::~OutputSink() { drop(); }

OutputSink::OutputSink(OutputSink&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_own(std::exchange(other.m_own, false)) {}

OutputSink& OutputSink::operator=(OutputSink&& other) noexcept {
    if (this != &other) {
        drop();
        m_fd = std::exchange(other.m_fd, -1);
        m_own = std::exchange(other.m_own, false);
    }
    return *this;
}

void OutputSink::drop() {
    if (m_own && m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_own = false;
}

}  // namespace nimbril::vesk
