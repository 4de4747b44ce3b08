#pragma once
// A network of the test's own, holding only a loopback, for a test that must bind a fixed port:
// on the shared network any program may hold it, even a connection of a test running beside,
// whose local port the system picked from the range that port lies in (and keeps a minute after
// it closes).

namespace nimbril::testing {

class OwnLoopback {
public:
    // Moves this thread, and the threads and processes it starts from now on, to a network
    // namespace of its own with its loopback up; without the privilege for it, stays where it is.
    OwnLoopback();
    // Moves this thread back to the network it was on.
    ~OwnLoopback();
    OwnLoopback(const OwnLoopback&) = delete;
    OwnLoopback& operator=(const OwnLoopback&) = delete;

    bool entered() const { return m_entered; }

private:
    int m_before = -1;
    bool m_entered = false;
};

}  // namespace nimbril::testing
