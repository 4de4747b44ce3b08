#pragma once
// How long this thread's event loop stood still while it was watched: a timer that should fire
// every 10 ms notes the longest gap between two of its turns.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace nimbril::testing {

class EventLoopStalls {
public:
    EventLoopStalls() {
        m_clock.start();
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_ticks.start(10);
    }
    EventLoopStalls(const EventLoopStalls&) = delete;
    EventLoopStalls& operator=(const EventLoopStalls&) = delete;

    // The longest gap in milliseconds, the time since the last turn included.
    qint64 longestMilliseconds() const { return std::max(m_longest, m_clock.elapsed() - m_last); }

private:
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

}  // namespace nimbril::testing
