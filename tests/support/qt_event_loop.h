#pragma once
// The event loop for tests of Qt backends: one QCoreApplication per test program, and waits that
// run the loop until something happened.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace nimbril::testing {

inline void ensureCoreApplication() {
    static int argc = 1;
    static char program[] = "nimbril-tests";
    static char* argv[] = {program, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// How long a wait sleeps before it looks at its condition again when no event came: what it waits
// for may be another process's or another thread's doing, which wakes no event here.
inline constexpr std::chrono::milliseconds kLookAgainAfter{5};

// Runs the event loop for at most `seconds`, or until `until` holds; whether it held. Without a
// condition it runs the whole time, so that anything late has its chance to show up.
// Between events it sleeps in the loop's own wait: a poll every millisecond, over the thousands
// of waits of a test run, cost more processor time than what was waited for.
inline bool runEvents(double seconds, const std::function<bool()>& until = {}) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!(until && until())) {
        const auto left = deadline - Clock::now();
        if (left < Clock::duration::zero()) return false;
        const auto nap = std::chrono::ceil<std::chrono::milliseconds>(
            until ? std::min<Clock::duration>(left, kLookAgainAfter) : left);
        if (!QAbstractEventDispatcher::instance()) {
            // No loop in this thread to wait in.
            std::this_thread::sleep_for(nap);
            continue;
        }
        wake.start(nap);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace nimbril::testing
