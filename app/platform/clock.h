#pragma once

namespace nimbril {

// Wall-clock time as seconds since 1970; injected so rules can be tested at any instant.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

// The system's real-time clock.
class SystemClock final : public Clock {
public:
    double now() const override;
};

// A clock that moves only when told; tests and offline rendering use it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : m_now(start) {}
    double now() const override { return m_now; }
    void set(double seconds) { m_now = seconds; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now;
};

}  // namespace nimbril
