#pragma once
// Running the Qt event loop in tests that watch real files or processes. Waits end as soon as
// what they wait for holds, with a generous limit for loaded machines.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace nimbril::testing {

// Makes the process's QCoreApplication once.
inline void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "nimbril-tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Runs the event loop until `done` holds or `limitMilliseconds` have passed; whether it holds.
inline bool runEventsUntil(const std::function<bool()>& done, int limitMilliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

// Runs the event loop for a while, for checks that nothing arrives.
inline void runEventsFor(int milliseconds) {
    runEventsUntil([] { return false; }, milliseconds);
}

}  // namespace nimbril::testing
