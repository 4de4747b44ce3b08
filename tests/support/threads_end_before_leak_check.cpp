// The leak checker looks at the process once it exits. Qt's threads run detached: a QThread's
// wait() returns while the thread is still ending, and until it has ended, its own data is held
// only by that thread, which the checker cannot see into; so it was reported as leaked now and
// then (a Qt Core object of 152 bytes with two list buffers). Each test program waits, at its
// exit, until its threads have stopped changing for a moment, for at most a second.

#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> threadIDs() {
    std::vector<std::string> ids;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            if (entry->d_name[0] != '.') ids.emplace_back(entry->d_name);
        ::closedir(tasks);
    }
    return ids;
}

void waitForEndingThreads() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + 1s;
    std::vector<std::string> seen = threadIDs();
    Clock::time_point unchangedSince = Clock::now();
    while (seen.size() > 1 && Clock::now() < giveUp) {
        std::this_thread::sleep_for(2ms);
        std::vector<std::string> now = threadIDs();
        if (now != seen) {
            seen = std::move(now);
            unchangedSince = Clock::now();
        } else if (Clock::now() - unchangedSince >= 30ms) {
            return;
        }
    }
}

// First among the program's own constructors, so its wait comes after the program's other
// exit-time work; the checker's own comes after it.
__attribute__((constructor(101))) void waitAtExit() { std::atexit(waitForEndingThreads); }

}  // namespace
