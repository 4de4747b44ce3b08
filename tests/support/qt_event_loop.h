#pragma once
// The event loop for tests of Qt backends: one QCoreApplication per test program, and waits that
// run the loop until something happened.

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <functional>

namespace nimbril::testing {

inline void ensureCoreApplication() {
    static int argc = 1;
    static char program[] = "nimbril-tests";
    static char* argv[] = {program, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Runs the event loop for at most `seconds`, or until `until` holds; whether it held. Without a
// condition it runs the whole time, so that anything late has its chance to show up.
inline bool runEvents(double seconds, const std::function<bool()>& until = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!(until && until())) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace nimbril::testing
