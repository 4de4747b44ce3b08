#include "cli/output_copy.h"

#include <cerrno>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace nimbril::vesk {

OutputCopy::OutputCopy(int source, OutputSink sink, Tail& tail, Mode mode, bool closesSource)
    : m_source(source),
      m_sink(std::move(sink)),
      m_tail(tail),
      m_mode(mode),
      m_closesSource(closesSource),
      m_buffer(kChunk) {}

OutputCopy::~OutputCopy() { closeSource(); }

void OutputCopy::readSource() {
    if (!wantsInput()) return;
    const ssize_t n = ::read(m_source, m_buffer.data(), m_buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {  // the end, or EIO once no one holds the pseudo-terminal's other side
        closeSource();
        return;
    }
    m_tail.write(std::string_view(m_buffer.data(), static_cast<std::size_t>(n)));
    m_offset = 0;
    m_waiting = static_cast<std::size_t>(n);
    if (m_sink.fd() < 0) {
        m_waiting = 0;
        return;
    }
    writeSink();
}

void OutputCopy::writeSink() {
    while (wantsOutput()) {
        const ssize_t n = ::write(m_sink.fd(), m_buffer.data() + m_offset, m_waiting);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && m_sink.nonBlocking()) return;
            sinkFailed();
            return;
        }
        m_offset += static_cast<std::size_t>(n);
        m_waiting -= static_cast<std::size_t>(n);
    }
}

void OutputCopy::flush() {
    while (wantsOutput()) {
        pollfd writable{m_sink.fd(), POLLOUT, 0};
        if (::poll(&writable, 1, -1) < 0 && errno != EINTR) {
            sinkFailed();
            return;
        }
        writeSink();
    }
}

void OutputCopy::closeSource() {
    if (m_source >= 0 && m_closesSource) ::close(m_source);
    m_source = -1;
}

void OutputCopy::sinkFailed() {
    m_waiting = 0;
    m_sink.drop();
    if (m_mode == Mode::pipe) closeSource();
}

}  // namespace nimbril::vesk
