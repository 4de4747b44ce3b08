#pragma once
// Where one copy of the child's output goes: the tool's standard output or standard error.

namespace nimbril::vesk {

// A pipe or terminal is written through a description of its own, opened non-blocking, so a
// reader that stops reading never holds up the loop; the shared description keeps the flags that
// the shell and the other processes on it rely on. Anything else (a file, a socket) is written
// through the stream itself.
class OutputSink {
public:
    static OutputSink open(int stream);

    OutputSink() = default;
    ~OutputSink();
    OutputSink(OutputSink&& other) noexcept;
    OutputSink& operator=(OutputSink&& other) noexcept;

    // -1 once dropped.
    int fd() const { return m_fd; }
    // The writes may come back short or with EAGAIN and then wait for POLLOUT.
    bool nonBlocking() const { return m_own; }
    // No more writes: the destination failed.
    void drop();

private:
    OutputSink(int fd, bool own) : m_fd(fd), m_own(own) {}

    int m_fd = -1;
    bool m_own = false;
};

}  // namespace nimbril::vesk
